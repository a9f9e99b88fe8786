/*
 * Opens the key's property page on a key with two states and checks what the page writes into its
 * figures, its links and its password action. Edit runs a script against a newly built sheet, so
 * each run starts from what the previous one, or the test itself, left in the key and the options.
 * The assertions reach into the unit tree, so they depend on the nesting that the fixture builds:
 * key, state condition, figure, text condition, text.
 */
#include "Forms/galleries/GalleryTest.h"

#include "Dll/KeyPage2/PageKeyCommon2.h"
#include "Dll/StateGallery/StateFigure.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/actions/UnitActPassword.h"

using testing::ElementsAre;

namespace {

struct KeyPage : GalleryTest
{
    KeyPage()
    {
        // State 0 becomes red and state 1 green, each wrapped in a condition that can hide it.
        for (const ColorRef color : {kRed, kGreen})
            key->AddChild(project.Make<CUnitAlterIf>(place)).AddChild(StateFigure(place, color));
        key->AddPublishedMember("LIMIT", PROPERTYTYPE::Int, *key->GetChild(1), CUnitAlter::kPropertyControl);
        // The key owns the action through its contained list. The gate pointer only observes it
        // and is valid as long as the key keeps that entry.
        gate = static_cast<CUnitAct*>(key->contained.emplace_back(project.Make<CUnitActPassword>()).get());
        key->SetPublishedContained(0, gate);
    }

    void Open()
    {
        CProperty sheet("Key", *key, nullptr);
        sheet.Add<CPageKeyCommon2>(*key, options).AddColorPage();
        sheet.DoModal();
    }
    void Edit(const CUser::Script& script)
    {
        DriveDialog([this] { Open(); }, script);
    }
    // Steps over the state's condition to the figure below it. If another level is wrapped around
    // the looks, it returns the condition instead.
    CUnit& Figure(int state) { return *key->GetChild(state)->GetChild(0); }

    // Has to stay declared before the key, whose initializer reads it.
    const Rect place{100, 50, 220, 110};
    std::unique_ptr<CUnitKey> key = project.Make<CUnitKey>(place);
    CUnitAct* gate;
    KeyPageOptions options;
};

} // namespace

TEST_F(KeyPage, LookingChangesNothing)
{
    key->touchKey = false;
    // This code belongs to neither of the panel's two membrane keys, and the page must still leave
    // it as it is.
    key->keyCode.value = 7;
    key->SetVariable(key->delayTime.link, project.Psw(300).get());
    gate->operand.value = 4;
    // Only the second state gets this text, so accepting the page would reveal any levelling of
    // the two states.
    GetStateText(&Figure(1))->text.value = "Down";
    const UnitPtr before = key->Clone();
    VisitAndAccept([this] { Open(); }, "key");
    Edit([](CUser& user) { user.Type("Content", "Other").Click("Password").Cancel(); });
    EXPECT_TRUE(key->IsEqualTo(*before));
}

TEST_F(KeyPage, TextGuardsAndDelayArriveInTheKey)
{
    Edit([&](CUser& user) {
        user.Type("Content", "Run").Click("Right").Click("Password").Choose("Level", "Level3");
        user.Click("Enable Control").Open("Enable Control register", [](CUser& reg) {
            reg.Type("Address", "12").Ok();
        });
        EXPECT_FALSE(user.IsEnabled("Time"));
        // A negative time is refused with one message and the sheet stays open, which is why the
        // script can go on and correct it.
        EXPECT_FALSE(user.Click("Delay").Type("Time", "-1").Ok());
        EXPECT_EQ(messages.Take().size(), 1);
        // Hiding the key disables its looks, but the text and alignment entered before are still
        // written on Ok.
        user.Type("Time", "250").Click("Key Hide");
        EXPECT_FALSE(user.IsEnabled("Change") || user.IsEnabled("Content") || user.IsEnabled("Pressed"));
        user.Ok();
    });
    EXPECT_EQ(GetStateText(&Figure(1))->text.value, "Run");
    EXPECT_EQ(GetStateText(&Figure(1))->hAlign.value, HorAlign::Right);
    EXPECT_EQ(key->GetChild<CUnitAlter>(1)->current.value, 1);
    EXPECT_EQ(gate->operand.value, 3);
    EXPECT_EQ(key->delayTime.value, 250);
    EXPECT_EQ(key->operating.link.GetContainUnit<CUnitActVar>()->address.value, 12);
    EXPECT_FALSE(key->control.IsRelated());

    // The sheet reopens with the stored settings, so the clicks on Key Hide and Enable Control
    // switch them off again. Register links the delay to a variable instead of a constant.
    Edit([](CUser& user) { user.Click("Key Hide").Click("Text").Click("Enable Control").Click("Register").Ok(); });
    EXPECT_EQ(GetTextCondition(&Figure(0))->current.value, 1);
    EXPECT_FALSE(key->operating.IsRelated());
    EXPECT_TRUE(key->delayTime.IsRelated());

    // Switching the delay off removes the link and also resets the constant to 0.
    Edit([](CUser& user) { user.Click("Delay").Ok(); });
    EXPECT_FALSE(key->delayTime.IsRelated());
    EXPECT_EQ(key->delayTime.value, 0);
}

TEST_F(KeyPage, AMembraneKeyIsStoredByItsNameAndLabelsTheKey)
{
    Edit([](CUser& user) {
        EXPECT_THAT(user.Entries("Code"), ElementsAre("Start", "F2"));
        user.Click("Membrane").Ok();
    });
    EXPECT_FALSE(key->touchKey);
    // The code is the number in the key's name less one, not its place in the list: F3 is listed
    // first and gives 2, and F2 gives 1.
    EXPECT_EQ(key->keyCode.value, 2);
    EXPECT_EQ(GetStateText(&Figure(1))->text.value, "Start");

    key->keyCode.value = 1;
    Edit([](CUser& user) { EXPECT_EQ(user.Text("Code"), "F2"); });
}

TEST_F(KeyPage, ANewFigureBringsItsColorAndKeepsTheText)
{
    SaveFigures("Gallery/Button/Blue.vot", StateFigure({0, 0, 40, 40}, kBlue), StateFigure({0, 0, 40, 40}, kBlue));
    Edit([](CUser& user) {
        user.Type("Content", "Run").Tab("Color").Choose("Kind", "Text color").Click("#ff0000");
        // Text and text color are set before the figure is exchanged, so both have to be carried
        // over to the new one, whose fill comes from the gallery.
        user.Tab("Button").Open("Change", Picking("Blue")).Ok();
    });
    EXPECT_EQ(Figure(1).GetPublishedIntByName("KeyColor"), kBlue);
    EXPECT_EQ(GetStateText(&Figure(1))->foreColor.value, kRed);
    EXPECT_EQ(GetStateText(&Figure(1))->text.value, "Run");
}

TEST_F(KeyPage, APictureReplacesOneFigureOrIsPiledOnBoth)
{
    SavePicture("PictureLibrary/Signs/small.png", {20, 10});
    SavePicture("PictureLibrary/Signs/tall.png", {100, 200});
    const auto use = [](const QString& file, const QString& function) {
        return [=](CUser& user) {
            user.Choose("Materials", file).Click(function).Screenshot("library-key").Click("Open");
        };
    };
    Edit([&](CUser& user) { user.Open("Custom", use("small.png", "Pile Up")).Ok(); });
    // A picture smaller than the key keeps its size and is centered: the key's center is (160,
    // 80), so 20 by 10 spans 150 to 170 and 75 to 85.
    EXPECT_EQ(Figure(0).GetChild(1)->GetStoredRect(), (Rect{150, 75, 170, 85}));

    Edit([&](CUser& user) { user.Open("Custom", use("tall.png", "Pile Up")).Screenshot("key-piled").Ok(); });
    ASSERT_EQ(Figure(1).children.size(), 3);
    // 100 by 200 is scaled by 60 / 200 to 30 by 60 and centered. It takes the place of the picture
    // piled on before, so there are still three children: ellipse, picture and text condition.
    EXPECT_EQ(Figure(1).GetChild(1)->GetStoredRect(), (Rect{145, 50, 175, 110}));

    Edit([&](CUser& user) { user.Click("Pressed").Open("Custom", use("small.png", "Change")).Ok(); });
    EXPECT_EQ(Figure(0).children.size(), 3);
    // Change swaps the figure of the pressed state alone, and the picture is stretched over the
    // whole key. The other state keeps its three children.
    EXPECT_EQ(Figure(1).GetChild<CUnitMap>(0)->GetStoredRect(), place);
    EXPECT_EQ(Figure(1).GetPublishedIntByName("TextColor"), kWhite);
}

TEST_F(KeyPage, AFunctionKeyHasItsLooksOneLevelDeeperAndNoPassword)
{
    options = {.password = false, .nestedLooks = true};
    for (UnitPtr& look : key->children) {
        // Each look moves into a group that then fills the vacated slot. The number of children
        // stays the same, so the loop's references remain valid.
        UnitPtr level = project.Make<CUnitGroup>(place);
        level->AddChild(std::move(look));
        look = std::move(level);
    }
    Edit([](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Password"));
        user.Type("Content", "Run").Click("Key Hide").Ok();
    });
    // With the extra level, Figure(1) is the condition itself, which is what makes this cast
    // valid.
    EXPECT_EQ(static_cast<CUnitAlter&>(Figure(1)).current.value, 1);
    EXPECT_EQ(GetStateText(Figure(1).GetChild(0))->text.value, "Run");
}
