/*
 * Writes the two firmware areas for a panel: the drivers, and the system image with the device
 * drivers behind it. Both take their lengths from the model's description and check them before
 * use. Files come in through `LoadPanelSystemFile`, which holds them to the room they have, and
 * `SealFirmwareImage` then brings the image to its full length and adds the checksum. A missing
 * file or unusable setting ends in `Refuse`, which throws, so the code behind such a check can
 * rely on it.
 */
#include "PlavEx/project/PanelFirmware.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/SafeSave.h"
#include "PlavEx/catalogue/Panel.h"

#include <QtEndian>

namespace {

constexpr int kFirmwareWordBytes = sizeof(uint32_t);
constexpr int kNoDriverId = -1;

/// Over all words but the last.
uint32_t SystemImageChecksum(const QByteArray& image)
{
    uint32_t sum = 0;
    // In an image of 12 bytes the words at 0 and 4 count and the one at 8 doesn't. The sum wraps
    // at 32 bits; words 1 and 2 give 3, and so the checksum 0xFFFFFFFC.
    for (qsizetype at = 0; at + kFirmwareWordBytes < image.size(); at += kFirmwareWordBytes)
        sum += qFromLittleEndian<uint32_t>(image.constData() + at);
    return ~sum;
}

/// Fills an image up to its size, and puts its checksum so many words before the end.
void SealFirmwareImage(QByteArray& image, int size, int wordsBeforeEnd)
{
    // Filled first, so that the sum covers the padding and the checksum has its place. The image
    // must not be longer than `size`. One word before the end, the checksum lies outside the sum;
    // two words before, it replaces a word that was summed with its earlier value.
    image.append(size - image.size(), '\0');
    qToLittleEndian(SystemImageChecksum(image), image.data() + size - wordsBeforeEnd * kFirmwareWordBytes);
}

/// Where the system image notes the start of a port's driver: the table was extended after the first two.
qsizetype DriverTableEntryOf(qsizetype driver)
{
    constexpr qsizetype kFirstTable = 520;
    constexpr qsizetype kFirstTableEntries = 2;
    constexpr qsizetype kSecondTable = 544;
    // Drivers 0 and 1 have their entries at 520 and 524, drivers 2 and 3 at 544 and 548.
    return driver < kFirstTableEntries ? kFirstTable + driver * kFirmwareWordBytes
                                       : kSecondTable + (driver - kFirstTableEntries) * kFirmwareWordBytes;
}

} // namespace

void CPanelFirmware::Refuse(const QString& reason)
{
    throw CArchiveException(CArchiveException::Cause::None, reason);
}

void CPanelFirmware::RequireSetting(bool usable, const QString& key)
{
    if (!usable)
        Refuse(tr("The description of the panel model has no usable %1.").arg(key));
}

QByteArray CPanelFirmware::LoadPanelSystemFile(const QString& path, qsizetype room)
{
    const std::optional<QByteArray> file = ReadWholeFile(path);
    if (!file || file->isEmpty())
        Refuse(tr("The firmware file %1 cannot be read.").arg(path));
    if (file->size() > room)
        Refuse(tr("The firmware file %1 does not fit into its place in the panel.").arg(path));
    return *file;
}

void CPanelFirmware::WriteDrivers(CTArchive& ar) const
{
    const int length = m_panel.GetDriverCodeLength();
    const int firstId = m_panel.GetModelInt("Ver", "Min_Driver_ID", kNoDriverId);
    const int lastId = m_panel.GetModelInt("Ver", "Max_Driver_ID", kNoDriverId);
    if (firstId == kNoDriverId || lastId == kNoDriverId)
        Refuse(tr("max and min error!"));
    // At least one word, because the checksum needs it.
    RequireSetting(length >= kFirmwareWordBytes && length <= kMaxAreaBytes, "DriverCodeLength");

    ar << CPanel::GetCommonInt("Ver", "HMISystemVer") << CPanel::GetCommonInt("Ver", "DriverCommonVer") << length
       << firstId << lastId;
    // The 64-bit counter can step past the largest `int` that `lastId` may hold.
    for (qint64 id = firstId; id <= lastId; ++id) {
        QByteArray image = LoadPanelSystemFile(m_panel.GetDriverFilePath(int(id)), length);
        SealFirmwareImage(image, length, 1);
        // The version stands before its image, -1 if the description has none. The images have the
        // same length, so the header's `length` tells where the next entry starts.
        ar << m_panel.GetModelInt("Ver", QStringLiteral("Driver%1Ver").arg(id), -1);
        ar.Write(image);
    }
}

void CPanelFirmware::WriteSystemImage(CTArchive& ar, const QStringList& deviceDriverPaths) const
{
    constexpr int kTrailerWords = 2;
    const int length = m_panel.GetModelInt("Info", "HMICodeLength");
    RequireSetting(length >= kTrailerWords * kFirmwareWordBytes && length <= kMaxAreaBytes, "HMICodeLength");

    QByteArray image = LoadPanelSystemFile(m_panel.GetSystemFilePath(), length);
    // Noted before drivers are appended: a table entry must lie within the system file, not in the
    // code of a driver behind it.
    const qsizetype systemBytes = image.size();
    for (qsizetype driver = 0; driver < deviceDriverPaths.size(); ++driver) {
        // A port without a driver still counts, so later drivers keep their own table entries.
        if (deviceDriverPaths[driver].isEmpty())
            continue;
        const qsizetype entry = DriverTableEntryOf(driver);
        if (entry + kFirmwareWordBytes > systemBytes)
            Refuse(tr("The firmware file %1 is too short.").arg(m_panel.GetSystemFilePath()));
        // The present size is where the driver will start. With a system file of 4096 bytes and a
        // first driver of 1000, the entries get 4096 and 5096.
        qToLittleEndian(uint32_t(image.size()), image.data() + entry);
        // The room leaves the two trailer words free. Once it is used up it is zero or less, and
        // any further file is refused.
        image +=
            LoadPanelSystemFile(deviceDriverPaths[driver], length - kTrailerWords * kFirmwareWordBytes - image.size());
    }
    SealFirmwareImage(image, length, kTrailerWords);
    ar << length;
    ar.Write(image);
}
