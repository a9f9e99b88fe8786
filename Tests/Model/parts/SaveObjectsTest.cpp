#include "Model/parts/PartTest.h"

#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/transfer/DownContext.h"

namespace {

/// Has the properties by which a ring is known: count, length, base, head and end.
class CBareQueue : public CUnitAct
{
public:
    explicit CBareQueue(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActQueueRecord) {}

    std::array<Linked<int32_t>, 5> words{{{11}, {3}, {256}}};

    void WriteDownload(CRecordWriter&) const override {}

protected:
    QString GetClassName() const override { return "Queue"; }
    void DescribeProperties(CPropertyTable& table) override
    {
        for (Linked<int32_t>& word : words)
            table.Add({}, PROPERTYTYPE::Int, word);
    }
};

class SaveObjects : public PartTest
{
protected:
    UnitPtr Group() { return Psw(0)->CreateSubUnit(PanelCode::Group); }

    /// Eleven records of three words at PSW256.
    UnitPtr Queue()
    {
        auto queue = Make<CBareQueue>();
        Bind(*queue, queue->words[3].link, 256);
        Bind(*queue, queue->words[4].link, 258);
        return queue;
    }

    UnitPtr HistoryTrend(bool autoLocate)
    {
        UnitPtr pick = Group();
        auto& start = pick->AddChild(Make<CUnitActVarWrite>());
        start.CopyFrom(*Psw(258));
        start.data.value = "260";
        CUnit& sampling = pick->AddChild(Group()).AddChild(Group());
        CUnit& record = sampling.AddChild(Group());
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
    EXPECT_EQ(context.pswUsed, 1074);
    EXPECT_EQ(context.pfwUsed, 2000);

    EXPECT_EQ(FindUnit(&placedByUser, {1})->GetOwnValue(2), CVariantData::Int(256));
    EXPECT_EQ(FindUnit(&trend, {1})->GetOwnValue(2), CVariantData::Int(1037));
    EXPECT_EQ(FindUnit<CUnitActVar>(&trend, {1, -2})->GetText(), "PSW1039");
    EXPECT_EQ(FindUnit<CUnitActVarWrite>(pick, {1})->GetText(), "PSW1039");
    EXPECT_EQ(FindUnit<CUnitActVarWrite>(pick, {1})->data.value, "1041");
    EXPECT_EQ(FindUnit<CUnitActVar>(pick, {2, 1, 5})->GetText(), "PSW1037");
    EXPECT_EQ(FindUnit<CUnitActVar>(pick, {2, 1, 1, -1})->GetText(), "PSW256");

    context.pswUsed = 1000;
    EXPECT_FALSE(SetSaveObjects(*screen, context)) << "a second download changes nothing";
}

} // namespace
