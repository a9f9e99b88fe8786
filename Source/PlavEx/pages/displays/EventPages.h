#pragma once

#include "Dll/ObjPage/EventTablePage.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"

/// The events whose history is exported: the bit of each, the edge that raises it and its message.
class CPageEvent : public CEventTablePage
{
public:
    explicit CPageEvent(CUnitHstyEventDump& part);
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
