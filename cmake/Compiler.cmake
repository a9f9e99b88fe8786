# Language level, warnings, sanitizers, and the tools that keep the build fast.

option(CMAKE_UNITY_BUILD "Compile the files of a folder in batches" ON)
set(PLAVENOR_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
option(PLAVENOR_FUZZ "Build the fuzzers, with clang, and the code for their coverage" OFF)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# In a batch every source is an included file, which makes -Wsubobject-linkage object to each file-local type.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
                    -fPIC -fno-semantic-interposition
                    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")

# A library says what it needs, so a module that builds will also load.
add_link_options(LINKER:--no-undefined)

if(PLAVENOR_SANITIZE)
    add_compile_options(-fsanitize=${PLAVENOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${PLAVENOR_SANITIZE})
    # Clang links its sanitizer runtime into programs only, which leaves the libraries' references to it undefined;
    # its shared runtime serves both, and is found where the compiler keeps it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libclang_rt.asan-x86_64.so
                        OUTPUT_VARIABLE PLAVENOR_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(runtime "${PLAVENOR_ASAN_RUNTIME}" DIRECTORY)
        add_link_options(-shared-libsan "LINKER:-rpath,${runtime}")
    endif()
endif()

if(PLAVENOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
