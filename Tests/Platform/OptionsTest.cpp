/*
 * Checks the settings read from the program folder and the protection of passwords. The fixture
 * points the program folder at an empty one, and the tests put their own files there. The
 * singletons must notice such files even when they were asked before.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Folders.h"
#include "Platform/Secrets.h"

#include <QTemporaryDir>

namespace {

/// An empty program folder for the length of a test.
class Installation : public testing::Test
{
protected:
    Installation() { SetProgramFolder(m_folder.path()); }
    ~Installation() override { SetProgramFolder(m_installed); }

    // Initialised before the constructor's body runs, so it still holds the former folder for the
    // destructor to restore.
    const QString m_installed = ProgramFolder();
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(Installation, TheCustomFileListsSeriesAndModels)
{
    const CEnvironment& environment = CEnvironment::Instance();
    EXPECT_EQ(environment.GetCustomSoftName(), "Plavenor 2008");
    EXPECT_TRUE(environment.LoadAllPanelSerial().isEmpty());

    PutFile(m_folder.filePath("custom.dat"),
            "[PlavEx]\nnumber=3\n[serial1]\nfilename=A\n[A_option]\nnumber=1\n[A_panel1]\nfilename=A7\n");
    // number=3 sets the length of the list, and the two series without a section come out empty.
    EXPECT_EQ(environment.LoadAllPanelSerial(), (QStringList{"A", "", ""}));
    EXPECT_EQ(environment.LoadAllPanelName("A"), QStringList{"A7"});
    EXPECT_TRUE(environment.LoadAllPanelName("B").isEmpty());
}

TEST_F(Installation, OlderSettingsAreTakenOverAndTheirPasswordIsProtected)
{
    const QByteArray older = "[option]\nGridRadio=4\nIncreDown=2\nPlwPassword=4000000001\n";
    PutFile(m_folder.filePath("Option.dat"), older);
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    EXPECT_EQ(options.GetGridRadio(), 4);
    EXPECT_FALSE(options.GetIncreDown());
    EXPECT_TRUE(options.GetShowRegisterInfo());
    EXPECT_EQ(options.GetPlwPassword(), 4000000001u);

    EXPECT_TRUE(options.SetGridRadio(5));
    EXPECT_EQ(FileBytes(m_folder.filePath("Option.dat")), older);
    EXPECT_FALSE(FileBytes(options.GetOptionPath()).contains("4000000001"));
    EXPECT_EQ(options.GetPlwPassword(), 4000000001u);

    const QString key = UserDataFolder() + "/secret.key";
    // Qt reports the rights of the current user next to those of the owner, and here the two are
    // the same.
    EXPECT_EQ(QFile::permissions(key), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile::remove(key);
    // The saved password can't be read without the key and comes back as 0.
    EXPECT_EQ(options.GetPlwPassword(), 0u);
}

TEST(Secrets, APasswordHashIsSaltedAndRecognisesOnlyItsPassword)
{
    const QString hash = HashPassword("open");
    // Each hash has its own salt, so two hashes can't be compared with each other and
    // PasswordMatches() has to be used.
    EXPECT_NE(hash, HashPassword("open"));
    EXPECT_TRUE(PasswordMatches("open", hash));
    EXPECT_FALSE(PasswordMatches("Open", hash));
    EXPECT_FALSE(PasswordMatches("", ""));
}
