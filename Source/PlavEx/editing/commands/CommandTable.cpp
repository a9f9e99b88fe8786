/*
 * Turns command entries into actions that menus, toolbars and shortcuts share. Add creates the
 * action, triggering it runs the entry, and Update brings its enabled and checked state in line
 * with the rules. Commands must be added before Fill, Run or Action names them, as the lookup
 * throws for an unknown one.
 */
#include "PlavEx/editing/commands/CommandTable.h"

#include "PlavEx/editing/commands/Icons.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QWidget>

CCommandTable::CCommandTable(QWidget& window) : m_window(window)
{
    // Behind a modal dialog a command is half done, and the rules must not look at what it is changing.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window, [this] {
        if (!QApplication::activeModalWidget())
            Update();
    });
}

void CCommandTable::Add(std::initializer_list<std::pair<const Command, CommandEntry>> entries)
{
    for (const auto& [command, entry] : entries)
        m_named[command] = Add(entry);
}

QAction* CCommandTable::Add(const CommandEntry& entry)
{
    auto* action = new QAction(entry.text.section('\t', 0, 0), &m_window);
    // "Copy\tCtrl+C" gives the menu text Copy, the shortcut Ctrl+C and, without a tip, the tooltip
    // "Copy (Ctrl+C)".
    const QString shortcut = entry.text.section('\t', 1);
    const QString tip = entry.tip.isEmpty() ? action->toolTip() : entry.tip.section('\n', 0, 0);
    action->setToolTip(shortcut.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, shortcut));
    action->setStatusTip(entry.tip.contains('\n') ? entry.tip.section('\n', 1) : tip);
    action->setCheckable(entry.checked != nullptr);
    if (!entry.icon.isEmpty())
        action->setIcon(EditorIcon(entry.icon));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // Makes the shortcut work even if no menu or toolbar holds the action.
        m_window.addAction(action);
    }

    // Two keystrokes can arrive without an idle moment between them, so the rule is asked once more.
    QObject::connect(action, &QAction::triggered, action, [this, entry] {
        if (!entry.enabled || entry.enabled())
            entry.run();
        // Qt has already flipped a checkable action by now; this sets the mark back to what its
        // rule says.
        Update();
    });
    m_entries.emplace_back(action, entry);
    return action;
}

void CCommandTable::Fill(QWidget& bar, const CommandList& commands) const
{
    for (const Command command : commands) {
        if (command == Command::Separator) {
            auto* separator = new QAction(&bar);
            separator->setSeparator(true);
            bar.addAction(separator);
        } else {
            bar.addAction(&Action(command));
        }
    }
}

void CCommandTable::Run(Command command)
{
    // trigger() does nothing on a disabled action, so the enabled state has to be fresh.
    Update();
    Action(command).trigger();
}

void CCommandTable::Update()
{
    for (const auto& [action, entry] : m_entries) {
        if (entry.enabled)
            action->setEnabled(entry.enabled());
        if (entry.checked)
            action->setChecked(entry.checked());
    }
}
