/*
 * Tests the comparison of a floor's picture with the picture of a pass. The first test feeds
 * PictureDifference made-up images that differ in one known pixel and reads its message. The
 * second lets a rig draw a real picture and checks that CheckPixels carries such a difference into
 * the failure of a CPairs.
 */
#include "Floor.h"

#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

namespace kestrum {
namespace {

/// A picture of a few colours in every row, so that a pixel stands out from its neighbours only where it was changed.
QImage Striped(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // Pixel (17, 9) gets red 119, green 99 and blue 200, as (17 + 9) % 3 is 2. The remainders
        // keep each value within a byte.
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 3 * 100));
    }
    return image;
}

TEST(FloorPixels, APictureAndItsCopyWithOnePixelChangedAreToldApartAtThatPixel)
{
    const QImage pass = Striped({40, 30});
    EXPECT_EQ(PictureDifference(pass, pass.copy()), std::nullopt);

    struct Changed
    {
        QPoint at;
        QRgb color;
        const char* message; ///< Nothing when the pictures count as the same.
    };
    // The first and last pixels, (0, 0) and (39, 29), show that the search covers the picture up
    // to its edges. No row may repeat the colour that Striped gives its pixel, except the last,
    // which changes only the alpha.
    const Changed changes[] = {
        {{17, 9}, qRgb(1, 2, 3), "the floor's picture differs from the pass's in 1 pixels, the first at (17, 9)"},
        {{0, 0}, qRgb(255, 255, 255), "in 1 pixels, the first at (0, 0)"},
        {{39, 29}, qRgb(0, 0, 0), "in 1 pixels, the first at (39, 29)"},
        // The pictures' own alpha isn't a pixel of the screen.
        {{5, 5}, qRgba(qRed(pass.pixel(5, 5)), qGreen(pass.pixel(5, 5)), qBlue(pass.pixel(5, 5)), 0x7F), nullptr},
    };
    for (const Changed& change : changes) {
        SCOPED_TRACE(testing::Message() << change.at.x() << ", " << change.at.y());
        QImage floor = pass.copy();
        floor.setPixel(change.at, change.color);
        const std::optional<std::string> difference = PictureDifference(pass, floor);
        if (!change.message) {
            EXPECT_EQ(difference, std::nullopt);
            continue;
        }
        ASSERT_TRUE(difference);
        // The expected text masks the alpha off and pads to six digits, so qRgb(1, 2, 3) reads
        // 010203.
        EXPECT_THAT(*difference, testing::HasSubstr(change.message));
        // Both colours of the pixel, the pass's first.
        EXPECT_THAT(*difference, testing::HasSubstr(QString("#%1 in the pass's, #%2 in the floor's")
                                                        .arg(pass.pixel(change.at) & 0xFFFFFF, 6, 16, QChar('0'))
                                                        .arg(change.color & 0xFFFFFF, 6, 16, QChar('0'))
                                                        .toStdString()));
    }
    // One row shorter, so the sizes differ. Should no difference be found, value_or gives an empty
    // text and the expectation fails without an exception.
    EXPECT_THAT(PictureDifference(pass, pass.copy(0, 0, 40, 29)).value_or(""), testing::HasSubstr("isn't the size"));
}

TEST(FloorPixels, APairWhoseFloorDrewOnePixelOtherwiseFailsItsFigure)
{
    CRig rig;
    CTestProject project;
    // Red 200 is c8 in hex, which the last expectation looks for. The pixel changed below, (30,
    // 20), lies inside this rectangle.
    project.Add<CUnitPaintRect>(project.Screen(1), Rect{10, 10, 60, 40}).SetSolidFill(Rgb(200, 0, 0));
    rig.Start(project.Compile());
    rig.Step();

    figures::CPairs same;
    CheckPixels(same, rig, rig.Picture().copy());
    EXPECT_EQ(same.Failure(), "");

    QImage floor = rig.Picture().copy();
    floor.setPixel(30, 20, qRgb(0, 0, 200));
    figures::CPairs differing;
    CheckPixels(differing, rig, floor);
    EXPECT_THAT(differing.Failure(), testing::HasSubstr("in 1 pixels, the first at (30, 20): #c80000 in the pass's"));
}

} // namespace
} // namespace kestrum
