/*
 * Edits a part that samples registers into a ring of records at a fixed period. One page sets the
 * registers of a record, another the number of records, the period and the clock words, and a
 * shared place page sets where the ring starts. The pages work on one CSampled, so what one has
 * applied is what the next one reads. The first two check the resulting ring against the place
 * page's area before they write, and finish by updating the record length.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/Refusal.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RegisterListPage.h"
#include "TempDll/Kit/RingPlacePage.h"

#include <bit>

namespace samplekeep {

/// The sampling part, as the pages see it. A part of another shape is refused before the sheet opens.
class CSampled
{
public:
    // The try belongs to the whole constructor, since m_ring is built before the body starts and a
    // try inside the body couldn't catch what it throws.
    explicit CSampled(CUnit& part)
    try : m_ring(part) {
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    ring::CSampler& Ring() { return m_ring; }
    // The sampler hands out its pulse as a more general type, so the class is checked at each
    // call.
    CUnitActPulse& Pulse() { return Expect<CUnitActPulse>(&m_ring.Pulse()); }

private:
    ring::CSampler m_ring;
};

/// The registers that each record samples. The clock words that end a record are the Pick page's.
class CPageAddobject : public CRegisterListPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeep::CPageAddobject)

public:
    explicit CPageAddobject(CSampled& part)
        : CRegisterListPage(ring::SampledVariables(part.Ring().Record()), Fallback(part.Ring().Record()),
                            {.registerCaption = tr("Control")}),
          m_part(part)
    {}

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    // The checks that can refuse come before the first write, so a refusal leaves the record as it
    // was.
    bool OnApply() override
    {
        CUnitActStruct& record = m_part.Ring().Record();
        // Each bit set in the mask is one clock word in the record, and these take up places among
        // the members too: a mask of 63 takes 6 of them.
        const int clocks = std::popcount(ring::ClockMask(record));
        if (int(Registers().size()) + clocks > ring::kMostMembers)
            return RefuseAsError(*this, tr("A record holds %1 values at most.").arg(ring::kMostMembers));
        // The list starts with a word for each clock word and the registers are added behind, so
        // that the record is measured as a whole.
        std::vector<ItemType> types(clocks, ItemType::Word);
        for (const auto& variable : Registers()) {
            const std::optional<ItemType> type = ring::MemberType(*variable);
            if (!type)
                return RefuseAsError(
                    *this,
                    tr("%1 is too wide for a record, which keeps words and double words.").arg(variable->GetText()));
            types.push_back(*type);
        }
        const int recordWords = ring::RecordWords(types);
        // The capacity is the one that the sampler has at this moment; the Pick page repeats the
        // check with its own count. Without a place page the area isn't checked.
        if (!KeepsRecordInAByte(*this, recordWords)
            || (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(m_part.Ring().Capacity(), recordWords))))
            return false;
        const std::vector<const CUnitActVar*> before = ring::SampledVariables(record);
        // The order counts as well as the registers, and lists of different lengths are unequal,
        // so a moved, added or deleted register is found as a change.
        const bool same = std::ranges::equal(
            before, Registers(), [](const CUnitActVar* old, const auto& listed) { return old->MatchesAll(*listed); });
        // Unchanged members are left in place. The pointers in the earlier list belong to the
        // record's variables and must not be used once these have been replaced.
        if (!same)
            ring::SetSampledMembers(record, Copies());
        m_part.Ring().UpdateRecordLength();
        return true;
    }

private:
    static const CUnitActVar& Fallback(CUnitActStruct& record) { return SubPart<CUnitActVar>(record, {-1}); }

    CSampled& m_part;
    // Null until CheckRingAt is called, and the area check is skipped as long as it is.
    const CObjPageCommon* m_place = nullptr;
};

/// How many records the ring keeps, how often it takes one, which clock words end a record, and what permits it.
class CPagePickdata : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeep::CPagePickdata)

public:
    explicit CPagePickdata(CSampled& part)
        : CFormPage(tr("Pick")), m_part(part), m_count(part.Ring().Capacity()), m_period(part.Pulse().operand.value),
          m_manner(MannerOf(ring::ClockMask(part.Ring().Record()))),
          m_control(part.Pulse(), part.Pulse().permit.link, ObjectKind::Bit)
    {
        CForm& pick = Group({});
        // The highest count offered is one below kMostRecords.
        pick.Number(tr("&Count"), m_count, 1, ring::kMostRecords - 1);
        CForm& period = pick.Row(tr("&Period"));
        period.Number({}, m_period, 1, ring::kLongestPeriod);
        period.Note(tr("Sec"));
        pick.Combo(tr("&Manner"), m_manner, Manners());
        AddOptionalRegister(*this, tr("C&ontrol"), m_control);
        Note(tr("This Regist was used to control Pick!"));
    }

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        ring::CSampler& sampler = m_part.Ring();
        if (m_manner >= 0 && m_manner < int(std::size(kManners))) {
            const uint8_t clock = kManners[m_manner] & ring::kAllClockWords;
            // The old clock words are taken off and the new ones added. A record of 10 words with
            // 6 clock words that changes to "mrh", which is 14 and so three bits, comes to 10 - 6
            // + 3 = 7 words.
            const int recordWords = ring::RecordWords(sampler.Record())
                                    - std::popcount(ring::ClockMask(sampler.Record())) + std::popcount(clock);
            if (!KeepsRecordInAByte(*this, recordWords)
                || (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(m_count, recordWords))))
                return false;
        }
        sampler.SetCapacity(m_count);
        CUnitActPulse& pulse = m_part.Pulse();
        pulse.operand.value = m_period;
        m_control.WriteTo(pulse, pulse.permit.link);
        // Without a register the pulse is always permitted.
        pulse.permit.value = 1;
        // -1 means that the record's clock words match no manner of the table; they then stay as
        // they are. The members have to be set before the record length is updated.
        if (m_manner >= 0 && m_manner < int(std::size(kManners)))
            ring::SetClockMembers(sampler.Record(), kManners[m_manner] & ring::kAllClockWords);
        sampler.UpdateRecordLength();
        return true;
    }

private:
    /// The clock words of each manner: bit 0 the year, up to bit 5 the second. Bit 6 stands for no word.
    static constexpr uint8_t kManners[] = {0, 63, 31, 15, 7, 62, 30, 14, 6, 60, 28, 12, 72, 40, 48};

    static CChoices Manners()
    {
        // The index joins this list to kManners, so both need the same order and length. "mrh" is
        // at index 7, where the table has 14: the bits 1, 2 and 3.
        return {tr("None"), tr("ymrhms"), tr("ymrhm"), tr("ymrh"), tr("ymr"), tr("mrhms"), tr("mrhm"), tr("mrh"),
                tr("mr"),   tr("rhms"),   tr("rhm"),   tr("rh"),   tr("h"),   tr("hs"),    tr("ms")};
    }

    /// A manner whose bits the words don't all stand for is found by the words it makes.
    static int MannerOf(uint8_t mask)
    {
        // For example, 72 loses bit 6 and becomes 8, so a record with the hour alone is found as
        // index 12, "h". The first match wins, and -1 is returned when there is none.
        for (int index = 0; index < int(std::size(kManners)); ++index) {
            if ((kManners[index] & ring::kAllClockWords) == mask)
                return index;
        }
        return -1;
    }

    CSampled& m_part;
    int m_count;
    int m_period;
    int m_manner;
    OptionalRegister m_control;
    const CObjPageCommon* m_place = nullptr;
};

void Show(CUnit& part, QWidget* view)
{
    // Comes before the sheet, so that a part of the wrong shape throws before any page is built.
    CSampled sampled(part);
    CProperty sheet(CPageAddobject::tr("Sample Keep Data"), part, view);
    auto& registers = sheet.Add<CPageAddobject>(sampled);
    auto& pick = sheet.Add<CPagePickdata>(sampled);
    const auto& place = sheet.Add<CRingPlacePage>(sampled.Ring());
    // The place page is added after the two that need it, so they get it here, before the sheet
    // runs.
    registers.CheckRingAt(place);
    pick.CheckRingAt(place);
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace samplekeep

EXPORT_PROPERTY_SHEET(samplekeep::Show)
