/*
 * Edits a list of events, each a bit with a message and, if the options ask for it, an edge. The
 * page owns the rows and changes them in place, while OnApply passes them to the options' write
 * function. Adding, modifying, deleting and importing set m_changed, without which nothing is
 * written. Changes to texts or to the Unicode choice can also be reported through Measure. The
 * options' functions may be absent, and each is tested before it is called.
 */
#include "Dll/ObjPage/EventTablePage.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/Refusal.h"
#include "Platform/Messages.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/project/EventCsv.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

/// The text of an event and, in a list with edges, the edge that records it.
class CPageSource : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSource)

public:
    CPageSource(QString& text, bool* fallingEdge) : CFormPage(fallingEdge ? tr("Event") : tr("Infomation"))
    {
        // Both fields are bound to the caller's variables, which therefore change while the user
        // types, even if the sheet is cancelled later.
        Text(fallingEdge ? tr("De&script") : tr("&Event"), text);
        if (fallingEdge)
            Group(tr("Spring")).Radios(*fallingEdge, {tr("&Ascend Edge"), tr("&Descend Edge")});
    }
};

QString EdgeText(bool fallingEdge)
{
    return fallingEdge ? CEventTablePage::tr("Down Edge") : CEventTablePage::tr("Up Edge");
}

/// "Excel" files, as spreadsheets know them.
const char* const kCsvFilter = QT_TRANSLATE_NOOP("CPageEvent", "Excel(*.csv);;All Files(*.*)");

} // namespace

EventRow EventRow::Copy() const
{
    // A row owns its coil alone, so a copy needs a new one with the same contents.
    auto copy = std::make_unique<CUnitActVarRead>(coil->GetOwner());
    copy->CopyFrom(*coil);
    return {std::move(copy), text, languageTexts, fallingEdge};
}

CEventTablePage::CEventTablePage(CUnitOwner& owner, std::vector<EventRow> events, Options options)
    : CFormPage(tr("Event")), m_owner(owner), m_options(std::move(options)), m_events(std::move(events)),
      m_unicode(m_options.unicode)
{
    // A list that starts with it alone is left to the part, unless the user changes it.
    if (m_events.empty()) {
        AddTemplate();
        // AddTemplate has just set the flag, so it is cleared afterwards.
        m_changed = false;
    }

    QStringList titles{tr("NO"), tr("Object"), tr("Alarm message")};
    if (m_options.withEdge)
        titles << tr("Trigger");
    auto& list =
        Add<CListEditor<EventRow>>({}, m_events, titles, [this](const EventRow& event) { return Describe(event); });
    m_list = &list;
    list.Named(tr("Events"));
    for (int column : {0, 1, 3})
        if (column < titles.size())
            list.CentredColumn(column);
    list.Action(tr("&Add"), [this] {
        // The new row follows the source row, shifted by the source's own address span so that it
        // starts right behind it. An empty list has no source and gets the template.
        return m_events.empty() ? (AddTemplate(), true) : InsertCopies(1, m_events[SourceRow()].coil->GetAddressSpan());
    });
    list.EditButton(
        tr("&Modify"), [this](EventRow& event) { return Modify(event); }, CTableField::SelectToModify());
    list.RowAction(
        tr("&Delete"), [this](int row) { return Delete(row); }, CTableField::SelectToDelete());
    list.Action(tr("&Batch Add"), [this] {
        if (m_events.empty()) {
            AddTemplate();
            return true;
        }
        CBatchAddDlg dialog(m_events[SourceRow()].coil->GetAddressSpan(), this);
        return dialog.DoModal() && InsertCopies(dialog.GetCount(), dialog.GetVarAddInterval());
    });
    CForm& files = Row();
    auto& unicode = files.Check(tr("Support Unicode"), m_unicode).OnChange([this] {
        m_changed = true;
        Measure();
    });
    if (!m_options.editsUnicode)
        unicode.Disabled();
    files.Button(tr("Import CSV"), [this] { Import(); });
    files.Button(tr("Export CSV"), [this] { Export(); });
}

QStringList CEventTablePage::Describe(const EventRow& event) const
{
    // The number comes from the row's place in memory, so the event must be an element of m_events
    // and not a copy. The third element lies 2 behind the start and shows 3.
    const int number = int(&event - m_events.data()) + 1;
    QStringList cells{QString::number(number), event.coil->GetText(), event.DisplayText()};
    if (m_options.withEdge)
        cells << EdgeText(event.fallingEdge);
    return cells;
}

int CEventTablePage::SourceRow() const
{
    // Without a valid selection the last row is the source. An empty list gives -1, so callers
    // test for that first.
    const int selected = m_list ? m_list->Current() : -1;
    return selected >= 0 && selected < int(m_events.size()) ? selected : int(m_events.size()) - 1;
}

void CEventTablePage::AddTemplate()
{
    auto coil = std::make_unique<CUnitActVarRead>(m_owner);
    // The new coil starts as a bit on the owner's first device link.
    coil->SetBitObject(coil->GetOwner().GetFirstDeviceLink());
    m_events.push_back({std::move(coil), tr("Template"), {}, false});
    m_changed = true;
}

bool CEventTablePage::InsertCopies(int count, int interval)
{
    const int source = SourceRow();
    for (int copy = 1; copy <= count; ++copy) {
        // The source is looked up by index each time, because inserting may move the rows in
        // memory. From source row 2, with a count of 3 and an interval of 16, the copies become
        // rows 3, 4 and 5, shifted by 16, 32 and 48. They go behind the source, so its index stays
        // right.
        EventRow event = m_events[source].Copy();
        event.coil->ShiftAddressCarry(interval * copy);
        m_events.insert(m_events.begin() + source + copy, std::move(event));
    }
    // The last copy is selected, so a further Add continues from the highest row just inserted.
    m_list->Select(source + count);
    m_changed = true;
    return true;
}

bool CEventTablePage::Modify(EventRow& event)
{
    // The sheet works on copies, which lets a cancelled one leave the row as it was.
    auto coil = std::make_unique<CUnitActVarRead>(m_owner);
    coil->CopyFrom(*event.coil);
    QString text = event.DisplayText();
    bool fallingEdge = event.fallingEdge;
    CProperty sheet(tr("Event Source"), this);
    auto& coilPage = sheet.Add<CObjPageCommon>();
    coilPage.SetPageTitle(tr("Coil"));
    coilPage.AddItem(*coil).AddStation();
    sheet.Add<CPageSource>(text, m_options.withEdge ? &fallingEdge : nullptr);
    if (!sheet.DoModal()) {
        // The text and the edge follow the typing, but a register that was applied stays chosen.
        if (!sheet.WasApplied())
            return false;
        // Only the coil is taken over here; the typed text and edge are dropped with their local
        // copies.
        event.coil = std::move(coil);
        m_changed = true;
        return true;
    }
    // A text typed here is the message in every language.
    QStringList languages = event.languageTexts;
    if (text != event.DisplayText())
        languages.clear();
    event = {std::move(coil), text, languages, fallingEdge};
    m_changed = true;
    Measure();
    return true;
}

bool CEventTablePage::Delete(int row)
{
    // The list keeps at least one event, and the refusal is shown at the list itself.
    if (m_events.size() <= 1)
        return m_list->Refuse(tr("At least one data can not be deleted"), tr("Prompt"));
    m_events.erase(m_events.begin() + row);
    // The row that moved up is selected, or the new last one: after row 4 of rows 0 to 4 is
    // deleted, that is row 3.
    m_list->Select(std::min(row, int(m_events.size()) - 1));
    m_changed = true;
    return true;
}

void CEventTablePage::Import()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, tr(kCsvFilter));
    if (path.isEmpty())
        return;
    EventCsvRefusal refusal = EventCsvRefusal::Unreadable;
    std::optional<std::vector<CEventItem>> items = ImportEventCsv(path, m_options.withEdge, m_owner, &refusal);
    if (!items) {
        ShowError(refusal == EventCsvRefusal::TooLarge
                      ? tr("%1 is refused: events are read from a file of %L2 bytes at most.")
                            .arg(QDir::toNativeSeparators(path))
                            .arg(kLargestEventCsv)
                      : tr("%1 can't be read.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (items->empty()) {
        ShowInformation(
            tr("%1 names no bit of this project. The events stay as they were.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The old events go only now, after the file was read and gave at least one event. Up to here
    // a failure leaves the list untouched.
    m_events.clear();
    // Imported rows have no texts by language, so the one text from the file stands for them all.
    for (CEventItem& item : *items)
        m_events.push_back({std::move(item.variable), item.text, {}, item.edge != EventEdge::Up});
    m_list->Select(0);
    m_changed = true;
    SetModified();
    Measure();
}

void CEventTablePage::Export()
{
    QFileDialog dialog(this, {}, {}, tr(kCsvFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    // The question before a file is replaced is ours, so that it goes where every other message goes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (QFileInfo::exists(path)
        && !AskYesNo(tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path))))
        return;
    std::vector<CEventItem> items;
    for (const EventRow& event : m_events) {
        const EventEdge edge =
            !m_options.withEdge ? EventEdge::None : (event.fallingEdge ? EventEdge::Down : EventEdge::Up);
        // The item takes ownership of its variable, so it gets the coil of a copy and the table
        // keeps its own.
        items.push_back({event.Copy().coil, event.DisplayText(), edge});
    }
    if (!ExportEventCsv(path, m_options.withEdge, items))
        ShowError(tr("The events could not all be written into %1.").arg(QDir::toNativeSeparators(path)));
}

void CEventTablePage::Measure() const
{
    if (!m_options.measure)
        return;
    QStringList texts;
    // An event contributes its texts in the languages it has, or else its single text.
    for (const EventRow& event : m_events)
        texts << (event.languageTexts.isEmpty() ? QStringList{event.text} : event.languageTexts);
    m_options.measure(texts, m_unicode);
}

bool CEventTablePage::OnApply()
{
    // The check runs even when nothing was changed, so a list that was faulty from the start is
    // refused too.
    if (const QString problem = m_options.problem ? m_options.problem(m_events) : QString(); !problem.isEmpty())
        return RefuseAsError(*this, problem);
    // An unchanged list counts as applied without a write. Otherwise the write function's answer
    // decides whether the page was applied.
    return !m_changed || !m_options.write || m_options.write(m_events, m_unicode);
}
