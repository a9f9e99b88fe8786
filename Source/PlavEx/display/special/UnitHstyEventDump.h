#pragma once

#include "PlavEx/parts/UnitActVar.h"

/// How the name of the exported file changes from one export to the next.
enum class EventFileNaming : int32_t { Fixed = 0, Increasing = 1, SuffixNumber = 2, Date = 3 };

/// Has the panel write its event history into a CSV file. It shows nothing there.
class CUnitHstyEventDump : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitHstyEventDump)

public:
    /// One event: an edge of an alarm bit.
    struct tagMsgInfo
    {
        std::unique_ptr<CUnitActVar> source;
        QString text;
        bool fallingEdge = false;
    };

    explicit CUnitHstyEventDump(CUnitOwner& owner) : CUnit(owner, InsertCommand::HstyEventDump) {}

    /// The object type and address of the panel's register that goes with the export.
    int32_t registerKind = 0;
    uint32_t registerAddress = 256;
    std::array<QString, 3> columnTitles;
    bool showYear = true;
    /// How many events are exported.
    int32_t eventCount = 100;
    int32_t deviceId = 0;
    QString filePath = "CE.csv";
    EventFileNaming fileNameMode = EventFileNaming::Fixed;
    /// From 0 to 255.
    int32_t fileNameParam = 0;
    bool repeatTitle = false;
    bool clearAfterExport = false;

    const std::vector<tagMsgInfo>& GetMessages() const { return m_messages; }
    /// Keeps a copy of `source`.
    void AddMessage(const CUnitActVar& source, const QString& text, bool fallingEdge);
    void ClearMessages() { m_messages.clear(); }

    /// The register as a variable that a page can edit, and the way back.
    std::unique_ptr<CUnitActVar> CreateRegisterVariable() const;
    void SetRegister(const CUnitActVar& variable);

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    /// From another export, also the events and all settings but `clearAfterExport`.
    void CopyCommonFrom(const CUnit& other) override;
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr) override;

protected:
    QString GetClassName() const override { return tr("History Event Export"); }
    void DescribeProperties(CPropertyTable&) override {}
    void OnDraw(QPainter& painter) const override;

private:
    std::vector<tagMsgInfo> m_messages;
};
