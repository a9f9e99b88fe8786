#include "Platform/NumberText.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "TempDll/Kit/SubPart.h"

#include <QFile>

namespace {

struct XyPoint
{
    int x;
    int y;
};

constexpr XyPoint kFirstCurve[] = {{0, 0}, {20, 10}, {40, 30}, {70, 45}, {100, 50}};
constexpr XyPoint kSecondCurve[] = {{10, 40}, {30, 20}, {50, 5}, {80, 25}, {95, 35}};

/// A frame of 0 to 100 by 0 to 50, in four segments each.
void SetFrame(CUser& user)
{
    user.Tab("Coordinates");
    user.Type("Hor > Up", "100").Type("Hor > Low", "0").Type("Hor > Segment", "4");
    user.Type("Ver > Up", "50").Type("Ver > Low", "0").Type("Ver > Segment", "4");
}

/// A curve of dots.
void AddFixedCurve(CUser& user, const XyPoint (&points)[5])
{
    user.Tab("Set Curve").Click("Add").Open("Look", [](CUser& look) { EXPECT_TRUE(look.Click("Dot").Ok()); });
    user.Open("Coordinates", [&](CUser& dialog) {
        for (const XyPoint& point : points) {
            dialog.Click("Add").Open("Set", [&](CUser& edit) {
                edit.Type("X", QString::number(point.x)).Type("Y", QString::number(point.y));
                EXPECT_TRUE(edit.Ok());
            });
        }
        EXPECT_TRUE(dialog.Ok());
    });
}

class XyTrendTest : public PluginTest
{
protected:
    CUnit& Curves(int group) { return SubPart(Part(0), {group}); }
    const CUnitActBenchmark& Axes() { return SubPart<CUnitActBenchmark>(Part(0), {1}); }

    QStringList Labels(int axis)
    {
        QStringList texts;
        for (const UnitPtr& label : SubPart(Part(0), {4, axis, 1}).children)
            texts << dynamic_cast<CUnitText&>(*label).text.value.trimmed();
        return texts;
    }

    /// Where the scale puts a point of the frame of 0 to 100 by 0 to 50 in a curve.
    static QPoint PixelOf(const CUnit& curve, XyPoint point)
    {
        const Rect box = curve.GetRect();
        return {box.left + point.x * box.Width() / 100, box.bottom - point.y * box.Height() / 50};
    }

    static constexpr const char* kTool = "XY Curve";
};

TEST_F(XyTrendTest, TwoFixedCurvesLandEveryPointOnThePixelOfTheScale)
{
    Insert(kTool, [](CUser& user) {
        SetFrame(user);
        AddFixedCurve(user, kFirstCurve);
        AddFixedCurve(user, kSecondCurve);
    });
    EXPECT_EQ(Labels(1), (QStringList{"100", "75", "50", "25", "0"}));
    EXPECT_EQ(Labels(2), (QStringList{"50", "38", "25", "13", "0"}));
    EXPECT_EQ(SubPart(Part(0), {3, 1}).children.size(), 5u);
    ASSERT_EQ(Curves(6).children.size(), 2u);
    const auto curve = [this](int index) -> CUnitXyCurve& {
        return dynamic_cast<CUnitXyCurve&>(*Curves(6).children[index]);
    };
    EXPECT_EQ(curve(1).mode.value, XyCurveMode::Dot);
    curve(0).color.value = kBlue;
    curve(1).color.value = kRed;

    RunOnPanel();
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-trend-fixed-curves");
    for (const auto& [index, points] : {std::pair{0, kFirstCurve}, {1, kSecondCurve}}) {
        for (int point = 0; point < 5; ++point) {
            SCOPED_TRACE(point);
            const QPoint pixel = PixelOf(curve(index), points[point]);
            EXPECT_EQ(m_panel.Pixel(pixel.x(), pixel.y()), curve(index).color.value);
        }
    }
    const QPoint between = PixelOf(curve(0), {10, 5});
    EXPECT_NE(m_panel.Pixel(between.x(), between.y()), kBlue) << "dots alone";
}

TEST_F(XyTrendTest, AxesThatTheRuntimeCantHoldOrThatRunBackwardsAreRefused)
{
    Insert(kTool);
    const UnitPtr before = Part(0).Clone();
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
    EXPECT_EQ(Axes().horizontal.segmentValue.value, ToBits(0.5f));
    EXPECT_EQ(Labels(1), (QStringList{"2.5", "2.0", "1.5", "1.0", "0.5"}));
}

/// An installation whose template of a fixed curve can be taken away.
class XyTrendWithoutCurve : public CScratchInstallation, public PluginTest
{
protected:
    XyTrendWithoutCurve() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(XyTrendWithoutCurve, ACurveWhoseTemplateIsMissingIsRefusedAndTheTrendStaysAsItWas)
{
    Insert("XY Curve");
    ASSERT_TRUE(QFile::remove(Path("Templates/XyFixedCurve.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Set Curve").Click("Add");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of a fixed curve of an XY trend is missing or isn't built like one.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

} // namespace
