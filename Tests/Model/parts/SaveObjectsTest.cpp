/*
 * Checks how SetSaveObjects gives sample rings their registers before a download. The helpers
 * build views whose queue, start action and sampled words all refer to one ring at PSW256, so that
 * moving the ring must shift each reference by the same distance. The context's used counters say
 * where the next ring goes and advance by the ring's size.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/transfer/DownContext.h"

namespace {

class SaveObjects : public PartTest
{
protected:
    // The temporary word merely serves to call CreateSubUnit; the group outlives it.
    UnitPtr Group() { return Psw(0)->CreateSubUnit(PanelCode::Group); }

    /// Eleven records of three words at PSW256.
    UnitPtr Queue()
    {
        auto queue = Make<CUnitActQueueRecord>();
        queue->operand.value = 11;
        queue->dataLength.value = 3;
        queue->baseAddress.value = 256;
        Bind(*queue, queue->headAddress.link, 256);
        Bind(*queue, queue->endAddress.link, 258);
        return queue;
    }

    UnitPtr HistoryTrend(bool autoLocate)
    {
        UnitPtr pick = Group();
        auto& start = pick->AddChild(Make<CUnitActVarWrite>());
        start.CopyFrom(*Psw(258));
        // This address is held as text, 4 words past the ring's base, and has to move with the
        // ring like the numeric ones.
        start.data.value = "260";
        CUnit& sampling = pick->AddChild(Group()).AddChild(Group());
        CUnit& record = sampling.AddChild(Group());
        // This word has the ring's own address but is sampled data, so it must not move.
        Bind(record, record.control.link, 256); // what the user samples
        sampling.AddChild(Queue());
        for (const int address : {256, 258, 256})
            sampling.AddChild(Psw(address));

        UnitPtr trend = Group();
        trend->SetKind(PartKind::HistoryTrend);
        trend->saveMode = autoLocate;
        trend->AddChild(Queue());
        trend->AddAttached(std::move(pick));
        return trend;
    }
};

TEST_F(SaveObjects, EachRingGetsItsOwnRegistersAndTheSampledOnesStay)
{
    const UnitPtr screen = Group();
    screen->AddChild(HistoryTrend(true));
    CUnit& placedByUser = screen->AddChild(HistoryTrend(false));
    CUnit& trend = screen->AddChild(HistoryTrend(true));
    CUnit* pick = trend.GetFirstAttachedPart();

    CDownContext context(DownKind::Panel);
    context.pswUsed = 1000;
    context.pfwUsed = 2000;
    EXPECT_TRUE(SetSaveObjects(*screen, context));
    // Each ring takes 11 * 3 = 33 words and 4 more, 37 in all. Two rings are located
    // automatically, so 1000 + 2 * 37 = 1074.
    EXPECT_EQ(context.pswUsed, 1074);
    EXPECT_EQ(context.pfwUsed, 2000);

    EXPECT_EQ(FindUnit(&placedByUser, {1})->GetOwnValue(2), CVariantData::Int(256));
    EXPECT_EQ(FindUnit(&trend, {1})->GetOwnValue(2), CVariantData::Int(1037));
    // In a path, positive numbers count children from 1 and negative ones attached parts. The end
    // address was 258, base + 2, and becomes 1037 + 2 = 1039.
    EXPECT_EQ(FindUnit<CUnitActVar>(&trend, {1, -2})->GetText(), "PSW1039");
    EXPECT_EQ(FindUnit<CUnitActVarWrite>(pick, {1})->GetText(), "PSW1039");
    EXPECT_EQ(FindUnit<CUnitActVarWrite>(pick, {1})->data.value, "1041");
    EXPECT_EQ(FindUnit<CUnitActVar>(pick, {2, 1, 5})->GetText(), "PSW1037");
    EXPECT_EQ(FindUnit<CUnitActVar>(pick, {2, 1, 1, -1})->GetText(), "PSW256");

    // With the counter reset, the rings get the same addresses again, so the result is false.
    context.pswUsed = 1000;
    EXPECT_FALSE(SetSaveObjects(*screen, context)) << "a second download changes nothing";
}

TEST_F(SaveObjects, EventsAreKeptInRetentiveRegistersAndATimeTrendWhereItsStartBitSays)
{
    const std::tuple<PartKind, int, int, int> cases[] = {
        {PartKind::HistoryEvent, 0, 0, 2000},
        {PartKind::HistoryEventEx, 0, 0, 2000},
        {PartKind::TimeTrend, 30, 0, 2000},
        {PartKind::TimeTrend, 31, 1000, 0},
    };
    for (const auto& [kind, startBit, pswBase, pfwBase] : cases) {
        UnitPtr pick = Group();
        CUnit& start = pick->AddChild(Group());
        Bind(start, start.control.link, startBit);
        // The reference stays valid when the pick is moved into the view, because the move
        // transfers the pointer and not the object.
        const CUnit& queue = pick->AddChild(Queue());
        const UnitPtr view = Group();
        view->SetKind(kind);
        view->saveMode = 1;
        view->AddAttached(std::move(pick));

        CDownContext context(DownKind::Panel);
        context.pswUsed = 1000;
        context.pfwUsed = 2000;
        EXPECT_TRUE(SetSaveObjects(*view, context));
        // One of the two bases is zero in each case, so the sum is the expected base in either
        // register area.
        EXPECT_EQ(queue.GetOwnValue(CUnitActQueue::kBaseAddress), CVariantData::Int(pswBase + pfwBase));
        EXPECT_EQ(context.pswUsed, pswBase ? 1037 : 1000);
        EXPECT_EQ(context.pfwUsed, pfwBase ? 2037 : 2000);
    }
}

TEST_F(SaveObjects, ALineThatTheUserPlacedKeepsItsRingAndItsAttachedPart)
{
    const UnitPtr trend = Group();
    trend->SetKind(PartKind::RealTrend);
    for (const bool autoLocate : {false, true}) {
        trend->AddChild(trend->CreateSubUnit(PanelCode::Trend)).saveNumber = autoLocate;
        // Lines and attached rings pair up by index: the first line keeps its ring at 256, the
        // second gets 1000.
        trend->AddAttached(Queue());
    }
    CDownContext context(DownKind::Panel);
    context.pswUsed = 1000;
    EXPECT_TRUE(SetSaveObjects(*trend, context));
    EXPECT_EQ(trend->GetAttachedPart(0)->GetOwnValue(CUnitActQueue::kBaseAddress), CVariantData::Int(256));
    EXPECT_EQ(trend->GetAttachedPart(1)->GetOwnValue(CUnitActQueue::kBaseAddress), CVariantData::Int(1000));
}

} // namespace
