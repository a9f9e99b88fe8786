/*
 * Checks how the color combo box, the palette dialog and the color page offer colors and write
 * them into bound variables. Controls receive references to local variables, so the tests read
 * results straight from those variables. The combo box writes a choice at once, whereas the page
 * collects choices and stores them on Apply or Ok. What stands behind "More..." depends on the
 * panel or color table: a free color dialog or a palette grid.
 */
#include "FormSupport/User.h"

#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Dll/TintPage/DlgMoreColor.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "PlavEx/catalogue/Panel.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QTest>

#include <numeric>

using testing::ElementsAre;

namespace {

// Red is the lowest byte of a ColorRef, so 0x123456 reads as #563412 in the usual notation.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kOddColor = 0x123456;

void PickFreeColor(CUser& user, ColorRef color)
{
    static_cast<QColorDialog&>(user.Window()).setCurrentColor(ToQColor(color));
    user.Ok();
}

std::vector<ColorRef> CountingPalette(int count)
{
    std::vector<ColorRef> palette(count);
    // Each entry is 0x804000 plus its index, so a color tells which cell it came from.
    std::iota(palette.begin(), palette.end(), 0x804000);
    return palette;
}

} // namespace

TEST(ColorCombo, OffersTheStandardColorsAndAnyOtherBehindMore)
{
    const CPanel panel("RH20", "RH700");
    ColorRef color = kOddColor;
    CFormDialog dialog("Color");
    dialog.Add<CColorComboBox>("Color", color, panel);
    CUser user(dialog);
    user.Screenshot("color-combo");
    auto& combo = static_cast<QComboBox&>(user.Find("Color"));
    combo.showPopup();
    SaveScreenshot(*combo.view(), "color-combo-list");
    combo.hidePopup();
    // Sixteen colors plus the "More..." entry, which also stands for a current color that is not
    // in the list.
    EXPECT_EQ(user.Entries("Color").size(), 17);
    EXPECT_EQ(user.Text("Color"), "More...");

    user.Choose("Color", 4);
    // Choosing "More..." blocks in a modal dialog, so the choice itself has to run inside
    // DriveDialog. Cancel leaves the variable at the red chosen just before.
    DriveDialog([&] { user.Choose("Color", "More..."); }, [](CUser& more) { more.Cancel(); });
    EXPECT_EQ(color, kRed);
    DriveDialog([&] { user.Choose("Color", "More..."); }, [](CUser& more) { PickFreeColor(more, 0x010203); });
    EXPECT_EQ(color, 0x010203U);
}

TEST(ColorCombo, ListsATableAndKeepsAColorOutsideIt)
{
    const CPanel panel("RH20", "RH700");
    ColorRef color = kOddColor;
    CFormDialog dialog("");
    auto& combo = dialog.Add<CColorComboBox>("Color", color, panel);
    EXPECT_TRUE(combo.SetColorSource(CountingPalette(8)));
    // Tables of 0 and 257 colors are refused, and the combo box keeps the eight entries it had.
    EXPECT_FALSE(combo.SetColorSource({}) || combo.SetColorSource(CountingPalette(257)));
    CUser user(dialog);
    EXPECT_EQ(user.Entries("Color").size(), 8);
    // A color outside the table is shown as an empty text, and the variable is not forced to a
    // listed color.
    EXPECT_EQ(user.Text("Color"), "");
    EXPECT_EQ(color, kOddColor);

    combo.SetColorSource(CountingPalette(256));
    color = 0x804000 + 40;
    DriveDialog([&] { user.Choose("Color", "More..."); },
                [](CUser& more) {
                    QTest::keyClick(&more.Find("Color"), Qt::Key_Right);
                    more.Ok();
                });
    // The palette dialog opened at entry 40, the variable's current color, and the Right key moved
    // one cell on.
    EXPECT_EQ(color, 0x804000U + 41);
}

TEST(MoreColors, TheSelectionStaysWithinThePaletteBelowItsFirstRow)
{
    const std::vector<ColorRef> palette = CountingPalette(40);
    const struct
    {
        int start;
        Qt::Key key;
        // Rows hold 16 cells and selection starts at 16, so a start at 5 becomes 16. Moves that
        // would leave the row, the palette or this area are ignored: 20 up would be 4 and 24 down
        // would be 40, while 23 down reaches 39.
        int end;
    } cases[] = {{5, Qt::Key_Left, 16},  {20, Qt::Key_Up, 20},    {31, Qt::Key_Right, 31}, {23, Qt::Key_Down, 39},
                 {24, Qt::Key_Down, 24}, {39, Qt::Key_Right, 39}, {33, Qt::Key_Up, 17}};
    for (const auto& c : cases) {
        CDlgMoreColor dialog(palette, palette[c.start], nullptr);
        QTest::keyClick(&CUser(dialog).Find("Color"), c.key);
        EXPECT_EQ(dialog.GetCurIndex(), c.end) << c.start;
    }

    CDlgMoreColor dialog(palette, 0, nullptr);
    QWidget& grid = CUser(dialog).Find("Color");
    QTest::mouseClick(&grid, Qt::LeftButton, {}, {50, 30});
    // This click falls in the same row but past the last color, index 39, so the selection stays
    // at 34.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, {250, 30});
    EXPECT_EQ(dialog.GetCurIndex(), 34);
}

TEST(ColorPage, WritesEveryBoundVariableOnApplyOnly)
{
    const CPanel panel("RH20", "RH700");
    ColorRef text = kOddColor, ground = kWhite, frame = kBlack, secondFrame = 1;
    bool transparent = true;
    std::vector<std::pair<ColorRef, int>> reported;
    CProperty sheet("Text");
    auto& page = sheet.Add<CTintPageCommon>(panel);
    page.AddItem("Text", text);
    // While Transparent is checked, Ground is missing from the Kind list. Clearing the box adds it
    // and selects it.
    page.SetCheckBox("Transparent", page.AddItem("Ground", ground), false);
    // The second frame variable receives whatever color is chosen for Frame, although it started
    // with a different value.
    page.AppendColor(page.AddItem("Frame", frame), secondFrame);
    page.AppendCheck(transparent, true);
    page.OnColorChange([&](ColorRef color, int entry) { reported.emplace_back(color, entry); });

    CUser user(sheet);
    user.Screenshot("color-page");
    EXPECT_THAT(user.Entries("Kind"), ElementsAre("Text", "Frame"));
    EXPECT_TRUE(user.IsChecked("#563412"));
    EXPECT_FALSE(user.Choose("Kind", "Frame").IsEnabled("Apply"));
    user.Click("#ff0000").Click("Transparent");
    EXPECT_EQ(user.Text("Kind"), "Ground");
    user.Open("More...", [](CUser& more) { PickFreeColor(more, 0x010203); });
    // Entries are numbered in the order they were added, so Frame is 2 even while Ground is hidden
    // from the list.
    EXPECT_THAT(reported, ElementsAre(std::pair(kRed, 2), std::pair(0x010203U, 1)));
    EXPECT_EQ(frame, kBlack);

    // A color set by code instead of a click is also held back until Apply.
    page.SetTintPage(0, 0x00FF00);
    user.Apply();
    EXPECT_EQ(std::tie(text, ground, frame, secondFrame, transparent),
              std::tuple(0x00FF00U, 0x010203U, kRed, kRed, false));
}

TEST(ColorPage, MoreGivesOnlyColorsThatThePanelHas)
{
    const auto pickMore = [](const CPanel& panel, const CUser::Script& script) {
        ColorRef color = kBlack;
        CProperty sheet("");
        sheet.Add<CTintPageCommon>(panel).AddItem("Line", color);
        CUser(sheet).Open("More...", script).Ok();
        return color;
    };

    const CPanel highColor("RH20", "RH430");
    const ColorRef converted = pickMore(highColor, [](CUser& more) { PickFreeColor(more, kOddColor); });
    // Makes sure that this panel really alters the color, since otherwise the next check would
    // prove nothing.
    EXPECT_NE(converted, kOddColor);
    EXPECT_EQ(converted, highColor.ConvertColorRef(kOddColor));

    const CPanel withPalette("RH20", "RH570");
    EXPECT_EQ(pickMore(withPalette, [](CUser& more) { more.Screenshot("more-colors").Ok(); }),
              withPalette.GetColorSource().at(16));
}
