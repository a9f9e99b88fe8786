// What the buttons of the Advance dialog offer for the selected item.

#include "PlavEx/editing/dialogs/DlgUnitAdvance.h"

#include "PlavEx/editing/dialogs/DlgEdit.h"

#include <QTreeWidgetItem>

// While an operation is pending, its affirm and cancel buttons are the whole list, and the
// selection now names the target instead of the thing to act on. Otherwise the kind of selection
// decides. An empty selection or a whole list gets no actions, because its Link() is null.
std::vector<CDlgUnitAdvance::Action> CDlgUnitAdvance::OfferedActions()
{
    if (m_pending) {
        // m_pending is emptied before affirm runs, and the value taken out of it lives until that
        // call ends. The target is passed as a copy because the affirm of a join assigns
        // m_selected.
        const auto affirm = [this] { std::exchange(m_pending, std::nullopt)->affirm(PartPlace(m_selected)); };
        return {{m_pending->affirmText, affirm, m_selected.unit && m_pending->accepts(m_selected)},
                {m_pending->cancelText, [this] { m_pending.reset(); }}};
    }
    if (m_selected.IsPart())
        return PartActions(*m_selected.unit);
    return m_selected.Link() ? PropertyActions(m_selected) : std::vector<Action>();
}

// The button itself changes nothing in the structure. It stores the operation, and the next call
// of OfferedActions turns that into the affirm and cancel buttons.
CDlgUnitAdvance::Action CDlgUnitAdvance::TwoStep(const QString& text, Pending pending)
{
    return {text, [this, pending] { m_pending = pending; }};
}

std::vector<CDlgUnitAdvance::Action> CDlgUnitAdvance::PartActions(CUnit& part)
{
    const bool topLevel = !m_structure.OwnerOf(part);
    const bool canJoin = topLevel && m_structure.parts.size() > 1;
    const auto join = [this, &part](const QString& text, bool topLevelOnly,
                                    void (CPartStructure::*operation)(CUnit&, CUnit&)) {
        // The part's own tree is refused, or the part would end up inside itself. With A holding
        // B, and C beside A, joining A refuses A and B, whose root is A, and accepts C.
        const auto accepts = [=, this, &part](const PartPlace& target) {
            return target.IsPart() && m_structure.RootOf(*target.unit) != &part
                   && !(topLevelOnly && m_structure.OwnerOf(*target.unit));
        };
        // The operation is copied because join's parameters are gone when the button is pressed;
        // part still refers to the unit itself. Afterwards the selection returns from the target
        // to the part that was moved.
        const auto affirm = [=, this, &part](const PartPlace& target) {
            (m_structure.*operation)(part, *target.unit);
            m_selected = {&part};
        };
        return TwoStep(text, {tr("Affirm Insert"), tr("Cancel Insert"), accepts, affirm});
    };

    std::vector<Action> actions;
    if (m_structure.CanMove(part, -1))
        actions.push_back({tr("Move Up"), [this, &part] { m_structure.Move(part, -1); }});
    if (m_structure.CanMove(part, 1))
        actions.push_back({tr("Move Down"), [this, &part] { m_structure.Move(part, 1); }});
    if (canJoin)
        actions.push_back(join(tr("Insert Unit"), false, &CPartStructure::Insert));
    // Release moves the part to the top level and does not destroy it. It leaves the members of
    // the owner's published properties alone, so a part that one of them refers to is not offered
    // this.
    if (!topLevel && !m_structure.IsPublished({&part}))
        actions.push_back({tr("Delete Unit"), [this, &part] { m_structure.Release(part); }});
    actions.push_back({tr("Unit Name"), [this, &part] {
                           if (CDlgEdit::Edit(part.userName, this) && !part.userName.isEmpty())
                               m_texts[&part] = part.userName;
                       }});
    actions.push_back({tr("Unit Property"), [this, &part] { part.ShowProperty(this); }});
    if (canJoin)
        actions.push_back(join(tr("Into the background components"), true, &CPartStructure::Attach));
    return actions;
}

// The parameter refers to m_selected, which will name the target in the second step. The lambdas
// capture with [=] and so keep a copy of the place as it is now.
std::vector<CDlgUnitAdvance::Action> CDlgUnitAdvance::PropertyActions(const PartPlace& property)
{
    const EXPROPERTY& link = *property.Link();
    CUnit* owner = m_structure.OwnerOf(*property.unit);
    CUnit* container = link.GetContainUnit();

    const Pending contain{tr("Affirm Contain"), tr("Cancel Contain"),
                          [=, this](const PartPlace& target) {
                              // Contain moves the target into property.unit, so the root above
                              // that unit has to be refused: it would end up within its own tree.
                              return target.IsPart() && !m_structure.OwnerOf(*target.unit)
                                     && target.unit != m_structure.RootOf(*property.unit);
                          },
                          [=, this](const PartPlace& target) { m_structure.Contain(property, *target.unit); }};
    const Pending follow{
        tr("Affirm Link"), tr("Cancel Link"),
        [=](const PartPlace& target) { return target.Link() && target.unit == property.unit && target != property; },
        [=](const PartPlace& target) { CPartStructure::Link(property, target); }};
    const Pending publish{
        tr("Affirm Float"), tr("Cancel Float"),
        [=](const PartPlace& target) {
            return target.unit == owner && (target.IsPart() || target.list == PartPlace::List::Published);
        },
        [=, this](const PartPlace& target) {
            // Publish uses this name only when it has to create a property. An already published
            // target keeps its own.
            m_structure.Publish(property, target, ItemOf({property.unit})->text(0) + "of" + ItemOf(property)->text(0));
        }};
    const Pending removeMember{
        tr("Affirm Delete"), tr("Cancel Delete"),
        [=](const PartPlace& target) { return std::ranges::count(property.Members(), target) > 0; },
        [=](const PartPlace& target) { CPartStructure::RemoveMember(property, target); }};

    std::vector<Action> actions;
    if (!link.IsPropertyRelated() && m_structure.parts.size() > 1)
        actions.push_back(TwoStep(tr("Property Contain"), contain));
    if (!link.IsPropertyRelated())
        actions.push_back(TwoStep(tr("Property Link"), follow));
    if (owner && !m_structure.IsPublished(property))
        actions.push_back(TwoStep(tr("Property Float"), publish));
    // Release dereferences the owner of the part it gets, so the container must have one in this
    // structure.
    if (container && m_structure.OwnerOf(*container))
        actions.push_back({tr("Delete Contain"), [=, this] {
                               m_keptGroups.insert({property.unit, PartPlace::List::Contained});
                               m_structure.Release(*container);
                           }});
    if (link.GetLinkUnit() == property.unit)
        actions.push_back({tr("Delete Link"), [=] { CPartStructure::Unlink(property); }});
    if (HAVEDPROPERTY* published = property.Published()) {
        // Removing the last member removes the published property too, so this is held back while
        // it contains a part or the owner publishes it in turn.
        if (!container && !m_structure.IsPublished(property))
            actions.push_back(TwoStep(tr("Delete Property"), removeMember));
        actions.push_back({tr("Modify Name"), [=, this] { CDlgEdit::Edit(published->name, this); }});
    }
    return actions;
}
