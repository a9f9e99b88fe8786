/*
 * Checks the platform layer's value types and drawing helpers at their edges: swapped corners,
 * numbers out of range, damaged text, padded pixel rows and huge coordinates. The tests share no
 * state, so they can run alone or in another order. Small pictures are compared as packed mono
 * rows written in hex, while the polyline test draws the same random points in two ways and
 * compares the images.
 */
#include "Support/Test.h"

#include "Platform/Brushes.h"
#include "Platform/CodePage.h"
#include "Platform/Figures.h"
#include "Platform/FontRecord.h"
#include "Platform/NumberText.h"
#include "Platform/Numeric.h"
#include "Platform/Raster.h"
#include "Platform/Rect.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <random>

TEST(Rect, RightAndBottomLieOutside)
{
    // The fields are left, top, right and bottom, so this one is turned round: 0 - 10 and 5 - 20
    // give the size -10 by -15. Normalized swaps the sides to 0, 5, 10, 20, where x = 9 is the
    // last column inside.
    const Rect rect{10, 20, 0, 5};
    EXPECT_EQ(rect.Size(), QSize(-10, -15));
    EXPECT_EQ(rect.ToQRect(), QRect(0, 5, 10, 15));
    EXPECT_TRUE(rect.Normalized().Contains(QPoint(9, 19)));
    EXPECT_FALSE(rect.Normalized().Contains(QPoint(10, 19)));
    EXPECT_FALSE((Rect{0, 0, 5, 5}.Intersects({5, 0, 9, 5})));
}

TEST(Numbers, OutOfRangeValuesSaturate)
{
    EXPECT_EQ(SaturatingCast(1e30), INT32_MAX);
    EXPECT_EQ(SaturatingCast<std::uint16_t>(-3), 0);
    EXPECT_EQ(SaturatingCast(NAN), 0);
    EXPECT_EQ(SaturatingRound(-2.5), -3);
    // The product, 6e12, doesn't fit into 32 bits, so it has to be held wider until the division
    // brings it down to 1,000,000.
    EXPECT_EQ(Scaled(2'000'000, 3'000'000, 6'000'000), 1'000'000);
    // Leading blanks and the 0x prefix are skipped, and reading ends at the first character that
    // is no digit: 0x1F is 31.
    EXPECT_EQ(LeadingInteger(u" 0x1F!", 16), 31);
    EXPECT_EQ(LeadingReal(u" +1.5e2,7"), 150);
}

TEST(CodePage, DamagedTextConvertsAsFarAsItCan)
{
    // The emoji is two UTF-16 units but becomes a single question mark, 3f.
    EXPECT_EQ(ToCodePage(u"a中\U0001F600b"), Hex("61 d6d0 3f 62"));
    // The byte ff and the lead byte d6 at the end, which has no second byte, become a question
    // mark each, and the 61 between them survives.
    EXPECT_EQ(FromCodePage(Hex("d6d0 ff 61 d6")), "中?a?");
    EXPECT_EQ(FromCodePageField(Hex("61 00 62")), "a");
}

TEST(FontRecord, APositiveHeightIsThatOfALine)
{
    FontRecord record;
    record.SetFaceName(QString(40, 'x'));
    EXPECT_EQ(record.FaceName().size(), 31);

    record.SetFaceName("Liberation Sans");
    record.height = -24;
    EXPECT_EQ(record.ToQFont().pixelSize(), 24);
    // A negative height is the font's pixel size, a positive one the height of the whole line. No
    // pixel size need hit that line height exactly, so one pixel less passes too.
    record.height = 24;
    EXPECT_THAT(QFontMetrics(record.ToQFont()).height(), testing::AnyOf(23, 24));
}

TEST(Raster, MasksAndRowsKeepTheirPixels)
{
    // Nine pixels take two bytes a row. bf80 is 1011 1111 1, so pixel 1 is the sole black one in
    // the first row, and 4000 makes it the sole white one in the second. Packed with black as the
    // set bit and rows of four bytes, the two patterns change places.
    const QImage mask = UnpackMonoRows(Hex("bf80 4000"), {9, 2}, SetBits::White);
    EXPECT_EQ(PackMonoRows(mask, SetBits::Black, 4), Hex("40000000 bf800000"));
    EXPECT_TRUE(UnpackMonoRows(Hex("bf80 40"), {9, 2}, SetBits::White).isNull());

    QImage page = FilledImage({9, 2}, kWhite);
    QPainter painter(&page);
    MaskedBlit(painter, {}, FilledImage({9, 2}, Rgb(255, 0, 0)), mask);
    // White in the mask keeps the page and black lets the picture through: pixel 0 stays white,
    // pixel 1 turns red.
    EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(1, 0), qRgb(255, 0, 0));
}

TEST(Raster, ALineLeavesOutItsLastPixel)
{
    QImage page = FilledImage({8, 3}, kWhite);
    QPainter painter(&page);
    DrawLineWithoutLastPixel(painter, {1, 0}, {5, 0});
    DrawLineWithoutLastPixel(painter, {5, 1}, {1, 1});
    DrawLineWithoutLastPixel(painter, {0, 2}, {1, 2});
    DrawLineWithoutLastPixel(painter, {7, 2}, {7, 2});
    // From 1 to 5 sets pixels 1 to 4, 0111 1000 or 78; from 5 back to 1 sets 5 to 2, or 3c. The
    // line of no length adds nothing to the last row's 80.
    EXPECT_EQ(PackMonoRows(page, SetBits::Black), Hex("78 3c 80"));
}

TEST(Figures, ADensePolylineHasThePixelsOfEachOfItsLines)
{
    // Many points to a column, columns that repeat or go back, flat stretches, and points far beyond the clip.
    std::mt19937 random(7);
    const auto draw = [](const QPolygon& points, const auto& polyline) {
        QImage page = FilledImage({90, 90}, kWhite);
        QPainter painter(&page);
        painter.setClipRect(QRect(5, 5, 80, 80));
        polyline(painter, points, LinePen(kBlack));
        return page;
    };
    for (int trial = 0; trial < 600; ++trial) {
        QPolygon points;
        const int count = 2 + static_cast<int>(random() % 300);
        const int columns = 1 + static_cast<int>(random() % 90);
        for (int index = 0; index < count; ++index) {
            // Spreads the points evenly from column 0 to at most columns - 1: 300 points over 10
            // columns put 30 into each.
            int x = index * columns / count;
            if (random() % 50 == 0)
                x -= static_cast<int>(random() % 4);
            int y = static_cast<int>(random() % 100) - 5;
            if (random() % 4 == 0 && index > 0)
                y = points.back().y() + static_cast<int>(random() % 3) - 1;
            if (random() % 80 == 0)
                y = random() % 2 ? 1 << 20 : -(1 << 20);
            points << QPoint(x, y);
        }
        // DrawDensePolyline is called with two different parameter lists in this test, so its bare
        // name can't be passed as a generic argument; the lambda picks one.
        const auto dense = [](QPainter& painter, const QPolygon& line, const QPen& pen) {
            DrawDensePolyline(painter, line, pen);
        };
        ASSERT_EQ(draw(points, dense), draw(points, DrawPolyline)) << "trial " << trial;

        // Onto a picture whose edges are the clip, as a chart's lines are drawn.
        const auto drawOnPicture = [&](bool isDense) {
            // The points move by -5 in both directions, so that the clip's corner at (5, 5) falls
            // on the picture's origin.
            QImage picture(80, 80, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setClipRect(picture.rect());
            if (isDense)
                DrawDensePolyline(picture, painter, points.translated(-5, -5), kBlack);
            else
                DrawPolyline(painter, points.translated(-5, -5), LinePen(kBlack));
            painter.end();
            return picture;
        };
        ASSERT_EQ(drawOnPicture(true), drawOnPicture(false)) << "trial " << trial;
    }
}

TEST(Figures, AnArcIsMeasuredWhateverTheExtentOfItsEllipse)
{
    // Wider and taller than a number can say, and drawn after a paste has wrapped its corners round.
    constexpr int kMost = std::numeric_limits<int>::max();
    const Rect ellipse{-kMost + 5, -kMost + 5, kMost - 5, kMost - 5};
    // The arc runs from the top of the ellipse to its right side, a quarter whose box is half the
    // ellipse's extent; an arc the other way round would have a box twice as large.
    const QRectF box = ArcPath(ellipse, {0, -kMost + 5}, {kMost - 5, 0}, false).boundingRect();
    EXPECT_NEAR(box.width(), kMost - 5.0, 2);
    EXPECT_NEAR(box.height(), kMost - 5.0, 2);
    EXPECT_TRUE(ArcPath(Rect{10, 10, 10, 40}, {}, {}, false).isEmpty());
}

TEST(Brushes, EveryHatchIsItsOwn)
{
    QSet<QByteArray> patterns;
    // The set keeps equal patterns once, so two styles that draw the same pixels lower its size.
    for (int style = 0; style < kHatchStyleCount; ++style)
        patterns.insert(PackMonoRows(HatchBrush(style, kBlack, kWhite).textureImage(), SetBits::Black));
    EXPECT_EQ(patterns.size(), 53);
}

TEST(Brushes, APathGradientBlendsFromItsFocusToTheBorder)
{
    // The focus is half the width and no height: a line from x = 50 to 150 at y = 50. Pixel 55
    // lies on it and is white, 25 is halfway to the left border, y = 75 halfway to the bottom, and
    // 199 is at the border, black.
    const QImage image = PathGradientBrush({0, 0, 200, 100}, {100, 50}, {0.5, 0}, kWhite, kBlack).textureImage();
    EXPECT_NEAR(qGray(image.pixel(55, 50)), 255, 4);
    EXPECT_NEAR(qGray(image.pixel(25, 50)), 128, 4);
    EXPECT_NEAR(qGray(image.pixel(100, 75)), 128, 4);
    EXPECT_NEAR(qGray(image.pixel(199, 50)), 0, 4);
}
