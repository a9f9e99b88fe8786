/*
 * Carries a tree of parts to or from an archive, numbering the units in the order in which they
 * are reached, a parent before what its Serialize reaches. Storing and loading number alike, so a
 * number is enough to name a unit. A link may name a unit that comes later, so storing reserves a
 * slot for its number and loading notes the record to fill in. Finish settles both, and has to run
 * after the whole tree, while the units and their records are still in place.
 */
#include "PlavEx/parts/PartArchive.h"

#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/UnitNumbers.h"

#include <QScopedValueRollback>

namespace {

/// Old layouts before this one keep numbers of units and properties in single bytes.
constexpr int kFirstWideLayout = 4;
constexpr uint8_t kOldNoUnit = 255;

ExPropType TypeOfSelfFlag(bool self)
{
    return self ? ExPropType::Own : ExPropType::Published;
}

} // namespace

int CPartArchive::OldClassVersion()
{
    // The answer for a newer file is the largest u16, so a test for "at least version n" passes
    // there without a separate case.
    return IsOld() ? m_archive.Read<uint16_t>() : UINT16_MAX;
}

int CPartArchive::LoadOldLayoutVersion()
{
    // Kept because the links and members that follow choose the width of their numbers by it; it
    // has to be read before them.
    return m_oldLayout = m_archive.Read<uint16_t>();
}

void CPartArchive::TextOnce8Bit(QString& text)
{
    IsOld() ? m_archive.ReadOldStringA(text) : Text(text);
}

void CPartArchive::TextOnce8Bit(Linked<QString>& text)
{
    TextOnce8Bit(text.value);
    Link(text.link);
}

void CPartArchive::Color(ColorRef& color)
{
    U32(color);
    // Does nothing while storing, so the colour of the stored part stays as it is.
    FitColor(color);
}

void CPartArchive::FitColor(ColorRef& color) const
{
    // A copy within the project is exact: as an undo state it may be for the model that the project had before.
    if (IsLoading() && m_archive.Context().flags != kSameProjectContext.flags)
        color = m_current->ConvertColor(color);
}

void CPartArchive::Color(Linked<ColorRef>& color)
{
    Color(color.value);
    Link(color.link);
}

void CPartArchive::Link(EXPROPERTY& link)
{
    if (IsStoring()) {
        const LinkRecordKind kind = LinkRecordKindOf(link);
        m_archive << kind;
        // The number of the source may not exist yet, as the source may be stored later; the slot
        // is filled in Finish. A Contained record ends here, while a Linked one goes on with the
        // self flag and the index.
        if (kind != LinkRecordKind::None)
            m_written.push_back({m_archive.Reserve<uint32_t>(), LinkSourceOf(link)});
        if (kind == LinkRecordKind::Linked)
            m_archive << link.IsSelfProperty() << int32_t(link.GetPropertyIndex());
        return;
    }

    // Leaves the link empty if the record has none, or if Finish finds no unit with its number.
    link.Reset();
    if (IsOld()) {
        LoadOldLink(link, 0);
        return;
    }
    // The braces below matter: a braced list is evaluated from left to right, so the unit, the
    // flag and the index are read in the order in which they were stored. Function arguments would
    // give no such order.
    const auto kind = m_archive.Read<LinkRecordKind>();
    if (kind == LinkRecordKind::Contained)
        m_read.push_back({&link, m_archive.Read<uint32_t>(), ExPropType::None});
    else if (kind == LinkRecordKind::Linked)
        m_read.push_back(
            {&link, m_archive.Read<uint32_t>(), TypeOfSelfFlag(m_archive.Read<bool>()), m_archive.Read<int32_t>()});
}

void CPartArchive::SkipLink()
{
    const size_t before = m_read.size();
    EXPROPERTY unused;
    Link(unused);
    // Drops the reference that Link may have noted, since it points to the local `unused`, which
    // is gone by the time of Finish.
    m_read.resize(before);
}

void CPartArchive::OldPublishedLink(EXPROPERTY& link, const CUnit& unit)
{
    // In the byte layout, published indices count on from the unit's own properties: with 3 own
    // ones, a stored 5 is published property 2.
    LoadOldLink(link, unit.GetPropertyCount());
}

void CPartArchive::LoadOldLink(EXPROPERTY& link, int firstPublished)
{
    // The wide layout holds a unit only where there is no container, and a flag and an index only
    // where there is a unit. UINT32_MAX stands for none.
    if (m_oldLayout >= kFirstWideLayout) {
        if (const auto container = m_archive.Read<uint32_t>(); container != UINT32_MAX)
            m_read.push_back({&link, container, ExPropType::None});
        else if (const auto unit = m_archive.Read<uint32_t>(); unit != UINT32_MAX)
            m_read.push_back({&link, unit, TypeOfSelfFlag(m_archive.Read<bool>()), m_archive.Read<int32_t>()});
        return;
    }

    uint8_t container = 0, unit = 0, ownIndex = 0, publishedIndex = 0;
    bool self = false;
    // The byte layout holds all five fields in every record, so they are read even when the link
    // is empty; otherwise the next field would start in the wrong place.
    m_archive >> container >> unit >> self >> ownIndex >> publishedIndex;
    if (container != kOldNoUnit)
        m_read.push_back({&link, container, ExPropType::None});
    else if (unit != kOldNoUnit)
        m_read.push_back({&link, unit, TypeOfSelfFlag(self), self ? ownIndex : publishedIndex - firstPublished});
}

void CPartArchive::Member(MEMPROPERTY& member)
{
    // Knows just the units that have been reached so far, so a member has to be stored after the
    // unit that it names. Null and unreached units give -1, which as a uint32_t is beyond the end
    // of m_units, so Finish passes over it.
    const auto numberOf = [this](const CUnit* unit) {
        const auto found = m_numbers.find(unit);
        return found == m_numbers.end() ? -1 : found->second;
    };
    if (IsStoring()) {
        m_archive << member.IsSelfProperty() << numberOf(member.GetFloatUnit()) << int32_t(member.GetPropertyIndex());
        return;
    }

    const ExPropType type = TypeOfSelfFlag(m_archive.Read<bool>());
    int32_t unit = 0, index = 0;
    // A newer file leaves m_oldLayout at 0xFFFF and so takes the 32-bit branch.
    m_oldLayout >= kFirstWideLayout ? I32(unit, index) : U8(unit, index);
    member.SetSource(nullptr, nullptr, type);
    // A published property leads only to those of later units, so that no file can make them run in a circle.
    if (type == ExPropType::Own || unit > numberOf(m_current))
        m_read.push_back({&member, uint32_t(unit), type, index});
}

void CPartArchive::StoreUnit(const CUnit& unit)
{
    const CTArchive::CNesting nesting(m_archive);
    // Serialize comes back here for nested parts; the rollback makes the enclosing part current
    // again after each.
    const QScopedValueRollback current(m_current, &unit);
    // One function serves both directions, and changes nothing in this one.
    m_numbers.emplace(&unit, int32_t(m_units.size()));
    CUnit* stored = m_units.emplace_back(const_cast<CUnit*>(&unit));
    m_archive << unit.GetTypeId();
    stored->Serialize(*this);
}

UnitPtr CPartArchive::LoadUnit()
{
    const CTArchive::CNesting nesting(m_archive);
    UnitPtr unit = CUnitFactory::Instance().CreateStored(m_archive.Read<int32_t>(), Version(), m_owner);
    // Records carry no length, so there is no way past one that no class reads.
    if (!unit)
        CUnitFactory::RaiseUnrecognized();
    const QScopedValueRollback<const CUnit*> current(m_current, unit.get());
    // Has to come before Serialize: Member compares with the number of the current unit, and
    // nested units must get later ones.
    m_numbers.emplace(unit.get(), int32_t(m_units.size()));
    m_units.push_back(unit.get());
    unit->Serialize(*this);
    return unit;
}

void CPartArchive::Finish()
{
    // Storing fills m_written and loading fills m_read, so one of the two steps has no records to
    // settle.
    PatchUnitNumbers(m_archive, m_units, m_written);

    for (const ReadReference& reference : m_read) {
        // A number that no unit has leaves the record without a source, as it was reset when read.
        if (reference.unit >= m_units.size())
            continue;
        CUnit& unit = *m_units[reference.unit];
        if (MEMPROPERTY* const* member = std::get_if<MEMPROPERTY*>(&reference.record)) {
            (*member)->SetSource(unit, reference.index, reference.type);
            continue;
        }
        EXPROPERTY& link = *std::get<EXPROPERTY*>(reference.record);
        if (reference.type == ExPropType::None)
            link.SetContainUnit(&unit);
        else
            link.SetFpLink(&unit, unit.GetPropertyLink(reference.index, reference.type), reference.type);
    }
}

// Names the current part in the message, so it needs m_current, which is set inside StoreUnit and
// LoadUnit.
void CPartArchive::RefuseCount(qint64 limit) const
{
    throw CArchiveException(CArchiveException::Cause::None,
                            tr("%1: more than %2 items cannot be stored.").arg(m_current->GetDisplayName()).arg(limit));
}
