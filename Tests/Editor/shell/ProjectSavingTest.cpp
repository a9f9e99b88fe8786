/*
 * Saves projects under conditions that make a save fail, and checks that the file on the disk, the
 * project's path and its modified state survive. It also follows the backup that the first save of
 * an opened file makes, and the change from an old .plw file to a .plx one. The tests compare
 * whole files byte for byte, and open the result again where a save must succeed.
 */
#include "EditorSupport/EditorTest.h"

#include "Platform/Paths.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "Support/FullStorage.h"

namespace {

class ProjectSaving : public EditorTest
{
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    // Backups lie in one folder of the program and not next to the project, so they are looked up
    // by name there.
    static QString Backup(const QString& name) { return WritableProgramPath("Back/" + name); }
};

TEST_F(ProjectSaving, ASaveThatFailsOrIsCancelledSaysSoAndKeepsTheProjectAsItWas)
{
    // A new project has no path yet, so a cancelled dialog means that it isn't saved, and this is
    // said. Cancelling Save As further down leaves a file in place and stays silent.
    RunWithFile(Command::Save, {});
    EXPECT_EQ(m_messages.Take(), QStringList("Failed to save the project file, please re-select the directory!"));
    EXPECT_EQ(m_frame.GetProjectPath(), "");

    SaveAndReopen();
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    RunWithFile(Command::SaveAs, Path("Absent/Other"));
    EXPECT_THAT(m_messages.Take(),
                testing::Contains("Failed to save the project file, please re-select the directory!"));
    EXPECT_FALSE(QFile::exists(Path("Absent/Other.plx")));
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
    EXPECT_EQ(Project().GetName(), "Saved");
    // The failed save must neither clear the mark of a change nor empty the undo history.
    EXPECT_TRUE(Project().IsModified() && IsEnabled(Command::Undo));

    RunWithFile(Command::SaveAs, {});
    EXPECT_EQ(m_messages.Take(), QStringList());
    ASSERT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
    // After both failed attempts a plain save still finds the old path.
    Run(Command::Save);
    EXPECT_EQ(m_messages.Take(), QStringList());
    EXPECT_FALSE(Project().IsModified());
}

// The grid of the most shown rows that its sheet allows, on a disk that has no room for it: the save says why, and
// the file on the disk stays as it was, byte for byte. Elsewhere it saves, and opens again. One row more, and the
// sheet says what the panel can't hold.
TEST_F(ProjectSaving, AGridThatTheDiskHasNoRoomForLeavesTheFileAsItWasAndSavesElsewhere)
{
    CFullStorage storage(Path("Small"));
    RunWithFile(Command::Save, Path("Small/Grid"));
    const QByteArray before = FileBytes(Path("Small/Grid.plx"));
    ASSERT_FALSE(before.isEmpty());
    // Filled after the first save, so that there is a good file to lose.
    storage.Fill(1000);

    Place("Common Grid Control", {40, 40}, [](CUser& user) {
        // Two columns of words, whose shown rows the panel holds in 65535 bytes.
        user.Tab("Common").Type("Total Rows", "16384").Type("Visible lines", "16384");
        // A row takes two words of 2 bytes: 16384 * 4 = 65536 is one byte too many, while 16383 *
        // 4 = 65532 fits.
        EXPECT_FALSE(user.Ok());
        user.Type("Total Rows", "16383").Type("Visible lines", "16383");
        EXPECT_TRUE(user.Ok());
    });
    ASSERT_EQ(PartCount(), 1);
    EXPECT_EQ(m_messages.Take(), QStringList("The shown rows of a grid hold 65535 bytes at most; these take 65536."));
    Run(Command::Save);
    // Converted because HasSubstr works on standard strings.
    std::vector<std::string> said;
    for (const QString& message : m_messages.Take())
        said.push_back(message.toStdString());
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr(storage.Cause().toStdString())));
    EXPECT_EQ(FileBytes(Path("Small/Grid.plx")), before);
    EXPECT_TRUE(Project().IsModified());

    RunWithFile(Command::SaveAs, Path("Grid"));
    EXPECT_EQ(m_messages.Take(), QStringList());
    ASSERT_TRUE(m_frame.CloseProject() && m_frame.OpenProject(Path("Grid.plx")));
    ASSERT_EQ(PartCount(), 1);
    EXPECT_EQ(datagrid::Parts(Part(0)).table.pageRecords, 16383);
}

TEST_F(ProjectSaving, TheFirstSaveOfAnOpenedFileBacksItUpOnceAndAnOldFileBecomesANewOne)
{
    RunWithFile(Command::Save, Path("Fresh"));
    EXPECT_FALSE(QFile::exists(Backup("Fresh_v2.E.6.plx.bk"))) << "a new project has nothing to back up";

    // Renaming is enough to have the file treated as one of the old kind.
    ASSERT_TRUE(m_frame.CloseProject() && QFile::rename(Path("Fresh.plx"), Path("Line.plw")));
    const QByteArray old = FileBytes(Path("Line.plw"));
    ASSERT_TRUE(m_frame.OpenProject(Path("Line.plw")));
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    Run(Command::Save);
    // The backup is named after the opened file, suffix included, and holds its bytes from before
    // the save.
    EXPECT_EQ(FileBytes(Backup("Line_v2.E.6.plw.bk")), old);
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Line.plx"));
    EXPECT_EQ(FileBytes(Path("Line.plw")), old);

    // Removed so that a second backup would be noticed: the next save belongs to the same opening
    // and must make none, under neither suffix.
    ASSERT_TRUE(QFile::remove(Backup("Line_v2.E.6.plw.bk")));
    Draw("Rectangle", Rect::FromSize(80, 20, 40, 40));
    Run(Command::Save);
    EXPECT_FALSE(QFile::exists(Backup("Line_v2.E.6.plw.bk")) || QFile::exists(Backup("Line_v2.E.6.plx.bk")));
    EXPECT_EQ(m_messages.Take(), QStringList());

    ASSERT_TRUE(m_frame.CloseProject() && m_frame.OpenProject(Path("Line.plx")));
    EXPECT_EQ(PartCount(), 2);
}

} // namespace
