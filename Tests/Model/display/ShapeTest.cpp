/*
 * Painted shapes are checked in the forms they pass through: the record, the stored bytes, the
 * preview pixels and the result of a tracker. The leading byte of a record tells which form was
 * chosen, and much of the testing is about when a frame width, a fill or a link changes that
 * choice. Framed, Quarter and Figure build the common starting shapes, whose coordinates reappear
 * in the expected bytes. Old files are assembled by hand and loaded through LoadOld.
 */
#include "Model/display/FigureTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/tracking/FocusBase.h"
#include "PlavEx/parts/tracking/TrackerBase.h"

namespace {

class Shapes : public FigureTest
{
protected:
    template <class Shape>
    std::unique_ptr<Shape> Framed()
    {
        auto shape = Placed<Shape>();
        shape->frameStyle.value = PenStyle::Dot;
        shape->frameWidth.value = 3;
        shape->frameColor.value = kGrey1;
        shape->SetSolidFill(kGrey2);
        return shape;
    }

    // The ellipse has its centre at 100, 130 and radii of 40 and 30. The arc joins its top, at 90
    // degrees, to its right end, at 0, and so covers only the upper right quarter, from 100, 100
    // to 140, 130.
    std::unique_ptr<CUnitPaintArc> Quarter(bool pie)
    {
        auto arc = Make<CUnitPaintArc>();
        arc->SetArc({{60, 100, 140, 160}, {100, 100}, {140, 130}, pie});
        return arc;
    }

    template <class Fold = CUnitPaintFold>
    std::unique_ptr<Fold> Figure(const QPolygon& vertices, bool open)
    {
        auto figure = Make<Fold>();
        figure->SetVertices(vertices);
        figure->SetOpen(open);
        figure->frameColor.value = kGrey1;
        return figure;
    }

    // Skips the first properties, so that a test can name just those that the fill adds. If there
    // are no more than `first`, the list is empty.
    static QStringList PropertyNames(const CUnit& part, int first)
    {
        QStringList names;
        for (const Property& property : part.GetProperties())
            names << property.name;
        return names.mid(first);
    }

    // Its bounds equal the default rectangle of Placed, so its records begin with the same 0a00
    // 1400 2800 1e00.
    const QPolygon m_triangle{{{10, 20}, {40, 20}, {20, 60}}};
    const QPolygon m_square{{{10, 20}, {13, 20}, {13, 23}, {10, 23}}};
};

TEST_F(Shapes, SimpleShapesWriteTheirOwnRecords)
{
    auto line = Framed<CUnitPaintLine>();
    // A line may run leftwards, so its width is signed: -5 is written as fbff.
    line->width.value = -5;
    // The fill acts on the frame colour too. At -100 it takes the grey down to 000000, which is
    // the colour in the line's record.
    line->SetMeekFill({kWhite, -100});
    EXPECT_EQ(Record(*line), Hex("00 00 0000 0000 0a00 1400 2800 fbff 02 0300 000000"));
    EXPECT_EQ(Record(*Framed<CUnitPaintRect>()), Hex("01 00 0000 0000 0a00 1400 2800 1e00 02 0300 111111 01 222222"));
    EXPECT_EQ(Record(*Framed<CUnitPaintRectRound>()),
              Hex("4d 00 0000 0000 0a00 1400 2800 1e00 02 0300 111111 01 222222 0a00"));

    auto ellipse = Framed<CUnitPaintEllipse>();
    ellipse->ResetFill();
    // An ellipse is written by its centre, 25, 40, and by radii one less than half its size: 14
    // for a width of 30 and 19 for a height of 40. A link on the width therefore ends up on the
    // horizontal radius.
    Bind(*ellipse, ellipse->width.link);
    EXPECT_EQ(Record(*ellipse),
              BoundRecord("06", "1900 00 2800 00 0e00 010100 1300 00 02 00 0300 00 111111 00 00 00 111111 00"));
}

// A bound link alone does not make a shape dynamic. The rectangle passes over one on its frame
// colour but heeds one on its solid fill, while the line does heed its frame colour.
TEST_F(Shapes, OnlyLinksThatTheRecordHeedsMakeItDynamic)
{
    auto rect = Framed<CUnitPaintRect>();
    Bind(*rect, rect->frameColor.link);
    EXPECT_FALSE(rect->IsDynamic());
    Bind(*rect, rect->SolidFillColor().link);
    EXPECT_TRUE(rect->IsDynamic());

    auto line = Framed<CUnitPaintLine>();
    Bind(*line, line->frameColor.link);
    EXPECT_TRUE(line->IsDynamic());
}

TEST_F(Shapes, APictureFillGoesOutAsAPicturePart)
{
    auto rect = Framed<CUnitPaintRect>();
    rect->SetHatchFill({});
    // The code becomes 0d, and the position covers the frame: a width of 3 starts the picture one
    // pixel outside, at 9, 19. With no frame it starts one pixel inside, at 11, 21.
    EXPECT_EQ(Record(*rect), Hex("0d 00 0000 0000 0900 1300 0000 00 00"));
    rect->frameWidth.value = 0;
    EXPECT_EQ(Record(*rect), Hex("0d 00 0000 0000 0b00 1500 0000 00 00"));
    // A plain colour again, so the rectangle returns to code 01. The 20 moves frame and fill a
    // fifth of the way to white: 0 becomes 51, or 33 in hex, and 17 becomes 64, or 40.
    rect->SetMeekFill({kBlack, 20});
    EXPECT_EQ(Record(*rect), Hex("01 00 0000 0000 0a00 1400 2800 1e00 02 0000 404040 01 333333"));

    auto rounded = Placed<CUnitPaintRectRound>({10, 20, 14, 24});
    rounded->corner = 0;
    rounded->frameWidth.value = 5;
    rounded->SetDotFill(3);
    // The mask has one byte for each of the four rows: f0 is 1111 and 90 is 1001, so only the four
    // inner pixels are clear. The position stays at 10, 20 in spite of the frame width of 5.
    EXPECT_EQ(Record(*rounded), Hex("0d 00 0000 0000 0a00 1400 0000 01 04000000 f0 90 90 f0 00"));
}

TEST_F(Shapes, APastedShapeRendersItsPictureAgain)
{
    auto ellipse = Placed<CUnitPaintEllipse>();
    ellipse->SetLinearFill({.colors = {kBlack, kWhite}, .count = 2});
    const UnitPtr pasted = LoadFromBuffer(SaveToBuffer(*ellipse), m_project);

    const QImage preview = Preview(*pasted);
    EXPECT_EQ(preview, Preview(*ellipse));
    // This pixel lies inside the rectangle but outside the ellipse, so the gradient must not reach
    // it. The next check compares the left and right sides at mid height to see the run from black
    // to white.
    EXPECT_EQ(FromQRgb(preview.pixel(11, 21)), kBackdrop);
    EXPECT_LT(qRed(preview.pixel(14, 40)) + 100, qRed(preview.pixel(36, 40)));
    EXPECT_EQ(Record(*pasted), Record(*ellipse));
}

TEST_F(Shapes, APictureFillPartlyOffTheScreenShowsWhatTheWholeFillWouldAndGoesOutAsThatPiece)
{
    // Only what lies on the screen is rendered, but as the whole picture would show it: the same part moved wholly
    // onto the screen, by a step that keeps the dots' place, shows the same pixels there. A gradient is stepped along
    // each row from where the picture starts, so its colours may differ by one step.
    const auto AtMostAStepApart = [](const QImage& one, const QImage& other) -> testing::AssertionResult {
        // Images of different sizes are turned away first, because the loops read both at the same
        // coordinates.
        if (one.size() != other.size())
            return testing::AssertionFailure() << "the sizes differ";
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                const QRgb a = one.pixel(x, y);
                const QRgb b = other.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1
                    || std::abs(qBlue(a) - qBlue(b)) > 1)
                    return testing::AssertionFailure() << "they differ at " << x << ", " << y;
            }
        }
        return testing::AssertionSuccess();
    };
    const QSize screen = m_project.GetLcdSize();
    const auto drawn = [&](const CUnit& part) {
        // The canvas has a margin of 100 pixels on each side of the screen, so anything drawn off
        // the screen would be seen and not silently clipped.
        CPaint canvas(screen + QSize(200, 200), kBackdrop);
        canvas.Painter().translate(100, 100);
        part.Draw(canvas.Painter());
        return canvas.DetachBitmap();
    };
    const auto fills = std::to_array<std::function<void(CUnitPaint&)>>({
        [](CUnitPaint& shape) {
            shape.SetLinearFill({.colors = {kBlack, kWhite, kGrey2}, .count = 3});
        },
        [](CUnitPaint& shape) {
            shape.SetLinearFill({.colors = {kGrey1, kWhite}, .count = 2, .mode = LinearMode::Angle, .angle = 30});
        },
        [](CUnitPaint& shape) {
            shape.SetCentreFill({kBlack, kWhite, 0.3F, 0.6F, 0.1F, 0.2F});
        },
        [](CUnitPaint& shape) {
            shape.SetHatchFill({kBlack, kWhite, 5, {3, 1}});
        },
        [](CUnitPaint& shape) { shape.SetDotFill(3); },
    });
    // Here 37 columns and 23 rows hang over the edge, leaving a piece of 53 by 47. At the other
    // corner 49 columns and 41 rows hang over.
    const Rect offLeft = Rect::FromSize(-37, -23, 90, 70);
    const Rect offRight = Rect::FromSize(screen.width() - 41, screen.height() - 29, 90, 70);
    // Larger than any of these overhangs, so that the moved copy lies clear of the edge it was cut
    // by.
    constexpr int kStep = 120;
    for (size_t fill = 0; fill < fills.size(); ++fill) {
        for (const Rect& place : {offLeft, offRight}) {
            const QPoint towardsTheMiddle = place == offLeft ? QPoint(kStep, kStep) : QPoint(-kStep, -kStep);
            for (const bool round : {false, true}) {
                SCOPED_TRACE(testing::Message() << "fill " << fill << " at " << place.left << ", round " << round);
                auto cut = round ? UnitPtr(Placed<CUnitPaintEllipse>(place)) : UnitPtr(Placed<CUnitPaintRect>(place));
                auto whole = round ? UnitPtr(Placed<CUnitPaintEllipse>(place.Translated(towardsTheMiddle)))
                                   : UnitPtr(Placed<CUnitPaintRect>(place.Translated(towardsTheMiddle)));
                for (CUnit* part : {cut.get(), whole.get()})
                    fills[fill](dynamic_cast<CUnitPaint&>(*part));

                // Cut in screen coordinates first, then moved by the margin. The left piece
                // becomes 100, 100 to 153, 147 on the canvas, and in the moved copy the same
                // pixels are found 120 further right and down.
                const Rect shown = place.Intersected(Rect::FromSize({}, screen)).Translated(100, 100);
                EXPECT_TRUE(AtMostAStepApart(drawn(*cut).copy(shown.ToQRect()),
                                             drawn(*whole).copy(shown.Translated(towardsTheMiddle).ToQRect())));
                // Nothing of it is drawn off the screen.
                const QImage canvas = drawn(*cut);
                const Rect onCanvas = place.Translated(100, 100);
                // One pixel in from the outer corner. On the rectangle this point belongs to the
                // shape and would show its fill; on the ellipse it is outside in either case.
                const QPoint offScreen =
                    place == offLeft ? onCanvas.TopLeft() + QPoint(1, 1) : onCanvas.BottomRight() - QPoint(2, 2);
                EXPECT_EQ(FromQRgb(canvas.pixel(offScreen)), kBackdrop);
            }
        }
    }

    // The picture part stands where the piece does.
    auto rect = Placed<CUnitPaintRect>(offLeft);
    rect->frameWidth.value = 1;
    rect->SetHatchFill({});
    // The position is 0, 0 and not -37, -23, since the picture holds just the piece on the screen.
    EXPECT_EQ(Record(*rect), Hex("0d 00 0000 0000 0000 0000 0000 00 00"));
}

TEST_F(Shapes, DotsFollowTheDensityAndThePlace)
{
    const auto cell = [this](int left, int top, int density) {
        auto rect = Placed<CUnitPaintRect>(Rect::FromSize(left, top, 3, 3));
        rect->SetDotFill(density);
        // Each row gives one byte with the leftmost pixel in the highest bit, and white pixels are
        // the set bits: 60 is 011 and has one dark pixel.
        return PackMonoRows(Preview(*rect).copy(left, top, 3, 3), SetBits::White);
    };
    EXPECT_EQ(cell(0, 0, 0), Hex("60 e0 e0"));
    // The density counts towards dark: 0 leaves one dark pixel in the cell, and 9 leaves only the
    // middle one white.
    EXPECT_EQ(cell(0, 0, 9), Hex("00 40 00"));
    // The same density at two places gives two dark pixels each time, but the second sits in the
    // middle here and in the lower right corner below. The pattern depends on the position and
    // does not start afresh with the shape.
    EXPECT_EQ(cell(4, 0, 2), Hex("60 a0 e0"));
    EXPECT_EQ(cell(0, 2, 2), Hex("60 e0 c0"));
}

TEST_F(Shapes, EachFillStoresItsFormAndListsItsColours)
{
    auto rect = Placed<CUnitPaintRect>();
    // Checks three things for one fill: the end of the saved buffer, that a clone stores the same
    // bytes, and the names of the colours listed after the first eight properties.
    const auto expect = [&](const char* form, const QStringList& colors) {
        EXPECT_TRUE(SaveToBuffer(*rect).endsWith(Hex("00000000 00000000 01") + Hex(form) + Hex("01 00 00 00 00")))
            << form;
        EXPECT_EQ(Stored(*rect->Clone()), Stored(*rect)) << form;
        EXPECT_EQ(PropertyNames(*rect, 8), colors);
    };
    rect->SetDotFill(4);
    expect("01 ffffff00 00 04000000", {"Solid Color"});
    rect->SetMeekFill({kGrey1, -2});
    expect("02 11111100 00 feffffff", {"Meek Color"});
    rect->SetHatchFill({kGrey1, kGrey2, 52, {1, 2}});
    expect("03 11111100 22222200 01000000 02000000 34 00 00", {"Fore Color", "Back Color"});
    // All five colours are stored and listed, although the count says that three are in use. The
    // stops are 32-bit floats, 0.5 being 0000003f, and the leading 7 and grey go to the very end
    // of the form.
    rect->SetLinearFill({7, kGrey3, {1, 2, 3, 4, 5}, {0.5F, 0, 1}, 3, LinearMode::Angle, 300});
    expect(
        "04 01000000 02000000 03000000 04000000 05000000 0000003f 00000000 0000803f 03 04 2c01 0000000000 07 33333300",
        {"Linear Color1", "Linear Color2", "Linear Color3", "Linear Color4", "Linear Color5"});
    rect->SetCentreFill({kGrey1, kGrey2, 0.5F, 1, 0, 0.25F});
    expect("05 11111100 22222200 0000003f 0000803f 00000000 0000803e 00 00", {"Center Color", "Surround Color"});
}

TEST_F(Shapes, AnArcIsStaticOnlyWhileItIsThin)
{
    auto arc = Quarter(false);
    // The static form holds the centre 100, 130 and the radii 40 and 30, then the end angle 0
    // before the start angle 90. The last four numbers are the offsets of those two points from
    // the centre: 40, 0 and 0, 30.
    EXPECT_EQ(Record(*arc), Hex("09 00 0000 0000 6400 8200 00 000000 2800 1e00 0000 5a00 2800 0000 0000 1e00"));
    // A wider frame and a link change the code from 09 to 0a. The link bytes 010100 then follow
    // 5a00, the start angle.
    arc->frameWidth.value = 2;
    Bind(*arc, arc->startAngle.link);
    EXPECT_EQ(Record(*arc),
              BoundRecord("0a", "6400 00 8200 00 00 00 000000 00 2800 00 1e00 00 0200 00 0000 00 5a00 010100"));
}

TEST_F(Shapes, APieGoesOutAsMasks)
{
    // The quarter is 40 by 30 and gets a margin of one pixel all round, hence 42 by 32 at 99, 99.
    // A row of 42 bits takes six bytes, and 6 * 32 = 192 is the c0000000 in the record.
    constexpr int kMaskBytes = 6 * 32;
    auto pie = Quarter(true);
    pie->SetSolidFill(kGrey2);
    const QByteArray filled = Record(*pie);
    // A header of 21 bytes, the outline mask, 8 bytes for the fill colour and length, then the
    // mask of the inside.
    ASSERT_EQ(filled.size(), 21 + kMaskBytes + 8 + kMaskBytes);
    EXPECT_EQ(filled.left(21), Hex("0c 00 0000 0000 6300 6300 2000 2a00 000000 c0000000"));
    EXPECT_EQ(filled.mid(21 + kMaskBytes, 8), Hex("01 222222 c0000000"));
    const QByteArray outline = filled.mid(21, kMaskBytes);
    const QImage inside = UnpackMonoRows(filled.right(kMaskBytes), {42, 32}, SetBits::White);
    // In the mask 10, 20 stands for 109, 119, well within the pie, and 38, 4 for 137, 103, beyond
    // its curve.
    EXPECT_EQ(FromQRgb(inside.pixel(10, 20)), kWhite);
    EXPECT_EQ(FromQRgb(inside.pixel(38, 4)), kBlack);

    pie->ResetFill();
    EXPECT_EQ(Record(*pie), Hex("0b 00 0000 0000 6300 6300 2000 2a00 000000 01 000000 c0000000") + outline);
    pie->SetHatchFill({});
    // A picture mask has no margin: 96000000 is 150, which is 30 rows of five bytes for a width of
    // 40.
    EXPECT_EQ(Record(*pie).left(17), Hex("0d 00 0000 0000 6300 6300 0000 01 96000000"));
}

TEST_F(Shapes, AnArcMovesAndScalesWithItsRectangle)
{
    auto arc = Quarter(false);
    // The new rectangle is that of the visible quarter, not of the whole ellipse, so the start
    // lands on its upper left corner and the end on its lower right one.
    arc->SetRect({110, 100, 190, 160});
    EXPECT_EQ(arc->GetArc().start, QPoint(110, 100));
    EXPECT_EQ(arc->GetArc().end, QPoint(190, 160));

    // A fresh arc, because the numbers below are worked out from the unmoved one.
    arc = Quarter(false);
    // Scaling needs its frame of reference first. From 200 by 200 to 400 by 100, x doubles and y
    // halves, so the ellipse from 60, 100 to 140, 160 becomes 120, 50 to 280, 80.
    arc->BeginScaleMode(false, Rect{0, 0, 200, 200});
    arc->Scale({}, {0, 0, 400, 100}, 0, 0, false);
    EXPECT_EQ(arc->GetArc().ellipse, (Rect{120, 50, 280, 80}));
    EXPECT_EQ(arc->GetRect(), (Rect{200, 50, 280, 65}));

    const ArcGeometry circle{{0, 0, 100, 100}, {}, {}};
    // Angles grow anticlockwise from the right while y runs downwards. The point 90, 80 is 40
    // right and 30 below the centre, 36.87 degrees under the axis; the result 324 is 360 less the
    // whole 36. The centre itself has no direction and gives 0.
    for (const auto& [point, angle] : {std::pair{QPoint(0, 50), 180}, {{50, 100}, 270}, {{90, 80}, 324}, {{50, 50}, 0}})
        EXPECT_EQ(circle.AngleOf(point), angle);
}

TEST_F(Shapes, AThinFigureGoesOutAsPoints)
{
    // Points are relative to the upper left corner, so 40, 20 becomes 1e00 0000. The closed figure
    // uses another code and adds its fill after the frame colour.
    EXPECT_EQ(Record(*Figure(m_triangle, true)),
              Hex("04 00 0000 0000 0a00 1400 2800 1e00 03 0000 0000 1e00 0000 0a00 2800 00 111111"));
    EXPECT_EQ(Record(*Figure(m_triangle, false)),
              Hex("03 00 0000 0000 0a00 1400 2800 1e00 03 0000 0000 1e00 0000 0a00 2800 00 111111 01 ffffff"));

    auto block = Figure<CUnitPaintFoldEx>(m_triangle, false);
    block->blockSize.value = 500;
    block->blockColor.value = kGrey3;
    // Here the outline is closed explicitly: four points are counted, the last repeating the
    // first. The block size 500 is written as it is, although it exceeds the figure's height of
    // 40.
    EXPECT_EQ(Record(*block), Hex("49 00 0000 0000 0a00 1400 2800 1e00 01 f401 111111 ffffff 333333"
                                  "0400 0000 0000 1e00 0000 0a00 2800 0000 0000"));
    block->blockSize.value = 25;
    // The block reaches 25 pixels up from the lower edge at 60, so its topmost row is 35.
    EXPECT_EQ(ExtentOf(Preview(*block), kGrey3).top, 35);
}

TEST_F(Shapes, OtherFiguresGoOutAsPixels)
{
    QPolygon many = m_square;
    // Repeats the first corner 300 times, which changes nothing in the shape but makes 304 points.
    // The point form has a single byte for their number, so the figure goes out as masks.
    many.insert(0, 300, m_square.first());
    auto figure = Figure(many, false);
    EXPECT_EQ(Record(*figure), Hex("0c 00 0000 0000 0900 1300 0500 0500 111111 05000000 00 78 78 78 78"
                                   "01 ffffff 05000000 00 00 30 30 00"));
    figure->ResetFill();
    // Without a fill the outline mask turns hollow: its middle rows go from 78, four set pixels,
    // to 48, only the two outer ones.
    EXPECT_EQ(Record(*figure), Hex("0b 00 0000 0000 0900 1300 0500 0500 111111 01 000000 05000000 00 78 48 48 78"));

    figure = Figure(m_square, false);
    figure->SetHatchFill({});
    EXPECT_EQ(Record(*figure), Hex("0d 00 0000 0000 0900 1300 0000 01 03000000 e0 80 80 00"));

    figure->SetOpen(true);
    // An open figure takes no picture form even though a hatch is set. The width decides: 3 gives
    // masks with code 11, which is 0b, and 0 gives points with code 4.
    for (const auto& [width, code] : {std::pair{3, 11}, {0, 4}}) {
        figure->frameWidth.value = width;
        EXPECT_EQ(Record(*figure).front(), code);
    }
}

TEST_F(Shapes, EachShapeTakesWhatItsTrackerDrew)
{
    // Drags from the start to the left and down, then adds a double click so that a figure drawn
    // point by point is finished too. The result is tested first, so a shape is not changed by a
    // tracker that has none.
    const auto draw = [](CUnit& shape) {
        const auto tracker = shape.CreateTracker();
        tracker->TrackFrom({100, 100}, true);
        tracker->MouseMove({63, 127});
        tracker->MousePress({60, 130});
        tracker->MouseRelease({60, 130});
        tracker->MouseDoubleClick({60, 130});
        return tracker->HasResult() && shape.SetRectFromTracker(*tracker);
    };
    UnitList shapes;
    shapes.push_back(Make<CUnitPaintEllipse>());
    shapes.push_back(Make<CUnitPaintRectRound>());
    shapes.push_back(Make<CUnitPaintArc>());
    shapes.push_back(Make<CUnitPaintFold>());
    // The line goes in last because the checks after the loop fetch it with back().
    shapes.push_back(Make<CUnitPaintLine>());
    for (const UnitPtr& shape : shapes) {
        SCOPED_TRACE(shape->GetKindName().toStdString());
        EXPECT_TRUE(draw(*shape));
        EXPECT_EQ(shape->GetStoredRect(), (Rect{60, 100, 100, 130}));
        EXPECT_TRUE(shape->CreateFocusRect()->HitTest({80, 115})->IsBody());
        // Locked only after the first drawing has succeeded, so the refusal that follows can come
        // from nothing but the lock.
        shape->locked = true;
        EXPECT_FALSE(draw(*shape));
    }

    CUnit& line = *shapes.back();
    // A line keeps the direction it was drawn in, so its left edge, 100, is greater than its right
    // edge, 60. The stored rectangle checked above is put in order.
    EXPECT_EQ(line.GetRect(), (Rect{100, 100, 60, 130}));
    // The point is within the line's bounds but far from the stroke, which at x = 62 runs near y =
    // 128.
    EXPECT_FALSE(line.HitTest({62, 102}, true));
    line.locked = false;
    // A vertical line has no width, so its place on the border counts alone. The limit 800 is
    // itself outside, and the line is moved to the last column, 799.
    line.SetStoredRect({800, 0, 800, 50});
    line.ClampInto({0, 0, 800, 480});
    EXPECT_EQ(line.x.value, 799);
}

TEST_F(Shapes, OldFilesAreRead)
{
    const char* noLink = "ffffffff ffffffff";
    const QByteArray links = Hex(noLink).repeated(3);
    // Version 2 of the base has no fill; the shapes of that time hold it themselves.
    const QByteArray base2 = Hex("0200 11111100 ffffffff 03 00000000") + links;

    // The byte 1e is the 30 of the fill, and 22222200 is its colour.
    const auto rect = LoadOld<CUnitPaintRect>(InsertCommand::PaintRect, base2 + Hex("0200 01") + Hex(noLink)
                                                                            + Hex("02 1e 22222200") + Hex(noLink));
    EXPECT_EQ(rect->frameStyle.value, PenStyle::Solid);
    EXPECT_EQ(rect->GetMeekFill(), (MeekFill{kGrey2, 30}));

    // In version 3 the base carries the fill itself, so the rounded rectangle adds just its
    // corner, 20000000, which is 32.
    const QByteArray hatch3 =
        Hex("0300 00000000 00000000 01 03 11111100 22222200 01000000 02000000 07 01") + Hex(noLink);
    const auto rounded =
        LoadOld<CUnitPaintRectRound>(InsertCommand::PaintRectRound, hatch3 + links + Hex("0400 20000000"));
    EXPECT_EQ(rounded->GetHatchFill(), (HatchFill{kGrey1, kGrey2, 7, {1, 2}}));
    EXPECT_EQ(rounded->corner, 32);

    const auto pie = LoadOld<CUnitPaintArc>(
        InsertCommand::PaintArc,
        base2 + Hex("0200 64000000 32000000 32000000 00000000 00000000 00000000 64000000 64000000") + QByteArray(20, 0)
            + Hex("01 01 22222200 01 05") + Hex(noLink).repeated(8));
    EXPECT_TRUE(pie->IsPie());
    EXPECT_EQ(pie->startAngle.value, 90);
    // The old pie stores a solid colour and a dot density together. The dot fill is the one that
    // must come out.
    EXPECT_EQ(pie->GetDotFill(), 5);

    // This version counts vertices in two bytes, 0300, and then gives a pair of four-byte numbers
    // for each. Three equal points are accepted.
    const auto fold = LoadOld<CUnitPaintFold>(InsertCommand::PaintFold, base2 + Hex("0100 01 22222200 ffffff00 0300")
                                                                            + Hex("05000000 06000000").repeated(3)
                                                                            + Hex(noLink).repeated(2));
    EXPECT_FALSE(fold->IsOpen());
    EXPECT_EQ(fold->GetSolidFill(), kGrey2);
    // Here the count takes four bytes and claims 2147483647 points with none behind it. The reader
    // has to end in an archive exception.
    EXPECT_THROW(LoadOld<CUnitPaintFold>(InsertCommand::PaintFold, base2 + Hex("0400 01 ffffff00 ffffff7f")),
                 CArchiveException);
}

} // namespace
