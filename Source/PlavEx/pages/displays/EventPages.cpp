#include "PlavEx/pages/displays/EventPages.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/BatchAddDlg.h"
#include "Platform/Messages.h"
#include "PlavEx/project/EventCsv.h"

#include <QFileDialog>

namespace {

/// The text of an event and the edge that raises it.
class CPageSource : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSource)

public:
    CPageSource(QString& text, bool& fallingEdge) : CFormPage(tr("Event"))
    {
        Text(tr("De&script"), text);
        Group(tr("Spring")).Radios(fallingEdge, {tr("&Ascend Edge"), tr("&Descend Edge")});
    }
};

QString EdgeText(bool fallingEdge)
{
    return fallingEdge ? CPageEvent::tr("Down Edge") : CPageEvent::tr("Up Edge");
}

/// "Excel" files, as spreadsheets know them.
const char* const kCsvFilter = QT_TRANSLATE_NOOP("CPageEvent", "Excel(*.csv);;All Files(*.*)");

} // namespace

CPageEvent::CPageEvent(CUnitHstyEventDump& part) : CFormPage(tr("Event")), m_part(part)
{
    for (const CUnitHstyEventDump::tagMsgInfo& message : part.GetMessages()) {
        auto coil = std::make_unique<CUnitActVarRead>(part.GetOwner());
        coil->CopyFrom(*message.source);
        m_events.push_back({std::move(coil), message.text, message.fallingEdge});
    }
    // A list that starts with it alone is left to the part, unless the user changes it.
    if (m_events.empty()) {
        AddTemplate();
        m_changed = false;
    }

    auto& list =
        Add<CListEditor<Event>>({}, m_events, QStringList{tr("NO"), tr("Object"), tr("Alarm message"), tr("Trigger")},
                                [this](const Event& event) { return Describe(event); });
    m_list = &list;
    list.Named(tr("Events"));
    list.Action(tr("&Add"), [this] {
        return m_events.empty() ? (AddTemplate(), true) : InsertCopies(1, m_events[SourceRow()].coil->GetAddressSpan());
    });
    list.EditButton(tr("&Modify"), [this](Event& event) { return Modify(event); });
    list.RowAction(tr("&Delete"), [this](int row) { return Delete(row); });
    list.Action(tr("&Batch Add"), [this] {
        if (m_events.empty()) {
            AddTemplate();
            return true;
        }
        CBatchAddDlg dialog(m_events[SourceRow()].coil->GetAddressSpan(), this);
        return dialog.DoModal() && InsertCopies(dialog.GetCount(), dialog.GetVarAddInterval());
    });
    CForm& files = Row();
    // The texts are always stored as they are.
    files.Check(tr("Support Unicode"), m_unicode).Disabled();
    files.Button(tr("Import CSV"), [this] { Import(); });
    files.Button(tr("Export CSV"), [this] { Export(); });
}

QStringList CPageEvent::Describe(const Event& event) const
{
    const int number = int(&event - m_events.data()) + 1;
    return {QString::number(number), event.coil->GetText(), event.text, EdgeText(event.fallingEdge)};
}

int CPageEvent::SourceRow() const
{
    const int selected = m_list ? m_list->Current() : -1;
    return selected >= 0 && selected < int(m_events.size()) ? selected : int(m_events.size()) - 1;
}

void CPageEvent::AddTemplate()
{
    auto coil = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
    coil->SetBitObject(kPlcLink);
    m_events.push_back({std::move(coil), tr("Template"), false});
    m_row = int(m_events.size()) - 1;
    m_changed = true;
}

bool CPageEvent::InsertCopies(int count, int interval)
{
    const int source = SourceRow();
    for (int copy = 1; copy <= count; ++copy) {
        const Event& from = m_events[source];
        auto coil = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
        coil->CopyFrom(*from.coil);
        coil->ShiftAddressCarry(interval * copy);
        Event event{std::move(coil), from.text, from.fallingEdge};
        m_events.insert(m_events.begin() + source + copy, std::move(event));
    }
    m_list->Select(source + count);
    m_changed = true;
    return true;
}

bool CPageEvent::Modify(Event& event)
{
    auto coil = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
    coil->CopyFrom(*event.coil);
    QString text = event.text;
    bool fallingEdge = event.fallingEdge;
    CProperty sheet(tr("Event Source"), this);
    auto& coilPage = sheet.Add<CObjPageCommon>();
    coilPage.SetPageTitle(tr("Coil"));
    coilPage.AddItem(*coil).AddStation();
    sheet.Add<CPageSource>(text, fallingEdge);
    if (!sheet.DoModal()) {
        // The text and the edge follow the typing, but a register that was applied stays chosen.
        if (!sheet.WasApplied())
            return false;
        event.coil = std::move(coil);
        m_changed = true;
        return true;
    }
    event = {std::move(coil), text, fallingEdge};
    m_changed = true;
    return true;
}

bool CPageEvent::Delete(int row)
{
    if (m_events.size() <= 1)
        return m_list->Refuse(tr("At least one data can not be deleted"), tr("Prompt"));
    m_events.erase(m_events.begin() + row);
    m_list->Select(std::min(row, int(m_events.size()) - 1));
    m_changed = true;
    return true;
}

void CPageEvent::Import()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, tr(kCsvFilter));
    if (path.isEmpty())
        return;
    std::optional<std::vector<CEventItem>> items = ImportEventCsv(path, true, m_part.GetOwner());
    if (!items) {
        ShowError(tr("%1 can't be read.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (items->empty()) {
        ShowInformation(
            tr("%1 names no bit of this project. The events stay as they were.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_events.clear();
    for (CEventItem& item : *items)
        m_events.push_back({std::move(item.variable), item.text, item.edge != EventEdge::Up});
    m_list->Select(0);
    m_changed = true;
    SetModified();
}

void CPageEvent::Export()
{
    QFileDialog dialog(this, {}, {}, tr(kCsvFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    // The dialog asks before it lets a file be replaced.
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    std::vector<CEventItem> items;
    for (const Event& event : m_events) {
        auto coil = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
        coil->CopyFrom(*event.coil);
        items.push_back({std::move(coil), event.text, event.fallingEdge ? EventEdge::Down : EventEdge::Up});
    }
    if (!ExportEventCsv(path, true, items))
        ShowError(tr("The events could not all be written into %1.").arg(QDir::toNativeSeparators(path)));
}

bool CPageEvent::OnApply()
{
    if (!m_changed)
        return true;
    m_part.ClearMessages();
    for (const Event& event : m_events)
        m_part.AddMessage(*event.coil, event.text, event.fallingEdge);
    return true;
}

CPageHstyEventDumpAspect::CPageHstyEventDumpAspect(CUnitHstyEventDump& part)
    : CFormPage(tr("Aspect")), m_part(part), m_titles(part.columnTitles), m_showYear(part.showYear),
      m_eventCount(part.eventCount), m_clearAfterExport(part.clearAfterExport)
{
    CForm& column = Group(tr("Column"));
    column.Radios(m_column, {tr("First"), tr("Second"), tr("Third")}).ViewOnly();
    // One edit serves the three titles.
    column
        .Text({}, {[this] { return m_titles[m_column]; }, [this](const QString& title) { m_titles[m_column] = title; }})
        .Named(tr("Title"));
    Check(tr("Show Year"), m_showYear);
    Number(tr("Event Size"), m_eventCount);
    Check(tr("Export Clear"), m_clearAfterExport);
}

bool CPageHstyEventDumpAspect::OnApply()
{
    m_part.columnTitles = m_titles;
    m_part.showYear = m_showYear;
    m_part.eventCount = m_eventCount;
    m_part.clearAfterExport = m_clearAfterExport;
    return true;
}

CPageHstyEventFile::CPageHstyEventFile(CUnitHstyEventDump& part)
    : CFormPage(tr("Dest File")), m_part(part), m_deviceId(part.deviceId), m_filePath(part.filePath),
      m_mode(part.fileNameMode), m_repeatTitle(part.repeatTitle), m_number(part.fileNameParam)
{
    using enum EventFileNaming;
    Number(tr("Dev ID"), m_deviceId);
    Group(tr("Path/File")).Text({}, m_filePath).Named(tr("Path/File"));
    CForm& naming = Column();
    naming.Radios(m_mode,
                  {{tr("Fix File Name"), Fixed},
                   {tr("File Name Inc"), Increasing},
                   {tr("File name plus suffix number"), SuffixNumber},
                   {tr("Date specified file name"), Date}},
                  1);
    naming.Number({}, m_number, 0, 255).Named(tr("Suffix number")).EnabledWhen([this] {
        return m_mode == SuffixNumber;
    });
    Check(tr("Repeating the title"), m_repeatTitle).EnabledWhen([this] { return m_mode != Increasing; });
}

bool CPageHstyEventFile::OnApply()
{
    m_part.deviceId = m_deviceId;
    m_part.filePath = m_filePath;
    m_part.fileNameMode = m_mode;
    m_part.repeatTitle = m_repeatTitle;
    m_part.fileNameParam = m_number;
    return true;
}
