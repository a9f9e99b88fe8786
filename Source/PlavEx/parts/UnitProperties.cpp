// A part's own properties and their links.

#include "PlavEx/parts/UnitActVar.h"

void CUnit::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, PROPERTYTYPE::Int);
}

void CUnit::DescribeGeometry(CPropertyTable& table, const std::array<QString, 4>& names, PROPERTYTYPE sizeKind)
{
    table.Add(names[kPropertyX], PROPERTYTYPE::Coord, x);
    table.Add(names[kPropertyY], PROPERTYTYPE::Coord, y);
    table.Add(names[kPropertyHeight], sizeKind, height).Types(ValueType::Coord);
    table.Add(names[kPropertyWidth], sizeKind, width).Types(ValueType::Coord);
}

void CUnit::DescribeControl(CPropertyTable& table)
{
    table.Add(tr("Control"), PROPERTYTYPE::Bool, control);
}

CPropertyTable CUnit::GetProperties() const
{
    CPropertyTable table;
    // Describing only takes the addresses of the fields.
    const_cast<CUnit*>(this)->DescribeProperties(table);
    return table;
}

std::optional<Property> CUnit::GetProperty(int index) const
{
    const CPropertyTable table = GetProperties();
    const Property* row = table.Find(index);
    return row ? std::optional(*row) : std::nullopt;
}

CVariantData CUnit::GetOwnValue(int index) const
{
    const std::optional<Property> property = GetProperty(index);
    if (!property)
        return {};
    if (property->linkType == ValueType::NoValue)
        return CVariantData::NoValue();
    return property->link->IsPropertyRelated() ? property->link->GetResultEx()
                                               : property->value.Get(property->valueType);
}

int CUnit::GetPropertyIndex(const EXPROPERTY* record, ExPropType type) const
{
    const auto indexIn = [record](const auto& rows, auto linkOf) {
        const auto found = std::ranges::find(rows, record, linkOf);
        return found == rows.end() ? -1 : int(found - rows.begin());
    };
    if (type == ExPropType::Published)
        return indexIn(published, [](const auto& property) { return &property->link; });
    return indexIn(GetProperties(), &Property::link);
}

EXPROPERTY* CUnit::GetPropertyLink(int index, ExPropType type)
{
    if (type == ExPropType::Own) {
        if (const std::optional<Property> property = GetProperty(index))
            return property->link;
    } else if (HAVEDPROPERTY* property = GetPublished(index); property && type == ExPropType::Published) {
        return &property->link;
    }
    return nullptr;
}

UnitPtr CUnit::DetachContained(EXPROPERTY& link)
{
    if (!link.IsContain())
        return nullptr;
    // The members of a published property name a container that another part owns.
    const auto found = std::ranges::find(contained, link.GetContainUnit(), &UnitPtr::get);
    link.Reset();
    if (found == contained.end())
        return nullptr;
    UnitPtr unit = std::move(*found);
    contained.erase(found);
    return unit;
}

bool CUnit::SetLink(EXPROPERTY& link, CUnit& unit, int index, ExPropType type)
{
    return link.SetFpLink(&unit, unit.GetPropertyLink(index, type), type);
}

bool CUnit::ClearLink(EXPROPERTY& link)
{
    if (link.IsContain())
        return false;
    link.Reset();
    return true;
}

CUnitActVar& CUnit::GetBitVariable(EXPROPERTY& link)
{
    if (auto* variable = link.GetContainUnit<CUnitActVar>())
        return *variable;
    DeleteContained(link);
    link.Reset();
    CUnitActVar& variable = *AttachContained(link, std::make_unique<CUnitActVarRead>(m_owner));
    variable.SetBitObject(kPlcLink);
    return variable;
}

void CUnit::SetVariable(EXPROPERTY& link, const CUnitActVar* variable)
{
    if (auto* held = link.GetContainUnit<CUnitActVar>(); held && variable) {
        held->CopyFrom(*variable);
        return;
    }
    UnitPtr copy = variable ? variable->Clone(&m_owner) : nullptr;
    DeleteContained(link);
    if (copy) {
        link.Reset();
        AttachContained(link, std::move(copy));
    }
}
