/*
 * Sends recipe groups down to the PLC and brings them back up, through two parts and then through
 * two function keys. SetUp writes one layout on each sheet: three groups of three words from
 * PSW400. After RunOnPanel the tests fill the store and put a group number into the register at
 * kGroupRegister, which has to happen before the tap that uses it. The device's words aren't read
 * directly: a group goes down, comes up into another one, and Group shows what arrived.
 */
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/ComInfo.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

class RecipesTest : public PluginTest
{
protected:
    // SetUp enters no group register, so this has to be the one that a new recipe's sheet already
    // holds.
    static constexpr int kGroupRegister = kFirstUserRegister;
    static constexpr int kStore = 400;
    static constexpr int kDevice = 10;

    /// A recipe of three groups of three words, on the PLC's registers.
    static void SetUp(CUser& user, const QString& groups = "Count")
    {
        user.Choose("Equipment Data > Device", "PLC Port")
            .Choose("Equipment Data > ObjType", "4x")
            .Type("Equipment Data > Address", QString::number(kDevice));
        user.Type("Recipe data > Address", QString::number(kStore)).Type("Recipe data > Single words", "3");
        // The field's name picks the page: "Count" is on "Recipe", while the names that the
        // function sheets use are on "Groups".
        user.Tab(groups == "Count" ? "Recipe" : "Groups").Type(groups, "3");
    }

    // The words of a group counted from 0: group 2 is PSW406 to PSW408, from 400 + 3 * 2.
    std::vector<int> Group(int group)
    {
        std::vector<int> words;
        for (int word = 0; word < 3; ++word)
            words.push_back(m_panel.Psw().GetWord(kStore + 3 * group + word));
        return words;
    }
};

} // namespace

TEST_F(RecipesTest, AGroupGoesDownToTheDeviceAndComesBackUpIntoAnother)
{
    AddPlcPort();
    const int down = Insert("Down Recipe", [](CUser& user) {
        SetUp(user);
        user.Tab("Object").Screenshot("plugin-recipe-down");
    });
    const int up = Insert("Up Recipe", [](CUser& user) { SetUp(user); });
    EXPECT_EQ(SubPart<CUnitActVar>(Part(down), {4, 1, 1}).count, 3) << "three words of the PLC hold the recipe";
    RunOnPanel();
    for (int word = 0; word < 9; ++word)
        m_panel.Psw().SetWord(kStore + word, 10 * (word / 3 + 1) + word % 3);

    m_panel.Psw().SetWord(kGroupRegister, 1);
    Tap(down);
    m_panel.Psw().SetWord(kGroupRegister, 2);
    Tap(up);
    EXPECT_EQ(Group(2), (std::vector<int>{20, 21, 22})) << "the device holds group 1";
    EXPECT_EQ(Group(1), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(Group(0), (std::vector<int>{10, 11, 12}));

    m_panel.Psw().SetWord(kGroupRegister, 0);
    Tap(up);
    EXPECT_EQ(Group(0), (std::vector<int>{20, 21, 22}));
    // A group beyond the count is neither sent nor received.
    m_panel.Psw().SetWord(kStore + 9, 99);
    // The groups are 0 to 2, so 3 is the first one beyond them; its words would begin at PSW409,
    // where the 99 stands.
    m_panel.Psw().SetWord(kGroupRegister, 3);
    Tap(up);
    Tap(down);
    EXPECT_EQ(m_panel.Psw().GetWord(kStore + 9), 99);
    // After the refused group a valid one still works: group 0 now holds 7, 21, 22, which goes
    // down and comes up into group 1.
    m_panel.Psw().SetWord(kGroupRegister, 0);
    m_panel.Psw().SetWord(kStore, 7);
    Tap(down);
    m_panel.Psw().SetWord(kGroupRegister, 1);
    Tap(up);
    EXPECT_EQ(Group(1), (std::vector<int>{7, 21, 22}));
}

TEST_F(RecipesTest, AFunctionKeyDownloadsAndUploadsTheSelectedGroupAndDescribesWhat)
{
    AddPlcPort();
    const auto add = [](CUser& user, const QString& name, const QString& groups) {
        AddFunction(user, name, [&](CUser& sheet) { SetUp(sheet, groups); });
    };
    const int down = Insert("Function Button", [&](CUser& user) {
        add(user, "Download Recipe", "Recipe number");
        const QString line = user.Entries("Functions").value(0);
        EXPECT_TRUE(line.startsWith("Download Recipe Single words:3\n device address:")) << qPrintable(line);
        EXPECT_TRUE(line.endsWith("\n  Recipe Addr:PSW400\n  Group Count:3")) << qPrintable(line);
    });
    const int up = Insert("Function Button", [&](CUser& user) {
        add(user, "Upload Recipe", "Recipe Groups");
        EXPECT_TRUE(user.Entries("Functions").value(0).startsWith("Single words uploaded Recipe:3 \n device address:"));
    });
    RunOnPanel();
    for (int word = 0; word < 9; ++word)
        m_panel.Psw().SetWord(kStore + word, 100 + word);

    // Group 2 is words 6 to 8 of the store, so 106 to 108 travel.
    m_panel.Psw().SetWord(kGroupRegister, 2);
    Tap(down);
    m_panel.Psw().SetWord(kGroupRegister, 0);
    Tap(up);
    EXPECT_EQ(Group(0), (std::vector<int>{106, 107, 108}));
}
