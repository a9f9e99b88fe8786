#include "PlavEx/transfer/resources/MapBits.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/catalogue/PanelBitmaps.h"

#include <QImage>

void CMapBits::SetBits(QByteArrayView bytes, QSize size)
{
    m_size = size;
    m_data = bytes.toByteArray().leftJustified(DataSize(), '\0', true);
}

void CMapBits::FromBitmap(const QImage& bitmap)
{
    Clear();
    if (bitmap.depth() != 1)
        return;
    if (const std::optional<QByteArray> bits = BitmapToMonoBits(bitmap))
        SetBits(*bits, bitmap.size());
}

QImage CMapBits::ToBitmap() const
{
    if (IsEmpty())
        return {};
    QImage bitmap = QImage(reinterpret_cast<const uchar*>(m_data.constData()), m_size.width(), m_size.height(),
                           RowSize(), QImage::Format_Mono)
                        .copy();
    bitmap.setColorTable({ToQRgb(kBlack), ToQRgb(kWhite)});
    return bitmap;
}

void CMapBits::Serialize(CTArchive& ar)
{
    ar.Fields(m_size);
    ar.Bytes(m_data, DataSize());
}
