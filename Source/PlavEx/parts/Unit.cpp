/*
 * Supplies the behaviour a part has when its class overrides nothing, mostly by recursion over the
 * tree of units. A call enters at the top part and goes down through the visitors of SubUnits.h,
 * so an override that still wants its sub-units reached has to pass the call on itself. Questions
 * such as HasPictures stop at the first sub-unit that answers, while changes such as SetFont go to
 * every sub-unit. Attached parts are not sub-units, so the methods that concern them too visit
 * them in a loop of their own, after the tree.
 */
#include "PlavEx/parts/Unit.h"

#include "Platform/Figures.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/tree/UserMode.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

/// Keeps the first letter of a label off the frame around it.
constexpr int kLabelMargin = 3;

} // namespace

// The owner is held by reference, so it has to outlive the part. The kind stays None until SetKind
// is called.
CUnit::CUnit(CUnitOwner& owner, InsertCommand command) : m_owner(owner), m_command(command) {}

CUnit::~CUnit() = default;

const CPanel& CUnit::GetPanel() const
{
    return m_owner.GetPanel();
}

TypeId CUnit::GetTypeId() const
{
    return CUnitFactory::CommandToTypeId(m_command);
}

void CUnit::SetKind(PartKind kind, int layoutVersion)
{
    m_kind = kind;
    // HasKind reads m_kind, so the kind has to be stored first. Without a kind the version passed
    // in is ignored: SetKind(PartKind::None, 3) stores 65535.
    m_layoutVersion = HasKind() ? uint16_t(layoutVersion) : UINT16_MAX;
}

QString CUnit::GetKindName() const
{
    const QString name = PartKindName(m_kind);
    return name.isEmpty() ? GetClassName() : name;
}

void CUnit::SetFlag(UnitFlag flag, bool on)
{
    // The other bits are kept: with System and PushesX set (3), switching PushesX off gives 3 & ~2
    // = 1.
    m_flags = on ? m_flags | int32_t(flag) : m_flags & ~int32_t(flag);
}

bool CUnit::IsEditable() const
{
    return !HasFlag(UnitFlag::System) || IsUserMode2();
}

void CUnit::CopyCommonFrom(const CUnit& other)
{
    // Only the stored numbers of the geometry are taken; the links of this part stay as they were.
    x.value = other.x.value;
    y.value = other.y.value;
    width.value = other.width.value;
    height.value = other.height.value;
    userName = other.userName;
    m_kind = other.m_kind;
    m_layoutVersion = other.m_layoutVersion;
    saveNumber = other.saveNumber;
    saveMode = other.saveMode;
}

UnitPtr CUnit::CreateSubUnit(PanelCode code) const
{
    return CUnitFactory::Instance().CreateByPanelCode(code, m_owner);
}

int CUnit::CountUnits() const
{
    // Starts at 1 for the part itself: two children, one of which contains a single unit, give 1 +
    // 2 + 1 = 4.
    int count = 1;
    ForChildrenThenContained(*this, [&](CUnit& unit) { count += unit.CountUnits(); });
    return count;
}

CUnit* CUnit::FindMoveAnimation()
{
    if (Is(InsertCommand::MoveAnimal))
        return this;
    // Depth first: a match deep in the first child wins over the second child itself. Contained
    // units are not searched.
    for (const UnitPtr& child : children) {
        if (CUnit* animation = child->FindMoveAnimation())
            return animation;
    }
    return nullptr;
}

bool CUnit::IsDynamic() const
{
    return std::ranges::any_of(GetProperties(), [](const Property& row) { return row.link->IsPropertyRelated(); });
}

void CUnit::PrepareDownload()
{
    ForContainedThenChildren(*this, [](CUnit& unit) { unit.PrepareDownload(); });
}

void CUnit::MarkMovingPlaces(bool held)
{
    // Set before the loop, because the children inherit it: a group whose x is linked marks its
    // members even if they have no links. A part that only moves its children marks them and not
    // itself.
    placeMayMove = held || HasGeometryLinks();
    for (const UnitPtr& child : children)
        child->MarkMovingPlaces(placeMayMove || MovesChildren());
}

void CUnit::RegisterResources()
{
    ForChildrenThenContained(*this, [](CUnit& unit) { unit.RegisterResources(); });
}

void CUnit::CollectActionTargets(ActionTargets& targets) const
{
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.CollectActionTargets(targets); });
}

bool CUnit::UsesTarget(const std::set<int>& screens) const
{
    // The first true ends the search; with no sub-units, or none that agrees, the answer is false.
    return FirstAnswerOfSubUnits(*this, [&](CUnit& unit) { return unit.UsesTarget(screens); });
}

void CUnit::CollectFixedReads(std::vector<const CUnitActVar*>& variables) const
{
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.CollectFixedReads(variables); });
}

bool CUnit::CheckSaveObjects(const std::function<bool(CUnit&)>& adopt)
{
    if (adopt(*this))
        return true;
    // The children's answers are not passed up, so the result tells only whether this very part
    // was adopted.
    for (const UnitPtr& child : children)
        child->CheckSaveObjects(adopt);
    return false;
}

// The two-state setting holds during OnDraw, nested Draw calls included, and gets its former value
// back on return. A part without a kind hands on the value it finds.
void CUnit::Draw(QPainter& painter) const
{
    if (!IsShown())
        return;
    // A lamp or a key keeps its own look when it is a member of a plain group.
    const QScopedValueRollback twoState(Preview().twoStatePart,
                                        HasKind() ? IsTwoStateKind(GetKind()) : Preview().twoStatePart);
    // Pens, fonts or transforms set by OnDraw must not leak into the part drawn next.
    painter.save();
    OnDraw(painter);
    painter.restore();
}

void CUnit::DrawPlaceholder(QPainter& painter, PenStyle frame, const QString& label) const
{
    // The rectangle read through the links can have a negative width or height, hence the
    // normalising.
    const Rect rect = GetRect().Normalized();
    painter.setPen(Qt::black);
    painter.setFont(QFont());
    painter.drawText(rect.ToQRect().translated(kLabelMargin, 0), Qt::TextSingleLine | Qt::TextDontClip,
                     label.isEmpty() ? GetKindName() : label);
    DrawRectangle(painter, rect, LinePen(kBlack, 1, frame));
}

QSize CUnit::MeasureKindName() const
{
    // Uses the same default font as DrawPlaceholder, and a margin on both sides: a name 40 wide
    // measures 46.
    return QFontMetrics(QFont()).size(Qt::TextSingleLine, GetKindName()) + QSize(2 * kLabelMargin, 0);
}

void CUnit::OnChanged()
{
    ForContainedThenChildren(*this, [](CUnit& unit) { unit.OnChanged(); });
    for (CUnit* part : GetAttachedParts())
        part->OnChanged();
}

bool CUnit::HasPictures() const
{
    return FirstAnswerOfSubUnits(*this, [](CUnit& unit) { return unit.HasPictures(); });
}

std::optional<TextColors> CUnit::GetTextColors() const
{
    // Empty when no sub-unit has text colours; otherwise children are asked before contained
    // units.
    return FirstAnswerOfSubUnits(*this, [](CUnit& unit) { return unit.GetTextColors(); });
}

void CUnit::SetTextColors(TextColors colors)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.SetTextColors(colors); });
}

std::optional<FontRecord> CUnit::GetFont() const
{
    return FirstAnswerOfSubUnits(*this, [](CUnit& unit) { return unit.GetFont(); });
}

void CUnit::SetFont(const FontRecord& font)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.SetFont(font); });
}

void CUnit::ConvertColors()
{
    ForChildrenThenContained(*this, [](CUnit& unit) { unit.ConvertColors(); });
}

ColorRef CUnit::ConvertColor(ColorRef color) const
{
    return GetPanel().ConvertColorRef(color);
}

void CUnit::CollectVariables(std::vector<CUnitActVar*>& variables)
{
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.CollectVariables(variables); });
    for (CUnit* part : GetAttachedParts())
        part->CollectVariables(variables);
}

void CUnit::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.OnDevicesChanged(flags, links); });
    for (CUnit* part : GetAttachedParts())
        part->OnDevicesChanged(flags, links);
}

void CUnit::OnDeviceRenumbered(int defaultLink, FitFlags flags)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.OnDeviceRenumbered(defaultLink, flags); });
    for (CUnit* part : GetAttachedParts())
        part->OnDeviceRenumbered(defaultLink, flags);
}

void CUnit::OnVariablesChanged(bool carry, int delta)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.OnVariablesChanged(carry, delta); });
    // A copy's sampler reads the copy's registers, as the part that it samples for does.
    for (CUnit* part : GetAttachedParts())
        part->OnVariablesChanged(carry, delta);
}

void CUnit::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.RenameVariables(from, to); });
}
