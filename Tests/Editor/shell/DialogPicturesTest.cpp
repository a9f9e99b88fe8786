// The dialogs of the main frame's commands that no other test pictures: each is opened through the frame, must fit a
// small display without cutting a text, and leaves a screenshot for a person to look at.

#include "EditorSupport/EditorTest.h"
#include "Forms/MessageBoxes.h"
#include "PlavEx/display/charts/UnitTimeChart.h"

#include <QApplication>

namespace {

class DialogPictures;

struct DialogCase
{
    const char* picture;
    Command command;
    /// Null for the program's name, which message boxes show.
    const char* caption;
    /// What must be on the screen before the command can run.
    void (DialogPictures::*prepare)() = nullptr;
};

void PrintTo(const DialogCase& given, std::ostream* out)
{
    *out << given.picture;
}

class DialogPictures : public EditorTest, public testing::WithParamInterface<DialogCase>
{
public:
    void DrawTwoBoxes()
    {
        Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
        Draw("Rectangle", Rect::FromSize(100, 20, 40, 40));
        Run(Command::SelectAll);
    }

    /// A part whose sheet has no page yet.
    void AddATimeChart()
    {
        View().GetNode().AddNewUnit(std::make_unique<CUnitTimeChart>(Project()));
        Run(Command::SelectAll);
    }
};

TEST_P(DialogPictures, OpensFromItsCommandAndFitsASmallDisplayUncut)
{
    if (GetParam().prepare)
        (this->*GetParam().prepare)();
    // The messages are real boxes here, to be seen.
    const CMessageBoxes boxes;
    ASSERT_TRUE(IsEnabled(GetParam().command));
    DriveDialog([this] { Run(GetParam().command); },
                [](CUser& user) {
                    user.Screenshot(GetParam().picture);
                    const char* caption = GetParam().caption;
                    EXPECT_EQ(user.Caption(), caption ? caption : QApplication::applicationDisplayName());
                    const QSize size = user.Window().frameGeometry().size();
                    EXPECT_TRUE(size.width() <= 1366 && size.height() <= 768) << size.width() << 'x' << size.height();
                    EXPECT_EQ(user.CutTexts(), QStringList());
                });
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DialogPictures,
    testing::Values(DialogCase{"editor/about", Command::About, "About Plavenor"},
                    DialogCase{"editor/windows", Command::WindowList, "Windows"},
                    DialogCase{"editor/units-sort", Command::Arrange, "Units Sort", &DialogPictures::DrawTwoBoxes},
                    DialogCase{"editor/set-font", Command::SetFont, "Select Font", &DialogPictures::DrawTwoBoxes},
                    DialogCase{"editor/open", Command::Open, "Open"},
                    DialogCase{"editor/save-as", Command::SaveAs, "Save"},
                    DialogCase{"editor/export-screen", Command::ExportScreen, "Export Dir"},
                    DialogCase{"editor/build-scada", Command::BuildScada, "Export Dir"},
                    DialogCase{"editor/open-template", Command::OpenTemplateFile, "Open"},
                    DialogCase{"editor/no-transfer", Command::Download, nullptr},
                    DialogCase{"editor/no-sheet", Command::Property, nullptr, &DialogPictures::AddATimeChart}));

} // namespace
