# The functions with which every library, module and program is declared.

set(PLAVENOR_BIN "${PROJECT_BINARY_DIR}/bin")

# Everything that belongs in build/bin.
add_custom_target(installation ALL)

# One narrow precompiled header for code without widgets, and one for code with them.
set(core_headers <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <variant> <vector>
    <QCoreApplication> <QHash> <QImage> <QPainter> <QString> <QStringList> <QVariant>)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/Precompiled.cpp" CONTENT "// Carries the precompiled headers.\n")
add_library(PrecompiledCore OBJECT "${PROJECT_BINARY_DIR}/Precompiled.cpp")
target_link_libraries(PrecompiledCore PRIVATE Qt6::Gui)
target_precompile_headers(PrecompiledCore PRIVATE ${core_headers})
add_library(PrecompiledWidgets OBJECT "${PROJECT_BINARY_DIR}/Precompiled.cpp")
target_link_libraries(PrecompiledWidgets PRIVATE Qt6::Widgets)
target_precompile_headers(PrecompiledWidgets PRIVATE ${core_headers} <QApplication> <QDialog> <QLayout> <QWidget>)

# Batches never span folders, so a new file in one folder doesn't recompile the others.
function(plavenor_batch_by_folder target)
    foreach(file IN LISTS ARGN)
        if(file MATCHES "^(.*)/[^/]*\\.cpp$")
            file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_MATCH_1}")
            string(MAKE_C_IDENTIFIER "${folder}" folder)
            math(EXPR batch "(${count_${folder}} + 0) / 8")
            math(EXPR count_${folder} "${count_${folder}} + 1")
            set_source_files_properties("${file}" PROPERTIES UNITY_GROUP "${folder}_${batch}")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# plavenor_target(<name> <SHARED | STATIC | MODULE | PROGRAM>
#                 [WIDGETS]             the code uses Qt Widgets
#                 [FOLDERS <folder>...] where its sources are, subfolders included; by default the present folder
#                 [FILES <file>...]     single sources
#                 [LINKS <target>...]
#                 [OUTPUT <folder>])    relative to the build folder; by default bin/lib for a shared library
function(plavenor_target name kind)
    cmake_parse_arguments(arg "WIDGETS" "OUTPUT" "FOLDERS;FILES;LINKS" ${ARGN})
    if(NOT arg_FOLDERS AND NOT arg_FILES)
        set(arg_FOLDERS .)
    endif()
    set(sources ${arg_FILES})
    foreach(folder IN LISTS arg_FOLDERS)
        get_filename_component(folder "${folder}" ABSOLUTE)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
        list(APPEND sources ${found})
    endforeach()

    if(kind STREQUAL "PROGRAM")
        add_executable(${name} ${sources})
    else()
        add_library(${name} ${kind} ${sources})
    endif()
    plavenor_batch_by_folder(${name} ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Source" "${PROJECT_SOURCE_DIR}/Execware/Source")
    target_link_libraries(${name} PUBLIC ${arg_LINKS} Qt6::Gui)
    if(arg_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM PrecompiledWidgets)
    else()
        target_precompile_headers(${name} REUSE_FROM PrecompiledCore)
    endif()

    if(kind STREQUAL "STATIC")
        return()
    elseif(kind STREQUAL "MODULE")
        set_target_properties(${name} PROPERTIES PREFIX "")
    elseif(kind STREQUAL "SHARED" AND NOT arg_OUTPUT)
        set(arg_OUTPUT bin/lib)
    endif()

    # Libraries are found relative to the file, so that the installation can be moved. The runtime has a lib
    # folder of its own, so that it can be handed out alone.
    set(output "${PROJECT_BINARY_DIR}/${arg_OUTPUT}")
    if(arg_OUTPUT MATCHES "^bin/Runtime")
        file(RELATIVE_PATH libraries "${output}" "${PLAVENOR_BIN}/Runtime/lib")
    else()
        file(RELATIVE_PATH libraries "${output}" "${PLAVENOR_BIN}/lib")
    endif()
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${output}" LIBRARY_OUTPUT_DIRECTORY "${output}"
        BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN/${libraries}" DEFINE_SYMBOL "")
    if(arg_OUTPUT MATCHES "^bin")
        add_dependencies(installation ${name})
    endif()
endfunction()

# Adds every subfolder of <folder> that has a CMakeLists.txt.
function(plavenor_add_subfolders folder)
    file(GLOB lists CONFIGURE_DEPENDS "${folder}/*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        get_filename_component(subfolder "${list}" DIRECTORY)
        add_subdirectory("${subfolder}")
    endforeach()
endfunction()

# Every property plug-in.
add_custom_target(plugins)

# plavenor_plugin(<name> [arguments of plavenor_target]): a property plug-in, built on the kit.
function(plavenor_plugin name)
    plavenor_target(${name} MODULE WIDGETS OUTPUT bin/TempDll LINKS PluginKit ${ARGN})
    add_dependencies(plugins ${name})
endfunction()
