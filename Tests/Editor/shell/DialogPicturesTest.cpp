// The dialogs of the main frame's commands that no other test pictures: each is opened through the frame, must fit a
// small display without cutting a text, and leaves a screenshot for a person to look at.

#include "EditorSupport/EditorTest.h"
#include "Forms/MessageBoxes.h"
#include "PlavEx/display/containers/UnitHorselamp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTreeView>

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

/// The texts of labels and buttons that are narrower than their text, the titles of list columns that are narrower
/// than their entries, and the first entry of one-column lists that are.
QStringList ClippedTexts(const QWidget& window)
{
    QStringList clipped;
    for (const QListView* list : window.findChildren<QListView*>()) {
        if (list->isVisibleTo(&window) && !list->isWrapping() && list->model()->rowCount() > 0
            && list->viewport()->width() < static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0))
            clipped.append(list->model()->index(0, 0).data().toString());
    }
    for (const QTreeView* tree : window.findChildren<QTreeView*>()) {
        const QHeaderView& header = *tree->header();
        const QAbstractItemView* list = tree;
        for (int column = 0; list->isVisibleTo(&window) && column < header.count(); ++column) {
            if (!header.isSectionHidden(column) && header.sectionSize(column) < list->sizeHintForColumn(column))
                clipped.append(list->model()->headerData(column, Qt::Horizontal).toString());
        }
    }
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const QString text = label ? label->text() : button ? button->text() : QString();
        if (text.isEmpty() || !control->isVisibleTo(&window) || (label && label->wordWrap()))
            continue;
        if (control->width() < control->minimumSizeHint().width())
            clipped.append(text);
    }
    return clipped;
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
    void AddAMarquee()
    {
        View().GetNode().AddNewUnit(std::make_unique<CUnitHorselamp>(Project()));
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
                    EXPECT_EQ(ClippedTexts(user.Window()), QStringList());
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
                    DialogCase{"editor/no-sheet", Command::Property, nullptr, &DialogPictures::AddAMarquee}));

} // namespace
