/*
 * Draws screens on a rig and checks the result, either at single pixels picked inside, on and just
 * outside a shape, or as a whole against the picture that the editor paints from the same parts.
 * For the second way the parts are drawn into an image of the panel's size, the project is
 * compiled and started, and the two pictures must agree in every pixel. One test builds its screen
 * from hand-made records, and the last one changes registers between passes to hide, move, stretch
 * and switch what is drawn.
 */
#include "RuntimeSupport/RigTest.h"

#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "ProjectSupport/TestProject.h"

#include <random>

namespace kestrum {
namespace {

using DrawingTest = CRigTest;

/// The pixels of the picture that aren't of that colour.
int CountOtherThan(const QImage& picture, ColorRef color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) != ToQRgb(color);
    }
    return count;
}

// The editor writes only pictures that the project holds, and a one-bit image only over a transparent background.
TEST_F(DrawingTest, AMissingPictureDrawsNothingAndAOneBitImagePaintsItsPaper)
{
    Start(HandProject{.screens = {{1,
                                   {CRecord(PanelCode::PanelMap).U16(0).U16(0).Raw(9, 2).Raw(0).Raw(1),
                                    CRecord(PanelCode::SingleImage)
                                        .U16(0)
                                        .U16(1)
                                        .Raw(1, 2)
                                        .Raw(9, 2)
                                        .Color(kRed)
                                        .U8(0)
                                        .Color(kBlue)
                                        .Blob(Hex("80 ff"))}}}}
              .RunData());
    EXPECT_EQ(Pixel(0, 0), kWhite) << "no such picture";
    // The image is 9 pixels wide, so its row takes two bytes. Pixel 7 is the last bit of 0x80, a
    // 0, and shows the blue paper. Pixel 8 is the first bit of 0xff and shows the red. Pixel 9 is
    // past the width and stays white, although its bit is set.
    EXPECT_EQ((std::array{Pixel(7, 1), Pixel(8, 1), Pixel(9, 1)}), (std::array{kBlue, kRed, kWhite}));
}

TEST_F(DrawingTest, PicturesAndTextPicturesLeaveTheirMaskedPixelsAlone)
{
    constexpr ColorRef kPaper = Rgb(210, 220, 240);
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    screen.SetBackColor(kPaper);
    // Green, with a red corner that the mask leaves out.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(ToQRgb(kGreen));
    picture.setPixel(0, 0, ToQRgb(kRed));
    auto& map = project.Add<CUnitMap>(screen);
    map.SetPictureBitmap(picture);
    map.SetWatermark(false);
    map.SetRect(Rect::FromSize({10, 10}, picture.size()));
    // Red is the colour that the mask leaves out, so the corner at (10, 10) must show the paper of
    // the screen.
    map.MakeMask(kRed);
    // A shadowed text at the right of its box, in three languages.
    auto& text = project.Add<CUnitText>(screen, {10, 40, 300, 80});
    text.SetLanguageTexts("Pump", {"Pump", "Pompe", "Pumpe"});
    text.artStyle.shadow = true;
    text.artStyle.shadowDistance = 2;
    text.transparent.value = true;
    text.SetAlignment(HorAlign::Right, VerAlign::Top);

    QImage preview(project.GetLcdSize(), QImage::Format_RGB32);
    QPainter painter(&preview);
    // A new QImage has undefined pixels, and the parts don't paint the whole of it. Without the
    // same paper beneath them the comparison at the end would fail.
    painter.fillRect(preview.rect(), ToQColor(kPaper));
    screen.DrawParts(painter);
    Start(project.Compile());
    SaveScreenshot(Picture(), "runtime-masked-pictures");
    EXPECT_EQ((std::array{Pixel(10, 10), Pixel(11, 10), Pixel(13, 12)}), (std::array{kPaper, kGreen, kGreen}));
    const QImage shown = Picture().copy(10, 40, 290, 40);
    // The box is 290 pixels wide. Its right 140 must hold some of the text and its left 140
    // nothing, and the 10 between them are left unchecked.
    EXPECT_GT(CountOtherThan(shown.copy(150, 0, 140, 40), kPaper), 0) << "at the right of the box";
    EXPECT_EQ(CountOtherThan(shown.copy(0, 0, 140, 40), kPaper), 0);
    EXPECT_TRUE(Picture() == preview);
}

TEST_F(DrawingTest, ShapesLieWhereTheirRecordsSay)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    // From (20, 5) back to (10, 5): as in the editor, a line that runs left or up reaches its end point.
    project.Add<CUnitPaintLine>(screen, {20, 5, 10, 5}).frameColor.value = kRed;
    // From off the screen at its right back into it, and from below it up into it.
    project.Add<CUnitPaintLine>(screen, {900, 100, 700, 100}).frameColor.value = kRed;
    project.Add<CUnitPaintLine>(screen, {600, 600, 600, 400}).frameColor.value = kRed;
    auto& ellipse = project.Add<CUnitPaintEllipse>(screen, {60, 40, 141, 61});
    ellipse.frameColor.value = kRed;
    ellipse.SetSolidFill(kGreen);
    ellipse.fillFlag.value = true;
    // Over the top, with a thick line; and under the bottom, thin.
    auto& thickArc = project.Add<CUnitPaintArc>(screen);
    thickArc.SetArc({{170, 20, 230, 80}, {170, 50}, {230, 50}, false});
    thickArc.frameColor.value = kRed;
    thickArc.frameWidth.value = 3;
    auto& thinArc = project.Add<CUnitPaintArc>(screen);
    // The same flag as for the arc before, with start and end exchanged, which selects the other
    // half: this one passes (300, 78) at the bottom and leaves (300, 20) at the top white.
    thinArc.SetArc({{270, 20, 330, 80}, {330, 50}, {270, 50}, false});
    thinArc.frameColor.value = kRed;
    auto& polygon = project.Add<CUnitPaintFold>(screen);
    polygon.SetVertices({{400, 10}, {440, 10}, {400, 50}});
    polygon.SetOpen(false);
    polygon.frameColor.value = kRed;
    polygon.SetSolidFill(kBlue);
    polygon.fillFlag.value = true;
    auto& frame = project.Add<CUnitFrame>(screen, {500, 10, 540, 40});
    frame.frameColor.value = kBlue;
    frame.fillColor.value = kGreen;
    Start(project.Compile());
    SaveScreenshot(Picture(), "runtime-shapes");
    // The white points lie inside the bounds of a shape but off the shape itself, or one pixel
    // past its end. For the triangle, (435, 45) is 35 right of and 35 below the corner (400, 10),
    // beyond the slanted side, where the two add up to 40.
    const std::tuple<int, int, ColorRef> expected[] = {
        {20, 5, kRed},     {710, 100, kRed}, {799, 100, kRed},
        {600, 410, kRed},  {600, 479, kRed}, {11, 5, kRed},
        {10, 5, kRed},     {9, 5, kWhite},   {135, 50, kGreen},
        {100, 65, kWhite}, {200, 20, kRed},  {200, 79, kWhite},
        {300, 20, kWhite}, {300, 78, kRed},  {410, 20, kBlue},
        {435, 45, kWhite}, {500, 10, kBlue}, {501, 11, Rgb(255, 255, 0)},
        {520, 25, kGreen},
    };
    for (const auto& [x, y, color] : expected)
        EXPECT_EQ(Pixel(x, y), color) << x << ", " << y;
}

// Lines across and down the page, as a grid has them, of every length and direction, some of them cut by its edges, and
// a few that slant or are dashed or thick, are the pixels that the editor draws.
TEST_F(DrawingTest, LinesAcrossAndDownArePaintedAsTheEditorPaintsThem)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    // A fixed seed gives the same lines in each run with the same standard library, so a
    // difference can be reproduced.
    std::mt19937 random(30);
    const auto any = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
    for (int index = 0; index < 400; ++index) {
        const int x = any(-20, 820);
        const int y = any(-20, 500);
        // About one line in seven is made very short, 2 pixels at most in either direction or none
        // at all, which the wide range would rarely give.
        const int length = any(-3, 3) == 0 ? any(-2, 2) : any(-900, 900);
        const bool isAcross = index % 2 == 0;
        const Rect line = isAcross ? Rect{x, y, x + length, y} : Rect{x, y, x, y + length};
        auto& part = project.Add<CUnitPaintLine>(screen, index % 37 == 0 ? Rect{x, y, x + length, y + 7} : line);
        // The order in which the three arguments are drawn is up to the compiler. That does no
        // harm, as both pictures are painted from the same parts.
        part.frameColor.value = Rgb(any(0, 255), any(0, 255), any(0, 255));
        part.frameWidth.value = index % 29 == 0 ? 3 : any(0, 1);
        part.frameStyle.value = index % 31 == 0 ? PenStyle::Dash : PenStyle::Solid;
    }
    QImage preview(project.GetLcdSize(), QImage::Format_RGB32);
    QPainter painter(&preview);
    painter.fillRect(preview.rect(), Qt::white);
    screen.DrawParts(painter);
    Start(project.Compile());
    EXPECT_TRUE(Picture() == preview);
}

TEST_F(DrawingTest, ContainersChooseHideAndCarryTheirChildren)
{
    CTestProject project;
    auto& group = project.Add<CUnitGroup>(project.Screen(1), {0, 0, 10, 10});
    auto& choice = group.AddChild(project.Make<CUnitAlterSwitch>({0, 0, 10, 10}));
    // The order of the branches is the order of the choice: 0 shows the red box, 1 the green one.
    for (const ColorRef color : {kRed, kGreen}) {
        auto box = project.Make<CUnitPaintRect>({0, 0, 10, 10});
        box->frameColor.value = color;
        box->SetSolidFill(color);
        box->fillFlag.value = true;
        choice.AddBranch(std::move(box));
    }
    choice.AttachContained(choice.current.link, project.Psw(300));
    group.AttachContained(group.x.link, project.Psw(301));
    group.AttachContained(group.width.link, project.Psw(302));
    group.AttachContained(group.control.link, project.Psb(300));
    Start(project.Compile());
    // PSB300 is still off, and the group hides all its children with it.
    EXPECT_EQ(Pixel(0, 0), kWhite);

    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Pixel(9, 0), kRed) << "a linked width of 0 must not collapse the children for good";

    Psw().SetWord(300, 1);
    Psw().SetWord(301, 100);
    Psw().SetWord(302, 20);
    Advance(Milliseconds(100));
    // The group has moved to x 100 and grown from 10 to 20 pixels, and the box in it is stretched
    // along. Green therefore runs from 100 to 119, with white on both sides.
    EXPECT_EQ((std::array{Pixel(99, 0), Pixel(100, 0), Pixel(119, 0), Pixel(120, 0)}),
              (std::array{kWhite, kGreen, kGreen, kWhite}));

    // There are branches for 0 and 1 only, so 2 chooses none and nothing is drawn.
    Psw().SetWord(300, 2);
    Step();
    EXPECT_EQ(Pixel(100, 0), kWhite);
}

} // namespace
} // namespace kestrum
