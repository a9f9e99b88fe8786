#include "PlavEx/editing/CmdTool.h"

#include "Platform/Messages.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/UnitOwner.h"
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

/// The first area of the device for registers of the kind of `variable`, with an address field.
const CDeviceObject* FirstAreaFor(const CDeviceInfo& device, const CUnitActVar& variable)
{
    for (const CDeviceObject* object : device.GetObjects(variable.kind)) {
        if (object->GetFirstField())
            return object;
    }
    return nullptr;
}

} // namespace

/// A new part takes the registers that its template gives in the panel's own bits and words, PSB256 and PSW256 and
/// those after them, from the project's first device, at address 0 and those after it in its first area of their kind;
/// a block of words, such as a text's, keeps its length. The rings of records, the clock words and the other system
/// registers stay in the panel, and so do registers whose address is computed and the panel's retentive words.
void StartOnTheFirstDevice(CUnit& part, const CHstyProject& project)
{
    // A recipe key copies the group whose number is in the panel's PSW256, which the recipe's data names; a keypad
    // shows what the panel has taken so far of a number, in words that the panel writes itself.
    constexpr PartKind kKeepsThePanelsWords[]{PartKind::DownRecipe,
                                              PartKind::RecipeUp,
                                              PartKind::RecipeUp35,
                                              PartKind::DownRecipe36,
                                              PartKind::DownloadRecipe,
                                              PartKind::UploadRecipe,
                                              PartKind::FunctionDownloadRecipe,
                                              PartKind::FunctionUploadRecipe,
                                              PartKind::NumberKeyboard,
                                              PartKind::NumberKeyboard26,
                                              PartKind::NumberKeyboard27,
                                              PartKind::DecKeyBoardEx};
    if (std::ranges::count(kKeepsThePanelsWords, part.GetKind()) > 0)
        return;
    const int link = project.GetFirstDeviceLink();
    const CDeviceInfo* device = link == kLocalLink ? nullptr : project.GetComList().GetPortDevice(link);
    if (!device)
        return;
    const std::vector<std::pair<int64_t, int64_t>> rings = RingWords(part);
    const auto inRing = [&](const CUnitActVar& variable) {
        return variable.objectType == kObjectPsw && std::ranges::any_of(rings, [&](const auto& ring) {
                   return ring.first <= variable.address.value && variable.address.value < ring.second;
               });
    };
    const auto startsInThePanel = [&](const CUnitActVar& variable) {
        const bool bit = variable.kind == ObjectKind::Bit && variable.objectType == kObjectPsb;
        const bool word = (variable.kind == ObjectKind::Register || variable.kind == ObjectKind::Block)
                          && variable.objectType == kObjectPsw;
        return variable.IsInternal() && (bit || word) && !variable.IsSystemRegister() && !inRing(variable);
    };
    bool moved = false;
    const auto moveToTheDevice = [&](CUnitActVar& variable) {
        const CDeviceObject* area = FirstAreaFor(*device, variable);
        if (!area)
            return false;
        const auto [low, high] = area->GetFirstField()->GetRange();
        variable.linkIndex = link;
        variable.objectType = area->GetTypeNo();
        variable.address.value = std::clamp(variable.address.value - kFirstUserRegister, low, high);
        variable.OnDeviceRenumbered(link, FitFlags::ResetStation);
        moved = true;
        return true;
    };
    const std::function<void(CUnit&)> visit = [&](CUnit& tree) {
        ForWholeTree(tree, [&](CUnit& unit) {
            auto* variable = dynamic_cast<CUnitActVar*>(&unit);
            if (variable && !variable->address.IsRelated() && startsInThePanel(*variable))
                moveToTheDevice(*variable);
            // An XY poly map walks through the points of an axis from the axis's first register on, which its read
            // follows.
            if (auto* curve = dynamic_cast<CUnitXyCurveEx*>(&unit)) {
                for (XyAxis* axis : {&curve->xAxis, &curve->yAxis}) {
                    auto* points = axis->pickData.link.GetContainUnit<CUnitActVar>();
                    if (points && uint32_t(points->address.value) == axis->registerCode && startsInThePanel(*points)
                        && moveToTheDevice(*points))
                        axis->registerCode = uint32_t(points->address.value);
                }
            }
            for (CUnit* attached : unit.GetAttachedParts())
                visit(*attached);
        });
    };
    visit(part);
    // What a part computes from its registers, such as the addresses of a grid's rows, follows them.
    if (moved)
        RefitPluginVariables(part);
}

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
    MakeRoomForRings(*part, project);
    StartOnTheFirstDevice(*part, project);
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
