/*
 * Saves, loads, downloads and copies the settings of an event history export together with its
 * list of alarm edges. Each entry owns its variable through a unique_ptr, so a list can't simply
 * be assigned: AddMessage clones the variable, and CopyCommonFrom goes through it. Serialize and
 * WriteDownload each have a field order of their own, so a new setting needs its place in both.
 */
#include "PlavEx/display/special/UnitHstyEventDump.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

void SerializeEventSource(CPartArchive& ar, std::unique_ptr<CUnitActVar>& source)
{
    if (ar.IsStoring()) {
        ar.StoreUnit(*source);
        return;
    }
    UnitPtr loaded = ar.LoadUnit();
    // The check comes before release() because static_cast tests nothing; a null pointer fails it
    // just as a unit of another type does.
    ar.Raw().Require(dynamic_cast<CUnitActVar*>(loaded.get()));
    source.reset(static_cast<CUnitActVar*>(loaded.release()));
}

} // namespace

void CUnitHstyEventDump::AddMessage(const CUnitActVar& source, const QString& text, bool fallingEdge)
{
    // The clone is made for this part's owner, which may differ from the owner of `source`.
    m_messages.push_back({source.CloneAs<CUnitActVar>(&GetOwner()), text, fallingEdge});
}

std::unique_ptr<CUnitActVar> CUnitHstyEventDump::CreateRegisterVariable() const
{
    auto variable = std::make_unique<CUnitActVarRead>(GetOwner());
    variable->SetWordObject(kLocalLink);
    variable->objectType = uint8_t(registerKind);
    // Addresses above 2147483647 turn negative here, and the cast in SetRegister turns them back:
    // 4294967295 becomes -1 and then 4294967295 again.
    variable->address.value = int32_t(registerAddress);
    return variable;
}

void CUnitHstyEventDump::SetRegister(const CUnitActVar& variable)
{
    registerKind = variable.objectType;
    registerAddress = uint32_t(variable.address.value);
}

void CUnitHstyEventDump::Serialize(CPartArchive& ar)
{
    constexpr int kLeastEventBytes = 64;

    CUnit::Serialize(ar);
    ar.I32(registerKind);
    ar.U32(registerAddress);
    ar.Raw().Fields(columnTitles);
    ar.I32(eventCount);
    ar.Items(m_messages, kLeastEventBytes, [&](tagMsgInfo& event) {
        SerializeEventSource(ar, event.source);
        ar.Text(event.text);
        ar.I32(event.fallingEdge);
    });
    ar.Text(filePath);
    ar.I32(deviceId, fileNameParam, fileNameMode, showYear, repeatTitle, clearAfterExport);
}

void CUnitHstyEventDump::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::HstyEventDump);
    out.U8(fileNameMode);
    out.Text(filePath);
    out.U16(fileNameParam);
    out.U8(clearAfterExport, showYear);
    for (const QString& heading :
         {tr("NO"), columnTitles[0], columnTitles[1], columnTitles[2], tr("Alarm Object"), tr("Trigger condition")})
        out.Text(heading);
    out.I32(m_messages.size());
    for (const tagMsgInfo& event : m_messages) {
        out.Text(event.source->GetText());
        out.Text(event.text);
        // The edge goes out as translated words and not as a flag, so the record depends on the
        // language in use, like the headings above.
        out.Text(event.fallingEdge ? tr("Down Edge") : tr("Up Edge"));
    }
    out.U8(registerKind);
    out.U32(registerAddress);
    out.I32(eventCount);
    out.U8(repeatTitle);
    // The storage device that the file goes to.
    out.U8(deviceId);
}

void CUnitHstyEventDump::CopyCommonFrom(const CUnit& other)
{
    CUnit::CopyCommonFrom(other);
    const auto* source = dynamic_cast<const CUnitHstyEventDump*>(&other);
    // Copying from itself has to stop here, since ClearMessages would empty the very list that the
    // loop then reads.
    if (!source || source == this)
        return;
    registerKind = source->registerKind;
    registerAddress = source->registerAddress;
    columnTitles = source->columnTitles;
    showYear = source->showYear;
    eventCount = source->eventCount;
    deviceId = source->deviceId;
    filePath = source->filePath;
    fileNameMode = source->fileNameMode;
    fileNameParam = source->fileNameParam;
    repeatTitle = source->repeatTitle;
    ClearMessages();
    for (const tagMsgInfo& event : source->m_messages)
        AddMessage(*event.source, event.text, event.fallingEdge);
}

void CUnitHstyEventDump::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    CUnit::OnDevicesChanged(flags, links);
    // The variables live in this part's own list, so the change is handed on to them here.
    for (tagMsgInfo& event : m_messages)
        event.source->OnDevicesChanged(flags, links);
}

void CUnitHstyEventDump::OnDraw(QPainter& painter) const
{
    DrawPlaceholder(painter, PenStyle::Dot);
}
