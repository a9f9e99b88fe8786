// The steps that reduce a copy of a part to what the panel needs.

#include "PlavEx/parts/SubUnits.h"

namespace {

/// Replaces a group among the children by a picture of it. Its first text stays a text, beside the picture.
void RegroupText(CUnit* parent, int position)
{
    CUnit* group = parent ? parent->GetChild(position) : nullptr;
    if (!group || !group->Is(InsertCommand::Group))
        return;

    UnitPtr text;
    const auto found =
        std::ranges::find_if(group->children, [](const UnitPtr& unit) { return unit->Is(InsertCommand::Text); });
    if (found != group->children.end()) {
        text = std::move(*found);
        group->children.erase(found);
    }

    UnitPtr replacement = group->RenderToPicture();
    if (text) {
        UnitPtr pair = parent->CreateSubUnit(PanelCode::Group);
        pair->AddChild(std::move(replacement));
        pair->AddChild(std::move(text));
        replacement = std::move(pair);
    }
    parent->children[position] = std::move(replacement);
}

int LastPosition(const CUnit* unit)
{
    return unit ? int(unit->children.size()) - 1 : -1;
}

void RegroupEveryText(CUnit* parent)
{
    for (int position = 0; position <= LastPosition(parent); ++position)
        RegroupText(parent, position);
}

CUnit* ConditionAt(const CUnit& parent, int position)
{
    CUnit* child = parent.GetChild(position);
    return child && child->Is(InsertCommand::AlterIf) ? child : nullptr;
}

enum class FigureBranch { First, Last };

/// The figure of one state is a group, which may stand in a branch of a condition.
void RegroupState(CUnit& parent, int position, FigureBranch branch)
{
    if (CUnit* condition = ConditionAt(parent, position))
        RegroupText(condition, branch == FigureBranch::First ? 0 : LastPosition(condition));
    else
        RegroupText(&parent, position);
}

void RegroupLampButtonState(CUnit& key, int position)
{
    if (CUnit* lamp = ConditionAt(key, position)) {
        RegroupState(*lamp, 0, FigureBranch::First);
        RegroupState(*lamp, 1, FigureBranch::First);
    } else {
        RegroupText(&key, position);
    }
}

} // namespace

void CUnit::ApplyStaticConfig(bool onScreen)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.ApplyStaticConfig(onScreen); });
    FoldFixedLinks();
}

void CUnit::FoldFixedLinks()
{
    for (const Property& property : GetProperties()) {
        if (property.valueType == ValueType::Own)
            continue;
        if (const CVariantData value = property.link->GetResultEx(); !value.IsEmpty()) {
            property.link->Reset();
            property.value.Set(value);
        }
    }
}

void CUnit::ApplyGeometryLinks()
{
    for (Linked<int32_t>* field : {&x, &y, &width, &height})
        field->value = field->link.TakeValue(field->value);
}

void CUnit::FlattenPublishedLinks()
{
    ForWholeTree(*this, [](CUnit& unit) {
        for (const Property& property : unit.GetProperties()) {
            EXPROPERTY& link = *property.link;
            if (!link.IsLink() || link.IsSelfProperty())
                continue;
            const MEMPROPERTY member = link.GetLinkUnit()->ResolvePublished(link.GetPropertyIndex());
            link.SetFpLink(member.GetFloatUnit(), member.GetFloatExProp(), ExPropType::Own);
        }
    });
}

void CUnit::CollectAll(UnitSet& dropped) const
{
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.CollectAll(dropped); });
}

void CUnit::DropLinksInto(const UnitSet& dropped)
{
    if (dropped.empty())
        return;
    UnitSet gone;
    for (const CUnit* branch : dropped)
        ForWholeTree(*branch, [&](const CUnit& unit) { gone.insert(&unit); });

    ForWholeTree(*this, [&](CUnit& unit) {
        for (const Property& property : unit.GetProperties()) {
            if (gone.contains(property.link->GetContainUnit()) || gone.contains(property.link->GetLinkUnit()))
                property.link->Reset();
        }
    });
}

void CUnit::CollectContained(UnitSet& used) const
{
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.CollectContained(used); });
    for (const Property& property : GetProperties()) {
        if (property.link->IsContain())
            used.insert(property.link->GetContainUnit());
    }
}

void CUnit::PruneContained(const UnitSet& used)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.PruneContained(used); });
    std::erase_if(contained, [&](const UnitPtr& unit) { return !used.contains(unit.get()); });
}

UnitPtr CUnit::Regroup(UnitPtr part)
{
    CUnit& unit = *part;
    return unit.OnRegroup(std::move(part));
}

void CUnit::Ungroup(UnitPtr part, UnitList& parts)
{
    CUnit& unit = *part;
    unit.OnUngroup(std::move(part), parts);
}

UnitList CUnit::Reduce(UnitPtr copy, bool onScreen, bool optimize)
{
    copy->ApplyStaticConfig(onScreen);
    copy->FlattenPublishedLinks();
    UnitSet neverShown;
    copy->CollectAll(neverShown);
    copy->DropLinksInto(neverShown);
    UnitSet used;
    copy->CollectContained(used);
    copy->PruneContained(used);

    UnitList subParts;
    if (copy->published.empty())
        Ungroup(std::move(copy), subParts);
    else if (UnitPtr whole = Regroup(std::move(copy)))
        subParts.push_back(std::move(whole));

    for (const UnitPtr& subPart : subParts) {
        subPart->ClearAllPublished(true);
        subPart->MarkMovingPlaces();
        if (optimize)
            subPart->NormalizeKindStructure();
    }
    return subParts;
}

bool CUnit::NormalizeKindStructure()
{
    switch (m_kind) {
    case PartKind::Motor: RegroupEveryText(this); return true;
    case PartKind::FunctionDownloadRecipe:
    case PartKind::FunctionUploadRecipe:
    case PartKind::BitKeyEx2:
    case PartKind::ScreenHopEx2:
    case PartKind::ValueSetEx2:
    case PartKind::UserEntryEx2:
    case PartKind::WindowKeyEx2:
        RegroupState(*this, 0, FigureBranch::Last);
        RegroupState(*this, 1, FigureBranch::Last);
        return true;
    case PartKind::BulbEx2:
        RegroupState(*this, 0, FigureBranch::First);
        if (children.size() == 2)
            RegroupState(*this, 1, FigureBranch::Last);
        return true;
    case PartKind::BulbKeyEx2:
        RegroupLampButtonState(*this, 0);
        RegroupLampButtonState(*this, 1);
        return true;
    case PartKind::SluiceEx2:
        if (CUnit* valve = GetChild(0)) {
            RegroupText(valve, LastPosition(valve));
            if (const CUnit* flow = valve->GetChild(0))
                RegroupEveryText(flow->GetChild(LastPosition(flow)));
        }
        return true;
    case PartKind::PipeEx2:
    case PartKind::ImpellerEx2:
    case PartKind::GustorEx2: RegroupEveryText(GetChild(0)); return true;
    default: return std::ranges::any_of(children, [](const UnitPtr& child) { return child->NormalizeKindStructure(); });
    }
}
