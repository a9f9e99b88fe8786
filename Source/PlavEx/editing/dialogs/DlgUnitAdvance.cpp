/*
 * Shows parts as a tree and offers buttons for whatever is selected. Fill rebuilds the tree from
 * m_structure through AddPart, and m_items ties each place in the structure to its current item.
 * OnSelectionChanged turns the current item back into a place, marks related items and assigns
 * actions to the buttons. OnButton runs one of these and calls Fill again, so items last only
 * until the next rebuild, while places carry the selection and expansion across it.
 */
#include "PlavEx/editing/dialogs/DlgUnitAdvance.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/editing/dialogs/ColorTreeCtrl.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>

namespace {

// These are group numbers in the tree. The last group wins, so the container and relative colours
// cover the part colour.
enum AdvanceColor { kPartColor = 0, kContainerColor = 2, kRelativeColor = 3 };
// OfferedActions must keep within this number, as each action needs a button.
constexpr size_t kActionButtonCount = 5;
constexpr std::array kAdvancePlacementKeys{"Advance_X", "Advance_Y", "Advance_W", "Advance_H"};

} // namespace

CDlgUnitAdvance::CDlgUnitAdvance(UnitList parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), m_tree(new CColorTreeCtrl)
{
    setWindowTitle(tr("Advance"));
    resize(640, 460);
    m_structure.parts = std::move(parts);

    m_tree->setHeaderHidden(true);
    // A deep tree scrolls sideways rather than cut its texts short.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    // The colours have to be set before Fill, since AddToGroup refuses a group without one.
    m_tree->SetGroupColor(kPartColor, {128, 128, 0});
    m_tree->SetGroupColor(kContainerColor, {255, 128, 0});
    m_tree->SetGroupColor(kRelativeColor, {128, 255, 128});
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CDlgUnitAdvance::OnSelectionChanged);

    auto* column = new QVBoxLayout;
    // Keeps the column's width steady while the button texts change.
    column->addStrut(fontMetrics().horizontalAdvance(tr("Into the background components")) + 24);
    const auto addButton = [&](const QString& text, auto slot) {
        auto* button = new QPushButton(text);
        // Otherwise Enter in the tree could press one of the buttons.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        column->addWidget(button);
        return button;
    };
    for (size_t index = 0; index < kActionButtonCount; ++index)
        m_buttons.push_back(addButton({}, [this, index] { OnButton(index); }));
    column->addStretch();
    m_ok = addButton(tr("OK"), &QDialog::accept);
    m_cancel = addButton(tr("Cancel"), &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(column);
    // Comes last because it ends in OnSelectionChanged, which uses all the buttons.
    Fill();
}

std::optional<UnitList> CDlgUnitAdvance::DoModal()
{
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    // A missing size reads as -1, which makes the rectangle invalid and keeps the default size. A
    // position whose centre is on no present screen is ignored too.
    const auto stored = [&](int index) { return options.ReadInt("Position", kAdvancePlacementKeys[index], -1); };
    if (const QRect place(stored(0), stored(1), stored(2), stored(3));
        place.isValid() && QGuiApplication::screenAt(place.center()))
        setGeometry(place);

    const bool accepted = exec() == Accepted;
    // Stored after Cancel as well as OK.
    for (int index = 0; const int value : {geometry().x(), geometry().y(), width(), height()})
        options.WriteInt("Position", kAdvancePlacementKeys[index++], value);
    // Moves the parts out, so a dialog is good for one accepted run.
    return accepted ? std::optional(std::move(m_structure.parts)) : std::nullopt;
}

void CDlgUnitAdvance::reject()
{
    if (!m_pending)
        QDialog::reject();
}

void CDlgUnitAdvance::Fill()
{
    std::set<PartPlace> expanded;
    for (const auto& [place, item] : m_items) {
        if (item->isExpanded())
            expanded.insert(place);
    }
    {
        // Clearing the tree and setting the current item would otherwise call OnSelectionChanged
        // midway and overwrite m_selected, which is still needed below.
        const QSignalBlocker quiet(m_tree);
        // The groups hold plain pointers and recolour items on removal, so they must be emptied
        // before the items are deleted.
        for (const int group : {kPartColor, kContainerColor, kRelativeColor})
            m_tree->ClearGroup(group);
        m_items.clear();
        m_tree->clear();

        for (int counter = 0; const UnitPtr& part : m_structure.parts)
            AddPart(*part, *m_tree->invisibleRootItem(), counter);
        for (const auto& [place, item] : m_items)
            item->setExpanded(expanded.contains(place));
        // If the place is gone, no item becomes current and OnSelectionChanged resets m_selected.
        m_tree->setCurrentItem(ItemOf(m_selected));
    }
    m_tree->scrollToItem(m_tree->currentItem());
    OnSelectionChanged();
}

// Adds the part and, recursively, the parts below it. Contained parts and children continue the
// caller's count, while attached ones start from 0 under each part. A first part numbered 0 with
// two contained parts numbers them 1 and 2, and the next top-level part gets 3.
void CDlgUnitAdvance::AddPart(CUnit& part, QTreeWidgetItem& parent, int& counter)
{
    using enum PartPlace::List;
    // Named parts use up a label too, so that the numbers say where a part stands among all of them.
    const QString label = part.GetKindName() + QStringLiteral("0_(%1)").arg(counter++);
    // Keeps the text from the first time the part was shown, even if its label would now have
    // another number.
    const QString& text = m_texts.try_emplace(&part, part.userName.isEmpty() ? label : part.userName).first->second;
    QTreeWidgetItem& item = AddItem(parent, text, {&part});
    m_tree->AddToGroup(kPartColor, &item);

    const auto addParts = [&](const QString& caption, PartPlace::List list, int& partCounter) {
        if (const std::vector<CUnit*> parts = PartsIn({&part, list});
            !parts.empty() || m_keptGroups.contains({&part, list})) {
            QTreeWidgetItem& group = AddItem(item, caption, {&part, list});
            for (CUnit* sub : parts)
                AddPart(*sub, group, partCounter);
        }
    };
    const auto addProperties = [&](const QString& caption, PartPlace::List list, const auto& properties, auto nameOf) {
        if (properties.begin() != properties.end()) {
            QTreeWidgetItem& group = AddItem(item, caption, {&part, list});
            for (int index = 0; const auto& property : properties)
                AddItem(group, std::invoke(nameOf, property), {&part, list, index++});
        }
    };
    int attachedCounter = 0;
    addParts(tr("Contain Unit"), Contained, counter);
    addParts(tr("Self Unit"), Children, counter);
    addProperties(tr("Self Property"), OwnProperties, part.GetProperties(), &Property::name);
    addProperties(tr("Float Property"), Published, part.published, &HAVEDPROPERTY::name);
    addParts(tr("Background element"), Attached, attachedCounter);
}

QTreeWidgetItem& CDlgUnitAdvance::AddItem(QTreeWidgetItem& parent, const QString& text, const PartPlace& place)
{
    // The parent item owns the new one, and m_items only points to it.
    return *(m_items[place] = new QTreeWidgetItem(&parent, {text}));
}

QTreeWidgetItem* CDlgUnitAdvance::ItemOf(const PartPlace& place) const
{
    const auto found = m_items.find(place);
    return found == m_items.end() ? nullptr : found->second;
}

void CDlgUnitAdvance::OnSelectionChanged()
{
    // With no current item the search finds nothing, as m_items holds no null.
    const auto current = std::ranges::find(m_items, m_tree->currentItem(), &decltype(m_items)::value_type::second);
    m_selected = current == m_items.end() ? PartPlace() : current->first;
    MarkRelatives();

    m_actions = OfferedActions();
    // With three actions, the first three buttons take them and the other two get an empty Action,
    // whose missing run hides them.
    for (size_t index = 0; QPushButton * button : m_buttons) {
        const Action action = index < m_actions.size() ? m_actions[index++] : Action();
        button->setText(action.text);
        button->setEnabled(action.enabled);
        button->setVisible(action.run != nullptr);
    }
    m_ok->setEnabled(!m_pending);
    m_cancel->setEnabled(!m_pending);
}

void CDlgUnitAdvance::MarkRelatives()
{
    // Only these two groups are emptied, so parts fall back to their part colour.
    m_tree->ClearGroup(kContainerColor);
    m_tree->ClearGroup(kRelativeColor);
    const EXPROPERTY* link = m_selected.Link();
    if (!link)
        return;
    // A published property shows its link only while it is one within its own part, and no action is pending.
    if (CUnit* container = link->GetContainUnit())
        m_tree->AddToGroup(kContainerColor, ItemOf({container}));
    else if (!m_selected.Published() || (link->GetLinkUnit() == m_selected.unit && !m_pending))
        m_tree->AddToGroup(kRelativeColor, ItemOf(PartPlace::OfProperty(link->GetLinkUnit(), link->IsSelfProperty(),
                                                                        link->GetPropertyIndex())));
    // A member without an item gives null, which AddToGroup ignores.
    for (const PartPlace& member : m_selected.Members())
        m_tree->AddToGroup(kRelativeColor, ItemOf(member));
}

void CDlgUnitAdvance::OnButton(size_t index)
{
    m_actions.at(index).run();
    // Must wait until the action has returned, because it replaces m_actions, which holds the
    // function being run.
    Fill();
    m_tree->setFocus();
}
