#pragma once

class CHsty;
class CHstyList;
class QString;

/// Hears what happens to the nodes of one project. That includes nodes which aren't in the tree, such as a page that
/// is being pasted: an observer passes over those that it doesn't show.
class CHstyObserver
{
public:
    virtual ~CHstyObserver() = default;

    /// At the end of an operation that changed the node, and after Undo or Redo did.
    virtual void OnNodeChanged(CHsty& /*node*/) {}
    /// At once, and for the difference that Undo or Redo made.
    virtual void OnChildAdded(CHstyList& /*list*/, CHsty& /*child*/) {}
    /// Likewise. The child may be deleted right afterwards.
    virtual void OnChildRemoved(CHstyList& /*list*/, CHsty& /*child*/) {}
    /// After a whole Undo or Redo, with its line for the output pane.
    virtual void OnHistoryStep(const QString& /*line*/) {}
    /// What can be undone or redone has changed.
    virtual void OnHistoryChanged() {}
};
