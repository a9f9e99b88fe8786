/*
 * Checks the XY Curve trend from its dialog to the pixels of the editor and the running panel. The
 * tests set up the axes and add fixed curves, whose points are typed in, or picked curves, which
 * sample registers into rings. They then compare labels, ticks and single pixels with positions
 * computed from the axis ranges. Commands sent by event buttons shift and zoom the axes at run
 * time, and labels and curves must follow together. RunOnPanel reads the project anew, so parts
 * have to be looked up again after it. The last tests remove a template and expect the trend to
 * stay as it was.
 */
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/parts/display/TextDigital.h"
#include "Platform/NumberText.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/XyTrendLayout.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "TempDll/Kit/SubPart.h"

#include <QFile>

using namespace std::chrono_literals;

namespace {

// Both curves stay within 0 to 100 across and 0 to 50 upward, and they share no point, so each
// pixel belongs to one curve only. The first one also tests two opposite corners of the plot.
constexpr XyPoint kFirstCurve[] = {{0, 0}, {20, 10}, {40, 30}, {70, 45}, {100, 50}};
constexpr XyPoint kSecondCurve[] = {{10, 40}, {30, 20}, {50, 5}, {80, 25}, {95, 35}};
/// Each lands on a whole pixel of every scale that the commands below give.
constexpr XyPoint kDiagonal[] = {{10, 5}, {30, 15}, {50, 25}, {70, 35}, {90, 45}};

// Both ends belong to the range. They must differ, because PixelOnAxes divides by their distance.
struct AxisRange
{
    double low;
    double high;
};

/// Where the panel puts a point of a curve on axes of these ranges.
QPoint PixelOnAxes(const CUnit& curve, XyPoint point, AxisRange across, AxisRange upward)
{
    // On an axis of 10 to 90, a value of 30 lies (30 - 10) / 80, a quarter of the box, from the
    // low end. The result is rounded to the nearest pixel, and Y is taken off the bottom because
    // pixel rows grow downward. Values outside the range give pixels outside the box, which the
    // callers have to clamp before they read them.
    const Rect box = curve.GetRect();
    const auto distance = [](double value, AxisRange range, int pixels) {
        return int(std::lround((value - range.low) * pixels / (range.high - range.low)));
    };
    return {box.left + distance(point.x, across, box.Width()), box.bottom - distance(point.y, upward, box.Height())};
}

bool IsWithin(double value, AxisRange range)
{
    return value >= range.low && value <= range.high;
}

/// A curve of dots.
void AddFixedCurve(CUser& user, const XyPoint (&points)[5])
{
    user.Tab("Set Curve").Click("Add").Click("Dot");
    user.Open("Coordinates", [&](CUser& dialog) {
        // Add has to come first: the Set fields are disabled as long as there is no point to edit.
        for (const XyPoint& point : points)
            dialog.Click("Add").Type("Set > X", QString::number(point.x)).Type("Set > Y", QString::number(point.y));
        dialog.VisitTabs("xy-trend-points");
        EXPECT_TRUE(dialog.Ok());
    });
}

// Children of the trend are reached by number: 1 holds the axes, {3, axis} the ticks, {4, axis, 1}
// the labels, 6 the fixed curves and 7 the picked ones. Axis 1 is the horizontal one and axis 2
// the vertical one.
class XyTrendTest : public PluginTest
{
protected:
    CUnit& Curves(int group) { return SubPart(Part(0), {group}); }
    const CUnitActBenchmark& Axes() { return SubPart<CUnitActBenchmark>(Part(0), {1}); }

    // The texts come highest value first on both axes. A child that isn't a text makes the cast
    // throw instead of being skipped.
    QStringList Labels(int axis)
    {
        QStringList texts;
        for (const UnitPtr& label : SubPart(Part(0), {4, axis, 1}).children)
            texts << dynamic_cast<CUnitText&>(*label).text.value.trimmed();
        return texts;
    }

    /// The numbers that the panel's current screen shows, in the order of its parts.
    QStringList ShownNumbers()
    {
        QStringList texts;
        // A std::function, because the lambda calls itself by name to descend into the children,
        // which a lambda held by auto couldn't do. Parents are visited before their children,
        // which gives X labels before Y labels.
        const std::function<void(const kestrum::CHmiUnit&)> collect = [&](const kestrum::CHmiUnit& unit) {
            if (const auto* number = dynamic_cast<const kestrum::CTextDigital*>(&unit))
                texts << QString::fromStdString(number->Text()).trimmed();
            for (const auto& child : unit.Children())
                collect(*child);
        };
        // Needs a running panel, so it can be called only after RunOnPanel.
        for (const auto& part : m_panel.Runtime().Envir().FindScreen(m_panel.CurrentScreen())->Parts())
            collect(*part);
        return texts;
    }

    /// An event button that sends one of the trend and event commands, to the right of the trend.
    int EventButton(const char* function)
    {
        const int index =
            Insert("Event Button", [function](CUser& user) { user.Choose("Trend/Event > Function", function); });
        // The trend is part 0, so the first button has index 1 and sits at a height of 20, the
        // next at 100 and the third at 180. They mustn't overlap, since the tests tap them by
        // index.
        Part(index).MoveTo({600, 20 + 80 * (index - 1)});
        return index;
    }

    static constexpr const char* kTool = "XY Curve";
};

TEST_F(XyTrendTest, TwoFixedCurvesLandEveryPointOnThePixelOfTheScale)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        AddFixedCurve(user, kFirstCurve);
        AddFixedCurve(user, kSecondCurve);
    });
    EXPECT_EQ(Labels(1), (QStringList{"100", "75", "50", "25", "0"}));
    // Four segments of 12.5 on an axis of integers: 37.5 is shown as 38 and 12.5 as 13.
    EXPECT_EQ(Labels(2), (QStringList{"50", "38", "25", "13", "0"}));
    // Four segments have five ends, so there is one tick more than there are segments.
    EXPECT_EQ(SubPart(Part(0), {3, 1}).children.size(), 5u);
    // 5 from its tick's end, and centred on it as though no more than 20 across: "75" on the fourth X tick, "38" on
    // the second Y tick from the top.
    const Rect xTick = SubPart(Part(0), {3, 1}).children.at(3)->GetRect().Normalized();
    // X ticks run from low to high but labels from high to low, so 75 is tick 3 and label 1. On
    // the Y axis both run from the top and share their index.
    const Rect xLabel = SubPart(Part(0), {4, 1, 1}).children.at(1)->GetRect();
    // The 10 is half of the width of 20 about which the label is centred.
    EXPECT_EQ(std::pair(xLabel.left, xLabel.top), std::pair(xTick.left - 10, xTick.bottom + 5));
    const Rect yTick = SubPart(Part(0), {3, 2}).children.at(1)->GetRect().Normalized();
    const Rect yLabel = SubPart(Part(0), {4, 2, 1}).children.at(1)->GetRect();
    EXPECT_EQ(std::pair(yLabel.right, yLabel.top), std::pair(yTick.left - 5, yTick.top - 8));
    ASSERT_EQ(Curves(6).children.size(), 2u);
    // Looks the curve up at each call, because a reference taken before RunOnPanel would point
    // into the project as it was before it was read anew.
    const auto curve = [this](int index) -> CUnitXyCurve& {
        return dynamic_cast<CUnitXyCurve&>(*Curves(6).children[index]);
    };
    EXPECT_EQ(curve(1).mode.value, XyCurveMode::Dot);
    // Two different colours, so that a dot of one curve can't pass for a dot of the other.
    curve(0).color.value = kBlue;
    curve(1).color.value = kRed;
    const QImage editor = InEditor(0);
    // The editor's picture starts at the part's own corner, whereas the panel's starts at the
    // screen's. Editor pixels therefore need the corner subtracted.
    const QPoint corner = Part(0).GetRect().TopLeft();
    // Inside the pair the arrays decay to pointers and lose their length, which is why the loops
    // count to five themselves.
    for (const auto& [index, points] : {std::pair{0, kFirstCurve}, {1, kSecondCurve}}) {
        for (int point = 0; point < 5; ++point)
            EXPECT_EQ(FromQColor(editor.pixelColor(XyPixelOf(curve(index), points[point]) - corner)),
                      curve(index).color.value)
                << "in the editor: " << point;
    }

    RunOnPanel();
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-fixed-curves");
    for (const auto& [index, points] : {std::pair{0, kFirstCurve}, {1, kSecondCurve}}) {
        for (int point = 0; point < 5; ++point) {
            SCOPED_TRACE(point);
            const QPoint pixel = XyPixelOf(curve(index), points[point]);
            EXPECT_EQ(m_panel.Pixel(pixel.x(), pixel.y()), curve(index).color.value);
        }
    }
    // (10, 5) is halfway between the first curve's points (0, 0) and (20, 10), where a joining
    // line would pass.
    const QPoint between = XyPixelOf(curve(0), {10, 5});
    EXPECT_NE(m_panel.Pixel(between.x(), between.y()), kBlue) << "dots alone";
}

TEST_F(XyTrendTest, TheSelectedCurveAndItsPointsAreEditedInTheFormatOfTheAxes)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Coordinates").Type("Hor > Total", "5").Type("Hor > Float", "2");
        user.Tab("Set Curve");
        EXPECT_EQ(user.Text("Name"), "Curve");
        // No curve exists yet, so there is none whose mode could be set.
        EXPECT_FALSE(user.IsEnabled("Dot"));
        // Adds Curve1 and Curve2, deletes the first and adds another. The new one becomes Curve3,
        // although only one curve is left in the list at that moment.
        user.Click("Add").Click("Add").Choose("Curves", 0).Click("Del").Click("Add");
        EXPECT_EQ(user.Entries("Curves"), (QStringList{"Curve2|0", "Curve3|0"}))
            << "a deleted number isn't given again";
        EXPECT_EQ(user.Text("Name"), "Curve3");
        user.Click("Dot").Open("Coordinates", [](CUser& points) {
            EXPECT_FALSE(points.IsEnabled("Set > X"));
            points.Click("Add").Type("Set > X", "1.5").Type("Set > Y", "7");
            // X has two decimals and Y none, so 1.5 is listed as 1.50 while 7 stays 7.
            EXPECT_EQ(points.Entries("Points"), QStringList{"Point:(1.50,7)"});
            EXPECT_TRUE(points.Ok());
        });
        // Opened a second time to show that the accepted point comes back in the axis's format,
        // and that typing 3 and cancelling leaves it alone.
        user.Open("Coordinates", [](CUser& points) {
            EXPECT_EQ(points.Text("Set > X"), "1.50");
            points.Type("Set > X", "3");
            points.Cancel();
        });
        // Going back to the other curve must bring up its own name and mode, not those just set
        // for Curve3.
        user.Choose("Curves", 0);
        EXPECT_EQ(user.Text("Name"), "Curve2");
        EXPECT_FALSE(user.IsChecked("Dot"));
    });
    ASSERT_EQ(Curves(6).children.size(), 2u);
    auto& curve = dynamic_cast<CUnitXyCurve&>(*Curves(6).children[1]);
    EXPECT_EQ(curve.mode.value, XyCurveMode::Dot);
    EXPECT_EQ(dynamic_cast<CUnitXyCurve&>(*Curves(6).children[0]).mode.value, XyCurveMode::Fold);
    // The array holds integers without the decimal point: 1.50 with two decimals is 150. The
    // cancelled 3 would have been 300.
    EXPECT_EQ(SubPart<CUnitSimArray>(curve, {-1, -1}).GetElementValue(0), 150) << "cancelled edits stay out";
    EXPECT_EQ(SubPart<CUnitSimArray>(curve, {-2, -1}).GetElementValue(0), 7);
}

TEST_F(XyTrendTest, CommandsThatShiftOrZoomTheAxesMoveTheLabelsAndTheCurvesTogether)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        AddFixedCurve(user, kDiagonal);
    });
    dynamic_cast<CUnitXyCurve&>(*Curves(6).children.at(0)).color.value = kBlue;
    // They send the commands 8, 11 and 13.
    const int up = EventButton("Move Down");
    // The variables are named after the effect on the scale, not after the command: Move Down
    // raises the Y axis from 0 to 50 up to 13 to 63, and Zoom Out narrows both ranges.
    const int narrow = EventButton("Zoom Out");
    const int reset = EventButton("Reset");
    SaveScreenshot(InEditor(0), "xy-trend-in-the-editor");

    RunOnPanel();
    m_panel.Step();
    // The project was read anew.
    const CUnit& curve = *Curves(6).children.at(0);
    // Compares one state of the scale as a whole: the ten numbers, X before Y, and then each point
    // of the diagonal at the place that these ranges give it.
    const auto expectScale = [&](const char* name, const QStringList& labels, AxisRange across, AxisRange upward) {
        SCOPED_TRACE(name);
        SaveScreenshot(m_panel.Picture(), QString("xy-trend-") + name);
        EXPECT_EQ(ShownNumbers(), labels);
        const Rect box = curve.GetRect();
        for (const XyPoint& point : kDiagonal) {
            if (IsWithin(point.x, across) && IsWithin(point.y, upward)) {
                const QPoint pixel = PixelOnAxes(curve, point, across, upward);
                EXPECT_EQ(m_panel.Pixel(pixel.x(), pixel.y()), kBlue) << point.x;
            } else {
                const QPoint pixel = PixelOnAxes(curve, point, across, upward);
                // A point outside the ranges is looked for at the nearest pixel of the box's edge,
                // where it would show up if it were clamped to the plot instead of left out.
                const QPoint edge(std::clamp(pixel.x(), box.left, box.right),
                                  std::clamp(pixel.y(), box.top, box.bottom));
                EXPECT_NE(m_panel.Pixel(edge.x(), edge.y()), kBlue) << "a point that the axes leave out: " << point.x;
            }
        }
    };
    const QStringList first{"100", "75", "50", "25", "0", "50", "38", "25", "13", "0"};
    expectScale("first", first, {0, 100}, {0, 50});
    // The place of (70, 35) on the first scale. Each command must move the curve away from it,
    // which shows that the old drawing was cleared too.
    const QPoint before = PixelOnAxes(curve, kDiagonal[3], {0, 100}, {0, 50});

    // Up by a segment of 12.5, which the Y axis, of integers, holds as 13 to 63.
    Tap(up);
    m_panel.Step();
    // The point (10, 5) now lies below the axis and must vanish. Halves go up in the labels: 50.5
    // is shown as 51 and 25.5 as 26.
    expectScale("segment-up", {"100", "75", "50", "25", "0", "63", "51", "38", "26", "13"}, {0, 100}, {13, 63});
    EXPECT_NE(m_panel.Pixel(before.x(), before.y()), kBlue) << "the curve has left its old place";

    // Back to the first scale before the zoom, because the commands work on the ranges as they
    // stand, not on the original ones.
    Tap(reset);
    m_panel.Step();
    expectScale("reset", first, {0, 100}, {0, 50});

    // A tenth of each range off at both ends.
    Tap(narrow);
    m_panel.Step();
    // X loses 10 and Y loses 5 at each end. The outermost points, (10, 5) and (90, 45), now lie
    // exactly on the corners and still count as inside.
    expectScale("narrowed", {"90", "70", "50", "30", "10", "45", "35", "25", "15", "5"}, {10, 90}, {5, 45});
    EXPECT_NE(m_panel.Pixel(before.x(), before.y()), kBlue);

    // The first reset undid a shift; this one has to undo a zoom.
    Tap(reset);
    m_panel.Step();
    expectScale("reset-again", first, {0, 100}, {0, 50});
}

TEST_F(XyTrendTest, APointBeyondTheAxesIsLeftOutInTheEditorAsOnThePanel)
{
    constexpr XyPoint kBeyond[] = {{50, 25}, {130, 25}, {60, 70}, {20, 10}, {80, 40}};
    // The local array is bound to a reference in AddFixedCurve, so the lambda must capture it even
    // though it is constexpr.
    Insert(kTool, [&](CUser& user) {
        SetXyFrame(user);
        AddFixedCurve(user, kBeyond);
    });
    dynamic_cast<CUnitXyCurve&>(*Curves(6).children.at(0)).color.value = kBlue;
    const QImage editor = InEditor(0);
    const QPoint corner = Part(0).GetRect().TopLeft();
    RunOnPanel();
    m_panel.Step();
    const CUnit& curve = *Curves(6).children.at(0);
    const Rect box = curve.GetRect();
    // One point inside, one too far right and one too high.
    for (const auto& [point, drawn] : {std::pair{kBeyond[0], true}, {kBeyond[1], false}, {kBeyond[2], false}}) {
        SCOPED_TRACE(point.x);
        const QPoint pixel = XyPixelOf(curve, point);
        // Clamping to the right and top is enough, since the two outer points leave the plot on
        // those sides. It keeps the pixel readable and is where a clamped dot would appear; the
        // inner point isn't moved.
        const QPoint atEdge(std::min(pixel.x(), box.right), std::max(pixel.y(), box.top));
        EXPECT_EQ(m_panel.Pixel(atEdge.x(), atEdge.y()) == kBlue, drawn) << "on the panel";
        EXPECT_EQ(FromQColor(editor.pixelColor(atEdge - corner)) == kBlue, drawn) << "in the editor";
    }
}

TEST_F(XyTrendTest, ATrendOfAnOlderFileIsWiredWhenItsCoordinatesAreFirstAppliedAndItsLabelsFollowTheZoom)
{
    Insert(kTool);
    // As an older file has it: nothing is published between the trend and its ticks and labels.
    for (const std::initializer_list<int> path : {std::initializer_list<int>{}, {2}, {3}, {4}, {4, 1}, {4, 2}})
        SubPart(Part(0), path).published.clear();
    // Makes sure that clearing really undid the wiring; otherwise the check after the edit would
    // prove nothing.
    ASSERT_FALSE(xytrend::IsWired(Part(0)));
    Edit(0, [](CUser& user) { SetXyFrame(user); });
    EXPECT_TRUE(xytrend::IsWired(Part(0)));

    const int narrow = EventButton("Zoom Out");
    RunOnPanel();
    m_panel.Step();
    // Only a change of the numbers matters here, since it shows that the command reaches the
    // labels over the new wiring.
    const QStringList before = ShownNumbers();
    Tap(narrow);
    m_panel.Step();
    EXPECT_NE(ShownNumbers(), before);
}

TEST_F(XyTrendTest, ZoomedLabelsKeepTheFormatAndTheDecimalsOfTheirAxis)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Coordinates").Choose("Hor > Data Type", "Float").Type("Hor > Float", "1");
        // The horizontal axis holds floats, in steps of (2.5 - 0.5) / 4 = 0.5. The vertical one
        // keeps its integer type and gets one decimal, so its 5.0 is held as 50.
        user.Type("Hor > Up", "2.5").Type("Hor > Low", "0.5").Type("Hor > Segment", "4");
        user.Type("Ver > Float", "1").Type("Ver > Up", "5.0").Type("Ver > Low", "0").Type("Ver > Segment", "4");
    });
    const int narrow = EventButton("Zoom Out");
    const int widen = EventButton("Zoom In");
    RunOnPanel();
    m_panel.Step();
    // On the vertical axis a quarter of 50 is 12.5, so the labels stand for 50, 38, 25, 13 and 0
    // with the point put before the last digit.
    EXPECT_EQ(ShownNumbers(), (QStringList{"2.5", "2.0", "1.5", "1.0", "0.5", "5.0", "3.8", "2.5", "1.3", "0.0"}));

    Tap(narrow);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-narrowed-decimals");
    // A float axis of 0.7 to 2.3; one of integers with a decimal, 5 to 45.
    EXPECT_EQ(ShownNumbers(), (QStringList{"2.3", "1.9", "1.5", "1.1", "0.7", "4.5", "3.5", "2.5", "1.5", "0.5"}));

    // A tenth of the narrowed ranges on at both ends: 0.54 to 2.46, and 1 to 49.
    Tap(widen);
    m_panel.Step();
    // Widening doesn't undo narrowing, because its tenth is taken from the smaller range. The X
    // labels look like the first ones only through rounding, 2.46 to 2.5 and 0.54 to 0.5, while
    // the Y labels 4.9 and 0.1 show the difference.
    EXPECT_EQ(ShownNumbers(), (QStringList{"2.5", "2.0", "1.5", "1.0", "0.5", "4.9", "3.7", "2.5", "1.3", "0.1"}));
}

TEST_F(XyTrendTest, TheScaleColourReachesEveryTickAndTheValueColourEveryLabel)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        // Entry 4 of both colour lists is the red that the pixels are compared with.
        user.Choose("Color > Scale", 4);
        user.Choose("Color > Value", 4);
    });
    const QImage editor = InEditor(0);
    const QPoint corner = Part(0).GetRect().TopLeft();
    RunOnPanel();
    m_panel.Step();
    for (const int axis : {1, 2}) {
        const CUnit& ticks = SubPart(Part(0), {3, axis});
        ASSERT_EQ(ticks.children.size(), 5u);
        for (const UnitPtr& tick : ticks.children) {
            // The middle of a tick lies on its line whichever way it runs, so one check serves
            // both axes.
            const QPoint middle = tick->GetRect().Center();
            EXPECT_EQ(m_panel.Pixel(middle.x(), middle.y()), kRed) << axis << " on the panel";
            EXPECT_EQ(FromQColor(editor.pixelColor(middle - corner)), kRed) << axis << " in the editor";
        }
        for (const UnitPtr& label : SubPart(Part(0), {4, axis, 1}).children) {
            const Rect area = label->GetRect();
            // Which pixels a glyph covers depends on the font, so one pixel of the colour anywhere
            // in the label's area is enough.
            EXPECT_GT(CountPixels(m_panel.Picture().copy(area.left, area.top, area.Width(), area.Height()), kRed), 0)
                << axis;
        }
    }
}

TEST_F(XyTrendTest, AxesThatTheRuntimeCantHoldOrThatRunBackwardsAreRefused)
{
    Insert(kTool);
    // Each refused OK must leave the trend equal to this copy, which also lets the next case start
    // from the same state.
    const UnitPtr before = Part(0).Clone();
    // Each case spoils one field and leaves the others as inserted. 0 and 256 are the nearest
    // values outside the 1 to 255 segments allowed.
    for (const auto& [field, text, message] :
         {std::tuple{"Hor > Segment", "0", "An axis has 1 to 255 segments."},
          {"Ver > Segment", "256", "An axis has 1 to 255 segments."},
          {"Hor > Low", "200", "Error! Lower limit should be less than upper limit!"},
          {"Ver > Float", "6", "Error! Decimal digits should be less than the total digits!"}}) {
        SCOPED_TRACE(text);
        Inspect(0, [&, field = field, text = text](CUser& user) {
            user.Tab("Coordinates").Type(field, text);
            EXPECT_FALSE(user.Ok());
        });
        EXPECT_EQ(LastMessage(), message);
        EXPECT_TRUE(Part(0).IsEqualTo(*before));
    }
}

TEST_F(XyTrendTest, AFloatAxisDividesItsSegmentsInFloat)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Coordinates").Choose("Hor > Data Type", "Float").Type("Hor > Float", "1");
        user.Type("Hor > Up", "2.5").Type("Hor > Low", "0.5").Type("Hor > Segment", "4");
    });
    EXPECT_EQ(Axes().horizontal.maximum.value, ToBits(2.5f));
    // Float axes keep their values as the bits of a float: 2.5 is 0x40200000. The segment has to
    // be divided as a float, giving 0.5, since dividing the bit patterns as integers would give a
    // different number.
    EXPECT_EQ(Axes().horizontal.segmentValue.value, ToBits(0.5f));
    EXPECT_EQ(Labels(1), (QStringList{"2.5", "2.0", "1.5", "1.0", "0.5"}));
}

class XyPickedCurveTest : public XyTrendTest
{
protected:
    /// Sets the two registers of a curve, and lets the panel see them.
    void Set(int x, XyPoint point)
    {
        // X and Y must be neighbouring registers. The casts expect whole, non-negative values that
        // fit into 16 bits.
        m_panel.Psw().SetWord(x, uint16_t(point.x));
        m_panel.Psw().SetWord(x + 1, uint16_t(point.y));
        m_panel.Step();
    }

    // Reads one pixel of the panel's latest picture and compares it with the curve's present
    // colour, so curves that are to be told apart need different colours. The point has to lie
    // within the axes.
    bool Shows(int curve, XyPoint point)
    {
        const CUnit& part = *Curves(7).children.at(curve);
        const QPoint pixel = XyPixelOf(part, point);
        return m_panel.Pixel(pixel.x(), pixel.y()) == dynamic_cast<const CUnitXyCurve&>(part).color.value;
    }
};

TEST_F(XyPickedCurveTest, APickedCurveDrawsItsNewestSamplesAndKeepsThemOverARestart)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        // Keeps three samples from registers 100 and 101.
        AddPickedCurve(user, 100, 101, 3);
    });
    dynamic_cast<CUnitXyCurve&>(*Curves(7).children.at(0)).color.value = kBlue;
    RunOnPanel();
    const std::vector<XyPoint> series{{10, 10}, {20, 30}, {30, 20}, {40, 40}, {50, 5}};
    for (const XyPoint& point : series)
        Set(100, point);
    // Writing the last point again gives the panel one more step, so that the newest sample gets
    // drawn. The checks below also show that these unchanged values don't push series[2] out of
    // the three kept.
    Set(100, series.back());
    SaveScreenshot(m_panel.Picture(), "xy-trend-picked-curve");
    for (const XyPoint& point : {series[2], series[3], series[4]})
        EXPECT_TRUE(Shows(0, point)) << point.x;
    for (const XyPoint& point : {series[0], series[1]})
        EXPECT_FALSE(Shows(0, point)) << "older than the last three: " << point.x;

    // Nothing is written to the registers after loading, so the two older points can only come
    // from samples that were kept.
    m_panel.Load();
    m_panel.Step();
    for (const XyPoint& point : {series[2], series[3], series[4]})
        EXPECT_TRUE(Shows(0, point)) << "after a restart: " << point.x;
}

// Its samples of two words that stay the same all fall on one point, which a line through them would never draw.
TEST_F(XyPickedCurveTest, AFoldCurveWhoseSamplesCoincideShowsThemAsADot)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        // Filled in by hand and not through AddPickedCurve, so that the mode stays as the dialog
        // offers it: Fold, which is asserted below because the test depends on it.
        user.Tab("Pick Curve").Click("Add").Open("Modify", [](CUser& curve) {
            curve.Open("X Object", Register("PSW", 100)).Open("Y Object", Register("PSW", 101));
            EXPECT_TRUE(curve.Ok());
        });
    });
    auto& curve = dynamic_cast<CUnitXyCurve&>(*Curves(7).children.at(0));
    ASSERT_EQ(curve.mode.value, XyCurveMode::Fold);
    curve.color.value = kBlue;
    RunOnPanel();
    Set(100, {10, 5});
    // Long enough for the curve to gather several samples of the same two words.
    m_panel.Advance(45s);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-constant-curve");
    EXPECT_TRUE(Shows(0, {10, 5}));
}

TEST_F(XyPickedCurveTest, TwoCurvesSampleIntoTwoRings)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        AddPickedCurve(user, 100, 101, 5);
        AddPickedCurve(user, 300, 301, 5);
    });
    ASSERT_EQ(Curves(7).children.size(), 2u);
    // The rings aren't children of the trend but of its first attached part, one for each picked
    // curve and in the same order.
    const auto& rings = Part(0).GetFirstAttachedPart()->children;
    ASSERT_EQ(rings.size(), 2u);
    const auto base = [&](int curve) { return ring::CSampler(SubPart(*rings.at(curve), {2, 1})).Head().address.value; };
    // For five points the second ring starts 4 + 6 * 2 = 16 registers after the first. A smaller
    // distance would let the two overwrite each other.
    EXPECT_EQ(base(1), base(0) + 4 + 6 * 2) << "a new curve's ring follows the last one";
    dynamic_cast<CUnitXyCurve&>(*Curves(7).children.at(1)).color.value = kRed;

    RunOnPanel();
    Set(100, {20, 20});
    Set(300, {60, 40});
    // Returns to the first curve after the second has had a value, so that samples landing in the
    // wrong ring would show up in the checks below.
    Set(100, {30, 10});
    // The sampling parts run after the page is drawn.
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-two-picked-curves");
    EXPECT_TRUE(Shows(0, {20, 20}));
    EXPECT_TRUE(Shows(0, {30, 10}));
    EXPECT_TRUE(Shows(1, {60, 40}));
    EXPECT_FALSE(Shows(1, {30, 10})) << "each curve draws its own ring";
    EXPECT_FALSE(Shows(0, {60, 40}));
}

TEST_F(XyPickedCurveTest, OnlyWordsAreSampledAndAnIntervalThatWouldNeverSampleOrOverflowIsRefused)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Pick Curve").Click("Add").Open("Modify", [](CUser& curve) {
            curve.Open("X Object", [](CUser& source) {
                EXPECT_EQ(source.Entries("Data Type"), (QStringList{"Word", "DWord"}));
            });
            curve.Open("Set Param", [](CUser& parameters) {
                // One step beyond either end of the accepted range of 1 to 65535. A refused OK
                // leaves the sheet open, so the valid interval can be typed into the same one.
                for (const char* interval : {"0", "65536"}) {
                    parameters.Type("Interval", interval);
                    EXPECT_FALSE(parameters.Ok()) << interval;
                }
                EXPECT_TRUE(parameters.Type("Interval", "5").Ok());
            });
            EXPECT_TRUE(curve.Ok());
        });
    });
    const CUnit& modes = SubPart(*Part(0).GetFirstAttachedPart()->children.at(0), {2});
    // The accepted interval must arrive in the sampling part, as the operand of its pulse.
    EXPECT_EQ(SubPart<CUnitActPulse>(*modes.children.at(0), {2, -1}).operand.value, 5);
}

TEST_F(XyPickedCurveTest, ACurveThatSamplesByTimeDoesSoOnlyWhileItsControlBitIsOn)
{
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        user.Tab("Pick Curve").Click("Add").Open("Modify", [](CUser& curve) {
            curve.Open("X Object", Register("PSW", 100)).Open("Y Object", Register("PSW", 101));
            curve.Open("Set Param",
                       [](CUser& parameters) { EXPECT_TRUE(parameters.Type("Interval", "2").Click("Dot").Ok()); });
            // Once Control Pick is ticked, either button leads to the sheet named Control. Both
            // are cancelled here, and the control bit is chosen only afterwards.
            for (const char* button : {"X Object", "Control register"}) {
                curve.SetChecked("Control Pick", true).Open(button, [](CUser& sheet) {
                    EXPECT_EQ(sheet.Caption(), "Control");
                    sheet.Cancel();
                });
            }
            curve.Open("Control register", Register("PSB", 300));
            EXPECT_TRUE(curve.Ok());
        });
    });
    RunOnPanel();
    Set(100, {20, 20});
    // The registers already hold the point and more than two sampling intervals pass, so only the
    // control bit can be what holds the sample back.
    m_panel.Advance(5s);
    EXPECT_FALSE(Shows(0, {20, 20})) << "while the control bit is off";

    m_panel.Psb().SetBit(300, true);
    // Time must pass before the next Set: (20, 20) is still in the registers and would be
    // overwritten before being sampled. The second wait does the same for (40, 30), and the step
    // after it draws both.
    m_panel.Advance(2100ms);
    Set(100, {40, 30});
    m_panel.Advance(2100ms);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-timed-curve");
    EXPECT_TRUE(Shows(0, {20, 20}));
    EXPECT_TRUE(Shows(0, {40, 30}));
}

TEST_F(XyPickedCurveTest, TheEditorShowsAPickedCurveWithAsManyPointsAsItKeepsInItsColourAndMode)
{
    // Pixels are counted over the editor's whole picture, so this colour mustn't occur anywhere
    // else in the trend.
    constexpr ColorRef kGreen = Rgb(10, 200, 30);
    Insert(kTool, [](CUser& user) {
        SetXyFrame(user);
        AddPickedCurve(user, 100, 101, 5);
    });
    const auto curve = [this]() -> CUnitXyCurve& { return dynamic_cast<CUnitXyCurve&>(*Curves(7).children.at(0)); };
    curve().color.value = kGreen;
    // Dots of four pixels square, far apart.
    constexpr int kDot = 4 * 4;
    SaveScreenshot(InEditor(0), "xy-trend-picked-curve-in-editor");
    // Five kept points give 5 * 16 = 80 pixels. The exact count also requires that no two dots
    // overlap.
    EXPECT_EQ(CountPixels(InEditor(0), kGreen), 5 * kDot);

    // Changes the existing curve through the nested dialogs, each of which needs its own OK for
    // the values to reach the part.
    const auto setParameters = [this](const QString& total, const QString& mode) {
        Edit(0, [&](CUser& user) {
            user.Tab("Pick Curve").Choose("Curves", 0).Open("Modify", [&](CUser& dialog) {
                dialog.Open("Set Param", [&](CUser& parameters) {
                    EXPECT_TRUE(parameters.Type("Total Data", total).Click(mode).Ok());
                });
                EXPECT_TRUE(dialog.Ok());
            });
        });
    };
    setParameters("8", "Dot");
    // Eight dots make 128 pixels, which also shows that the colour set directly on the curve
    // survived the edit.
    EXPECT_EQ(CountPixels(InEditor(0), kGreen), 8 * kDot);

    // A line through every column from the first point, clear of the axis, to the last.
    setParameters("8", "Fold");
    const QImage fold = InEditor(0);
    SaveScreenshot(fold, "xy-trend-picked-fold-in-editor");
    // Moves the curve's box from screen coordinates into those of the picture, whose origin is the
    // part's corner.
    const Rect plot = curve().GetRect().Translated(-Part(0).GetRect().left, -Part(0).GetRect().top);
    const auto column = [&](int x) { return CountPixels(fold.copy(x, 0, 1, fold.height()), kGreen); };
    // A few columns are left out at both ends, where the line needn't fill the whole box.
    for (int x = plot.left + 3; x < plot.right - 4; ++x)
        EXPECT_GT(column(x), 0) << x;
}

/// An installation whose template of a fixed curve can be taken away.
class XyTrendWithoutCurve : public CScratchInstallation, public PluginTest
{
protected:
    // The installation is the first base and so is built before PluginTest and destroyed after it,
    // which means that the fixture never exists without it.
    XyTrendWithoutCurve() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(XyTrendWithoutCurve, ACurveWhoseTemplateIsMissingIsRefusedAndTheTrendStaysAsItWas)
{
    Insert("XY Curve");
    // Removed only after the trend has been inserted. Should the removal fail, the test would say
    // nothing about a missing template, so it stops here.
    ASSERT_TRUE(QFile::remove(Path("Templates/XyFixedCurve.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        // Add itself goes through without the template; it is OK that notices and refuses the
        // whole edit.
        user.Tab("Set Curve").Click("Add");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of a fixed curve of an XY trend is missing or isn't built like one.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(XyTrendWithoutCurve, APickedCurveWhoseSamplingTemplateIsMissingIsRefusedAndTheTrendStaysAsItWas)
{
    Insert("XY Curve");
    // Takes away the template that does the sampling, not the one of the fixed curve above. The
    // refusal again comes with OK, and no half-built curve may stay behind.
    ASSERT_TRUE(QFile::remove(Path("Templates/XyCurveSampler.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Pick Curve").Click("Add");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The templates of a picked curve of an XY trend are missing or aren't built like one.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

} // namespace
