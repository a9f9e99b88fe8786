#pragma once

#include "PlavEx/tree/TreeCommand.h"

class CHstyNode;
class QWidget;

/// Runs the dialog of the node's class, which changes the node itself. Whether the user confirmed.
bool ShowNodeDialog(CHstyNode& node, QWidget* parent);

/// Opens the editing window of a node that is no page.
void OpenNodeEditor(CHstyNode& node, QWidget* parent);

/// Carries out a tree command that needs a dialog. Whether it is such a command.
bool RunNodeCommand(CHstyNode& node, TreeCommand command, QWidget* parent);
