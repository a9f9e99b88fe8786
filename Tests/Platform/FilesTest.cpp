/*
 * Tests the layer between the program and the system's files: finding names written the Windows
 * way, keeping names inside a folder, saving, loading modules, and reading and writing text in
 * several encodings. Some tests change state of the whole process on the way, such as the user or
 * the file size limit, so the steps around these changes must keep their order.
 */
#include "Support/Test.h"

#include "Platform/Folders.h"
#include "Platform/Module.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "Platform/StdioFileEx.h"

#include <QDir>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

TEST(Paths, CatalogueNamesFindOurFiles)
{
    const QTemporaryDir folder;
    PutFile(folder.filePath("TempDll/Bulb.so"), {});
    PutFile(folder.filePath("Runtime/Kestrum"), {});
    EXPECT_EQ(ResolvePath(folder.path(), "tempdll\\BULB.DLL"), folder.filePath("TempDll/Bulb.so"));
    EXPECT_EQ(ResolvePath(folder.path(), ".\\runtime\\kestrum.exe"), folder.filePath("Runtime/Kestrum"));
    // Only the folder exists, so its name is corrected and the new file keeps its name as given.
    EXPECT_EQ(ResolvePath(folder.path(), "RUNTIME\\New.ini"), folder.filePath("Runtime/New.ini"));
}

TEST(Paths, ANameFromOutsideStaysInItsFolder)
{
    // A name is refused even if it would end up in the folder again, like "a/..". "...exe" is here
    // because it becomes ".." without its ".exe".
    for (const char* name : {"", ".", "..", "../x", "a\\..\\..\\x", "a/..", "/etc/passwd", "\\x", "...exe", "a\nb"})
        EXPECT_EQ(ResolveInside("/nowhere", name), "") << name;
    EXPECT_EQ(ResolveInside("/nowhere", "a\\b..c"), "/nowhere/a/b..c");
    EXPECT_EQ(ToPlainName("../a\\b"), ".._a_b");
    EXPECT_TRUE(IsPlainName(ToPlainName("..")));
}

TEST(Paths, AReadOnlyInstallationIsWrittenInTheUsersFolder)
{
    // Runs in the child process that EXPECT_EXIT starts, since a given-up user id can't be taken
    // back and the environment and program folder change too.
    const auto check = [] {
        // Root may write anywhere, so root gives up its rights first.
        constexpr uid_t kNobody = 65534;
        if (getuid() == 0 && setuid(kNobody) != 0)
            return false;
        const QTemporaryDir folder("/tmp/plavenor-test");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath("data")));
        SetProgramFolder(folder.filePath("program"));
        PutFile(ProgramFolder() + "/Option.dat", "installed");
        const bool beside = WritableProgramPath("Option.dat") == ProgramFolder() + "/Option.dat";

        const QFile::Permissions before = QFile::permissions(ProgramFolder());
        QFile::setPermissions(ProgramFolder(), QFile::ReadOwner | QFile::ExeOwner);
        const QString own = WritableProgramPath("Option.dat");
        // The folder must be writable again, or its content couldn't be removed with the temporary
        // folder.
        QFile::setPermissions(ProgramFolder(), before);
        return beside && own.startsWith(UserDataFolder()) && FileBytes(own) == "installed";
    };
    EXPECT_EXIT(_exit(check() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(SafeSave, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a");
    ASSERT_TRUE(SafeSave(path, "old"));

    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    // A short write fails only when it is flushed, a long one at once.
    for (const int size : {200, 200'000}) {
        // Lowers only the soft limit, which may be raised again up to the hard one.
        const rlimit tight{100, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        QString error;
        const bool saved = SafeSave(path, QByteArray(size, 'x'), &error);
        // Lifted before the checks, as the limit holds for every file the process writes, also for
        // a test log.
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.startsWith(path));
        // Also when the file took part of the bytes.
        EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << error.toStdString();
        EXPECT_EQ(FileBytes(path), "old");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a"});
    }
}

TEST(Module, FindsExportsByTheirDecoratedNames)
{
    const CModule module(ResolvePath(QCoreApplication::applicationDirPath(), "samplemodule.dll"));
    // The decoration is that of 32-bit Windows stdcall: an underscore in front and the argument
    // bytes behind, 4 for one int.
    auto* twice = module.Find<int(int)>("_Twice@4");
    ASSERT_TRUE(twice) << qPrintable(module.Error());
    EXPECT_EQ(twice(21), 42);
    EXPECT_FALSE(module.Find<int(int)>("_Thrice@4"));

    // The system loader finds libm.so.6 by its bare name, yet CModule must not load it that way.
    for (const char* name : {"libm.so.6", ""})
        EXPECT_FALSE(CModule(name).IsLoaded()) << name;
}

TEST(TextFile, ReadsLinesInTheEncodingThatTheFileAnnounces)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.csv");
    // Files that begin with a byte order mark keep their line ends as they are. Without one, the
    // code page applies, where d6d0 is 中, and 0d0a becomes "\n".
    const std::pair<QByteArray, QStringList> cases[] = {
        {Hex("efbbbf e4b8ad 0d0a 61 0a0d 62"), {"中\r\n", "a\n\r", "b"}},
        {Hex("fffe 2d4e 0d00 0a00 6100"), {"中\r\n", "a"}},
        {Hex("feff 4e2d 000d 000a 0061"), {"中\r\n", "a"}},
        {Hex("d6d0 0d0a 61"), {"中\n", "a"}},
        {QByteArray(5000, 'x') + "\n", {QString(5000, 'x') + "\n"}},
        {{}, {}},
    };
    for (const auto& [bytes, expected] : cases) {
        PutFile(path, bytes);
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(path));
        QStringList lines;
        for (QString line; file.ReadString(line);)
            lines.append(line);
        EXPECT_EQ(lines, expected);
    }
    EXPECT_FALSE(CStdioFileEx().Open(folder.filePath("absent")));
}

TEST(TextFile, WritesUnicodeOrTheCodePage)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    using Mode = CStdioFileT::Mode;
    // U+05D0 has no place in the code page and is written there as 23, "#".
    for (const auto& [mode, bytes] :
         {std::pair{Mode::WriteCodePage, "d6d0 0d0a 23"}, {Mode::WriteUnicode, "fffe 2d4e 0d00 0a00 d005"}}) {
        CStdioFileT file;
        ASSERT_TRUE(file.Open(path, mode));
        file.WriteString("中\r\n");
        file.WriteString("\u05d0");
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(FileBytes(path), Hex(bytes));

        QString line;
        // ReadString() drops the line end here, while that of CStdioFileEx above keeps it.
        ASSERT_TRUE(file.Open(path, Mode::Read) && file.ReadString(line));
        EXPECT_EQ(line, "中");
    }
}
