#pragma once

#include "Support/MessageLog.h"
#include "Support/Test.h"

#include <QStringList>

#include <functional>

/// Works a dialog as a person would, and fails the test where a person couldn't: on a control that is missing,
/// hidden or disabled, and on a dialog that opens unexpectedly.
///
/// A control is named by its label or its own text, without "&" and the closing colon. "Source > Max" looks inside
/// the group, row or radio group of that name; "Max #2" is the second of equal names.
class CUser
{
public:
    using Script = std::function<void(CUser&)>;

    /// Shows the window if it isn't shown yet.
    explicit CUser(QWidget& window);

    /// Replaces the text of an edit, spin box or editable combo, or sets a slider.
    CUser& Type(const QString& name, const QString& text);
    /// Clicks a button of any kind.
    CUser& Click(const QString& name);
    CUser& SetChecked(const QString& name, bool checked);
    /// Selects an entry of a combo, list or table; a table's row is named by its first cell.
    CUser& Choose(const QString& name, const QString& entry);
    CUser& Choose(const QString& name, int index);
    /// Opens a cell of a table with F2, types the keys into it and ends with `end`: Enter stores, Escape doesn't.
    /// Fails if the cell doesn't open.
    CUser& TypeInCell(const QString& name, int row, int column, const QString& keys, Qt::Key end = Qt::Key_Return);
    /// Clicks a tab of the sheet, or of tabs within its page.
    CUser& Tab(const QString& title);
    /// Clicks a button and works the dialog that it opens.
    CUser& Open(const QString& name, const Script& script);

    /// Clicks OK; true if the dialog closed.
    bool Ok();
    void Apply();
    void Cancel();

    /// What a control shows; for a list or table, its selected entry.
    QString Text(const QString& name) const;
    /// The entries of a combo, list or table; a row's cells are joined with "|".
    QStringList Entries(const QString& name) const;
    bool IsChecked(const QString& name) const;
    bool IsEnabled(const QString& name) const;
    bool IsShown(const QString& name) const;
    bool IsOpen() const;
    QString Caption() const;
    QStringList Tabs() const;
    QString CurrentTab() const;

    /// Opens every tab, on which every text must be whole; with a name, writes a screenshot "<name>-<tab>" of each.
    /// Without tabs, one of the dialog.
    CUser& VisitTabs(const QString& screenshotName = {});
    CUser& Screenshot(const QString& name);
    /// The texts of labels and buttons that are narrower than their text, the titles of list columns that are
    /// narrower than their entries, and the first entry of one-column lists that are: what a person can't read whole.
    QStringList CutTexts() const;

    QWidget& Window() const { return m_window; }
    /// Throws if there is no such control.
    QWidget& Find(const QString& name) const;

private:
    QWidget* Search(const QString& name) const;
    QWidget& Usable(const QString& name) const;

    QWidget& m_window;
};

/// Runs `open`, and `script` on the modal dialog that it shows. A dialog that the script leaves open is cancelled.
/// Fails the test if none appears.
void DriveDialog(const std::function<void()>& open, const CUser::Script& script);

/// Opens a sheet, visits every tab, writes screenshots if given a name, and ends it with OK, which must close it.
void VisitAndAccept(const std::function<void()>& open, const QString& screenshotName = {});
/// The same, ended with Cancel.
void VisitAndCancel(const std::function<void()>& open);
