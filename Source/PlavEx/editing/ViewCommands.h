#pragma once

#include "PlavEx/editing/commands/CommandTable.h"

class CChildView;
class CViewTabs;

/// Adds the commands that work on the active view and its selection.
void AddViewCommands(CCommandTable& table, CViewTabs& tabs);

/// Whether the editor's user mode has the command; the commands of other modes stand in no menu.
bool IsOfUserMode(Command command);

/// What the view's context menu offers for its present selection.
CommandList ContextMenuCommands(const CChildView& view);
