// The part of CHstyProject that writes the Export Project file: all that a panel needs, in one file.

#include "PlavEx/project/HstyProject.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/project/PanelFirmware.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyPFW.h"

namespace {

/// Where and how a panel keeps the project image.
struct PanelMemoryInfo
{
    // These values hold for a model whose settings have no "offset" entry.
    uint32_t offset = 0x207DF000;
    int projectMaxSize = 0x062E0000;
    int sectorSize = 0x20000;
    /// The erased area behind the image.
    int configLength = 0x20000;
};

// Offset, project size and sector size are taken together: once a model names an offset, a missing
// size or sector arrives as -1 and is refused below instead of being mixed with a default.
PanelMemoryInfo GetPanelMemoryInfo(const CPanel& panel)
{
    constexpr int kMissing = -1;
    const auto value = [&panel](const char* key) { return panel.GetModelInt("HMIInfo", key, kMissing); };

    PanelMemoryInfo info;
    if (value("offset") != kMissing)
        info = {uint32_t(value("offset")), value("ProjectMaxsize"), value("PFW_PerSector")};
    // This comes after the assignment above, which names three members and so puts configLength
    // back to its default.
    if (value("pexo_config_len") != kMissing)
        info.configLength = value("pexo_config_len");

    // The area behind the image may be empty, but a sector may not, and BuildImage needs its size
    // to be a multiple of four for the checksum.
    const auto isArea = [](int size) { return size >= 0 && size <= CPanelFirmware::kMaxAreaBytes; };
    CPanelFirmware::RequireSetting(info.projectMaxSize > 0, "ProjectMaxsize");
    CPanelFirmware::RequireSetting(isArea(info.sectorSize) && info.sectorSize > 0 && info.sectorSize % 4 == 0,
                                   "PFW_PerSector");
    CPanelFirmware::RequireSetting(isArea(info.configLength), "pexo_config_len");
    return info;
}

void WriteExportHeader(CTArchive& ar, const CPanel& panel)
{
    constexpr uint32_t kMagic = 0x12345678;
    constexpr int kVersionTextBytes = 15;
    constexpr uint32_t kLayout = 1;
    constexpr int kReservedBytes = 12;

    ar << kMagic << uint8_t(panel.GetModelCode());
    ar.DownString(kVersionText, kVersionTextBytes);
    ar << kLayout;
    ar.WriteZeros(kReservedBytes);
}

/// For each port, the panel's driver of its device, which lies beside the device's description.
QStringList DeviceDriverPaths(const CComList& ports)
{
    QStringList paths;
    // A port without a device still gets an empty entry, so that an index in the list stays the
    // index of the port.
    for (int i = 0; i < ports.GetChildCount(); ++i) {
        const CDeviceInfo* device = ports.GetPortDevice(i);
        const QString name = device ? ToPlainName(device->GetName()) : QString();
        paths << (device ? ProgramPath(QStringLiteral("Device/%1/%1.sys").arg(name)) : QString());
    }
    return paths;
}

} // namespace

// Failures come in two ways, as an exception while writing or as false from Close. Both end at the
// one message below, after the archive has been destroyed.
bool CHstyProject::ExportProject(const QString& path)
{
    QString failure;
    try {
        CTFArchive out(path);
        WriteExportFile(out);
        if (out.Close(&failure))
            return true;
    } catch (const CArchiveException& error) {
        failure = error.GetErrorMessage(path);
    } catch (const std::exception&) {
        failure = tr("Export Failed!");
    }
    ShowError(failure);
    return false;
}

// The sections follow each other without a table of contents, so their order is part of the
// format. Anything refused on the way ends the export through the handlers in ExportProject.
void CHstyProject::WriteExportFile(CTArchive& ar)
{
    WriteExportHeader(ar, GetPanel());
    const CPanelFirmware firmware(GetPanel());
    firmware.WriteDrivers(ar);
    firmware.WriteSystemImage(ar, DeviceDriverPaths(GetComList()));

    QString macroFailure;
    const std::optional<QByteArray> macros = GetMacros().BuildDownloadCode(macroFailure);
    if (!macros)
        CPanelFirmware::Refuse(macroFailure);
    ar << int32_t(macros->size());
    ar.Write(*macros);

    const PanelMemoryInfo memory = GetPanelMemoryInfo(GetPanel());
    CDownContext context(DownKind::Panel);
    // Offset and capacity have to be set before BuildImage, which derives the number of register
    // words from the capacity.
    context.SetPanelParam(memory.offset);
    context.SetPanelCapacity(memory.projectMaxSize);
    const QByteArray image = BuildImage(context, memory.sectorSize);
    if (image.size() > memory.projectMaxSize)
        CPanelFirmware::Refuse(tr("The project does not fit into the panel's memory."));
    // The length counts the erased area too: an image of 400000 bytes with the default area is
    // announced as 531072.
    ar << int32_t(image.size() + memory.configLength);
    ar.Write(image);
    ar.Write(QByteArray(memory.configLength, '\xFF'));

    // The ranges are written as they stand, so the system's range is brought up to date first.
    GetPfw().RefreshSystemRange();
    for (PfwRange range : GetPfw().GetRanges())
        range.Serialize(ar);
}
