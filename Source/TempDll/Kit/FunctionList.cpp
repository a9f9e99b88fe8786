/*
 * Edits a list of sub-functions in place, through a list widget and its buttons. Declare builds
 * the widgets and Show names the entries; until both have run, no line counts as selected. Each
 * change goes straight into the shown UnitList, then Fill rebuilds the lines from it and Edited
 * marks the field as modified. A row of the widget is therefore also the index of its entry.
 */
#include "TempDll/Kit/FunctionList.h"

#include "Forms/Form.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/PartStorage.h"
#include "TempDll/Kit/SubFunction.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

/// The lines of the list, where the Delete key deletes the selected one.
class CFunctionLines : public QListWidget
{
public:
    explicit CFunctionLines(std::function<void()> erase) : m_erase(std::move(erase)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // With no current line, the key falls through to the base class like any other.
        if (event->key() == Qt::Key_Delete && currentRow() >= 0)
            m_erase();
        else
            QListWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_erase;
};

} // namespace

CFunctionList::CFunctionList(CUnit& part, Entries entries) : m_part(part), m_entries(entries) {}

CUnit& CFunctionList::FunctionOf(CUnit& entry, Entries entries)
{
    return entries == Entries::Bare ? entry : Expect<CUnit>(entry.GetChild(0));
}

CForm& CFunctionList::Declare(CForm& form)
{
    // The callbacks here and below capture this object, so it has to live as long as the widgets
    // can call them.
    m_lines = new CFunctionLines([this] { Delete(); });
    m_lines->setWordWrap(true);
    m_lines->setAlternatingRowColors(true);
    m_lines->setMinimumSize(360, 220);
    m_linesField = &form.Custom({}, m_lines).Named(tr("Functions")).ViewOnly();
    m_linesField->EditedOn(m_lines, &QListWidget::currentRowChanged);
    QObject::connect(m_lines, &QListWidget::itemDoubleClicked, m_lines, [this] { Modify(); });

    std::vector<Choice> offered;
    for (const PanelFunction& function : m_part.GetPanel().GetFunctionList())
        offered.emplace_back(function.name, function.number);
    CForm& lower = form.Columns(2);
    lower.List(tr("All"), m_offered, offered).ViewOnly();
    CForm& column = lower.Column();
    const auto selected = [this] { return Selected() >= 0; };
    column.Button(tr("&Add"), [this] { Add(); }).EnabledWhen([this] { return m_offered >= 0; });
    column.Button(tr("&Modify"), [this] { Modify(); }).EnabledWhen(selected);
    column.Button(tr("&Delete"), [this] { Delete(); }).EnabledWhen(selected);
    column.Button(tr("Move &Up"), [this] { Move(-1); }).EnabledWhen([this] { return Selected() > 0; });
    column.Button(tr("Move D&own"), [this] { Move(1); }).EnabledWhen([this] {
        return Selected() >= 0 && Selected() + 1 < m_lines->count();
    });
    return column;
}

void CFunctionList::Show(UnitList& entries)
{
    m_list = &entries;
    Fill(-1);
}

int CFunctionList::Selected() const
{
    return m_lines && m_list ? m_lines->currentRow() : -1;
}

CUnit* CFunctionList::SelectedEntry() const
{
    const int row = Selected();
    return row >= 0 && row < int(m_list->size()) ? (*m_list)[row].get() : nullptr;
}

void CFunctionList::Fill(int selected)
{
    if (!m_lines || !m_list)
        return;
    // Clearing and selecting would emit currentRowChanged for states in between. As the signal is
    // blocked, the field is refreshed by hand at the end.
    const QSignalBlocker quiet(m_lines);
    m_lines->clear();
    for (const UnitPtr& entry : *m_list) {
        const CUnit* function = entry->GetChild(0);
        QString text = m_entries == Entries::Bare ? DescribeSubFunction(*entry)
                                                  : (function ? DescribeSubFunction(*function) : QString());
        m_lines->addItem(text.remove('\r'));
    }
    // A row of -1 leaves nothing selected.
    m_lines->setCurrentRow(selected);
    m_linesField->Refresh();
}

void CFunctionList::Edited()
{
    m_linesField->SetModified();
}

void CFunctionList::Add()
{
    if (!m_list)
        return;
    // Without a template for the chosen number, the list stays unchanged.
    UnitPtr function = LoadUnitTemplate(m_offered, m_part.GetOwner());
    if (!function)
        return;
    if (function->GetKind() == PartKind::OpenWindow)
        function->MoveTo(m_part.GetPosition(), m_entries == Entries::Bare);
    UnitPtr entry = std::move(function);
    // The function becomes the wrapper's first child, which is where FunctionOf and Fill look for
    // it.
    if (m_entries == Entries::Wrapped) {
        auto wrapper = std::make_unique<CUnitAlterIf>(m_part.GetOwner());
        wrapper->AddChild(std::move(entry));
        entry = std::move(wrapper);
    }
    // The new entry goes below the selected one: row 2 gives index 3. With no selection, -1 + 1
    // puts it at the top.
    const int at = Selected() + 1;
    m_list->insert(m_list->begin() + at, std::move(entry));
    Fill(at);
    Edited();
}

void CFunctionList::Modify()
{
    CUnit* entry = SelectedEntry();
    if (!entry)
        return;
    // The row is kept before the sheet opens, so that the same line is selected again once its
    // description has been rebuilt.
    const int row = Selected();
    FunctionOf(*entry, m_entries).ShowProperty(m_lines->window());
    Fill(row);
    Edited();
}

void CFunctionList::Delete()
{
    const int row = Selected();
    if (!SelectedEntry())
        return;
    m_list->erase(m_list->begin() + row);
    // The line above is selected next: after row 3 it is row 2, and after row 0 it is -1, which is
    // no selection.
    Fill(row - 1);
    Edited();
}

void CFunctionList::Move(int step)
{
    const int row = Selected();
    const int to = row + step;
    // The bounds are tested here as well as in the buttons' conditions, since the swap below
    // indexes the list directly.
    if (!SelectedEntry() || to < 0 || to >= int(m_list->size()))
        return;
    std::swap((*m_list)[row], (*m_list)[to]);
    // The selection follows the moved entry, so that repeated clicks carry it further.
    Fill(to);
    Edited();
}
