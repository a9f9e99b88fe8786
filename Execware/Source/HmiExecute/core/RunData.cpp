/*
 * Reads RunData.vom whole and cuts it into views: the image, whose sum is checked, then the start
 * values of the retentive words. TakeApart walks the bytes once, front to back, so its reads must
 * keep the order of the file. The views point into m_bytes, which mustn't change afterwards.
 */
#include "HmiExecute/core/RunData.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/SystemRegisters.h"
#include "Platform/SafeSave.h"

#include <QCoreApplication>
#include <QFile>

namespace kestrum {

CRunData::CRunData(const QString& dataFolder, const QString& runtimeFolder)
{
    const QString name = "/RunData.vom";
    const QString path = QFile::exists(dataFolder + name) ? dataFolder + name : runtimeFolder + name;
    if (!QFile::exists(path)) {
        throw CLoadError(QCoreApplication::translate(
                             "Kestrum", "There is no project to run: RunData.vom is neither in %1 nor in %2.")
                             .arg(dataFolder, runtimeFolder));
    }
    QString error;
    const auto bytes = ReadWholeFile(path, &error);
    if (!bytes)
        throw CLoadError(QCoreApplication::translate("Kestrum", "%1 can't be read: %2").arg(path, error));
    m_bytes = *bytes;
    TakeApart();
}

void CRunData::TakeApart()
{
    constexpr QByteArrayView kMark = "Kestrum_Flag";
    CByteReader in(m_bytes);
    if (in.Text(kMark.size()) != kMark)
        ThrowDamaged();
    m_online = in.U8() == 1;
    m_modelCode = in.U16();

    const size_t start = in.Position();
    const uint32_t length = in.U32();
    const uint32_t checksum = in.U32();
    CByteReader summed(in.Text(length));
    uint32_t sum = 0;
    while (summed.Remaining() > 0)
        sum += summed.U32();
    // The sum wraps at 32 bits and the file holds its complement: words 1 and 2 add up to 3,
    // stored as 0xFFFFFFFC.
    if (~sum != checksum)
        ThrowDamaged();
    // The image includes its length and checksum, so a length of 16 gives 24 bytes.
    m_image = in.At(start).Text(in.Position() - start);

    const auto systemBlock = in.Bytes(pfw::kSystemWords * sizeof(uint16_t));
    m_systemBlock = QByteArrayView(systemBlock.data(), std::ssize(systemBlock));
    m_pfwRanges.push_back({0, systemBlock});
    for (uint32_t count = in.U32(); count > 0; --count) {
        const int32_t first = in.I32();
        const int32_t last = in.I32();
        if (first < 0 || last < first)
            ThrowDamaged();
        // Both ends count: 10 to 12 is three words, 6 bytes. Starting from size_t{1} keeps 0 to
        // INT_MAX from overflowing an int.
        m_pfwRanges.push_back({first, in.Bytes((size_t{1} + last - first) * sizeof(uint16_t))});
    }
}

} // namespace kestrum
