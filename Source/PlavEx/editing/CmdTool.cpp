#include "PlavEx/editing/CmdTool.h"

#include "Platform/Messages.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/tracking/FocusBase.h"
#include "PlavEx/parts/tracking/TrackerRect.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PlacedRings.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"

#include <QFile>

#include <algorithm>

namespace {

bool HoldsUnit(const CUnit& part, const CUnit* unit)
{
    const auto leadsThere = [unit](const UnitPtr& sub) { return sub.get() == unit || HoldsUnit(*sub, unit); };
    return std::ranges::any_of(part.children, leadsThere) || std::ranges::any_of(part.contained, leadsThere);
}

/// Fills `place` with the indices of the children that lead from `part` to `unit`.
bool PlaceOf(const CUnit& part, const CUnit* unit, std::vector<size_t>& place)
{
    for (size_t index = 0; index < part.children.size(); ++index) {
        place.push_back(index);
        if (part.children[index].get() == unit || PlaceOf(*part.children[index], unit, place))
            return true;
        place.pop_back();
    }
    return false;
}

const CUnit* UnitAt(const CUnit& part, const std::vector<size_t>& place)
{
    const CUnit* unit = &part;
    for (const size_t index : place) {
        if (index >= unit->children.size())
            return nullptr;
        unit = unit->children[index].get();
    }
    return unit;
}

/// The topmost member under the point, marked to be picked or not: the engineer sees them all. Only one level down, so
/// that a click inside a button picks the button, and the next click its label.
CUnit* MemberAt(const CUnit& part, QPoint point)
{
    const auto hit = std::find_if(part.children.rbegin(), part.children.rend(),
                                  [point](const UnitPtr& member) { return member->HitTest(point, true); });
    return hit == part.children.rend() ? nullptr : hit->get();
}

UnitPtr CreateToolPart(const InsertTool& tool, CHstyProject& project)
{
    const QString path = tool.TemplatePath(project);
    UnitPtr part = path.isEmpty() ? nullptr : LoadUnitTemplate(path, project);
    if (part && tool.attachedKind != PartKind::None) {
        if (UnitPtr sampler = LoadUnitTemplate(int(tool.attachedKind), project))
            part->ReplaceAttached(std::move(sampler));
    }
    if (!part && tool.command)
        part = CUnitFactory::Instance().CreateByCommand(*tool.command, project);
    // A damaged template has been reported while it was read.
    if (!part && (path.isEmpty() || !QFile(path).open(QFile::ReadOnly)))
        ShowError(CUnitFactory::tr("Unrecognized component type!"));
    return part;
}

/// A new lamp of a project whose one device is a PLC shows the PLC's first bit, not one of the panel's own.
void StartOnTheOnlyDevice(CUnit& part, const CHstyProject& project)
{
    auto* bit = part.GetKind() == PartKind::BulbEx2 && !part.contained.empty()
                    ? dynamic_cast<CUnitActVar*>(part.contained.front().get())
                    : nullptr;
    const std::vector<CComInfo*> ports = project.GetComList().GetSelectablePorts(false);
    if (!bit || !bit->IsInternal() || ports.size() != 2)
        return;
    const int link = project.GetComList().IndexOfPort(ports[1]);
    const CDeviceInfo* device = project.GetComList().GetPortDevice(link);
    const std::vector<const CDeviceObject*> objects =
        device ? device->GetObjects(ObjectKind::Bit) : std::vector<const CDeviceObject*>();
    if (objects.empty() || !objects.front()->GetFirstField())
        return;
    bit->linkIndex = link;
    bit->objectType = objects.front()->GetTypeNo();
    bit->address.value = objects.front()->GetFirstField()->GetRange().low;
}

} // namespace

CUnit* CCmdTool::tagSelUnit::SubPart() const
{
    return sub && HoldsUnit(*node->GetPart(), sub) ? sub : nullptr;
}

CCmdTool::CCmdTool() = default;
CCmdTool::~CCmdTool() = default;

CHstyPtr<CHstyUnit> CCmdTool::CreateUnit(CHstyProject& project)
{
    const InsertTool* tool = std::exchange(m_tool, nullptr);
    UnitPtr part = tool ? CreateToolPart(*tool, project) : nullptr;
    if (!part)
        return nullptr;
    part->visible = true;
    StartOnTheOnlyDevice(*part, project);
    MakeRoomForRings(*part, project);
    auto node = MakeNode<CHstyUnit>(&project);
    node->SetPart(std::move(part));
    return node;
}

bool CCmdTool::IsTopLevel() const
{
    return std::ranges::none_of(m_selection, &tagSelUnit::SubPart);
}

UnitNodes CCmdTool::GetNodes() const
{
    UnitNodes nodes;
    for (const tagSelUnit& entry : m_selection)
        nodes.push_back(entry.node.get());
    return nodes;
}

CHstyUnit* CCmdTool::GetFirstNode() const
{
    return HasSelection() && IsTopLevel() ? m_selection.front().node.get() : nullptr;
}

QString CCmdTool::GetFirstName() const
{
    const tagSelUnit& first = m_selection.at(0);
    return first.SubPart() ? first.sub->GetDisplayName() : first.node->GetAutoName();
}

QPoint CCmdTool::GetFirstPosition() const
{
    return HasSelection() ? m_selection.front().Part().GetPosition() : QPoint();
}

Rect CCmdTool::GetSelectionRect() const
{
    if (!HasSelection())
        return {};
    Rect all = m_selection.front().Part().GetRect().Normalized();
    for (const tagSelUnit& entry : m_selection)
        all = UnionRects(all, entry.Part().GetRect().Normalized());
    return all;
}

std::optional<Rect> CCmdTool::GetSubPartBounds() const
{
    if (GetSelCount() != 1 || IsTopLevel() || m_selection.front().sub->Is(InsertCommand::MoveAnimal))
        return std::nullopt;
    return m_selection.front().node->GetPart()->GetRect().Normalized();
}

void CCmdTool::SelectList(const UnitNodes& nodes)
{
    m_selection.clear();
    for (CHstyUnit* node : nodes) {
        if (node && node->GetPart())
            m_selection.push_back({node});
    }
}

void CCmdTool::ToggleSelect(CHstyUnit& node)
{
    if (std::ranges::count(GetNodes(), &node))
        Deselect(node);
    else
        m_selection.push_back({&node});
}

void CCmdTool::Deselect(const CHsty& node)
{
    std::erase_if(m_selection, [&](const tagSelUnit& entry) { return entry.node.get() == &node; });
}

bool CCmdTool::SelectSubPartAt(QPoint point)
{
    for (const tagSelUnit& entry : m_selection) {
        if (CUnit* hit = MemberAt(entry.Part(), point)) {
            m_selection = {{entry.node, hit}};
            return true;
        }
    }
    return false;
}

CCmdTool::SubPartPlaces CCmdTool::GetSubPartPlaces() const
{
    SubPartPlaces places;
    for (const tagSelUnit& entry : m_selection) {
        std::vector<size_t>& place = places.emplace_back();
        if (const CUnit* sub = entry.SubPart())
            PlaceOf(*entry.node->GetPart(), sub, place);
    }
    return places;
}

void CCmdTool::ForgetMovedSubParts(const SubPartPlaces& places)
{
    for (size_t index = 0; index < m_selection.size(); ++index) {
        tagSelUnit& entry = m_selection[index];
        if (entry.sub && (index >= places.size() || UnitAt(*entry.node->GetPart(), places[index]) != entry.sub))
            entry.sub = nullptr;
    }
}

bool CCmdTool::HitSelection(QPoint point) const
{
    return std::ranges::any_of(m_selection, [&](const tagSelUnit& entry) { return entry.Part().HitTest(point, true); });
}

const CFocusBase* CCmdTool::HitHandles(QPoint point)
{
    for (const tagSelUnit& entry : m_selection) {
        m_hitHandles = entry.Part().CreateFocusRect();
        if (const CFocusBase* hit = m_hitHandles ? m_hitHandles->HitTest(point) : nullptr)
            return GetSelCount() == 1 ? hit : m_hitHandles.get();
    }
    return nullptr;
}

void CCmdTool::DrawHandles(QPainter& painter) const
{
    for (const tagSelUnit& entry : m_selection) {
        if (const auto handles = entry.Part().CreateFocusRect())
            handles->Draw(painter);
    }
}

std::unique_ptr<CTrackerBase> CCmdTool::CreateSelectionTracker() const
{
    if (GetSelCount() > 1)
        return std::make_unique<CTrackerRect>(GetSelectionRect());
    return HasSelection() ? m_selection.front().Part().CreateTracker() : nullptr;
}

void CCmdTool::ApplyTracker(const CTrackerBase& tracker)
{
    if (GetSelCount() == 1) {
        m_selection.front().node->SetPartRectFromTracker(tracker, m_selection.front().SubPart());
        return;
    }
    const QPoint offset = tracker.GetRect().Normalized().TopLeft() - GetSelectionRect().TopLeft();
    for (const tagSelUnit& entry : m_selection) {
        if (!offset.isNull() && !entry.Part().locked)
            entry.node->MovePartBy(offset, entry.SubPart());
    }
}
