/*
 * Builds small projects with the editor's classes, compiles them and runs the result in a rig,
 * then judges the runtime by its picture. The first test drives a project with register writes and
 * taps. The other two draw one screen twice, through the editor's DrawParts into a QImage and
 * through the compiled project in the rig, and require both images to be equal pixel for pixel.
 */
#include "Support/Test.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

#include <QPainter>

namespace {

TEST(CompiledProject, AKeyWritesASimulatedDeviceThatANumberShowsAndAnotherChangesTheScreen)
{
    CTestProject project;
    // Passes the pointer through, so the key's write and the number's read can both be set to the
    // same register, word 10 of kPlcLink, in one expression.
    const auto holdingRegister = [](auto variable) {
        variable->SetWordObject(kPlcLink);
        variable->objectType = 3;
        variable->address.value = 10;
        return variable;
    };
    AddKey(project, project.Screen(1), {0, 0, 80, 40},
           Writing(holdingRegister(project.Make<CUnitActVarWrite>()), "1234"));
    AddNumber(project, project.Screen(1), {100, 0, 200, 40}, holdingRegister(project.Make<CUnitActVarRead>()));
    // A reference number: the test sets its register itself, so the other number can be judged by
    // looks, without reading digits from the picture.
    AddNumber(project, project.Screen(1), {100, 40, 200, 80}, project.Psw(300));
    auto jump = project.Make<CUnitActJump>();
    jump->operand.value = 2;
    AddKey(project, project.Screen(1), {0, 40, 80, 80}, std::move(jump));
    project.Screen(2).SetBackColor(Rgb(0, 0, 255));

    kestrum::CRig rig;
    rig.Start(project.Compile());
    // Both areas are 100 by 40 pixels and lie one below the other, matching the rectangles of the
    // two numbers.
    const auto numbersLookAlike = [&] {
        return rig.Picture().copy(100, 0, 100, 40) == rig.Picture().copy(100, 40, 100, 40);
    };
    rig.Psw().SetWord(300, 1234);
    rig.Step();
    // Without this check the later match would prove nothing, since the numbers might have looked
    // alike before the key was pressed.
    EXPECT_FALSE(numbersLookAlike());
    rig.Tap({5, 5});
    EXPECT_TRUE(numbersLookAlike());

    // At y 45 the tap misses the first key, which ends at 40, and hits the jump key below it.
    rig.Tap({5, 45});
    EXPECT_EQ(rig.CurrentScreen(), 2);
    EXPECT_EQ(rig.Pixel(5, 5), Rgb(0, 0, 255));
}

TEST(CompiledProject, LooksAsInTheEditorInEveryColourFormat)
{
    for (const char* model : {"RH700", "RH430", "RH570"}) {
        SCOPED_TRACE(model);
        CTestProject project("RH20", model);
        const auto shown = [&](ColorRef color) { return project.GetPanel().ConvertColorRef(color); };
        CHstyScreen& screen = project.Screen(1);
        screen.SetBackColor(Rgb(210, 220, 240));

        auto& text = project.Add<CUnitText>(screen, {10, 10, 200, 40});
        text.text.value = "Pump 1";
        text.transparent.value = true;
        text.foreColor.value = shown(Rgb(150, 20, 60));
        auto& box = project.Add<CUnitPaintRect>(screen, {10, 50, 100, 90});
        box.frameColor.value = shown(Rgb(20, 110, 40));
        box.frameWidth.value = 3;

        QImage picture(13, 9, QImage::Format_RGB32);
        picture.fill(ToQRgb(shown(Rgb(250, 130, 0))));
        // One black pixel in the last column of the first row makes the picture asymmetric, so a
        // mirrored or shifted copy can't match.
        picture.setPixel(12, 0, ToQRgb(kBlack));
        auto& map = project.Add<CUnitMap>(screen);
        map.SetPictureBitmap(picture);
        map.SetWatermark(false);
        map.SetRect(Rect::FromSize({120, 50}, picture.size()));

        QImage preview(project.GetLcdSize(), QImage::Format_RGB32);
        QPainter painter(&preview);
        // A new QImage holds undefined pixels, so the whole background must be painted before the
        // parts.
        painter.fillRect(preview.rect(), ToQColor(screen.GetBackColor()));
        screen.DrawParts(painter);

        kestrum::CRig rig;
        rig.Start(project.Compile());
        SaveScreenshot(rig.Picture(), QString("runtime-") + model);
        EXPECT_TRUE(rig.Picture() == preview);
    }
}

TEST(CompiledProject, ShapesLookAsInTheEditor)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    screen.SetBackColor(kWhite);
    auto& line = project.Add<CUnitPaintLine>(screen);
    line.SetRect({20, 5, 120, 30});
    line.frameColor.value = Rgb(255, 0, 0);
    auto& arc = project.Add<CUnitPaintArc>(screen);
    // The box has its centre at (200, 50) and a radius of 30, so the two points, its top and its
    // right, lie exactly on the circle.
    arc.SetArc({{170, 20, 230, 80}, {200, 20}, {230, 50}, false});
    arc.frameWidth.value = 3;
    auto& thinArc = project.Add<CUnitPaintArc>(screen);
    thinArc.SetArc({{270, 20, 330, 80}, {270, 50}, {300, 80}, false});
    thinArc.frameColor.value = Rgb(0, 0, 255);
    auto& fold = project.Add<CUnitPaintFold>(screen);
    fold.SetVertices({{450, 10}, {490, 10}, {450, 50}});
    fold.SetOpen(false);
    auto& box = project.Add<CUnitPaintRect>(screen, {500, 10, 540, 40});
    box.frameWidth.value = 2;
    box.SetSolidFill(Rgb(0, 0, 255));
    box.fillFlag.value = true;
    auto& round = project.Add<CUnitPaintRectRound>(screen, {560, 10, 640, 60});
    round.frameColor.value = Rgb(255, 0, 0);
    // An even width and height, which the panel's centre and radii can't hold.
    auto& ellipse = project.Add<CUnitPaintEllipse>(screen, {58, 40, 142, 60});
    ellipse.SetSolidFill(Rgb(0, 255, 0));
    ellipse.fillFlag.value = true;
    // This one is 83 by 21, odd both ways, against 84 by 20 above.
    auto& oddEllipse = project.Add<CUnitPaintEllipse>(screen, {58, 70, 141, 91});
    oddEllipse.frameColor.value = Rgb(0, 0, 255);
    auto& pie = project.Add<CUnitPaintArc>(screen);
    pie.SetArc({{370, 100, 430, 160}, {430, 130}, {400, 100}, true});
    pie.SetSolidFill(Rgb(255, 0, 255));
    pie.fillFlag.value = true;
    auto& openPie = project.Add<CUnitPaintArc>(screen);
    openPie.SetArc({{470, 100, 530, 150}, {470, 125}, {500, 150}, true});
    openPie.frameWidth.value = 3;
    openPie.fillFlag.value = false;

    QImage preview(project.GetLcdSize(), QImage::Format_RGB32);
    QPainter painter(&preview);
    painter.fillRect(preview.rect(), Qt::white);
    screen.DrawParts(painter);

    kestrum::CRig rig;
    rig.Start(project.Compile());
    SaveScreenshot(rig.Picture(), "runtime-compiled-shapes");
    // Both pictures are saved before the comparison, so a mismatch leaves the two to look at side
    // by side.
    SaveScreenshot(preview, "editor-compiled-shapes");
    EXPECT_TRUE(rig.Picture() == preview);
}

} // namespace
