#include "Dll/PlavExLib/PropertyLink.h"

#include <QScopeGuard>

#include <algorithm>

CLinkTarget::~CLinkTarget()
{
    if (m_identity)
        *m_identity = nullptr;
}

CUnitRef::CUnitRef(CLinkTarget* unit)
{
    if (!unit)
        return;
    if (!unit->m_identity)
        unit->m_identity = std::make_shared<CLinkTarget*>(unit);
    m_identity = unit->m_identity;
}

int EXPROPERTY::GetPropertyIndex() const
{
    return IsLink() ? m_linkUnit.Get()->GetPropertyIndex(m_target, m_type) : -1;
}

bool EXPROPERTY::SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType type)
{
    if (IsContain() && (unit || target || type != ExPropType::None))
        return false;
    Reset();
    if (type != ExPropType::None) {
        m_linkUnit = unit;
        m_target = target;
        m_type = type;
    }
    return true;
}

CVariantData EXPROPERTY::GetResultEx() const
{
    if (!IsPropertyRelated())
        return {};

    // Users and files can link properties in a circle, or in a chain longer than the stack.
    constexpr size_t kLongestChain = 256;
    thread_local std::vector<const EXPROPERTY*> chain;
    if (chain.size() == kLongestChain || std::ranges::find(chain, this) != chain.end())
        return CVariantData::NoValue();
    chain.push_back(this);
    const auto leave = qScopeGuard([] { chain.pop_back(); });

    if (IsContain())
        return m_container.Get()->Evaluate();
    const int index = GetPropertyIndex();
    return IsSelfProperty() ? m_linkUnit.Get()->GetOwnValue(index) : m_linkUnit.Get()->GetPublishedValue(index);
}

void MEMPROPERTY::SetSource(CLinkTarget* unit, const EXPROPERTY* property, ExPropType type)
{
    *this = {};
    if (type != ExPropType::None) {
        m_unit = unit;
        m_property = property;
        m_type = type;
    }
}

void MEMPROPERTY::SetSource(CLinkTarget& unit, int index, ExPropType type)
{
    SetSource(&unit, unit.GetPropertyLink(index, type), type);
}

int MEMPROPERTY::GetPropertyIndex() const
{
    return m_unit.Get() ? m_unit.Get()->GetPropertyIndex(m_property, m_type) : -1;
}

EXPROPERTY* MEMPROPERTY::GetFloatExProp() const
{
    return m_unit.Get() ? m_unit.Get()->GetPropertyLink(GetPropertyIndex(), m_type) : nullptr;
}

bool MEMPROPERTY::SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType type) const
{
    EXPROPERTY* property = GetFloatExProp();
    if (!property)
        return false;
    return IsSelfProperty() ? property->SetFpLink(unit, target, type)
                            : m_unit.Get()->SetPublishedLink(GetPropertyIndex(), unit, target, type);
}

void HAVEDPROPERTY::AddFloatProperty(CLinkTarget& unit, int index, ExPropType propertyType)
{
    members.emplace_back().SetSource(unit, index, propertyType);
}

void HAVEDPROPERTY::SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType targetType)
{
    link.SetFpLink(unit, target, targetType);
    for (const MEMPROPERTY& member : members)
        member.SetFpLink(unit, target, targetType);
}
