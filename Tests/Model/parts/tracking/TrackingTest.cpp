/*
 * Drives the trackers with simulated mouse events and checks the geometry that they return. A
 * focus object finds the handle under a point, Track starts on that handle, moves and a release
 * follow, and the tracker then holds a result or none. New shapes start with TrackFrom instead,
 * with the button still up. The fixture's mouse position carries over from one helper to the next,
 * so the calls within a test depend on their order.
 */
#include "Support/Test.h"

#include "PlavEx/display/shapes/tracking/RelativePoints.h"
#include "PlavEx/display/shapes/tracking/ShapeFocus.h"
#include "PlavEx/display/shapes/tracking/TrackerArc.h"
#include "PlavEx/display/shapes/tracking/TrackerLine.h"
#include "PlavEx/display/shapes/tracking/TrackerPolyline.h"
#include "PlavEx/parts/tracking/FocusRect.h"
#include "PlavEx/parts/tracking/TrackerRect.h"

#include <QPainter>

namespace {

class Tracking : public testing::Test
{
protected:
    // The handle size isn't held by a tracker but set for all of them, so the destructor puts it
    // back to 0 for the tests that follow.
    Tracking() { SetTrackerHandleSize(10); }
    ~Tracking() override { SetTrackerHandleSize(0); }

    /// Moves pixel by pixel, as a hand does.
    void MoveTo(CTrackerBase& tracker, QPoint to)
    {
        // Each axis moves by at most one pixel per event: from (0, 0) to (3, 1) the mouse passes
        // (1, 1) and (2, 1). No event is sent when it is already there.
        while (m_mouse != to) {
            m_mouse += QPoint(std::clamp(to.x() - m_mouse.x(), -1, 1), std::clamp(to.y() - m_mouse.y(), -1, 1));
            tracker.MouseMove(m_mouse);
        }
    }

    void Click(CTrackerBase& tracker, QPoint at)
    {
        MoveTo(tracker, at);
        tracker.MousePress(at);
        tracker.MouseRelease(at);
    }

    void Drag(CTrackerBase& tracker, const CFocusBase& focus, QPoint from, QPoint to)
    {
        // A failed assertion leaves just this helper, and the test goes on. The mouse position may
        // be set before or after the hit test runs, which doesn't matter because the hit test uses
        // the parameter.
        ASSERT_TRUE(tracker.Track(m_mouse = from, focus.HitTest(from), true));
        MoveTo(tracker, to);
        tracker.MouseRelease(to);
    }

    void DrawOut(CTrackerBase& tracker, QPoint from, QPoint to)
    {
        tracker.TrackFrom(m_mouse, false);
        MoveTo(tracker, from);
        tracker.MousePress(from);
        MoveTo(tracker, to);
        tracker.MouseRelease(to);
    }

    static bool ShowsOutline(const CTrackerBase& tracker)
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // The untouched copy is the reference: a single changed pixel counts as an outline. What
        // is drawn outside the 100 by 100 image goes unnoticed.
        const QImage blank = image.copy();
        QPainter painter(&image);
        tracker.DrawFeedback(painter);
        return image != blank;
    }

    static constexpr Rect kPart{20, 20, 60, 40};
    QPoint m_mouse;
};

TEST_F(Tracking, FollowsTheMouseInWholeSteps)
{
    // With a size of 10 the position runs ahead of the mouse: 5 pixels give nothing, 6 give 10, 12
    // give 20 and 20 give 30. Negative distances mirror this.
    for (const auto& [delta, moved] : {std::pair{5, 0}, {6, 10}, {12, 20}, {-5, 0}, {-6, -10}, {20, 30}})
        EXPECT_EQ(SnapStep(100, delta), 100 + moved) << delta;
    // Neither size is accepted, and a step of 5 applies instead: 3 pixels give 5, where a size of
    // 10 would give 0.
    for (const int outOfRange : {1, 51}) {
        SetTrackerHandleSize(outOfRange);
        EXPECT_EQ(SnapStep(0, 3), 5);
    }
}

TEST_F(Tracking, EachHandleDragsItsOwnEdges)
{
    // Corners move two edges and middles one; the last point, on the top edge beside a handle,
    // moves the whole part. An edge may pass its opposite: in the first case left becomes 70 while
    // right stays 60, and the result isn't sorted.
    const std::pair<QPoint, Rect> cases[] = {
        {{20, 20}, {70, 30, 60, 40}},  {{40, 20}, {20, 30, 60, 40}},  {{60, 20}, {20, 30, 110, 40}},
        {{60, 30}, {20, 20, 110, 40}}, {{60, 40}, {20, 20, 110, 50}}, {{40, 40}, {20, 20, 60, 50}},
        {{20, 40}, {70, 20, 60, 50}},  {{20, 30}, {70, 20, 60, 40}},  {{22, 20}, {70, 30, 110, 50}},
    };
    for (const auto& [from, expected] : cases) {
        CTrackerRect tracker(kPart);
        Drag(tracker, CFocusRect(kPart, false), from, from + QPoint(50, 10));
        EXPECT_TRUE(tracker.HasResult());
        EXPECT_EQ(tracker.GetRect(), expected) << from.x() << ' ' << from.y();
    }
}

TEST_F(Tracking, AMovedPartStopsAtTheLimitsAndKeepsItsSize)
{
    CTrackerRect tracker(kPart);
    tracker.SetLimits({0, 0, 100, 100});
    Drag(tracker, CFocusRect(kPart, false), {30, 30}, {300, -300});
    // The part is 40 by 20, so it stops with its right edge at 100 and its top at 0.
    EXPECT_EQ(tracker.GetRect(), (Rect{60, 0, 100, 20}));
}

TEST_F(Tracking, AClickACancelAndALockedPartGiveNoResult)
{
    const CFocusRect focus(kPart, false);
    CTrackerRect clicked(kPart);
    // Three pixels are less than a step, so the part hasn't moved and the drag counts as a click.
    Drag(clicked, focus, {30, 30}, {33, 33});
    EXPECT_FALSE(clicked.IsTracking() || clicked.HasResult());

    CTrackerRect cancelled(kPart);
    // Here the focus itself is the handle, the one for moving the whole part. No button is
    // released, so tracking is still on when Cancel is called.
    cancelled.Track({30, 30}, &focus, true);
    cancelled.MouseMove({50, 50});
    EXPECT_TRUE(ShowsOutline(cancelled));
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsTracking() || cancelled.HasResult() || ShowsOutline(cancelled));

    const CFocusRect locked(kPart, true);
    EXPECT_EQ(locked.HitTest({20, 20})->GetCursor(), Qt::ArrowCursor);
    EXPECT_FALSE(CTrackerRect(kPart).Track({20, 20}, locked.HitTest({20, 20}), true));
}

TEST_F(Tracking, ANewPartIsDrawnFromTheGridOrPlacedAtItsOwnSize)
{
    CTrackerRect drawn(kPart);
    drawn.SetLimits({0, 0, 100, 100});
    drawn.SetGrid(10);
    DrawOut(drawn, {14, 15}, {44, 35});
    // Points go to the nearest grid line, with halves upwards: 14 becomes 10 and 44 becomes 40,
    // but 15 becomes 20 and 35 becomes 40.
    EXPECT_EQ(drawn.GetRect(), (Rect{10, 20, 40, 40}));

    CTrackerRect placed(kPart, true);
    placed.TrackFrom(m_mouse = {10, 10}, false);
    Click(placed, {10, 10});
    EXPECT_TRUE(placed.HasResult());
    EXPECT_EQ(placed.GetRect(), (Rect{10, 10, 50, 30}));
}

TEST_F(Tracking, ALineKeepsItsDirection)
{
    CTrackerLine line({}, {});
    DrawOut(line, {50, 50}, {10, 20});
    // Left and top are the start, right and bottom the end. Sorting them would turn the line
    // round.
    EXPECT_EQ(line.GetRect(), (Rect{50, 50, 10, 20}));

    line.SetLimits({0, 0, 100, 100});
    // The move of -30 stops after 10 pixels, where the end point reaches the limit at 0.
    Drag(line, CFocusLine({50, 50}, {10, 20}, false), {30, 35}, {0, 35});
    EXPECT_EQ(line.GetRect(), (Rect{40, 50, 0, 20}));
    // The tracker goes on from its last result, so the focus has to be built from that same line.
    Drag(line, CFocusLine({40, 50}, {0, 20}, false), {40, 50}, {40, 80});
    EXPECT_EQ(line.GetRect(), (Rect{40, 80, 0, 20}));
}

TEST_F(Tracking, AClickNearALineHitsIt)
{
    EXPECT_TRUE(PtNearSegment({0, 0}, {50, 50}, {20, 17}));
    EXPECT_FALSE(PtNearSegment({0, 0}, {50, 50}, {20, 14}));
    // At this height the line is at x = 1, but the point 4 pixels away still hits. On the flat
    // line below, 3 pixels are already too far.
    EXPECT_TRUE(PtNearSegment({0, 0}, {4, 80}, {5, 20}));
    EXPECT_TRUE(PtNearSegment({0, 0}, {50, 0}, {52, 2}));
    EXPECT_FALSE(PtNearSegment({0, 0}, {50, 0}, {20, 3}));
}

TEST_F(Tracking, ARectangleHitsWhatItContainsOrLiesIn)
{
    const CFocusRect focus(kPart, false);
    EXPECT_EQ(focus.HitTestRect({55, 35, 65, 45})->GetType(), HandleType::BottomRight);
    EXPECT_EQ(focus.HitTestRect({25, 25, 30, 30}), &focus);
    // This rectangle crosses the top edge, but it contains no handle and doesn't lie inside the
    // part.
    EXPECT_EQ(focus.HitTestRect({25, 10, 30, 30}), nullptr);
}

TEST_F(Tracking, AnArcIsDrawnAsAQuarterAndFollowsItsHandles)
{
    CTrackerArc tracker({});
    DrawOut(tracker, {100, 100}, {140, 130});
    // The drawn box holds one quarter, so the whole ellipse is twice as wide and high: its centre
    // is (100, 130) and the arc runs from its top to its right end.
    EXPECT_EQ(tracker.GetArc().ellipse, (Rect{60, 100, 140, 160}));
    EXPECT_EQ(tracker.GetRect(), (Rect{100, 100, 140, 130}));

    // The start handle lies on a corner handle and wins.
    const CFocusArc focus(tracker.GetRect(), tracker.GetArc(), false);
    CTrackerArc turned(tracker.GetArc());
    Drag(turned, focus, {100, 100}, {10, 130});
    // The handle stays on the ellipse: the mouse is at x = 10, to the left of the centre, and the
    // start goes to the leftmost point at 60.
    EXPECT_EQ(turned.GetArc().start, QPoint(60, 130));
    EXPECT_EQ(turned.GetRect(), (Rect{60, 100, 140, 130}));

    Drag(tracker, focus, {140, 115}, {180, 115});
    // Stretching the box scales the whole ellipse, and rounding may cost a pixel.
    EXPECT_NEAR(tracker.GetRect().right, 180, 1);
}

TEST_F(Tracking, AMovedArcKeepsItsAngles)
{
    const ArcGeometry arc{{0, 0, 100, 100}, {85, 14}, {14, 85}};
    CTrackerArc tracker(arc);
    Drag(tracker, CFocusArc(tracker.GetRect(), arc, false), {60, 60}, {80, 70});
    EXPECT_EQ(tracker.GetArc().start, QPoint(105, 24));
    EXPECT_EQ(tracker.GetArc().end, QPoint(34, 95));
}

TEST_F(Tracking, AnArcsBoundsHoldEveryExtremeThatItPasses)
{
    const Rect circle{0, 0, 100, 100};
    // Arcs run clockwise on the screen. This one passes the right, bottom and left extremes but
    // not the top, so its bounds start at y = 10.
    EXPECT_EQ((ArcGeometry{circle, {80, 10}, {10, 20}}.GetArcBoundRect()), (Rect{0, 10, 100, 100}));
    EXPECT_EQ((ArcGeometry{circle, {80, 10}, {90, 20}}.GetArcBoundRect()), (Rect{80, 10, 90, 20}));
    // The last flag brings the centre (50, 50) into the bounds.
    EXPECT_EQ((ArcGeometry{circle, {80, 10}, {90, 20}, true}.GetArcBoundRect()), (Rect{50, 10, 90, 50}));
    EXPECT_EQ((ArcGeometry{circle, {90, 20}, {80, 10}}.GetArcBoundRect()), circle);
}

TEST_F(Tracking, ADoubleClickOnTheFirstVertexClosesAFigure)
{
    CTrackerPolyline tracker({}, {}, false);
    tracker.SetGrid(10);
    tracker.TrackFrom({}, false);
    // The third click, two pixels from the second, adds no vertex. The last one returns to the
    // first vertex, but a single click there doesn't end the figure.
    for (const QPoint at : {QPoint(13, 12), {43, 12}, {45, 14}, {23, 42}, {13, 12}})
        Click(tracker, at);
    EXPECT_TRUE(tracker.IsTracking());
    tracker.MouseDoubleClick({13, 12});

    EXPECT_TRUE(tracker.HasResult() && tracker.IsClosed());
    EXPECT_EQ(ToAbsolutePoints(tracker.GetPoints(), tracker.GetRect()), QPolygon({{10, 10}, {40, 10}, {20, 40}}));
}

TEST_F(Tracking, DraggingOneVertexOfAWideFigureLeavesTheOthersInPlace)
{
    const Rect bounds{0, 0, 3000, 70};
    const QPolygon vertices({{0, 0}, {1000, 10}, {3000, 70}});
    CTrackerPolyline tracker(bounds, ToRelativePoints(vertices, bounds), false);
    Drag(tracker, CFocusPolyline(bounds, vertices, false), {3000, 70}, {3010, 90});
    // The new corner changes the bounds, and with them the relative place of each vertex.
    // Converted back, the untouched ones must not drift by even a pixel.
    EXPECT_EQ(ToAbsolutePoints(tracker.GetPoints(), tracker.GetRect()), QPolygon({{0, 0}, {1000, 10}, {3010, 90}}));
}

} // namespace
