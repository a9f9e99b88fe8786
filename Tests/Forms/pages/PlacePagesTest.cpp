/*
 * Checks the pages that place a part, move it by registers and set its colours, as well as the
 * small preview of a part. The pages work on one shared part, whose rectangle, flags and contained
 * units are compared after OK or Apply. A page writes only what its user changed, so several pages
 * can edit the same part in one sheet.
 */
#include "Forms/pages/PageTest.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/controls/PartPreview.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/tree/UserMode.h"

#include <QPainter>
#include <QScopeGuard>

namespace {

/// A red rectangle.
class CRedPart : public CUnitActVarRead
{
public:
    explicit CRedPart(CUnitOwner& owner) : CUnitActVarRead(owner)
    {
        SetWordObject(kLocalLink);
        // Left, top, right and bottom: the part is 100 wide and 50 high.
        SetStoredRect({10, 20, 110, 70});
    }

protected:
    void OnDraw(QPainter& painter) const override
    {
        painter.fillRect(x.value, y.value, width.value, height.value, Qt::red);
    }
};

// The sheet is given the part, so the part has to be declared before it.
struct PlacePages : PageTest
{
    CRedPart part{project};
    CProperty sheet{"Part", part, nullptr};
};

} // namespace

TEST_F(PlacePages, ALockedPartTakesItsNewRectangleAndStaysLocked)
{
    part.locked = true;
    sheet.Add<CPlacePageStdCommon>(part);
    CUser user(sheet);
    // These two controls appear only in the highest user mode, which
    // TheHighestUserModeEditsTheFlags sets.
    EXPECT_FALSE(user.IsShown("Hit") || user.IsShown("Zoom Ratio"));
    EXPECT_FALSE(user.Type("X", "a").Ok());
    EXPECT_EQ(messages.Take(), QStringList("Please enter an integer."));
    EXPECT_TRUE(user.Type("X", "-5").Type("Height", "80").Ok());
    // The size is kept when X moves, so the right edge is -5 + 100 = 95; the new height puts the
    // bottom at 20 + 80 = 100.
    EXPECT_EQ(part.GetStoredRect(), (Rect{-5, 20, 95, 100}));
    EXPECT_TRUE(part.locked);
}

TEST_F(PlacePages, WhatAnotherPageChangedIsNotUndone)
{
    sheet.Add<CPlacePageStdCommon>(part);
    CUser user(sheet);
    user.Type("X", "11");
    // Stands in for another page: the part is now 50 wide and 100 high while this page still shows
    // the old size.
    std::swap(part.width.value, part.height.value);
    user.Apply();
    // Only X was typed, so the swapped size stays: 11 + 50 = 61 and 20 + 100 = 120. Apply also
    // refreshes the fields that are shown.
    EXPECT_EQ(part.GetStoredRect(), (Rect{11, 20, 61, 120}));
    EXPECT_EQ(user.Text("Width"), "50");
}

TEST_F(PlacePages, ARegisterMovesThePartFromItsOwnPosition)
{
    sheet.Add<CPlacePageStdCommon>(part);
    CUser user(sheet);
    EXPECT_FALSE(user.IsShown("Horizontal register"));
    user.Type("X", "30").Click("Horizontal").Open("Horizontal register", [](CUser& nested) {
        nested.Choose("Device", 0).Type("Address", "300").Tab("Format").Click("Float").Screenshot("animation").Ok();
    });
    user.Screenshot("position").Apply();

    // The typed position becomes the constant of a sum, PSW300 + 30: a register value of 12 puts
    // the part at 42.
    const auto* sum = part.x.link.GetContainUnit<CUnitActOpteGeneral>();
    ASSERT_TRUE(sum);
    EXPECT_TRUE(part.HasFlag(UnitFlag::PushesX) && !part.HasFlag(UnitFlag::PushesY));
    EXPECT_EQ(std::tie(sum->leftFormat, sum->rightFormat, sum->rightOperand.value),
              std::tuple(OperandFormat::Float, OperandFormat::Unsigned, 30));
    EXPECT_EQ(sum->operand.link.GetContainUnit<CUnitActVar>()->GetText(), "PSW300");

    const QByteArray linked = SaveToBuffer(part);
    const auto showAllPages = [this] {
        CProperty again("Part", part, nullptr);
        again.Add<CObjPageCommon>().AddItem(part).AddUnitType().AddStation().AddDataType();
        again.Add<CPlacePageStdCommon>(part);
        again.Add<CPlacePageActCommon>(part);
        again.DoModal();
    };
    // Neither accepting nor cancelling may change a byte when the three pages are only looked at.
    VisitAndAccept(showAllPages, "shared");
    VisitAndCancel(showAllPages);
    EXPECT_EQ(SaveToBuffer(part), linked);

    // Switching the register off removes the sum with everything in it and clears the flag.
    user.Click("Horizontal").Apply();
    EXPECT_TRUE(part.contained.empty() && !part.HasFlag(UnitFlag::PushesX));
}

TEST_F(PlacePages, TheHighestUserModeEditsTheFlags)
{
    const auto setMode = [](int mode) {
        CSourceOptionDat::Instance().SetUserMode(mode);
        // The mode is set in a shared instance and has to be read again before pages follow it.
        ReadUserMode();
    };
    setMode(2);
    // The shared instance outlives the test, so the mode is put back on every way out of it.
    const auto restore = qScopeGuard([&] { setMode(0); });
    sheet.Add<CPlacePageStdCommon>(part);
    CUser(sheet).Click("Zoom Ratio").Click("Hit").Ok();
    EXPECT_TRUE(!part.freeScaling && part.marked);

    CProperty action("Action", part, nullptr);
    action.Add<CPlacePageActCommon>(part);
    // The second page starts from what the first one wrote, so the same click on "Hit" now clears
    // the mark.
    CUser(action).Type("Y", "25").Click("Lock").Click("Visible").Click("Hit").Screenshot("position-action").Ok();
    EXPECT_EQ(part.GetStoredRect(), (Rect{10, 25, 110, 75}));
    EXPECT_TRUE(part.locked && !part.visible && !part.marked);
}

TEST_F(PlacePages, TheColorPageSetsOnlyThePublishedColorsThatWereChanged)
{
    // A published number, which the page must leave out of its colours.
    part.AddPublishedMember("Station", PROPERTYTYPE::Int, part, 0);
    for (const char* name : {"Face", "Edge"}) {
        for (const int color : {1, 2}) {
            auto& member = part.AddChild(std::make_unique<CUnitActOpteGeneral>(project));
            member.operand.value = color;
            part.AddPublishedMember(name, PROPERTYTYPE::Color, member, 0);
        }
    }
    auto& page = sheet.Add<CTintPageCommon>(part.GetPanel());
    page.AddUnit(part);
    // Colours are counted by name: the four members share two names, and choosing one sets both of
    // its members.
    EXPECT_EQ(page.GetFloatColorCount(), 2);
    CUser(sheet).Choose("Kind", "Edge").Click("#ff0000").Ok();

    std::vector<int> colors;
    for (int index = 0; index < 4; ++index)
        colors.push_back(part.GetChild<CUnitAct>(index)->operand.value);
    // Red is in the lowest byte, so #ff0000 is stored as 0xFF.
    EXPECT_THAT(colors, testing::ElementsAre(1, 2, 0xFF, 0xFF));
}

TEST_F(PlacePages, APreviewShowsAllOfALargePart)
{
    part.SetStoredRect({2000, 1000, 4000, 2000});
    // The image starts with undefined pixels, so the white checked below must be painted by the
    // preview.
    QImage image(108, 108, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawPartPreview(painter, image.rect(), &part);
    EXPECT_EQ(image.pixelColor(5, 54), Qt::red);
    EXPECT_EQ(image.pixelColor(102, 54), Qt::red);
    EXPECT_EQ(image.pixelColor(2, 54), Qt::white);
    // The part is twice as wide as high, so when its width fills the square it covers only about
    // half the height around the middle, and row 20 lies above it.
    EXPECT_EQ(image.pixelColor(54, 20), Qt::white);
}
