// The properties of members that a part shows as its own.

#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SubUnits.h"

namespace {

constexpr int kNoPublishedValue = -1;

int FirstMemberValue(const HAVEDPROPERTY* property, bool throughLinks)
{
    if (!property)
        return kNoPublishedValue;
    for (const MEMPROPERTY& member : property->members) {
        const int index = member.GetPropertyIndex();
        if (index < 0)
            continue;
        const CUnit& unit = *member.GetFloatUnit();
        int value = kNoPublishedValue;
        if (!member.IsSelfProperty())
            value = FirstMemberValue(unit.GetPublished(index), throughLinks);
        else if (const Property own = *unit.GetProperty(index); own.value.IsNumber())
            value = throughLinks ? own.link->GetValue(own.value.GetInt()) : own.value.GetInt();
        if (value != kNoPublishedValue)
            return value;
    }
    return kNoPublishedValue;
}

std::pair<int, ExPropType> SplitCombinedIndex(const CUnit& unit, int combinedIndex)
{
    const int ownCount = unit.GetPropertyCount();
    if (combinedIndex < ownCount)
        return {combinedIndex, ExPropType::Own};
    return {combinedIndex - ownCount, ExPropType::Published};
}

} // namespace

HAVEDPROPERTY* CUnit::GetPublished(int index) const
{
    return index >= 0 && index < int(published.size()) ? published[index].get() : nullptr;
}

int CUnit::FindPublished(const QString& name) const
{
    const auto found = std::ranges::find_if(
        published, [&](const auto& property) { return property->name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == published.end() ? -1 : int(found - published.begin());
}

CVariantData CUnit::GetPublishedValue(int index) const
{
    const HAVEDPROPERTY* property = GetPublished(index);
    if (!property)
        return {};
    if (CVariantData value = property->link.GetResultEx(); IsFixValue(value.GetType()))
        return value;
    for (const MEMPROPERTY& member : property->members) {
        if (const CUnit* unit = member.GetFloatUnit()) {
            const int memberIndex = member.GetPropertyIndex();
            return member.IsSelfProperty() ? unit->GetOwnValue(memberIndex) : unit->GetPublishedValue(memberIndex);
        }
    }
    return {ValueType::NoMember, 0};
}

int CUnit::GetPublishedInt(int index) const
{
    return FirstMemberValue(GetPublished(index), true);
}

int CUnit::GetPublishedRaw(int index) const
{
    return FirstMemberValue(GetPublished(index), false);
}

bool CUnit::SetPublished(int index, int value)
{
    const HAVEDPROPERTY* property = GetPublished(index);
    if (!property)
        return false;
    for (const MEMPROPERTY& member : property->members) {
        const int memberIndex = member.GetPropertyIndex();
        if (memberIndex < 0)
            continue;
        if (member.IsSelfProperty())
            member.GetFloatUnit()->GetProperty(memberIndex)->value.SetInt(value);
        else
            member.GetFloatUnit()->SetPublished(memberIndex, value);
    }
    OnChanged();
    return true;
}

bool CUnit::SetPublishedName(int index, const QString& name)
{
    HAVEDPROPERTY* property = GetPublished(index);
    if (property)
        property->name = name;
    return property != nullptr;
}

CUnit* CUnit::GetPublishedContainedByName(const QString& name) const
{
    const HAVEDPROPERTY* property = GetPublished(FindPublished(name));
    return property ? property->link.GetContainUnit() : nullptr;
}

CUnit* CUnit::GetPublishedLinkUnitByName(const QString& name) const
{
    const HAVEDPROPERTY* property = GetPublished(FindPublished(name));
    return property ? property->link.GetLinkUnit() : nullptr;
}

bool CUnit::AddPublishedMember(const QString& name, PROPERTYTYPE kind, CUnit& unit, int propertyIndex, ExPropType type)
{
    HAVEDPROPERTY* property = GetPublished(FindPublished(name));
    if (!property) {
        if (kind == PROPERTYTYPE::Unset)
            return false;
        property = published.emplace_back(new HAVEDPROPERTY{name, kind}).get();
    }
    property->AddFloatProperty(unit, propertyIndex, type);
    return true;
}

bool CUnit::AddPublishedMemberAt(CUnit& unit, int propertyIndex, ExPropType type, int index)
{
    HAVEDPROPERTY* property =
        index == -1 ? published.emplace_back(std::make_unique<HAVEDPROPERTY>()).get() : GetPublished(index);
    if (property)
        property->AddFloatProperty(unit, propertyIndex, type);
    return property != nullptr;
}

int CUnit::PublishMemberProperty(int index, int member, int combinedIndex)
{
    CUnit* unit = FindUnit(this, {member});
    if (!unit || index < 0)
        return -1;
    const auto [propertyIndex, type] = SplitCombinedIndex(*unit, combinedIndex);
    if (!unit->GetPropertyLink(propertyIndex, type))
        return -1;

    if (index >= int(published.size())) {
        index = int(published.size());
        const auto publish = [&](const QString& name, PROPERTYTYPE kind) {
            published.emplace_back(new HAVEDPROPERTY{unit->GetKindName() + name, kind});
        };
        if (const std::optional<Property> own = unit->GetProperty(combinedIndex))
            publish(own->name, own->kind);
        else
            publish(unit->published[propertyIndex]->name, unit->published[propertyIndex]->type);
    }
    published[index]->AddFloatProperty(*unit, propertyIndex, type);
    return index;
}

bool CUnit::SetPublishedLink(int index, CLinkTarget* unit, const EXPROPERTY* record, ExPropType type)
{
    HAVEDPROPERTY* property = GetPublished(index);
    if (property)
        property->SetFpLink(unit, record, type);
    return property != nullptr;
}

bool CUnit::SetPublishedLinkTo(int index, CUnit* unit, int propertyIndex, ExPropType type)
{
    if (!unit)
        return SetPublishedLink(index, nullptr, nullptr, ExPropType::None);
    return SetPublishedLink(index, unit, unit->GetPropertyLink(propertyIndex, type), type);
}

bool CUnit::LinkPublishedTo(int index, CUnit* unit, int combinedIndex)
{
    if (!unit)
        return SetPublishedLinkTo(index, nullptr, -1, ExPropType::None);
    const auto [propertyIndex, type] = SplitCombinedIndex(*unit, combinedIndex);
    return SetPublishedLinkTo(index, unit, propertyIndex, type);
}

bool CUnit::SetPublishedContained(int index, CUnit* unit)
{
    HAVEDPROPERTY* property = GetPublished(index);
    if (!property)
        return false;
    property->link.SetContainUnit(unit);
    for (const MEMPROPERTY& member : property->members) {
        EXPROPERTY* link = member.GetFloatExProp();
        if (link && member.IsSelfProperty())
            link->SetContainUnit(unit);
        else if (link)
            member.GetFloatUnit()->SetPublishedContained(member.GetPropertyIndex(), unit);
    }
    return true;
}

bool CUnit::RemovePublished(int index)
{
    const HAVEDPROPERTY* property = GetPublished(index);
    if (!property || property->link.IsContain())
        return false;
    published.erase(published.begin() + index);
    return true;
}

void CUnit::ClearAllPublished(bool recursive)
{
    published.clear();
    if (recursive)
        ForChildrenThenContained(*this, [](CUnit& unit) { unit.ClearAllPublished(true); });
}

MEMPROPERTY CUnit::ResolvePublished(int index) const
{
    const HAVEDPROPERTY* property = GetPublished(index);
    if (!property)
        return {};
    for (const MEMPROPERTY& member : property->members) {
        if (const CUnit* unit = member.GetFloatUnit())
            return member.IsSelfProperty() ? member : unit->ResolvePublished(member.GetPropertyIndex());
    }
    return {};
}
