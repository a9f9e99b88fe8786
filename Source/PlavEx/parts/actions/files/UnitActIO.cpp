/*
 * Holds what the export and the import of register blocks share, and the two actions built on it.
 * Each Serialize passes its naming mode through SerializeFile as a plain byte and then adds its
 * own fields. Each WriteDownload begins its record, lets WriteFile add the common part and appends
 * the naming with what that mode needs. The archive and the record differ in order and widths, so
 * a new field needs a place in both.
 */
#include "PlavEx/parts/actions/files/UnitActIO.h"

#include "Platform/CodePage.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"

CUnitActIO::CUnitActIO(CUnitOwner& owner, InsertCommand command) : CUnitAct(owner, command)
{
    // The operand is the permit signal, so a new action starts out permitted.
    operand.value = 1;
}

int CUnitActIO::SetPathVariable(const CUnitActVar* variable)
{
    // Null drops the contained variable but leaves pathLength as it was.
    if (!variable) {
        DeleteContained(path.link);
        return pathLength;
    }
    CUnitActVar& own = GetBitVariable(path.link);
    // The caller may pass the very variable that is already contained, and that one needs no
    // copying.
    if (&own != variable)
        own.CopyFrom(*variable);
    // Bits are rounded up to whole bytes: 16 bits give (16 + 7) / 8 = 2, and 17 bits give 3.
    return pathLength = (own.GetBitWidth() + 7) / 8;
}

void CUnitActIO::SerializeFile(CPartArchive& ar, uint8_t& naming)
{
    // A column takes at least one length byte for its title and four one-byte fields, 1 + 4 = 5.
    constexpr int kLeastColumnBytes = 5;

    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(registerArea, registerMode);
    ar.I32(baseAddress, capacity);
    ar.Items<uint16_t>(columns, kLeastColumnBytes, [&](CFieldInfo& column) {
        ar.TextOnce8BitOf<uint8_t>(column.title);
        ar.U8(column.dataType, column.format, column.length, column.decimals);
    });
    ar.U8(withDateTime);
    ar.U16(dateFormat, timeFormat);
    // The naming stays a plain byte here because 1 means Automatic for an export and Numbered for
    // an import.
    ar.U8(deviceId, naming);
    ar.I32(fileNumber);
    ar.TextOnce8BitOf<uint16_t>(path.value);
    // Without these fields in the archive, the path link, pathLength and separator keep the values
    // they had.
    if (ar.Since(107)) {
        ar.Link(path.link);
        ar.I32(pathLength);
        ar.Text(separator);
    }
}

bool CUnitActIO::HasFileLinks() const
{
    return HasGeometryLinks() || AnyRelated(baseAddress, deviceId, operand, path);
}

void CUnitActIO::WriteFile(CRecordWriter& out) const
{
    out.U8(registerArea, registerMode);
    out.I32(baseAddress);
    out.U16(capacity);
    out.Count8(std::ssize(columns));
    for (const CFieldInfo& column : columns) {
        out.Text8(column.title);
        out.U8(column.dataType, column.format, column.length, column.decimals);
    }
    // The two formats follow only when this flag is set, so the length of the record depends on
    // it.
    out.U8(withDateTime);
    if (withDateTime)
        out.U8(dateFormat, timeFormat);
    out.U8(deviceId);
    // A linked path takes its size from pathLength, to match the variable that fills it; a fixed
    // one goes by its own text.
    if (path.IsRelated()) {
        out.Count16(pathLength);
        out.Text(path.value, pathLength);
    } else {
        out.Text16(path.value);
    }
    out.Link(path.link);
    // The added comma guarantees a first character: an empty separator sends a comma, while ";"
    // still sends a semicolon.
    out.U8((ToCodePage(separator) + ',').at(0), operand);
}

void CUnitActIO::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Permit signal"), PROPERTYTYPE::Bool, operand).Types(ValueType::Int);
    table.Add(tr("Number of secondary storage devices"), PROPERTYTYPE::Int, deviceId);
    table.Add(tr("Base address"), PROPERTYTYPE::Int, baseAddress);
    table.Add(tr("File Number"), PROPERTYTYPE::Int, fileNumber);
}

void CUnitActIO::DescribeStatus(CPropertyTable& table)
{
    table.Add(tr("Process percent"), PROPERTYTYPE::Int, progress).Delivers(ValueType::NoValue);
    table.Add(tr("Running"), PROPERTYTYPE::Bool, running).Delivers(ValueType::NoValue);
    table.Add(tr("Success"), PROPERTYTYPE::Bool, success).Delivers(ValueType::NoValue);
    table.Add(tr("File Name"), PROPERTYTYPE::Text, path).Types(ValueType::Own, ValueType::NoValue);
}

void CUnitActIOExport::Serialize(CPartArchive& ar)
{
    auto mode = uint8_t(naming);
    SerializeFile(ar, mode);
    // The copy back matters when reading; when writing, it returns the same mode.
    naming = ExportNaming(mode);
    ar.OldClassVersion();
    ar.U8(repeatTitle, reserved);
}

bool CUnitActIOExport::IsDynamic() const
{
    // A link left on fileNumber in another naming mode does not make the action dynamic.
    return HasFileLinks() || (naming == ExportNaming::Numbered && fileNumber.IsRelated());
}

void CUnitActIOExport::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::IOExport);
    WriteFile(out);
    out.U8(naming);
    // Automatic naming adds nothing here: Numbered sends the file number and the repeat flag,
    // Fixed and ByDate the flag alone.
    if (naming == ExportNaming::Numbered)
        out.U8(fileNumber, repeatTitle);
    else if (naming == ExportNaming::Fixed || naming == ExportNaming::ByDate)
        out.U8(repeatTitle);
    if (withDateTime) {
        out.Text8(tr("Date"));
        out.Text8(tr("Time"));
    }
    out.U8(reserved);
}

void CUnitActIOExport::DescribeProperties(CPropertyTable& table)
{
    CUnitActIO::DescribeProperties(table);
    DescribeStatus(table);
}

void CUnitActIOImport::Serialize(CPartArchive& ar)
{
    auto mode = uint8_t(naming);
    SerializeFile(ar, mode);
    naming = ImportNaming(mode);
    ar.OldClassVersion();
    ar.I32(startId);
}

bool CUnitActIOImport::IsDynamic() const
{
    return HasFileLinks() || (naming == ImportNaming::Numbered && fileNumber.IsRelated()) || startId.IsRelated();
}

void CUnitActIOImport::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::IOImport);
    WriteFile(out);
    out.U8(naming);
    // The file number takes 16 bits here, but 8 in the export record.
    if (naming == ImportNaming::Numbered)
        out.U16(fileNumber);
    out.I32(startId);
}

void CUnitActIOImport::DescribeProperties(CPropertyTable& table)
{
    CUnitActIO::DescribeProperties(table);
    table.Add(tr("Import serial"), PROPERTYTYPE::Int, startId);
    DescribeStatus(table);
}
