/*
 * Works the dialogs that create a screen, edit its properties and set up its navigation keys.
 * AddScreen goes through the tree command of the user screens, while RunStartWizard calls a
 * function exported by a separate library. The scripts type into the open dialog, and the
 * expectations then read the screen itself. For the navigation test, AddNavigationKey hands out
 * references into the keys' actions before the wizard runs, so that the test can see what the
 * wizard wrote.
 */
#include "EditorSupport/EditorTest.h"
#include "Platform/Module.h"
#include "Platform/Paths.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/project/HstyScreen.h"

namespace {

class ScreenDialogTest : public EditorTest
{
protected:
    void AddScreen(const CUser::Script& script)
    {
        DriveDialog([this] { Project().GetUserScreens().OnTreeCommand(TreeCommand::Add); }, script);
    }

    void RunStartWizard(CHstyPic& screen, const CUser::Script& script)
    {
        // The export is looked up by its literal name. It has the form of a 32-bit stdcall symbol,
        // where 16 is the size in bytes of the four pointer arguments passed below.
        auto* const onScreen =
            CModule(ProgramPath("TempDll/StartWizard.dll")).Find<ScreenPropertyExport>("_OnScreen@16");
        // Stops before a null function would be called. A fatal assertion leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(onScreen);
        DriveDialog([&] { onScreen(&Project().GetUserScreens(), &screen, nullptr, nullptr); }, script);
    }

    /// Answers the key's target.
    const int32_t& AddNavigationKey(CHstyPic& screen, uint8_t keyCode)
    {
        auto key = std::make_unique<CUnitKey>(Project());
        key->touchKey = false;
        key->keyCode.value = keyCode;
        // Counts the children that are there already and adds jumps until there are four.
        while (key->children.size() < 4)
            key->AddChild(std::make_unique<CUnitActJump>(Project()));
        // Taken from the last child before the key is moved away. The move passes on the pointer
        // and leaves the key where it is in memory, so the reference holds as long as the screen
        // keeps the key and its actions.
        const int32_t& target = static_cast<CUnitActJump&>(*key->children.back()).operand.value;
        screen.AddNewUnit(std::move(key)).SetPartSystem(true);
        return target;
    }
};

TEST_F(ScreenDialogTest, ANewScreenGetsAFreeNumberWhichThenStays)
{
    AddScreen([this](CUser& user) {
        // Screen 1 exists from the start, so 2 is the first free number, and the proposed name is
        // built from it.
        EXPECT_EQ(user.Screenshot("screen-layout").Text("ID"), "2");
        EXPECT_EQ(user.Text("Name"), "Screen2");
        // Two different refusals: 0 is below the permitted range, and 1 is already taken. Each
        // leaves the dialog open for the next try.
        EXPECT_FALSE(user.Type("ID", "0").Ok());
        EXPECT_FALSE(user.Type("ID", "1").Ok());
        EXPECT_EQ(m_messages.Take(),
                  (QStringList{"Screen ID can not be negative!", "Invalid ID of screen, please re-set!"}));
        EXPECT_TRUE(user.Type("ID", "7").Type("Name", "Pumps").Type("Message", "Check the level").Ok());
    });
    CHstyScreen* screen = Project().GetScreen(7);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetDescription(), "Check the level");

    DriveDialog([screen] { screen->EditProperties(); }, [](CUser& user) { user.Type("Name", "Other").Cancel(); });
    EXPECT_EQ(screen->GetName(), "Pumps");
    DriveDialog([screen] { screen->EditProperties(); },
                [](CUser& user) {
                    // The number can be chosen only while the screen is being added; afterwards
                    // the field is locked and the name stays editable.
                    EXPECT_FALSE(user.IsEnabled("ID"));
                    user.Type("Name", "Valves").Ok();
                });
    EXPECT_EQ(screen->GetName(), "Valves");
    // The rename is one step, and the cancelled edit before it left none, so a single undo brings
    // back "Pumps".
    Run(Command::Undo);
    EXPECT_EQ(screen->GetName(), "Pumps");
}

TEST_F(ScreenDialogTest, NavigationKeysLeadToTheNeighbouringScreens)
{
    // The first screen has nothing before it, so there is no previous screen to set.
    RunStartWizard(*Project().GetScreen(1), [](CUser& user) { EXPECT_FALSE(user.IsEnabled("Prev")); });

    const CHstyPtr<CHstyPic> screen = Project().GetUserScreens().CreatePage();
    // Key code 0 leads to the previous screen and 1 to the next, as the targets checked at the end
    // show.
    const int32_t& previous = AddNavigationKey(*screen, 0);
    const int32_t& next = AddNavigationKey(*screen, 1);
    RunStartWizard(*screen, [](CUser& user) {
        // The proposal is the screen's own number plus one, 2 + 1 = 3, although this test creates
        // no screen 3.
        EXPECT_EQ(user.Screenshot("screen-start").Text("Next"), "3");
        user.Type("Next", "9").Ok();
    });
    EXPECT_EQ(screen->GetNumber(), 2);
    // Nothing was typed for the previous screen, so the wizard itself put 2 - 1 = 1 into that key.
    // The next key took the typed 9, which need not exist yet.
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(next, 9);
}

} // namespace
