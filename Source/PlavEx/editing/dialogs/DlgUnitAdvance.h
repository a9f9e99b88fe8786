#pragma once

#include "PlavEx/editing/dialogs/PartStructure.h"

#include <QDialog>

#include <map>
#include <set>

class CColorTreeCtrl;
class QPushButton;
class QTreeWidgetItem;

/// Shows the inner structure of some parts as a tree, and lets the user rearrange it: members, containers, attached
/// parts, links and published properties.
class CDlgUnitAdvance : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgUnitAdvance)

public:
    /// The parts are the dialog's own copies.
    CDlgUnitAdvance(UnitList parts, QWidget* parent);

    /// The top-level parts as the user left them, or nothing after Cancel.
    std::optional<UnitList> DoModal();

    /// Refused while an action waits for its target, as Cancel is: Escape or the window's close button would drop every
    /// edit made so far.
    void reject() override;

private:
    struct Action
    {
        QString text;
        std::function<void()> run;
        bool enabled = true;
    };

    /// An action that waits for the user to select its target.
    struct Pending
    {
        QString affirmText;
        QString cancelText;
        std::function<bool(const PartPlace& target)> accepts;
        std::function<void(const PartPlace& target)> affirm;
    };

    // DlgUnitAdvance.cpp
    void Fill();
    void AddPart(CUnit& part, QTreeWidgetItem& parent, int& counter);
    QTreeWidgetItem& AddItem(QTreeWidgetItem& parent, const QString& text, const PartPlace& place);
    QTreeWidgetItem* ItemOf(const PartPlace& place) const;
    void OnSelectionChanged();
    void MarkRelatives();
    void OnButton(size_t index);

    // DlgUnitAdvanceActions.cpp
    std::vector<Action> OfferedActions();
    std::vector<Action> PartActions(CUnit& part);
    std::vector<Action> PropertyActions(const PartPlace& property);
    Action TwoStep(const QString& text, Pending pending);

    CPartStructure m_structure;
    CColorTreeCtrl* m_tree;
    std::vector<QPushButton*> m_buttons;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    std::map<PartPlace, QTreeWidgetItem*> m_items;
    /// What each part's item says: its name when it was first shown, else a label of its kind. It keeps that text
    /// wherever the part is moved, and a name that is cleared leaves it.
    std::map<const CUnit*, QString> m_texts;
    /// Lists whose group stays in the tree when it is left empty.
    std::set<PartPlace> m_keptGroups;
    PartPlace m_selected;
    std::vector<Action> m_actions;
    std::optional<Pending> m_pending;
};
