/*
 * Checks the time trend template: where its lines and labels are drawn, that its texts don't
 * overlap, and how keys scroll it. A sampler attached to the trend keeps one record a second, and
 * the chart draws a window of 30 of them with time labels below. The tests change the chart, the
 * sampled registers or the keys before Run, then let enough time pass to fill the window. Results
 * are read from the pixels of the picture and from the label texts.
 */
#include "Content/ContentTest.h"

#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/project/HstyUnit.h"

#include <QFontMetrics>
#include <QGuiApplication>

using namespace std::chrono_literals;

namespace {

using TrendTemplates = ContentTest;

constexpr ColorRef kSecondLine = Rgb(255, 0, 0);

/// The rows of a column of the panel in which the colour shows.
std::vector<int> RowsOf(const kestrum::CRig& rig, int x, const Rect& within, ColorRef color)
{
    // Rows are gathered from top to bottom, so front() is the highest point of a line. The list is
    // empty if the colour isn't in the column; callers must check that before they use front().
    std::vector<int> rows;
    for (int y = within.top; y < within.bottom; ++y) {
        if (rig.Pixel(x, y) == color)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(TrendTemplates, ATimeTrendDrawsWhatItsSamplerKeepsAgainstTheClock)
{
    CUnit& trend = Insert(144, {100, 60});
    auto& chart = timetrend::Chart(trend);
    // The second line is a copy of the first with another colour, so that the two can be told
    // apart by pixel, and without a scale of its own.
    tagTREND_INFO second = chart.lines.front();
    second.color = kSecondLine;
    second.scale.reset();
    chart.lines.push_back(second);
    ring::CSampler sampler(*trend.GetFirstAttachedPart());
    std::vector<std::unique_ptr<CUnitActVar>> registers;
    for (const int address : {300, 301}) {
        auto variable = std::make_unique<CUnitActVarRead>(*m_project);
        variable->SetWordObject(kLocalLink);
        variable->address.value = address;
        registers.push_back(std::move(variable));
    }
    ring::SetSampledMembers(sampler.Record(), std::move(registers));
    // A second sampled register makes each record longer. The length is brought up to date after
    // the registers are set and before the trend is laid out again.
    sampler.UpdateRecordLength();
    timetrend::Relayout(trend);
    Run();

    Psw().SetWord(300, 80);
    Psw().SetWord(301, 20);
    // Longer than the 30 seconds that the window shows, so both lines run right across it, through
    // the middle column that is examined.
    Advance(40s);
    SaveScreenshot(Picture(), "time-trend-two-lines");

    const Rect plot = chart.GetRect();
    const int x = plot.left + plot.Width() / 2;
    const std::vector<int> first = RowsOf(*this, x, plot, chart.lines.front().color);
    const std::vector<int> red = RowsOf(*this, x, plot, kSecondLine);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(red.empty());
    // From 0 at the bottom to 100 at the top of the plot, less its tick margin.
    const int bottom = plot.bottom - 5;
    // If the scale were 200 rows high, the value 80 would be drawn 160 rows above the bottom and
    // the value 20 would be 40 rows above it.
    EXPECT_NEAR(first.front(), bottom - 0.8 * (bottom - plot.top), 2);
    EXPECT_NEAR(red.front(), bottom - 0.2 * (bottom - plot.top), 2);

    // Six labels over the 30 seconds of the window that ends with the newest record, at 07:08:48.
    const auto& last = At<CUnitText>(trend, {7});
    EXPECT_TRUE(Shows(last, "07:08:48"));
    // Thirty records one second apart span 29 seconds, so the window that ends at 48 begins at 19.
    EXPECT_TRUE(Shows(At<CUnitText>(trend, {2}), "07:08:19"));
    EXPECT_TRUE(Shows(At<CUnitText>(trend, {8}), "100"));
}

TEST_F(TrendTemplates, ATimeTrendsRegisterLabelsLeaveItsScaleAndTimesReadable)
{
    // The chart at the same place of the screen, wherever the template puts the group's corner.
    UnitPtr part = LoadUnitTemplate(144, *m_project);
    // The distance from the part's corner to its chart. With an offset of (10, 30) the part would
    // go to (140, 50), which puts the chart at (150, 80).
    const QPoint offset = timetrend::Chart(*part).GetStoredRect().TopLeft() - part->GetStoredRect().TopLeft();
    part->MoveTo(QPoint(150, 80) - offset);
    CHstyUnit& node = Screen().AddNewUnit(std::move(part));
    // The part has been moved into the screen and the old pointer is empty, so the trend is taken
    // from its node.
    CUnit& trend = *node.GetPart();

    // The editor lists the registers one per line from the part's corner down, in the application's font.
    const QStringList registers = node.GetRegisterLabels();
    ASSERT_GE(registers.size(), 2) << "the ring's registers and the sampled one";
    const QPoint corner = trend.GetRect().TopLeft();
    // The rectangle only gives the corner to start from; with TextDontClip the measured text may
    // grow beyond it to its full size.
    const Rect listed =
        Rect::FromQRect(QFontMetrics(QGuiApplication::font())
                            .boundingRect(QRect(corner, corner), Qt::TextDontClip, registers.join('\n')));
    std::vector<Rect> texts;
    for (const UnitPtr& member : trend.children) {
        if (dynamic_cast<const CUnitText*>(member.get()) && member->visible)
            texts.push_back(member->GetRect());
    }
    ASSERT_GT(texts.size(), 6u) << "its time labels and its scale";
    for (size_t one = 0; one < texts.size(); ++one) {
        EXPECT_FALSE(listed.Intersects(texts[one])) << "the registers cover label " << one;
        // Starting after the current label compares each pair once and no label with itself.
        for (size_t other = one + 1; other < texts.size(); ++other)
            EXPECT_FALSE(texts[one].Intersects(texts[other])) << "labels " << one << " and " << other;
    }
    EXPECT_FALSE(listed.Intersects(timetrend::Chart(trend).GetRect())) << "the registers cover the plot";

    // The room kept for the registers is the editor's alone: the panel draws the trend from its chart's place.
    Run();
    EXPECT_TRUE(MatchesReference(Picture(), "time-trend-template"));
}

TEST_F(TrendTemplates, KeysScrollATimeTrendBackAndBringItToTheNewestRecord)
{
    CUnit& trend = Insert(144, {100, 60});
    // Builds a key at a place on the screen and returns the point to tap. Its children are added
    // in a fixed order: a text for each of the two looks, a group, and last the action with its
    // command.
    const auto addKey = [&](QPoint where, int command) {
        auto key = std::make_unique<CUnitKey>(*m_project);
        const Rect area = Rect::FromSize(where.x(), where.y(), 60, 40);
        key->SetStoredRect(area);
        for (int look = 0; look < 2; ++look) {
            auto text = std::make_unique<CUnitText>(*m_project);
            text->SetStoredRect(area);
            key->AddChild(std::move(text));
        }
        key->AddChild(std::make_unique<CUnitGroup>(*m_project));
        auto action = std::make_unique<CUnitActDatalocationInput>(*m_project);
        action->operand.value = command;
        key->AddChild(std::move(action));
        return Middle(Place(std::move(key), where));
    };
    // Page back, and back to the newest.
    const QPoint back = addKey({100, 400}, 0x10002);
    const QPoint newest = addKey({200, 400}, 0x10009);
    Run();
    Advance(60s);

    const auto& last = At<CUnitText>(trend, {7});
    EXPECT_TRUE(Shows(last, "07:09:08"));
    Tap(back);
    // 0.8 × 30 is 24 records, and 24 seconds before 07:09:08 is 07:08:44.
    EXPECT_TRUE(Shows(last, "07:08:44")) << "eight tenths of the window's 30 records";
    Advance(2s);
    EXPECT_TRUE(Shows(last, "07:08:44")) << "it stays where it was moved";
    Tap(newest);
    // Two more seconds were sampled while the window stood still, so the newest record is now at
    // 10 and not at 8.
    EXPECT_TRUE(Shows(last, "07:09:10"));
}

} // namespace
