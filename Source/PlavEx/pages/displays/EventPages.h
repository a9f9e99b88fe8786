#pragma once

#include "Forms/FormPage.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"

/// The events whose history is exported: the bit of each, the edge that raises it and its message. The page works on
/// copies, which reach the part when it applies.
class CPageEvent : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageEvent)

public:
    explicit CPageEvent(CUnitHstyEventDump& part);

private:
    struct Event
    {
        std::unique_ptr<CUnitActVarRead> coil;
        QString text;
        bool fallingEdge = false;
    };

    bool OnApply() override;
    QStringList Describe(const Event& event) const;
    /// The event from which Add and Batch Add copy: the selected one, or the last.
    int SourceRow() const;
    /// Copies of the source event after it, each `interval` addresses further than the one before.
    bool InsertCopies(int count, int interval);
    void AddTemplate();
    bool Modify(Event& event);
    bool Delete(int row);
    void Import();
    void Export();

    CUnitHstyEventDump& m_part;
    std::vector<Event> m_events;
    int m_row = 0;
    bool m_unicode = false;
    /// Whether the list is to be written at all: one that the user left alone stays as the part has it.
    bool m_changed = false;
    CListEditor<Event>* m_list = nullptr;
};

/// The titles of the export file's columns, and how many events go into it.
class CPageHstyEventDumpAspect : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageHstyEventDumpAspect)

public:
    explicit CPageHstyEventDumpAspect(CUnitHstyEventDump& part);

private:
    bool OnApply() override;

    CUnitHstyEventDump& m_part;
    std::array<QString, 3> m_titles;
    int m_column = 0;
    bool m_showYear;
    int32_t m_eventCount;
    bool m_clearAfterExport;
};

/// Where the export file goes and how it is named.
class CPageHstyEventFile : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageHstyEventFile)

public:
    explicit CPageHstyEventFile(CUnitHstyEventDump& part);

private:
    bool OnApply() override;

    CUnitHstyEventDump& m_part;
    int32_t m_deviceId;
    QString m_filePath;
    EventFileNaming m_mode;
    bool m_repeatTitle;
    int32_t m_number;
};
