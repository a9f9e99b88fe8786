#pragma once

#include <QString>

class CHsty;
class CUndoManager;

/// Makes everything that changes in a node's project while it lives one undoable step. Scopes nest; one in which
/// nothing changed leaves no trace. Does nothing in a project without an undo manager.
class CUndoScope
{
public:
    enum class Mode {
        Operation,
        Suspend, ///< changes can't be undone, but still mark their nodes as modified
    };

    explicit CUndoScope(const CHsty* node, Mode mode = Mode::Operation);
    CUndoScope(const CHsty* node, const QString& description);
    ~CUndoScope();
    Q_DISABLE_COPY_MOVE(CUndoScope)

    /// What the output pane calls the step when it is undone or redone.
    void SetDescription(const QString& description) { m_description = description; }

private:
    CUndoManager* m_manager;
    Mode m_mode;
    QString m_description;
};
