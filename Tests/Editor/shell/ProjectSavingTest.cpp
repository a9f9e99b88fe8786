#include "EditorSupport/EditorTest.h"

#include "Platform/Paths.h"

namespace {

class ProjectSaving : public EditorTest
{
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    static QString Backup(const QString& name) { return WritableProgramPath("Back/" + name); }
};

TEST_F(ProjectSaving, ASaveThatFailsOrIsCancelledSaysSoAndKeepsTheProjectAsItWas)
{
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
    EXPECT_TRUE(Project().IsModified() && IsEnabled(Command::Undo));

    RunWithFile(Command::SaveAs, {});
    EXPECT_EQ(m_messages.Take(), QStringList());
    ASSERT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
    Run(Command::Save);
    EXPECT_EQ(m_messages.Take(), QStringList());
    EXPECT_FALSE(Project().IsModified());
}

TEST_F(ProjectSaving, TheFirstSaveOfAnOpenedFileBacksItUpOnceAndAnOldFileBecomesANewOne)
{
    RunWithFile(Command::Save, Path("Fresh"));
    EXPECT_FALSE(QFile::exists(Backup("Fresh_v2.E.6.plx.bk"))) << "a new project has nothing to back up";

    ASSERT_TRUE(m_frame.CloseProject() && QFile::rename(Path("Fresh.plx"), Path("Line.plw")));
    const QByteArray old = FileBytes(Path("Line.plw"));
    ASSERT_TRUE(m_frame.OpenProject(Path("Line.plw")));
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    Run(Command::Save);
    EXPECT_EQ(FileBytes(Backup("Line_v2.E.6.plw.bk")), old);
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Line.plx"));
    EXPECT_EQ(FileBytes(Path("Line.plw")), old);

    ASSERT_TRUE(QFile::remove(Backup("Line_v2.E.6.plw.bk")));
    Draw("Rectangle", Rect::FromSize(80, 20, 40, 40));
    Run(Command::Save);
    EXPECT_FALSE(QFile::exists(Backup("Line_v2.E.6.plw.bk")) || QFile::exists(Backup("Line_v2.E.6.plx.bk")));
    EXPECT_EQ(m_messages.Take(), QStringList());

    ASSERT_TRUE(m_frame.CloseProject() && m_frame.OpenProject(Path("Line.plx")));
    EXPECT_EQ(PartCount(), 2);
}

} // namespace
