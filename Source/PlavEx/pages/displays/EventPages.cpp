#include "PlavEx/pages/displays/EventPages.h"

namespace {

std::vector<EventRow> EventsOf(const CUnitHstyEventDump& part)
{
    std::vector<EventRow> events;
    for (const CUnitHstyEventDump::tagMsgInfo& message : part.GetMessages()) {
        auto coil = std::make_unique<CUnitActVarRead>(part.GetOwner());
        coil->CopyFrom(*message.source);
        events.push_back({std::move(coil), message.text, {}, message.fallingEdge});
    }
    return events;
}

CEventTablePage::Options ExportOptions(CUnitHstyEventDump& part)
{
    CEventTablePage::Options options;
    options.write = [&part](const std::vector<EventRow>& events, bool) {
        part.ClearMessages();
        for (const EventRow& event : events)
            part.AddMessage(*event.coil, event.DisplayText(), event.fallingEdge);
        return true;
    };
    return options;
}

} // namespace

CPageEvent::CPageEvent(CUnitHstyEventDump& part) : CEventTablePage(part.GetOwner(), EventsOf(part), ExportOptions(part))
{}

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
