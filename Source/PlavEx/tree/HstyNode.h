#pragma once

#include "PlavEx/tree/HstyList.h"
#include "PlavEx/tree/TreeCommand.h"

class CNodeEditor;

/// A named list that the project tree shows as an item. It touches no widget: the tree mirrors it as an observer of
/// the project, and dialogs and editing windows are asked of the project's CNodeEditor.
class CHstyNode : public CHstyList
{
    Q_DECLARE_TR_FUNCTIONS(CHstyNode)

public:
    using CHstyList::CHstyList;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name);

    virtual QString GetTreeText() const { return m_name; }
    virtual TreeImage GetImageIndex() const = 0;
    /// Whether the children are items of the tree too.
    virtual bool HasChildItems() const { return false; }
    /// The nodes shown under this one, in order: all children if it HasChildItems().
    virtual std::vector<CHstyNode*> GetTreeChildren() const;

    /// The entries of the item's context menu.
    virtual std::vector<TreeCommand> GetTreeMenuCommands() const = 0;
    /// Whether the command was handled. Here Property is, and any other is passed to the editor.
    virtual bool OnTreeCommand(TreeCommand command);
    /// Whether the user confirmed.
    virtual bool ShowPropertyDialog() { return true; }
    /// ShowPropertyDialog() as one undoable step.
    bool EditProperties();
    /// What a click on the item does.
    virtual void OpenEditor() {}
    /// What a double click does; true when it edited the node.
    virtual bool Activate() { return false; }
    virtual void SelectInTree();

    /// Puts the node and everything under it on the clipboard.
    bool CopyToClipboard(const QString& formatName);
    /// Fills a new node from the clipboard. False when there is no such data, or after a message when it is damaged.
    bool LoadFromClipboard(const QString& formatName);
    static bool ClipboardHolds(const QString& formatName);

    bool Serialize(CTArchive& ar) override;

protected:
    /// The project's editor; without one, an editor whose dialogs are all cancelled.
    CNodeEditor& GetEditor() const;

private:
    QString m_name;
};
