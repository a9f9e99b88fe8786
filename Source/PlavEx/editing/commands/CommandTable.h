#pragma once

#include "PlavEx/editing/commands/Command.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QWidget;

using CommandRule = std::function<bool()>;
using CommandList = std::vector<Command>;

/// All there is to say about a command.
struct CommandEntry
{
    /// The menu text, and after a tab the shortcut.
    QString text;
    /// For EditorIcon.
    QString icon;
    std::function<void()> run;
    /// Without a rule the command is always enabled.
    CommandRule enabled;
    /// With a rule the command shows a check mark.
    CommandRule checked;
    /// The toolbar's tooltip, if it isn't the menu text; after a line break, the prompt for the status bar.
    QString tip;
};

/// Keeps one action for each command, and keeps it in step with the command's rules.
class CCommandTable
{
public:
    /// The actions belong to `window`, and their shortcuts work anywhere in it.
    explicit CCommandTable(QWidget& window);

    void Add(std::initializer_list<std::pair<const Command, CommandEntry>> entries);
    /// A command that no list names.
    QAction* Add(const CommandEntry& entry);

    QAction& Action(Command command) const { return *m_named.at(command); }
    /// Appends the commands to a menu or a toolbar.
    void Fill(QWidget& bar, const CommandList& commands) const;

    /// Runs the command if it is enabled.
    void Run(Command command);
    /// Asks every rule again. This happens by itself whenever the editor falls idle.
    void Update();

private:
    QWidget& m_window;
    std::vector<std::pair<QAction*, CommandEntry>> m_entries;
    std::map<Command, QAction*> m_named;
};
