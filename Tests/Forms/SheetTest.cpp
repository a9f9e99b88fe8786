/*
 * Works property sheets, a wizard and message boxes through CUser, and records in which order
 * pages apply. Each CNumberPage appends its title and value to the shared list `applied`, so "C3"
 * means that page C applied the value 3. Refusals reach the fixture's message log instead. The
 * fixture owns both lists and outlives the sheets and pages that a test creates. The message box
 * tests need no fixture: they compare the returned answer with the button that was clicked or the
 * key that was pressed.
 */
#include "FormSupport/User.h"

#include "Dll/Sheetry/Property.h"
#include "Forms/MessageBoxes.h"
#include "Platform/Folders.h"
#include "Platform/Profile.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using testing::ElementsAre;

namespace {

/// Edits one number, refuses 13, and notes when it applies.
class CNumberPage : public CFormPage
{
public:
    CNumberPage(const QString& title, QStringList& applied) : CFormPage(title), m_applied(applied)
    {
        Number("Value", m_value, 0, 99);
    }

protected:
    bool OnApply() override
    {
        // 13 lies within the limits of the field, so it passes the control's own check and is
        // refused only when the page applies.
        if (m_value == 13)
            return Refuse("Unlucky");
        m_applied << Title() + QString::number(m_value);
        return true;
    }

    // Controls the wizard's "Next >", which goes off while the value is 50.
    bool CanContinue() const override { return m_value != 50; }

private:
    QStringList& m_applied;
    int m_value = 0;
};

struct Sheet : testing::Test
{
    void AddPages(CProperty& sheet)
    {
        for (const char* title : {"A", "B", "C"})
            sheet.Add<CNumberPage>(title, applied);
    }

    CMessageLog messages;
    QStringList applied;
};

} // namespace

TEST_F(Sheet, OnlyCreatedPagesApplyInTabOrder)
{
    // The sheet opens on page 2, which is C, so the 3 goes there. A is created by the visit to its
    // tab, and B, never visited, must not apply until Create is called.
    CProperty sheet("Part", nullptr, 2);
    AddPages(sheet);
    CUser user(sheet);
    EXPECT_FALSE(user.IsEnabled("Apply"));
    user.Type("Value", "3").Tab("A").Screenshot("sheet").Apply();
    EXPECT_THAT(applied, ElementsAre("A0", "C3"));
    EXPECT_FALSE(user.IsEnabled("Apply"));

    sheet.GetPage(1).Create();
    applied.clear();
    EXPECT_TRUE(user.Ok());
    EXPECT_THAT(applied, ElementsAre("A0", "B0", "C3"));
}

TEST_F(Sheet, ARefusalKeepsItOnThatPageAndCancelAppliesNothing)
{
    CProperty sheet("Part");
    AddPages(sheet);
    CUser user(sheet);
    // 100 breaks the limits of the field, so the page can't even be left. 13 can be carried to
    // another tab, and OK then returns to A, which refuses it.
    EXPECT_EQ(user.Type("Value", "100").Tab("B").CurrentTab(), "A");
    EXPECT_FALSE(user.Type("Value", "13").Tab("B").Ok());
    EXPECT_EQ(user.CurrentTab(), "A");
    EXPECT_THAT(messages.Take(), ElementsAre("Please enter an integer between 0 and 99.", "Unlucky"));
    user.Type("Value", "1").Cancel();
    EXPECT_FALSE(user.IsOpen());
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(Sheet, PagesMayLiveLongerOrShorterThanIt)
{
    // Locals are destroyed in reverse order: `shorter` goes before the sheet and `longer` after
    // it, so the sheet must cope with both.
    CNumberPage longer("A", applied);
    CNoApplySheet sheet("Part");
    CNumberPage shorter("B", applied);
    sheet.AddPage(longer);
    sheet.AddPage(shorter);
    VisitAndAccept([&] { EXPECT_TRUE(sheet.DoModal()); });
    EXPECT_THAT(applied, ElementsAre("A0", "B0"));
    EXPECT_FALSE(CUser(sheet).IsShown("Apply"));
}

TEST_F(Sheet, AWizardAppliesOnFinish)
{
    CWizardSheet wizard("Wizard");
    AddPages(wizard);
    CUser user(wizard);
    EXPECT_FALSE(user.IsEnabled("< Back") || user.IsShown("Finish"));
    EXPECT_FALSE(user.Type("Value", "50").IsEnabled("Next >"));
    user.Type("Value", "1").Click("Next >").Screenshot("wizard").Click("< Back");
    EXPECT_EQ(user.Text("Value"), "1");
    user.Click("Next >").Click("Next >");
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(user.Ok());
    EXPECT_THAT(applied, ElementsAre("A1", "B0", "C0"));
}

TEST_F(Sheet, OpensWhereTheLastWasClosedButNeverOffTheScreen)
{
    const QTemporaryDir folder;
    // The program folder is global, so it is restored even if an assertion ends the test early.
    // The guard is declared after `folder` and thus runs before that folder is deleted.
    const auto restore = qScopeGuard([before = ProgramFolder()] { SetProgramFolder(before); });
    SetProgramFolder(folder.path());
    // Returns where the sheet opened, not where it was moved to; that position shows up in the
    // next call.
    const auto openAndMove = [this](QPoint to) {
        CProperty sheet("Part");
        AddPages(sheet);
        CUser user(sheet);
        const QRect opened(sheet.pos(), sheet.size());
        sheet.move(to);
        user.Cancel();
        return opened;
    };

    openAndMove({30, -40});
    EXPECT_EQ(CProfile(folder.filePath("Option.dat")).Int("Position", "Property_X"), 30);
    // Opens at the stored x of 30, but y is raised from -40 to 0. It then leaves 9000, 9000
    // behind, which the next sheet must not follow off the screen.
    EXPECT_EQ(openAndMove({9000, 9000}).topLeft(), QPoint(30, 0));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(openAndMove({0, 0})));
}

TEST(MessageBoxes, GiveTheAnswerThatWasClicked)
{
    const CMessageBoxes boxes;
    for (const auto& [button, answer] :
         {std::pair("Yes", Answer::Yes), std::pair("No", Answer::No), std::pair("Cancel", Answer::Cancel)})
        DriveDialog([answer = answer] { EXPECT_EQ(AskYesNoCancel("Save?"), answer); },
                    [button = button](CUser& user) { user.Click(button); });
}

TEST(MessageBoxes, EnterDeclinesWhatIsWarnedOf)
{
    const CMessageBoxes boxes;
    for (const auto& [kind, answer] :
         {std::pair(MessageKind::Warning, Answer::No), std::pair(MessageKind::Question, Answer::Yes)}) {
        // Return presses the default button, which is No for a warning and Yes for a question.
        DriveDialog(
            [kind = kind, answer = answer] {
                EXPECT_EQ(ShowMessage({"Replace?", kind, MessageButtons::YesNo}), answer);
            },
            [](CUser& user) { QTest::keyClick(&user.Window(), Qt::Key_Return); });
    }
}
