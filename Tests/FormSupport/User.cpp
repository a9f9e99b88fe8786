/*
 * Finds the controls of a window by the names a user sees and works them as a user would. Search
 * resolves a name among the shown widgets; Find turns a miss into an exception, and Usable also
 * refuses disabled controls. Clicks go through WithDialog, whose timer catches a modal dialog
 * while the click that opened it is still blocked. An exception thrown in a script ends that
 * script and is recorded there as a test failure. Methods that change something settle the layouts
 * before they return, so that the next search sees the new state.
 */
#include "FormSupport/User.h"

#include "Forms/Field.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <stdexcept>

namespace {

// Inside a dialog's script the exception is caught by WithDialog and becomes a test failure;
// elsewhere it reaches the caller.
[[noreturn]] void GiveUp(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

/// Lets layouts catch up with what was shown or hidden.
void Settle()
{
    // Handling one layout request can post another, for a parent for instance, hence several
    // passes. Only this kind of event is delivered; other queued events stay where they are.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool IsNamed(const QWidget& widget, const QString& name)
{
    // An accessible name that doesn't match rules nothing out: a button can still be found by its
    // label and a group by its title.
    if (widget.accessibleName() == name)
        return true;
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return PlainLabel(button->text()) == name;
    auto* group = qobject_cast<const QGroupBox*>(&widget);
    return group && PlainLabel(group->title()) == name;
}

/// The shown widgets below `parent`, in the order of their declaration.
void CollectShown(const QWidget& parent, QWidgetList& shown)
{
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A hidden widget drops out with everything below it. Child windows are skipped, so the
        // controls of a dialog opened on top don't mix with those of its parent.
        if (child->isVisible() && !child->isWindow()) {
            shown << child;
            CollectShown(*child, shown);
        }
    }
}

template <class T>
QList<T*> ShownOfType(const QWidget& parent)
{
    QWidgetList shown;
    CollectShown(parent, shown);
    QList<T*> found;
    for (QWidget* widget : shown) {
        if (auto* typed = qobject_cast<T*>(widget))
            found << typed;
    }
    return found;
}

/// The sheet's own bar comes first.
QList<QTabBar*> TabBars(const QWidget& window)
{
    QList<QTabBar*> bars;
    // Parents are collected before their children, which puts the outermost tab widget first. One
    // whose bar is hidden doesn't count as having tabs.
    for (QTabWidget* tabs : ShownOfType<QTabWidget>(window)) {
        if (tabs->tabBar()->isVisible())
            bars << tabs->tabBar();
    }
    return bars;
}

template <class T>
T* SelfOrInner(QWidget& widget)
{
    // A name often belongs to a compound control, with the editor or view proper inside it. Null
    // if there is neither.
    T* self = qobject_cast<T*>(&widget);
    return self ? self : widget.findChild<T*>();
}

QString RowText(const QAbstractItemModel& model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells.join('|');
}

/// Runs `action`, and `script` on the first modal dialog that opens meanwhile. Returns whether one did.
bool WithDialog(const std::function<void()>& action, const CUser::Script& script)
{
    // A script may itself open a dialog. The one already open is remembered, so that it isn't
    // taken for the new one.
    const QWidget* before = QApplication::activeModalWidget();
    bool appeared = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The script may close and delete the dialog, so a guarded pointer is needed for the check
        // after it.
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == before)
            return;
        try {
            // The exchange comes first, so `appeared` is set even without a script. The script
            // gets the first dialog only; a second one, or any dialog when no script was given, is
            // a failure.
            if (std::exchange(appeared, true) || !script)
                GiveUp("Unexpected dialog: " + dialog->windowTitle());
            CUser user(*dialog);
            script(user);
        } catch (const std::exception& failure) {
            // Qt doesn't support exceptions that pass through its event loop, so they stop here.
            ADD_FAILURE() << failure.what();
        }
        // A dialog left open would block `action` forever, so it is rejected, also after a failed
        // script.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    watch.start(1);
    // Blocks while a modal dialog runs its own event loop; the timer fires inside that loop.
    action();
    Settle();
    return appeared;
}

} // namespace

CUser::CUser(QWidget& window) : m_window(window)
{
    // Search sees only shown widgets, so the window must be visible before the first lookup.
    window.show();
    Settle();
}

CUser& CUser::Type(const QString& name, const QString& text)
{
    // The order of the cases matters little to a plain field, but compound controls such as spin
    // boxes are reached through their inner line edit. Selecting everything first makes the
    // insertion replace the old text. A read-only line edit counts as nothing to type into.
    QWidget& control = Usable(name);
    if (auto* slider = qobject_cast<QSlider*>(&control)) {
        slider->setValue(text.toInt());
    } else if (auto* lines = SelfOrInner<QPlainTextEdit>(control)) {
        lines->selectAll();
        lines->insertPlainText(text);
    } else if (auto* edit = SelfOrInner<QLineEdit>(control); edit && !edit->isReadOnly()) {
        edit->selectAll();
        edit->insert(text);
    } else {
        GiveUp("Nothing can be typed into " + name);
    }
    Settle();
    return *this;
}

CUser& CUser::Click(const QString& name)
{
    // Without a script, a dialog that opens is reported as unexpected and rejected.
    return Open(name, nullptr);
}

CUser& CUser::SetChecked(const QString& name, bool checked)
{
    return IsChecked(name) == checked ? *this : Click(name);
}

CUser& CUser::Choose(const QString& name, const QString& entry)
{
    const QStringList entries = Entries(name);
    // An entry matches by its whole row or by its first cell: "Red" finds "Red|1" but not
    // "Reddish|2". The first match wins.
    const auto found = std::ranges::find_if(
        entries, [&entry](const QString& text) { return text == entry || text.startsWith(entry + '|'); });
    if (found == entries.end())
        GiveUp(QString("%1 has no entry %2 among: %3").arg(name, entry, entries.join(", ")));
    return Choose(name, static_cast<int>(found - entries.begin()));
}

CUser& CUser::Choose(const QString& name, int index)
{
    QWidget& control = Usable(name);
    if (index >= Entries(name).size())
        GiveUp(QString("%1 has no entry %2").arg(name).arg(index));
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentIndex(index);
        // Setting the index doesn't emit `activated`, which a choice by hand does, so it is
        // emitted here, also when the index stays the same.
        emit combo->activated(index);
    } else {
        // Never null here: Entries above has already thrown for a control without a view.
        auto* view = SelfOrInner<QAbstractItemView>(control);
        view->selectionModel()->setCurrentIndex(view->model()->index(index, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Settle();
    return *this;
}

CUser& CUser::TypeInCell(const QString& name, int row, int column, const QString& keys, Qt::Key end)
{
    auto* view = SelfOrInner<QAbstractItemView>(Usable(name));
    const QModelIndex cell = view ? view->model()->index(row, column) : QModelIndex();
    if (!cell.isValid())
        GiveUp(QString("%1 has no cell %2, %3").arg(name).arg(row).arg(column));
    view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // F2 is the usual key to edit the current cell, so the cell has to be made current first. If
    // it can't be edited, no editor appears and the next check gives up.
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = view->indexWidget(cell);
    if (!editor)
        GiveUp(QString("The cell %2, %3 of %1 can't be typed into").arg(name).arg(row).arg(column));
    QTest::keyClicks(editor, keys);
    // The caller's last key decides how the editing ends: Return normally keeps the text, Escape
    // drops it.
    QTest::keyClick(editor, end);
    // The view closes the cell through a queued call.
    QApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    Settle();
    return *this;
}

CUser& CUser::Tab(const QString& title)
{
    // Inner tab bars are searched too, after the sheet's own, so a title used on both levels means
    // the outer tab.
    for (QTabBar* bar : TabBars(m_window)) {
        for (int index = 0; index < bar->count(); ++index) {
            if (PlainLabel(bar->tabText(index)) == title && bar->isTabVisible(index)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
                Settle();
                return *this;
            }
        }
    }
    GiveUp("No tab " + title);
}

CUser& CUser::Open(const QString& name, const Script& script)
{
    auto* button = qobject_cast<QAbstractButton*>(&Usable(name));
    if (!button)
        GiveUp(name + " is no button");
    // A script demands a dialog, so its absence is an error; a plain click may well open none.
    if (!WithDialog([button] { button->click(); }, script) && script)
        GiveUp(name + " opened no dialog");
    return *this;
}

bool CUser::Ok()
{
    // A wizard shows "Finish" where a sheet has "OK". False means that the window stayed open, as
    // when it refuses an entry.
    Click(IsShown("Finish") ? "Finish" : "OK");
    return !IsOpen();
}

void CUser::Apply()
{
    Click("Apply");
}

void CUser::Cancel()
{
    Click("Cancel");
}

QString CUser::Text(const QString& name) const
{
    QWidget& control = Find(name);
    // Asked before the inner line edit, which an editable combo box contains. Reading uses Find,
    // so disabled controls can be read too.
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return PlainLabel(button->text());
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (auto* slider = qobject_cast<QSlider*>(&control))
        return QString::number(slider->value());
    if (auto* lines = SelfOrInner<QPlainTextEdit>(control))
        return lines->toPlainText();
    if (auto* view = SelfOrInner<QAbstractItemView>(control)) {
        // Answers the first selected row with its cells joined by '|', or an empty text if nothing
        // is selected.
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : RowText(*view->model(), selected.first().row());
    }
    if (auto* edit = SelfOrInner<QLineEdit>(control))
        return edit->text();
    GiveUp(name + " shows no text");
}

QStringList CUser::Entries(const QString& name) const
{
    QWidget& control = Find(name);
    auto* combo = qobject_cast<QComboBox*>(&control);
    auto* view = combo ? combo->view() : SelfOrInner<QAbstractItemView>(control);
    if (!view)
        GiveUp(name + " has no entries");
    QStringList entries;
    // Counts top-level rows only, so the children of tree items aren't listed.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        entries << RowText(*view->model(), row);
    return entries;
}

bool CUser::IsChecked(const QString& name) const
{
    // Read as a property, this works for buttons and group boxes alike; a control without it
    // counts as unchecked.
    return Find(name).property("checked").toBool();
}

bool CUser::IsEnabled(const QString& name) const
{
    return Find(name).isEnabled();
}

bool CUser::IsShown(const QString& name) const
{
    return Search(name) != nullptr;
}

bool CUser::IsOpen() const
{
    return m_window.isVisible();
}

QString CUser::Caption() const
{
    return m_window.windowTitle();
}

QStringList CUser::Tabs() const
{
    QStringList titles;
    // value(0) gives null for a window without tabs, and the list stays empty.
    const QTabBar* bar = TabBars(m_window).value(0);
    for (int index = 0; bar && index < bar->count(); ++index) {
        if (bar->isTabVisible(index))
            titles << PlainLabel(bar->tabText(index));
    }
    return titles;
}

QString CUser::CurrentTab() const
{
    const QTabBar* bar = TabBars(m_window).value(0);
    return bar ? PlainLabel(bar->tabText(bar->currentIndex())) : QString();
}

CUser& CUser::VisitTabs(const QString& screenshotName)
{
    const QStringList titles = Tabs();
    if (titles.isEmpty() && !screenshotName.isEmpty())
        Screenshot(screenshotName);
    if (titles.isEmpty()) {
        EXPECT_EQ(CutTexts(), QStringList()) << qPrintable(Caption());
    }
    for (int index = 0; index < titles.size(); ++index) {
        QTabBar* bar = TabBars(m_window).first();
        bar->setCurrentIndex(index);
        // A sheet may veto leaving a page, and then the index falls back.
        if (bar->currentIndex() != index)
            GiveUp("The sheet refused to open the tab " + titles[index]);
        // A title "Pen & Fill" adds "-PenFill" to the name.
        if (!screenshotName.isEmpty())
            Screenshot(screenshotName + '-' + QString(titles[index]).remove(QRegularExpression("\\W")));
        // The widths measured next are right only after layout; Screenshot settles too, but is
        // skipped without a name.
        Settle();
        EXPECT_EQ(CutTexts(), QStringList()) << qPrintable(Caption() + " / " + titles[index]);
    }
    return *this;
}

QStringList CUser::CutTexts() const
{
    QStringList clipped;
    for (const QListView* list : m_window.findChildren<QListView*>()) {
        // Lists that wrap or are empty can't be cut this way. The first entry's text stands for
        // the whole list in the answer.
        if (list->isVisibleTo(&m_window) && !list->isWrapping() && list->model()->rowCount() > 0
            && list->viewport()->width() < static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0))
            clipped.append(list->model()->index(0, 0).data().toString());
    }
    for (const QTreeView* tree : m_window.findChildren<QTreeView*>()) {
        const QHeaderView& header = *tree->header();
        // sizeHintForColumn is public in the base class but protected in QTreeView, hence the base
        // pointer.
        const QAbstractItemView* list = tree;
        for (int column = 0; list->isVisibleTo(&m_window) && column < header.count(); ++column) {
            if (!header.isSectionHidden(column) && header.sectionSize(column) < list->sizeHintForColumn(column))
                clipped.append(list->model()->headerData(column, Qt::Horizontal).toString());
        }
    }
    for (const QWidget* control : m_window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const QString text = label ? label->text() : button ? button->text() : QString();
        // A label with word wrap can break its text over lines, so a small width alone doesn't cut
        // it.
        if (text.isEmpty() || !control->isVisibleTo(&m_window) || (label && label->wordWrap()))
            continue;
        if (control->width() < control->minimumSizeHint().width())
            clipped.append(text);
    }
    for (const QComboBox* combo : m_window.findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // The edit field is what remains without frame and arrow: a text 90 pixels wide in a field
        // of 80 is reported, even if the whole box is wider.
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        if (combo->isVisibleTo(&m_window)
            && field.width() < combo->fontMetrics().horizontalAdvance(combo->currentText()))
            clipped.append(combo->currentText());
    }
    return clipped;
}

CUser& CUser::Screenshot(const QString& name)
{
    Settle();
    SaveScreenshot(m_window, name);
    return *this;
}

QWidget& CUser::Find(const QString& name) const
{
    QWidget* found = Search(name);
    if (!found)
        GiveUp(QString("\"%1\" shows no control named \"%2\"").arg(Caption(), name));
    return *found;
}

QWidget* CUser::Search(const QString& name) const
{
    // "Border > Color #2" looks for a shown "Border", then takes the second "Color" below it, at
    // index 1. A number beyond the matches gives null, which ends the loop.
    static const QRegularExpression numbered("^(.*) #(\\d+)$");
    QWidget* scope = &m_window;
    const QStringList steps = name.split(" > ");
    for (qsizetype step = 0; scope && step < steps.size(); ++step) {
        const QRegularExpressionMatch match = numbered.match(steps[step]);
        const QString wanted = match.hasMatch() ? match.captured(1) : steps[step];
        QWidgetList named = ShownOfType<QWidget>(*scope);
        named.removeIf([&wanted](const QWidget* widget) { return !IsNamed(*widget, wanted); });
        // A group and a control within it often have the same name.
        const bool wantsControl = step == steps.size() - 1;
        // Widgets without a layout come first in the last step, those with one in earlier steps.
        // So "Font" prefers the control, and "Font > Font" goes through the group to the control
        // in it. The order is stable within each half, which keeps "#2" predictable.
        std::stable_partition(named.begin(), named.end(), [wantsControl](const QWidget* widget) {
            return (widget->layout() == nullptr) == wantsControl;
        });
        scope = named.value(match.hasMatch() ? match.captured(2).toInt() - 1 : 0);
    }
    return scope;
}

QWidget& CUser::Usable(const QString& name) const
{
    // Setting a value in code works on a disabled control too, so what a user couldn't do is
    // refused here.
    QWidget& control = Find(name);
    if (!control.isEnabled())
        GiveUp(name + " is disabled");
    return control;
}

void DriveDialog(const std::function<void()>& open, const CUser::Script& script)
{
    // A missing dialog is recorded and the test goes on; failures within the script are already
    // recorded by then.
    EXPECT_TRUE(WithDialog(open, script)) << "No dialog was shown";
}

void VisitAndAccept(const std::function<void()>& open, const QString& screenshotName)
{
    DriveDialog(open, [&screenshotName](CUser& user) {
        // VisitTabs also expects that no text is cut on the tabs it opens, so each caller gets
        // that check along with the OK.
        EXPECT_TRUE(user.VisitTabs(screenshotName).Ok()) << "OK was refused in " << user.Caption().toStdString();
    });
}

void VisitAndCancel(const std::function<void()>& open)
{
    DriveDialog(open, [](CUser& user) { user.VisitTabs().Cancel(); });
}
