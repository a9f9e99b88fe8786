#include "EditorSupport/EditorTest.h"

class Restart : public EditorTest
{};

TEST_F(Restart, ACancelledCloseKeepsTheEditorAndItsLayout)
{
    m_frame.GetProfile().AddRecentFile(m_folder.filePath("Line 1.plx"));
    const QStringList recentFiles = m_frame.GetProfile().GetRecentFiles();
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    m_messages.answers = {Answer::Cancel};
    m_frame.Restart();
    EXPECT_EQ(m_messages.Take(), QStringList{"Project has been modified to save the file?"});
    EXPECT_TRUE(m_frame.isVisible());
    EXPECT_EQ(PartCount(), 1);
    EXPECT_EQ(m_frame.GetProfile().GetRecentFiles(), recentFiles);
}
