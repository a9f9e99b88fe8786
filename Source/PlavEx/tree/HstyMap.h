#pragma once

#include "PlavEx/tree/ResList.h"

#include <QImage>

/// A picture resource.
class CHstyMap : public CHstyRes
{
public:
    using CHstyRes::CHstyRes;

    QSize GetSize() const { return m_size; }
    /// The picture in the panel's colours, rendered once; null when there is none.
    const QImage& GetBitmap();
    void FreeBitmap() { m_bitmap = {}; }

    bool Serialize(CTArchive& ar) override;

protected:
    void SetSize(QSize size);
    /// The picture in full colour.
    virtual QImage Render() const = 0;

private:
    QSize m_size{0, 0};
    QImage m_bitmap;
};

/// A list of picture resources.
class CMapList : public CResList
{
public:
    using CResList::CResList;

    /// Null when there is no such picture.
    QImage GetBitmap(int index) const;
    /// For when the panel's colours have changed.
    void FreeBitmaps();
};
