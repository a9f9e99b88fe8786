#pragma once

#include <QCoreApplication>

class CPanel;
class CTArchive;

/// The firmware of a panel model, as an Export Project file carries it. Whatever is missing or doesn't fit raises
/// CArchiveException: a panel would accept such an image by its checksum, and then not start.
class CPanelFirmware
{
    Q_DECLARE_TR_FUNCTIONS(CPanelFirmware)

public:
    /// The most that a catalogue may ask for one image or area; many times the memory of any panel.
    static constexpr int kMaxAreaBytes = 0x10000000;

    explicit CPanelFirmware(const CPanel& panel) : m_panel(panel) {}

    /// The firmware's versions, and each driver image with its own.
    void WriteDrivers(CTArchive& ar) const;
    /// The system image, with the driver of each port linked in behind it. An unused port has an empty path.
    void WriteSystemImage(CTArchive& ar, const QStringList& deviceDriverPaths) const;

    /// Raises the error for a key of the model's file unless its value is usable.
    static void RequireSetting(bool usable, const QString& key);
    [[noreturn]] static void Refuse(const QString& reason);

private:
    static QByteArray LoadPanelSystemFile(const QString& path, qsizetype room);

    const CPanel& m_panel;
};
