/*
 * Converts pictures between QImage and the padded 24-bit rows that are compared, hashed and
 * serialized. SetPixels() brings every picture into that one form, so that IsSameAs() and
 * SameHash() can work on plain bytes, and GetPixels() turns the rows back. AddBitmap() fills a new
 * node first and only then hands it to AddResource().
 */
#include "PlavEx/tree/EditSourceMap.h"

#include "Dll/PlavExLib/TArchive.h"

#include <QPainter>

QImage CEditSourceMap::GetPixels() const
{
    if (m_rows.isEmpty())
        return {};
    // This QImage only borrows the buffer of m_rows. The conversion below makes the copy that may
    // outlive it, and mirrored() puts the top row first again.
    const QImage rows(reinterpret_cast<const uchar*>(m_rows.constData()), GetSize().width(), GetSize().height(),
                      RowBytes(), QImage::Format_BGR888);
    return rows.convertToFormat(QImage::Format_RGB32).mirrored();
}

void CEditSourceMap::SetPixels(const QImage& picture)
{
    QImage opaque = picture;
    if (picture.hasAlphaChannel()) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(opaque.rect(), picture);
    }
    opaque.convertTo(QImage::Format_BGR888);

    SetSize(opaque.size());
    // Row by row, because the padding must be zero for equal pictures to compare equal.
    m_rows = QByteArray(RowBytes() * opaque.height(), 0);
    for (int y = 0; y < opaque.height(); ++y) {
        // In a picture 10 rows high, row 0 goes to row 9. At a width of 5, 15 bytes are copied
        // into a row of 16, and the last byte stays zero.
        std::memcpy(m_rows.data() + RowBytes() * (opaque.height() - 1 - y), opaque.constScanLine(y),
                    size_t(opaque.width()) * 3);
    }
}

bool CEditSourceMap::IsSameAs(const CHsty& other) const
{
    const auto* map = dynamic_cast<const CEditSourceMap*>(&other);
    return map && GetSize() == map->GetSize() && m_rows == map->m_rows;
}

size_t CEditSourceMap::SameHash() const
{
    return qHashMulti(0, GetSize().width(), GetSize().height(), m_rows);
}

bool CEditSourceMap::Serialize(CTArchive& ar)
{
    if (ar.IsLoading())
        m_rows.clear();
    CHstyMap::Serialize(ar);
    bool withoutPixels = m_rows.isEmpty();
    ar.As<int32_t>(withoutPixels);
    if (!withoutPixels) {
        ar.Require(GetSize().isValid());
        // The size was read from the archive, so the row count is checked before it is multiplied
        // into a buffer length. A width of 0 would give rows of no bytes, hence the minimum of 1.
        if (ar.IsLoading())
            ar.CheckCount(GetSize().height(), std::max<qint64>(RowBytes(), 1));
        ar.Bytes(m_rows, RowBytes() * GetSize().height());
    }
    return true;
}

int CEditSourceMapList::AddBitmap(const QImage& picture)
{
    const auto map = MakeNode<CEditSourceMap>(GetOwner());
    map->SetPixels(picture);
    return AddResource(map);
}

QImage CEditSourceMapList::GetPixels(int index) const
{
    const auto* map = static_cast<const CEditSourceMap*>(GetChildAt(index));
    return map ? map->GetPixels() : QImage();
}
