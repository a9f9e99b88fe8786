// How long the pass takes in which events go off whose records are the oldest of a full history of events, at
// several sizes of its ring.

#include "Figures.h"

#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/PartKind.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/project/HstyUnit.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

/// The records of the main figure's ring; a small and a middle one are measured too.
constexpr int kRecords = 65534;
constexpr int kEvents = 3;
constexpr int kRows = 10;
constexpr int kFirstBit = 300;
/// Where the template keeps the ring: PFW2000.
constexpr int kBase = 2000;
constexpr int kPairs = 15;
constexpr int kRowTemplate = 76;
constexpr int kTitleHeight = 26;
constexpr int kRowHeight = 24;

int SlotAddress(int slot)
{
    return kBase + ring::kRecordsOffset + slot * history::kRecordWords;
}

int SlotOf(uint32_t address)
{
    return (int(address) - SlotAddress(0)) / history::kRecordWords;
}

/// A history list of three events and ten rows over a ring of `records` records, with its recorder, on screen 1.
QByteArray HistoryProject(int records)
{
    CTestProject project;
    MemorySizes sizes = project.GetMemorySizes();
    sizes.pfwNumber = SlotAddress(records + 1);
    project.SetMemorySizes(sizes);

    UnitPtr list = LoadUnitTemplate(int(PartKind::HistoryEventEx), project);
    UnitPtr recorder = LoadUnitTemplate(int(PartKind::HistoryEventExPick), project);
    if (!list || !recorder)
        throw std::runtime_error("the templates of the history of events are missing");
    list->children.resize(history::kFixedChildren);
    for (int index = 0; index < kRows; ++index) {
        UnitPtr pair = LoadUnitTemplate(kRowTemplate, project);
        if (!pair)
            throw std::runtime_error("the template of a row of the history of events is missing");
        for (UnitPtr& child : pair->children) {
            child->MoveBy(0, kTitleHeight + index * kRowHeight, true);
            list->children.push_back(std::move(child));
        }
    }
    const history::CHistoryList shown(*list);
    shown.SetCapacity(records);
    shown.SetRowsPerPage(kRows);
    for (int index = 0; index < kRows; ++index)
        shown.JoinRow(index);
    shown.Texts().Resize(kEvents, PROPERTYTYPE::Text);

    std::vector<std::unique_ptr<CUnitActVarRead>> bits;
    std::vector<history::Watched> watched;
    for (int event = 0; event < kEvents; ++event) {
        shown.Texts().SetElementText(event, QString("Event %1").arg(event + 1));
        bits.push_back(project.Psb<CUnitActVarRead>(kFirstBit + event));
        watched.push_back({bits.back().get(), false});
    }
    // A template's registers are read into PSW; the ring goes back to the area of its start-up bit.
    history::SettleRing(*list, *recorder);
    const history::CRecorder events(*recorder);
    events.SetEvents(watched);
    events.SetCapacity(records);
    list->visible = true;
    recorder->visible = true;
    list->AddAttached(std::move(recorder));
    project.Screen(1).AddNewUnit(std::move(list));
    return project.Compile();
}

/// The panel on that project, whose ring is full of cleared records but for those of the events that are on, which
/// are the oldest.
class CHistoryBench
{
public:
    explicit CHistoryBench(int records) : m_slots(records + 1)
    {
        m_rig.Start(HistoryProject(records));
        m_rig.Step();
        for (int slot = 0; slot < m_slots; ++slot) {
            const int at = SlotAddress(slot);
            m_rig.Pfw().SetWord(at + history::kEventWord, uint16_t(slot % kEvents));
            m_rig.Pfw().SetWord(at + history::kClearedWord, 1);
            for (int word = 0; word < 2 * history::kStampWords; ++word)
                m_rig.Pfw().SetWord(at + history::kStartStamp + word, uint16_t(0x10 + word));
        }
        m_rig.Pfw().SetDWord(kBase, uint32_t(SlotAddress(0)));
        m_rig.Pfw().SetDWord(kBase + ring::kTailOffset, uint32_t(SlotAddress(0)));
    }

    /// Times a quiet pass and the pass in which `events` of them go off, in turn.
    void Measure(figures::CPairs& pairs, int events)
    {
        for (int pair = 0; pair < kPairs; ++pair) {
            Arm(events);
            TimeClearing(pairs, pair, events);
        }
    }

    /// After a start on the ring in which the first event's open record is the oldest: the first pass, in which the
    /// event is already off, and, after a start at which it is still on, the pass in which it goes off against a
    /// quiet one, in turn.
    void MeasureAfterStart(figures::CPairs& pairs, std::vector<double>& firstPasses)
    {
        for (int pair = 0; pair < kPairs; ++pair) {
            Arm(1);
            m_rig.Load();
            firstPasses.push_back(figures::Milliseconds([&] { m_rig.Step(); }));
            if (!ClosedTheOldest(1))
                throw std::runtime_error("the event that went off while the panel was off didn't get its second time");

            Arm(1);
            m_rig.Load();
            m_rig.Psb().SetBit(kFirstBit, true);
            m_rig.Step();
            m_rig.Step();
            TimeClearing(pairs, pair, 1);
        }
    }

private:
    /// A quiet pass and the pass in which the first `events` go off, in an order that alternates with the pair.
    void TimeClearing(figures::CPairs& pairs, int pair, int events)
    {
        double quiet = 0;
        double clear = 0;
        for (const int turn : {0, 1}) {
            if ((turn + pair) % 2 == 0) {
                quiet = figures::Milliseconds([&] { m_rig.Step(); });
            } else {
                for (int event = 0; event < events; ++event)
                    m_rig.Psb().SetBit(kFirstBit + event, false);
                clear = figures::Milliseconds([&] { m_rig.Step(); });
            }
        }
        if (!ClosedTheOldest(events))
            throw std::runtime_error("the events that went off didn't get their second times");
        pairs.Add(clear, quiet);
    }

    /// The events come, and their records become the oldest of the full ring.
    void Arm(int events)
    {
        for (int event = 0; event < events; ++event)
            m_rig.Psb().SetBit(kFirstBit + event, true);
        m_rig.Step();
        const int head = SlotOf(m_rig.Pfw().GetDWord(kBase));
        const int tail = (head - events + m_slots) % m_slots;
        m_rig.Pfw().SetDWord(kBase + ring::kTailOffset, uint32_t(SlotAddress(tail)));
        m_rig.Pfw().SetDWord(kBase, uint32_t(SlotAddress((tail + m_slots - 1) % m_slots)));
        m_rig.Step();
        m_rig.Step();
    }

    bool ClosedTheOldest(int events)
    {
        const int tail = SlotOf(m_rig.Pfw().GetDWord(kBase + ring::kTailOffset));
        for (int event = 0; event < events; ++event) {
            const int at = SlotAddress((tail + 1 + event) % m_slots);
            if (m_rig.Pfw().GetWord(at + history::kEventWord) != event
                || m_rig.Pfw().GetWord(at + history::kClearedWord) != 1)
                return false;
        }
        return true;
    }

    const int m_slots;
    kestrum::CRig m_rig;
};

void AlarmClear(benchmark::State& state)
{
    CHistoryBench bench(kRecords);
    for (auto _ : state) {
        for (const int events : {1, kEvents}) {
            figures::CPairs pairs;
            bench.Measure(pairs, events);
            const std::string name = events == 1 ? "alarm_clear_one" : "alarm_clear";
            figures::Report(state, name + "_vs_quiet", pairs);
            state.counters[name + "_ms"] = pairs.WorkMs();
            state.counters["alarm_quiet_ms"] = pairs.FloorMs();
        }
    }
}
BENCHMARK(AlarmClear)->Iterations(1);

/// The pass in which an event goes off after a start, whose record is the oldest of the full ring, and the first pass
/// after a start at which it had gone off.
void AlarmClearAfterStart(benchmark::State& state)
{
    CHistoryBench bench(kRecords);
    for (auto _ : state) {
        figures::CPairs pairs;
        std::vector<double> firstPasses;
        bench.MeasureAfterStart(pairs, firstPasses);
        figures::Report(state, "alarm_clear_after_start_vs_quiet", pairs);
        state.counters["alarm_clear_after_start_ms"] = pairs.WorkMs();
        std::ranges::sort(firstPasses);
        state.counters["alarm_first_pass_after_start_ms"] = firstPasses[firstPasses.size() / 2];
    }
}
BENCHMARK(AlarmClearAfterStart)->Iterations(1);

/// The same three events over smaller rings, named by their records.
void AlarmClearSmaller(benchmark::State& state)
{
    const int records = int(state.range(0));
    CHistoryBench bench(records);
    for (auto _ : state) {
        figures::CPairs pairs;
        bench.Measure(pairs, kEvents);
        const std::string name = "alarm_clear_" + std::to_string(records);
        figures::Report(state, name + "_vs_quiet", pairs);
        state.counters[name + "_ms"] = pairs.WorkMs();
        state.counters["alarm_quiet_" + std::to_string(records) + "_ms"] = pairs.FloorMs();
    }
}
BENCHMARK(AlarmClearSmaller)->Arg(1000)->Arg(10000)->Iterations(1);

} // namespace
