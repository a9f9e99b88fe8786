#pragma once

#include <QByteArray>
#include <QSize>

class CTArchive;
class QImage;

/// A picture of one bit per pixel: the top row first, the leftmost pixel in the highest bit, rows padded to 16 bits.
class CMapBits
{
public:
    bool IsEmpty() const { return m_data.isEmpty(); }
    QSize GetSize() const { return m_size; }
    const QByteArray& GetData() const { return m_data; }

    /// Bytes beyond what the size needs are dropped, and missing ones are zero.
    void SetBits(QByteArrayView bytes, QSize size);
    /// Takes a picture of one bit per pixel; any other leaves the record empty. Its bright pixels are the set bits.
    void FromBitmap(const QImage& bitmap);
    /// Set bits are white. A null image for an empty record.
    QImage ToBitmap() const;
    void Clear() { *this = {}; }

    void Serialize(CTArchive& ar);
    bool operator==(const CMapBits&) const = default;

private:
    qint64 RowSize() const { return (qint64{m_size.width()} + 15) / 16 * 2; }
    qint64 DataSize() const { return m_size.isEmpty() ? 0 : RowSize() * m_size.height(); }

    QSize m_size{0, 0};
    QByteArray m_data;
};
