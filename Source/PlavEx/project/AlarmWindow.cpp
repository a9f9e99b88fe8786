/*
 * Reads and edits the pop-up settings of an alarm window, which are stored in its background part:
 * the cycle in the first contained unit, the position in the window action. Getters go through
 * PeekBackground, setters through GetBackgroundPart, which records the node's state for editing.
 * The property grid shows the cycle as text and turns the chosen text back into seconds.
 */
#include "PlavEx/project/AlarmWindow.h"

#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

namespace {

constexpr int kAlarmBackgroundTemplate = 18;

/// The pulse that repeats the pop-up; its operand is the cycle.
CUnitAct* PopupPulseOf(const CUnit* background)
{
    // A first unit of another type gives null as well, which the callers treat like a missing
    // background.
    return background && !background->contained.empty() ? dynamic_cast<CUnitAct*>(background->contained.front().get())
                                                        : nullptr;
}

} // namespace

std::vector<PopupCycle> CAlarmWindow::GetPopupCycles()
{
    return {{0, tr("No repeat pop")}, {5, tr("After 5 sec")},   {10, tr("After 10 sec")},  {30, tr("After 30 sec")},
            {60, tr("After 1 min")},  {300, tr("After 5 min")}, {600, tr("After 10 min")}, {1800, tr("After 30 min")}};
}

int CAlarmWindow::GetPopupCycle() const
{
    const CUnitAct* pulse = PopupPulseOf(PeekBackground());
    return pulse ? pulse->operand.value : 0;
}

void CAlarmWindow::SetPopupCycle(int seconds)
{
    if (CUnitAct* pulse = PopupPulseOf(GetBackgroundPart()))
        pulse->operand.value = seconds;
}

QPoint CAlarmWindow::GetPopupPosition() const
{
    const CUnit* action = PeekBackground() ? FindWindowAction(*PeekBackground()) : nullptr;
    return action ? action->GetPosition() : QPoint(0, 0);
}

void CAlarmWindow::SetPopupPosition(QPoint position)
{
    const CUnit* background = GetBackgroundPart();
    // The action found is editable although the part is passed as const; its state was recorded
    // when the part was fetched above.
    if (CUnit* action = background ? FindWindowAction(*background) : nullptr)
        action->MoveTo(position, true);
}

void CAlarmWindow::ApplyDefaultTemplate()
{
    // Without a template the window stays as it is and gets no default background either.
    const QString path = ProjectOf(*this).GetPanel().GetAlarmWindowTemplate();
    if (path.isEmpty())
        return;
    ImportFromFile(path);
    // Cleared after the import, so the window is nameless whatever the file holds.
    // ShowPropertyDialog fills in an empty name.
    SetName({});
    LoadDefaultBackground(kAlarmBackgroundTemplate);
}

void CAlarmWindow::FillPropertyGrid(PropertyGrid& grid)
{
    QStringList choices;
    QString chosen;
    for (const auto& [seconds, text] : GetPopupCycles()) {
        choices.append(text);
        // A stored cycle that is not on offer, such as 45, leaves the choice empty.
        if (seconds == GetPopupCycle())
            chosen = text;
    }
    PropertyGrid items = GetGeometryProperties();
    items.push_back(GetBackColorProperty());
    items.push_back(PropertyItem::Choice(tr("Pop-up cycle"), kPopupCycle, chosen, choices));
    grid.push_back(PropertyItem::Group(tr("Alarm Window"), std::move(items)));
}

void CAlarmWindow::OnPropertyChanged(int id, const QVariant& value)
{
    if (id != kPopupCycle)
        return CBackWindow::OnPropertyChanged(id, value);

    const CUndoScope scope(this, DescribeEdit(tr("Change the warning period")));
    const std::vector<PopupCycle> cycles = GetPopupCycles();
    // The value is the translated text, so it is matched against the same list that filled the
    // grid. An unknown text changes nothing.
    if (const auto cycle = std::ranges::find(cycles, value.toString(), &PopupCycle::text); cycle != cycles.end())
        SetPopupCycle(cycle->seconds);
}

bool CAlarmWindow::ShowPropertyDialog()
{
    if (GetName().isEmpty())
        SetName(tr("Alarm Window"));
    return CBackWindow::ShowPropertyDialog();
}
