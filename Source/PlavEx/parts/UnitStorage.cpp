// The stored form that all parts share, and the copies that are made through it.

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/PartStorage.h"

namespace {

constexpr uint32_t kFirstVersionWithControl = 104;
/// A name, a kind, a link and a count of members, each at its shortest.
constexpr int kLeastPublishedBytes = 10;
constexpr int kLeastMemberBytes = 3;

} // namespace

void CUnit::Serialize(CPartArchive& ar)
{
    if (ar.IsOld()) {
        LoadOld(ar);
        return;
    }
    ar.ShortCountedUnits(contained);
    ar.ShortCountedUnits(children);
    SerializePublished(ar);
    ar.U8(visible);
    ar.I32(m_flags);
    ar.U16(m_kind, m_layoutVersion);
    ar.U8(locked);
    ar.I32(width.value, height.value, x.value, y.value, saveNumber, saveMode);
    ar.Text(userName);
    ar.U8(freeScaling);
    ar.Double(m_relative.left, m_relative.top, m_relative.width, m_relative.height);
    for (Linked<int32_t>* field : {&x, &y, &width, &height})
        ar.Link(field->link);
    if (ar.Raw().Has(SerialFlags::AttachedNodes))
        SerializeAttached(ar);
    ar.U8(marked);
    if (ar.Since(kFirstVersionWithControl))
        ar.I32(control);
}

void CUnit::SerializePublished(CPartArchive& ar)
{
    ar.Items(published, kLeastPublishedBytes, [&](std::unique_ptr<HAVEDPROPERTY>& property) {
        if (!property)
            property = std::make_unique<HAVEDPROPERTY>();
        ar.Text(property->name);
        ar.I32(property->type);
        ar.Link(property->link);
        ar.Items(property->members, kLeastMemberBytes, [&](MEMPROPERTY& member) { ar.Member(member); });
    });
}

void CUnit::LoadOld(CPartArchive& ar)
{
    CTArchive& raw = ar.Raw();
    const int layout = ar.LoadOldLayoutVersion();
    const auto readCount = [&](qsizetype itemBytes) {
        return layout >= 4 ? ar.Count<int32_t>(0, itemBytes) : ar.Count<uint8_t>(0, itemBytes);
    };

    layout >= 8 ? ar.Units<uint16_t>(contained) : ar.Units<uint8_t>(contained);
    layout >= 2 ? ar.Units<uint16_t>(children) : ar.Units<uint8_t>(children);
    for (int count = readCount(kLeastPublishedBytes); count > 0; --count) {
        HAVEDPROPERTY& property = *published.emplace_back(std::make_unique<HAVEDPROPERTY>());
        raw.ReadOldStringA(raw.Read<uint16_t>(), property.name);
        ar.I32(property.type);
        ar.OldPublishedLink(property.link, *this);
        property.members.resize(readCount(kLeastMemberBytes));
        for (MEMPROPERTY& member : property.members)
            ar.Member(member);
    }

    ar.U8(visible);
    if (layout >= 4)
        ar.I32(m_flags);
    else if (layout == 3)
        ar.U8(m_flags);
    ar.U16(m_kind, m_layoutVersion);
    ar.U8(locked);
    ar.I32(width.value, height.value, x.value, y.value);
    if (layout > 4)
        ar.I32(saveNumber, saveMode);
    if (layout > 6)
        raw.ReadOldStringA(raw.Read<uint8_t>(), userName);
    if (layout > 5) {
        ar.U8(freeScaling);
        ar.Double(m_relative.left, m_relative.top, m_relative.width, m_relative.height);
    }
    for (Linked<int32_t>* field : {&x, &y, &width, &height})
        ar.Link(field->link);
}

UnitPtr CUnit::Clone(CUnitOwner* owner) const
{
    // Another project knows nothing of this one's fonts and pictures.
    const bool foreign = owner && owner != &m_owner;
    return CopyThroughArchive(*this, foreign ? *owner : m_owner, foreign ? kPortableContext : kSameProjectContext);
}

bool CUnit::IsEqualTo(const CUnit& other) const
{
    CTArchive own(kSameProjectContext);
    CTArchive theirs(kSameProjectContext);
    StoreWithContext(own, *this);
    StoreWithContext(theirs, other);
    return own.View() == theirs.View();
}
