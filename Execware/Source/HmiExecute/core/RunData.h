#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace kestrum {

/// The content of RunData.vom, checked and taken apart. The views point into the object.
class CRunData
{
public:
    /// The start values of a run of retentive words.
    struct PfwRange
    {
        int first = 0;
        std::span<const uint8_t> values;
    };

    /// From the data folder or, when it has none, from the runtime's. Throws CLoadError.
    CRunData(const QString& dataFolder, const QString& runtimeFolder);
    Q_DISABLE_COPY_MOVE(CRunData)

    bool IsOnline() const { return m_online; }
    int ModelCode() const { return m_modelCode; }
    QByteArrayView Image() const { return m_image; }
    QByteArrayView SystemBlock() const { return m_systemBlock; }

    /// The system block is the first.
    const std::vector<PfwRange>& PfwRanges() const { return m_pfwRanges; }

private:
    void TakeApart();

    QByteArray m_bytes;
    bool m_online = false;
    int m_modelCode = 0;
    QByteArrayView m_image;
    QByteArrayView m_systemBlock;
    std::vector<PfwRange> m_pfwRanges;
};

} // namespace kestrum
