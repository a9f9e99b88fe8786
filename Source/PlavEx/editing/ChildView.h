#pragma once

#include "PlavEx/editing/CmdTool.h"
#include "PlavEx/editing/Zoom.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/tree/HstyObserver.h"

#include <QScrollArea>

/// The canvas on which one screen or window is edited. It keeps no picture data of its own: every change goes through
/// the nodes, so that it can be undone.
class CChildView : public QWidget, private CHstyObserver
{
    Q_OBJECT

public:
    CChildView(CHstyProject& project, CHstyPic& node);
    ~CChildView() override;

    static const std::vector<CChildView*>& All();
    static void InvalidateAll();

    CHstyProject& GetProject() const { return m_project; }
    CHstyPic& GetNode() const { return *m_node; }
    CCmdTool& GetTool() { return m_tool; }
    const CCmdTool& GetTool() const { return m_tool; }
    /// While the mouse is dragging or placing something, commands wait.
    bool IsTracking() const { return m_tracker != nullptr; }
    void CancelGesture();
    /// Returns to the selection tool, and gives up a part that is being placed.
    void DropTool();

    int GetZoom() const { return m_zoom; }
    void SetZoom(int percent);
    /// Takes the next step up (1) or down (-1), if there is one.
    void StepZoom(int direction);
    QPoint ToLogical(QPoint device) const;
    /// The middle of the picture's pixel.
    QPoint ToDevice(QPoint logical) const;

    /// Replaces the selection, and shows it.
    void Select(const UnitNodes& nodes);
    void SelectAll();
    /// Tells the user if the selection is empty or holds a sub-part.
    bool CheckSelection() const;
    /// Shows the first selected part, or else the picture, in the property pane.
    void ShowSelectionProperties();
    /// After an edit of the selected parts: the pane goes on with the one it shows if that is among them.
    void ShowSelectedNodes();

    /// The list that holds a part which this view shows: its own picture, or the global screen.
    CHstyPic& ListOf(const CHstyUnit& node) const;
    void ClampIntoPicture(CHstyUnit& node) const;
    void ClampSelection();
    /// Opens the part's sheet; the caller holds the undo scope.
    void EditPart(CHstyUnit& node);
    /// One undo step with the sheet of the last selected part, or else with the dialog of the picture.
    void EditProperties();

    /// Counts one more paste since the last copy, and answers how many there are.
    int CountPaste() { return ++m_pasteCount; }
    static void ResetPasteCounters();

signals:
    /// For the property pane; null clears it.
    void NodeShown(CHsty* node);
    void NodesShown(const std::vector<CHsty*>& nodes);
    void CursorTextChanged(const QString& text);
    void ZoomChanged();
    void Focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Gesture { Insert, RubberBand, Drag };

    void OnNodeChanged(CHsty& node) override;
    void OnChildAdded(CHstyList& list, CHsty& child) override;
    void OnChildRemoved(CHstyList& list, CHsty& child) override;

    QTransform GetMapping() const;
    void UpdateScrollSizes();
    void RenderPicture();

    /// In the status bar: the first selected part's position, or else the pointer's.
    void ShowPosition(QPoint pointer);
    void SelectAt(QPoint point, bool toggle);
    void BeginInsert(QPoint point);
    void BeginRubberBand(QPoint point);
    void BeginDrag(QPoint point, const CFocusBase& hit);
    void Begin(Gesture gesture, std::unique_ptr<CTrackerBase> tracker);
    /// Passes a mouse event to the tracker, and ends the gesture if that was its last.
    void Feed(void (CTrackerBase::*handler)(QPoint), QPoint point);
    void FinishInsert(const CTrackerBase& tracker, CHstyUnit& node);
    void FinishRubberBand(const CTrackerBase& tracker);
    void FinishDrag(const CTrackerBase& tracker);

    CHstyProject& m_project;
    CHstyPtr<CHstyPic> m_node;
    CCmdTool m_tool;
    int m_zoom = kNaturalZoom;
    int m_pasteCount = 0;

    /// The picture as last drawn. A gesture changes no part, so it only paints its outline over this.
    QImage m_picture;
    std::unique_ptr<CTrackerBase> m_tracker;
    Gesture m_gesture = Gesture::Drag;
    CHstyPtr<CHstyUnit> m_inserted;
    /// The part that is pressed was selected already, so a plain click goes on to its members.
    bool m_pressedSelection = false;
    bool m_skipContextMenu = false;
};

/// The tab of one picture: its view, with scroll bars.
class CChildFrame : public QScrollArea
{
public:
    CChildFrame(CHstyProject& project, CHstyPic& node);

    CChildView& GetView() const { return *static_cast<CChildView*>(widget()); }
};
