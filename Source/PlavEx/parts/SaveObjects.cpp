#include "PlavEx/parts/SaveObjects.h"

#include "Platform/NumberText.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SampleExport.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/transfer/DownContext.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// The properties that all queue actions begin with.
enum QueueProperty { kQueueCount, kQueueLength, kQueueBase, kQueueHead, kQueueEnd };
constexpr int kTimeChartBase = 4;
constexpr int kCompareRightOperand = 1;

/// A ring begins with two pointers of two registers each.
constexpr int kTailPointerOffset = 2;
constexpr int kSamplesOffset = 4;

bool IsQueue(const CUnit& unit)
{
    return unit.Is(InsertCommand::ActQueueRecord) || unit.Is(InsertCommand::ActQueuePick)
           || unit.Is(InsertCommand::ActQueueLocate) || unit.Is(InsertCommand::ActQueueSearch);
}

const CUnit* FindQueue(const CUnit& unit)
{
    return IsQueue(unit) ? &unit : FirstAnswerOfSubUnits(unit, FindQueue);
}

CValueRef FieldOf(const CUnit& unit, int property)
{
    return unit.GetProperty(property).value().value;
}

/// One ring of samples, and what refers to it in a tree of parts.
class CSaveArea
{
public:
    CSaveArea(const CUnit& queue, uint8_t objectType)
        : m_objectType(objectType), m_base(FieldOf(queue, kQueueBase).GetInt()),
          m_length(FieldOf(queue, kQueueLength).GetInt()), m_count(FieldOf(queue, kQueueCount).GetInt())
    {}

    int64_t Base() const { return m_base; }
    int64_t Size() const { return kSamplesOffset + std::max<int64_t>(m_count * m_length, 0); }

    /// The registers that are sampled, and those that switch the sampling, are the user's and may have the very
    /// addresses that the ring leaves. So a variable counts as the ring's only in the places where templates put them;
    /// with `everyContained`, every contained variable of the tree is one of those places. With `pointersEverywhere`,
    /// so is every contained head or tail of both words, which no register of the user's is read as.
    void Move(CUnit& root, int64_t newBase, bool everyContained = false, bool pointersEverywhere = false) const
    {
        const int64_t shift = newBase - m_base;
        ForWholeTree(root, [&](CUnit& unit) {
            const bool holdsRing =
                MoveConstants(unit, shift) || everyContained || (&unit == &root && !unit.Is(InsertCommand::Group));
            for (const UnitPtr& child : unit.children)
                MoveVariable(*child, shift);
            for (const UnitPtr& part : unit.contained) {
                const auto* variable = dynamic_cast<const CUnitActVar*>(part.get());
                if (holdsRing
                    || (pointersEverywhere && variable && variable->dataType == DataType::DWord
                        && variable->address.value != m_base + kSamplesOffset))
                    MoveVariable(*part, shift);
            }
        });
    }

private:
    bool IsFixedPoint(int64_t address) const
    {
        return address == m_base || address == m_base + kTailPointerOffset || address == m_base + kSamplesOffset;
    }

    bool MoveConstants(const CUnit& unit, int64_t shift) const
    {
        const auto move = [&](int property) {
            const CValueRef field = FieldOf(unit, property);
            field.SetInt(int32_t(field.GetInt() + shift));
            return true;
        };
        const auto holds = [&](int property, int64_t value) { return FieldOf(unit, property).GetInt() == value; };

        if (IsQueue(unit) && holds(kQueueBase, m_base)) {
            for (const int pointer : {kQueueHead, kQueueEnd}) {
                if (IsFixedPoint(FieldOf(unit, pointer).GetInt()))
                    move(pointer);
            }
            return move(kQueueBase);
        }
        if (unit.Is(InsertCommand::TimeChart) && holds(kTimeChartBase, m_base))
            return move(kTimeChartBase);
        // A time trend that stops when it is full compares a pointer with the address of the last record.
        if (unit.Is(InsertCommand::ActOpteCompare) && holds(kCompareRightOperand, m_base + Size() - m_length))
            return move(kCompareRightOperand);
        return false;
    }

    void MoveVariable(CUnit& unit, int64_t shift) const
    {
        auto* variable = dynamic_cast<CUnitActVar*>(&unit);
        if (!variable || !variable->IsInternal() || variable->objectType != m_objectType
            || !IsFixedPoint(variable->address.value))
            return;
        variable->address.value = int32_t(variable->address.value + shift);
        // At start-up both pointers are set to the first record.
        auto* write = dynamic_cast<CUnitActVarWrite*>(variable);
        if (write && LeadingInteger(write->data.value) == m_base + kSamplesOffset)
            write->data.value = QString::number(m_base + kSamplesOffset + shift);
    }

    uint8_t m_objectType;
    int64_t m_base;
    int64_t m_length;
    int64_t m_count;
};

/// Hands out the registers of one download to the parts of one tree.
class CSaveAreaPlanner
{
public:
    explicit CSaveAreaPlanner(CDownContext& context)
        : m_context(&context), m_pswUsed(context.pswUsed), m_pfwUsed(context.pfwUsed)
    {}
    /// Counts the registers that it would hand out from these, and moves nothing; `besides` and the units below it are
    /// left out.
    CSaveAreaPlanner(int& pswUsed, int& pfwUsed, const CUnit* besides)
        : m_pswUsed(pswUsed), m_pfwUsed(pfwUsed), m_besides(besides)
    {}

    bool HasMoved() const { return m_moved; }

    void Visit(CUnit& part)
    {
        if (&part == m_besides)
            return;
        if (CUnit* pick = part.GetFirstAttachedPart())
            PlaceAreasOf(part, *pick);
        ForContainedThenChildren(part, [this](CUnit& unit) { Visit(unit); });
    }

private:
    void PlaceAreasOf(CUnit& part, CUnit& pick)
    {
        switch (part.GetKind()) {
        case PartKind::RealTrend: PlaceTrendLines(part); break;
        case PartKind::XyCurve: PlaceCurves(part, pick); break;
        case PartKind::TimeTrend:
            if (part.saveMode != 0) {
                // The ring is set up when this system bit says that the registers were lost.
                constexpr int kPowerUpBit = 31;
                const auto* start = FindUnit<CUnitActVar>(&pick, {1, -1});
                Place(part, pick, start && start->address.value == kPowerUpBit ? kObjectPsw : kObjectPfw);
            }
            break;
        case PartKind::HistoryTrend:
            // Its labels, lines and cursor read the ring's records through variables of their own.
            if (const auto* record = FindUnit<CUnitActVar>(&pick, {2, 1, 5}); record && part.saveMode == 1)
                Place(part, pick, record->objectType, FindQueue(pick), true);
            break;
        case PartKind::HistoryEvent:
            if (part.saveMode != 0)
                PlaceHistory(part, pick);
            break;
        case PartKind::HistoryEventEx:
            if (part.saveMode == 1)
                PlaceHistory(part, pick);
            break;
        default: break;
        }
    }

    void PlaceTrendLines(const CUnit& trend)
    {
        int position = 0;
        for (const UnitPtr& line : trend.children) {
            if (!line->Is(InsertCommand::Trend))
                continue;
            // Every line has its attached part, also one whose ring the user placed.
            if (CUnit* pick = trend.GetAttachedPart(position++); pick && line->saveNumber != 0)
                Place(*line, *pick, kObjectPsw);
        }
    }

    void PlaceCurves(CUnit& trend, const CUnit& picks)
    {
        const CUnit* curves = FindUnit(&trend, {7});
        if (!curves)
            return;
        for (const UnitPtr& curve : curves->children) {
            const auto pick = std::ranges::find_if(picks.children, [&](const UnitPtr& unit) {
                return unit->GetKind() == PartKind::XyCurvePick && unit->saveMode == curve->saveMode;
            });
            if (curve->saveNumber == 0 || pick == picks.children.end())
                continue;
            // The sampling part has a queue for each way of updating, and only the one in use is kept up to date.
            if (const CUnit* modes = (*pick)->GetChild(1))
                Place(*curve, **pick, modes->saveMode != 0 ? kObjectPfw : kObjectPsw, FindQueue(*curve));
        }
    }

    void Place(CUnit& view, CUnit& pick, uint8_t objectType) { Place(view, pick, objectType, FindQueue(pick)); }

    /// An event export names a history's ring by the register where it was, and follows it.
    /// The recorder compares slots with the ring's head and tail, and starts walks at them, through reads held by
    /// calculations and arrays of its own.
    void PlaceHistory(CUnit& list, CUnit& recorder)
    {
        const CUnit* queue = FindQueue(recorder);
        if (!queue)
            return;
        const int64_t from = CSaveArea(*queue, kObjectPfw).Base();
        Place(list, recorder, kObjectPfw, queue, false, true);
        const int64_t to = CSaveArea(*queue, kObjectPfw).Base();
        if (to != from)
            m_context->movedHistories.push_back({kObjectPfw, from, to});
    }

    /// With `viewReadsEverywhere`, every contained variable of the view that points into the ring moves with it.
    /// With `pickPointersEverywhere`, so does every contained head or tail of the pick.
    void Place(CUnit& view, CUnit& pick, uint8_t objectType, const CUnit* queue, bool viewReadsEverywhere = false,
               bool pickPointersEverywhere = false)
    {
        if (!queue || (objectType != kObjectPsw && objectType != kObjectPfw))
            return;
        int& firstFree = objectType == kObjectPsw ? m_pswUsed : m_pfwUsed;
        const CSaveArea area(*queue, objectType);
        if (m_context && area.Base() != firstFree) {
            area.Move(view, firstFree, viewReadsEverywhere);
            area.Move(pick, firstFree, false, pickPointersEverywhere);
            m_moved = true;
        }
        firstFree = int(std::min<int64_t>(firstFree + area.Size(), INT32_MAX));
    }

    CDownContext* m_context = nullptr;
    int& m_pswUsed;
    int& m_pfwUsed;
    const CUnit* m_besides = nullptr;
    bool m_moved = false;
};

/// Collects the rings that parts keep where their sheets put them. Each kind is found as the download finds those that
/// it places, and moves as they do.
class CFixedRingFinder
{
public:
    std::vector<FixedRing> rings;

    /// A part that keeps a ring is no contained unit, so only the children are visited: a project's scan costs little
    /// more than a look at the kind of each part.
    void Visit(CUnit& part)
    {
        try {
            VisitPart(part);
        } catch (const std::out_of_range&) {
            // A part of another shape keeps no ring that can be moved.
        }
        for (const UnitPtr& child : part.children)
            Visit(*child);
    }

private:
    void VisitPart(CUnit& part)
    {
        if (!KeepsRing(part.GetKind()))
            return;
        CUnit* pick = part.GetFirstAttachedPart();
        switch (part.GetKind()) {
        case PartKind::RealTrendPick: AddSampler(part, [](int64_t) {}); break;
        case PartKind::ExportSampleData:
        case PartKind::ExportSampleDataEx:
            AddSampler(part, [&part](int64_t) { sampleexport::CSampleExport(part).Follow(); });
            break;
        case PartKind::RealTrend: AddTrendLines(part); break;
        case PartKind::XyCurve:
            if (pick)
                AddCurves(part, *pick);
            break;
        case PartKind::TimeTrend:
            if (pick && part.saveMode == 0)
                Add(part, *pick, ring::CSampler(*pick).Head().objectType);
            break;
        case PartKind::HistoryTrend:
            if (const auto* record = pick ? FindUnit<CUnitActVar>(pick, {2, 1, 5}) : nullptr;
                record && part.saveMode != 1)
                Add(part, *pick, record->objectType, FindQueue(*pick), true);
            break;
        case PartKind::HistoryEventEx: AddHistoryList(part); break;
        default: break;
        }
    }

    /// A sampling part on its own, whose ring only it and `follow` know.
    void AddSampler(CUnit& part, std::function<void(int64_t)> follow)
    {
        const ring::CSampler sampler(part);
        const CUnitActVar& head = sampler.Head();
        const int64_t from = head.address.value;
        const int64_t words = ring::RingWords(sampler.Capacity(), ring::RecordWords(sampler.Record()));
        rings.push_back({head.objectType, from, from + words, [&part, follow = std::move(follow)](int64_t base) {
                             ring::CSampler placed(part);
                             std::unique_ptr<CUnitActVar> at = placed.Head().CreateLike();
                             at->CopyFrom(placed.Head());
                             at->address.value = int32_t(base);
                             placed.Place(*at);
                             follow(base);
                         }});
    }

    void AddTrendLines(CUnit& trend)
    {
        int position = 0;
        for (const UnitPtr& line : trend.children) {
            if (!line->Is(InsertCommand::Trend))
                continue;
            if (CUnit* pick = trend.GetAttachedPart(position++); pick && line->saveNumber == 0)
                Add(*line, *pick, ring::CSampler(*pick).Head().objectType);
        }
    }

    void AddCurves(CUnit& trend, CUnit& picks)
    {
        CUnit* curves = FindUnit(&trend, {7});
        if (!curves)
            return;
        for (const UnitPtr& curve : curves->children) {
            const auto pick = std::ranges::find_if(picks.children, [&](const UnitPtr& unit) {
                return unit->GetKind() == PartKind::XyCurvePick && unit->saveMode == curve->saveMode;
            });
            const CUnit* modes = pick == picks.children.end() ? nullptr : (*pick)->GetChild(1);
            if (curve->saveNumber != 0 || !modes || !modes->GetChild(0))
                continue;
            Add(*curve, **pick, ring::CSampler(*modes->GetChild(0)).Head().objectType, FindQueue(*curve));
        }
    }

    void AddHistoryList(CUnit& list)
    {
        const std::optional<history::RingPlace> place = history::FixedRing(list);
        if (!place)
            return;
        rings.push_back({place->area, place->from, place->to, [&list, area = place->area](int64_t base) {
                             const history::CHistoryList shown(list);
                             std::unique_ptr<CUnitActVar> at = shown.Head().CreateLike();
                             at->CopyFrom(shown.Head());
                             at->objectType = area;
                             at->address.value = int32_t(base);
                             history::PlaceRing(list, *list.GetFirstAttachedPart(), *at);
                         }});
    }

    void Add(CUnit& view, CUnit& pick, uint8_t objectType) { Add(view, pick, objectType, FindQueue(pick)); }

    void Add(CUnit& view, CUnit& pick, uint8_t objectType, const CUnit* queue, bool viewReadsEverywhere = false)
    {
        if (!queue || (objectType != kObjectPsw && objectType != kObjectPfw))
            return;
        const CSaveArea area(*queue, objectType);
        rings.push_back({objectType, area.Base(), area.Base() + area.Size(),
                         [area, &view, &pick, viewReadsEverywhere](int64_t base) {
                             area.Move(view, base, viewReadsEverywhere);
                             area.Move(pick, base);
                         }});
    }
};

} // namespace

bool KeepsRing(PartKind kind)
{
    switch (kind) {
    case PartKind::RealTrendPick:
    case PartKind::ExportSampleData:
    case PartKind::ExportSampleDataEx:
    case PartKind::RealTrend:
    case PartKind::XyCurve:
    case PartKind::TimeTrend:
    case PartKind::HistoryTrend:
    case PartKind::HistoryEventEx: return true;
    default: return false;
    }
}

std::vector<FixedRing> FixedRings(CUnit& part)
{
    if (part.children.empty() && !KeepsRing(part.GetKind()))
        return {};
    CFixedRingFinder finder;
    finder.Visit(part);
    return std::move(finder.rings);
}

namespace {

/// Every unit of `part`'s tree and of the trees attached to any of them, such as the samplers of a trend.
void ForTreeAndAttached(CUnit& part, const std::function<void(CUnit&)>& visit)
{
    ForWholeTree(part, [&](CUnit& unit) {
        visit(unit);
        for (CUnit* attached : unit.GetAttachedParts())
            ForTreeAndAttached(*attached, visit);
    });
}

/// An extended grid picks its records from its register on, where the device keeps them: the ring is the user's.
std::vector<const CUnit*> ExtendedGridRecords(CUnit& part)
{
    std::vector<const CUnit*> records;
    ForWholeTree(part, [&](CUnit& unit) {
        if (unit.GetKind() == PartKind::DataGrid && unit.Is(InsertCommand::Group)) {
            try {
                records.push_back(datagrid::Parts(unit).records);
            } catch (const std::out_of_range&) {
            }
        }
    });
    return records;
}

} // namespace

std::function<void()> KeepRingRegisters(CUnit& part)
{
    // The rings that the sheets place and those that the download will: each begins at the base of its queues.
    std::vector<int64_t> bases;
    for (const FixedRing& ring : FixedRings(part))
        bases.push_back(ring.from);
    const std::vector<const CUnit*> userRecords = ExtendedGridRecords(part);
    ForTreeAndAttached(part, [&](CUnit& unit) {
        if (IsQueue(unit) && std::ranges::count(userRecords, &unit) == 0)
            bases.push_back(FieldOf(unit, kQueueBase).GetInt());
    });
    const auto isFixedPoint = [&](int64_t address) {
        return std::ranges::any_of(bases, [address](int64_t base) {
            const int64_t offset = address - base;
            return offset == 0 || offset == kTailPointerOffset || offset == kSamplesOffset;
        });
    };

    struct Kept
    {
        CUnitActVar* variable;
        int32_t address;
        int32_t subAddress;
    };
    std::vector<Kept> kept;
    ForTreeAndAttached(part, [&](CUnit& unit) {
        auto* variable = dynamic_cast<CUnitActVar*>(&unit);
        if (variable && variable->IsInternal()
            && (variable->objectType == kObjectPsw || variable->objectType == kObjectPfw)
            && isFixedPoint(variable->address.value))
            kept.push_back({variable, variable->address.value, variable->subAddress.value});
    });
    return [kept = std::move(kept)] {
        for (const Kept& place : kept) {
            place.variable->address.value = place.address;
            place.variable->subAddress.value = place.subAddress;
        }
    };
}

std::vector<std::pair<int64_t, int64_t>> RingWords(CUnit& part)
{
    std::vector<std::pair<int64_t, int64_t>> words;
    for (const FixedRing& ring : FixedRings(part))
        words.emplace_back(ring.from, ring.to);
    const std::vector<const CUnit*> deviceRecords = ExtendedGridRecords(part);
    ForTreeAndAttached(part, [&](CUnit& unit) {
        if (IsQueue(unit) && std::ranges::count(deviceRecords, &unit) == 0) {
            const CSaveArea area(unit, kObjectPsw);
            words.emplace_back(area.Base(), area.Base() + area.Size());
        }
    });
    return words;
}

bool FollowMovedHistories(CUnit& part, const CDownContext& context)
{
    bool moved = false;
    ForWholeTree(part, [&](CUnit& unit) {
        auto* dump = dynamic_cast<CUnitHstyEventDump*>(&unit);
        if (!dump)
            return;
        const auto ring = std::ranges::find_if(context.movedHistories, [dump](const CDownContext::MovedRing& ring) {
            return dump->registerKind == ring.objectType && dump->registerAddress == ring.from;
        });
        if (ring != context.movedHistories.end()) {
            dump->registerAddress = uint32_t(ring->to);
            moved = true;
        }
    });
    return moved;
}

bool SetSaveObjects(CUnit& part, CDownContext& context)
{
    CSaveAreaPlanner planner(context);
    planner.Visit(part);
    return planner.HasMoved();
}

int64_t PlacedRingWords(const CUnit& part, uint8_t area, const CUnit* besides)
{
    int pswUsed = 0;
    int pfwUsed = 0;
    // It only reads the part.
    CSaveAreaPlanner(pswUsed, pfwUsed, besides).Visit(const_cast<CUnit&>(part));
    return area == kObjectPsw ? pswUsed : pfwUsed;
}
