#include "RuntimeSupport/RigTest.h"

#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "ProjectSupport/TestProject.h"

namespace kestrum {
namespace {

using DrawingTest = CRigTest;

TEST_F(DrawingTest, PicturesAndBitmapsLeaveTheirMaskedPixelsAlone)
{
    const QByteArray redGreen = Hex("0200 0100 06000000 0000ff 00ff00");
    const auto at = [](PanelCode code, int y) { return CRecord(code).U16(0).U16(y); };
    Start(HandProject{
        .screens =
            {{1,
              {at(PanelCode::PanelMap, 0).Raw(0, 2).Raw(1).Blob(Hex("80")).Raw(0),
               at(PanelCode::PanelMap, 1).Raw(9, 2).Raw(0).Raw(1),
               at(PanelCode::TextPicture, 2).U16(1).U16(3).U8(2).U8(0).Raw(0).Raw(1).Raw(0, 2),
               at(PanelCode::SingleImage, 3).Raw(1, 2).Raw(9, 2).Color(kRed).U8(0).Color(kBlue).Blob(Hex("80 ff")),
               at(PanelCode::DoubleImage, 4)
                   .Raw(1, 2)
                   .Raw(3, 2)
                   .Color(kRed)
                   .Blob(Hex("c0"))
                   .U8(0)
                   .Color(kGreen)
                   .Blob(Hex("40"))}}},
        .pictures = {redGreen}}
              .RunData());
    const auto row = [this](int y, int x = 0) { return std::array{Pixel(x, y), Pixel(x + 1, y), Pixel(x + 2, y)}; };
    EXPECT_EQ(row(0), (std::array{kWhite, kGreen, kWhite}));
    EXPECT_EQ(row(1), (std::array{kWhite, kWhite, kWhite})) << "no such picture";
    EXPECT_EQ(row(2), (std::array{kWhite, kRed, kGreen}));
    EXPECT_EQ(row(3, 7), (std::array{kBlue, kRed, kWhite}));
    EXPECT_EQ(row(4), (std::array{kRed, kGreen, kWhite}));
}

TEST_F(DrawingTest, ShapesLieWhereTheirRecordsSay)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    // From (20, 5) back to (10, 5).
    project.Add<CUnitPaintLine>(screen, {20, 5, 10, 5}).frameColor.value = kRed;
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
    const std::tuple<int, int, ColorRef> expected[] = {
        {20, 5, kRed},
        {11, 5, kRed},
        {10, 5, kWhite},
        {135, 50, kGreen},
        {100, 65, kWhite},
        {200, 20, kRed},
        {200, 79, kWhite},
        {300, 20, kWhite},
        {300, 78, kRed},
        {410, 20, kBlue},
        {435, 45, kWhite},
        {500, 10, kBlue},
        {501, 11, Rgb(255, 255, 0)},
        {520, 25, kGreen},
    };
    for (const auto& [x, y, color] : expected)
        EXPECT_EQ(Pixel(x, y), color) << x << ", " << y;
}

TEST_F(DrawingTest, ContainersChooseHideAndCarryTheirChildren)
{
    CTestProject project;
    auto& group = project.Add<CUnitGroup>(project.Screen(1), {0, 0, 10, 10});
    auto& choice = group.AddChild(project.Make<CUnitAlterSwitch>({0, 0, 10, 10}));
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
    EXPECT_EQ(Pixel(0, 0), kWhite);

    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Pixel(9, 0), kRed) << "a linked width of 0 must not collapse the children for good";

    Psw().SetWord(300, 1);
    Psw().SetWord(301, 100);
    Psw().SetWord(302, 20);
    Advance(Milliseconds(100));
    EXPECT_EQ((std::array{Pixel(99, 0), Pixel(100, 0), Pixel(119, 0), Pixel(120, 0)}),
              (std::array{kWhite, kGreen, kGreen, kWhite}));

    Psw().SetWord(300, 2);
    Step();
    EXPECT_EQ(Pixel(100, 0), kWhite);
}

} // namespace
} // namespace kestrum
