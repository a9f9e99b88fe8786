/*
 * Shows one picture of a project, with the global parts over or under it, on a grey canvas, and
 * keeps selection, zoom and property pane in step with the nodes. Edits change nodes inside an
 * undo scope; the observer calls that follow ask for a repaint, and paintEvent renders the picture
 * anew. While a gesture runs, it reuses the last bitmap and draws the tracker's outline on top.
 * Painting and pointer conversion share one mapping, so both follow the same zoom and margin.
 */
#include "PlavEx/editing/ChildView.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Messages.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QPaintEvent>

#include <ranges>

namespace {

constexpr ColorRef kCanvasGrey = Rgb(128, 128, 128);
/// Around the picture, so that handles on its edge can be seen and grabbed.
constexpr int kCanvasMargin = 10;
/// A window's size comes from a file.
constexpr QSize kLargestCanvas{4096, 4096};

std::vector<CChildView*> openViews;

} // namespace

// The view observes the project through a reference and calls it again in the destructor, so the
// project must outlive the view.
CChildView::CChildView(CHstyProject& project, CHstyPic& node) : m_project(project), m_node(&node)
{
    // Qt then clears nothing before a paint, so paintEvent has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button down: they set the cursor over handles and start placing a
    // new part.
    setMouseTracking(true);
    UpdateScrollSizes();
    openViews.push_back(this);
    m_project.AddObserver(*this);
}

CChildView::~CChildView()
{
    m_project.RemoveObserver(*this);
    std::erase(openViews, this);
}

const std::vector<CChildView*>& CChildView::All()
{
    return openViews;
}

void CChildView::InvalidateAll()
{
    for (CChildView* view : openViews)
        view->update();
}

void CChildView::ResetPasteCounters()
{
    for (CChildView* view : openViews)
        view->m_pasteCount = 0;
}

void CChildView::SetZoom(int percent)
{
    // The bitmap kept during a gesture was sized for the old zoom; with the gesture ended, the
    // next paint renders a new one.
    CancelGesture();
    m_zoom = percent;
    UpdateScrollSizes();
    update();
    emit ZoomChanged();
}

void CChildView::StepZoom(int direction)
{
    // A zoom that is not in the list is found at its end, so a step up does nothing and a step
    // down takes the last entry.
    const auto index = std::ranges::find(kZoomSteps, m_zoom) - kZoomSteps.begin() + direction;
    if (index >= 0 && index < std::ssize(kZoomSteps)) {
        SetZoom(kZoomSteps[index]);
        CSourceOptionDat::Instance().SetDefaultViewRatio(m_zoom);
    }
}

QTransform CChildView::GetMapping() const
{
    // The scale applies first and the margin after it: at twice the natural zoom, logical 5 lands
    // on 10 + 2 * 5 = 20.
    const double scale = double(m_zoom) / kNaturalZoom;
    return QTransform::fromTranslate(kCanvasMargin, kCanvasMargin).scale(scale, scale);
}

QPoint CChildView::ToLogical(QPoint device) const
{
    // Truncation would pull points in the margin into the picture: at double zoom, device 9 gives
    // -0.5, which must become -1 and not 0.
    const QPointF logical = GetMapping().inverted().map(QPointF(device));
    return {int(std::floor(logical.x())), int(std::floor(logical.y()))};
}

QPoint CChildView::ToDevice(QPoint logical) const
{
    const QPointF device = GetMapping().map(logical + QPointF(0.5, 0.5));
    return {int(std::floor(device.x())), int(std::floor(device.y()))};
}

void CChildView::UpdateScrollSizes()
{
    // Negative sizes become 0 and huge ones are cut, before the zoom multiplies them.
    const QSize picture = m_node->GetSize().expandedTo({0, 0}).boundedTo(kLargestCanvas);
    setMinimumSize(picture * m_zoom / kNaturalZoom + QSize(2 * kCanvasMargin, 2 * kCanvasMargin));
}

void CChildView::RenderPicture()
{
    // The bitmap reaches to the widget's lower right corner, not just to the picture's edge,
    // within the same upper limit.
    const QPoint corner = ToLogical(rect().bottomRight());
    CPaint paint(QSize(corner.x() + 1, corner.y() + 1).boundedTo(kLargestCanvas), kCanvasGrey);
    m_project.DrawPageWithGlobal(*m_node, paint.Painter());
    m_picture = paint.DetachBitmap();
}

void CChildView::paintEvent(QPaintEvent* event)
{
    if (!IsTracking() || m_picture.isNull())
        RenderPicture();

    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(kCanvasGrey));
    painter.setTransform(GetMapping());
    // Whole multiples of the natural zoom keep hard pixel edges; other zooms are smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom % kNaturalZoom != 0);
    painter.drawImage(0, 0, m_picture);
    m_tool.DrawHandles(painter);
    if (m_tracker)
        m_tracker->DrawFeedback(painter);
}

void CChildView::Select(const UnitNodes& nodes)
{
    // SelectList skips null nodes, so a list holding only null clears the selection and the pane
    // falls back to the picture.
    m_tool.SelectList(nodes);
    if (nodes.size() > 1)
        emit NodesShown({nodes.begin(), nodes.end()});
    else
        ShowSelectionProperties();
    update();
}

void CChildView::SelectAll()
{
    UnitNodes nodes = m_node->GetPartNodes();
    std::erase_if(nodes, [](const CHstyUnit* node) { return !node->GetPart() || !node->GetPart()->IsEditable(); });
    Select(nodes);
}

bool CChildView::CheckSelection() const
{
    if (!m_tool.HasSelection())
        ShowWarning(tr("Component is not selected, select!"));
    else if (!m_tool.IsTopLevel())
        ShowWarning(tr("Selected components with internal components, re-select!"));
    // GetFirstNode is null both for an empty selection and for one with a sub-part, so this covers
    // both warnings.
    return m_tool.GetFirstNode() != nullptr;
}

void CChildView::ShowSelectionProperties()
{
    emit NodeShown(m_tool.HasSelection() ? static_cast<CHsty*>(m_tool.GetFirstNode()) : m_node.get());
}

void CChildView::ShowSelectedNodes()
{
    const UnitNodes nodes = m_tool.GetNodes();
    emit NodesShown({nodes.begin(), nodes.end()});
}

CHstyPic& CChildView::ListOf(const CHstyUnit& node) const
{
    return m_project.IsInGlobalScreen(node) ? *node.GetPage() : *m_node;
}

void CChildView::ClampIntoPicture(CHstyUnit& node) const
{
    node.ClampPartInto(m_node->GetBounds());
}

void CChildView::ClampSelection()
{
    for (CHstyUnit* node : m_tool.GetNodes())
        ClampIntoPicture(*node);
    update();
}

void CChildView::EditPart(CHstyUnit& node)
{
    // The sheet may build the part's members anew.
    const CCmdTool::SubPartPlaces places = m_tool.GetSubPartPlaces();
    const bool shown = node.ApplyToPart(this);
    // Places are compared by child index, so a selected member that was replaced is dropped from
    // the selection, which goes on with the whole part.
    m_tool.ForgetMovedSubParts(places);
    if (shown)
        emit NodeShown(&node);
    update();
}

void CChildView::EditProperties()
{
    CUndoScope scope(&m_project);
    if (m_tool.HasSelection()) {
        CHstyUnit& node = *m_tool.GetNodes().back();
        EditPart(node);
        // The sheet can change the part's place or size, so clamping comes after it and inside the
        // same undo step.
        ClampSelection();
        scope.SetDescription(tr("Edit Unit") + " : " + node.GetAutoName());
    } else {
        m_node->ShowPropertyDialog();
        scope.SetDescription(tr("Edit") + " : " + m_node->GetName());
    }
}

void CChildView::OnNodeChanged(CHsty& node)
{
    if (&node == m_node.get() || &node == &m_project)
        UpdateScrollSizes();
    update();
}

void CChildView::OnChildAdded(CHstyList&, CHsty&)
{
    update();
}

void CChildView::OnChildRemoved(CHstyList& list, CHsty& child)
{
    // A part that only moves between this picture and the global screen stays in sight, and so stays selected.
    const CHstyList* now = child.GetParent();
    // Gone means without a parent, still attached to the list it is leaving, or moved to a place
    // this view does not show.
    if (!now || now == &list || (now != m_node.get() && !m_project.IsInGlobalScreen(child)))
        m_tool.Deselect(child);
    update();
}

// The scroll area owns the view. It stretches the view to fill the tab, and scroll bars appear
// once the view's minimum size exceeds the viewport.
CChildFrame::CChildFrame(CHstyProject& project, CHstyPic& node)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(new CChildView(project, node));
    setFocusProxy(widget());
}
