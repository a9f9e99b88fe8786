#pragma once

#include "PlavEx/tree/TreeCommand.h"

class CHstyNode;
class QWidget;

/// What nodes need of the user interface. The editor gives one to the open project; this base is what a project
/// without a display gets.
class CNodeEditor
{
public:
    virtual ~CNodeEditor() = default;

    /// The parent of the dialogs that plug-ins show.
    virtual QWidget* GetMainWindow() { return nullptr; }
    /// Runs the property dialog of the node's class, which changes the node itself. Whether the user confirmed.
    virtual bool ShowPropertyDialog(CHstyNode& /*node*/) { return false; }
    /// Opens the node's editing window, or brings it to the front.
    virtual void OpenEditor(CHstyNode& /*node*/) {}
    /// Selects the node's item in the project tree and makes it visible.
    virtual void SelectInTree(CHstyNode& /*node*/) {}
    /// A command that the node can't carry out without a dialog or a view. Whether it was handled.
    virtual bool OnTreeCommand(CHstyNode& /*node*/, TreeCommand /*command*/) { return false; }
};
