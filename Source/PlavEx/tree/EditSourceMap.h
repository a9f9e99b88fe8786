#pragma once

#include "PlavEx/tree/HstyMap.h"

/// A picture as it was imported or drawn, with 24 bits a pixel.
class CEditSourceMap : public CHstyMap
{
public:
    using CHstyMap::CHstyMap;

    /// In full colour; null when it has no pixels.
    QImage GetPixels() const;
    /// Transparent pixels are laid over white.
    void SetPixels(const QImage& picture);

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CEditSourceMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("EditSourceMap"); }
    bool IsSameAs(const CHsty& other) const override;
    size_t SameHash() const override;
    bool Serialize(CTArchive& ar) override;
    void MarkReferencesUsed() override {}

protected:
    QImage Render() const override { return GetPixels(); }

private:
    qint64 RowBytes() const { return (qint64(GetSize().width()) * 3 + 3) / 4 * 4; }

    /// Blue, green, red; the bottom row first; rows padded to four bytes.
    QByteArray m_rows;
};

/// One of the project's four lists of source pictures.
class CEditSourceMapList : public CMapList
{
public:
    using CMapList::CMapList;

    /// The index of the picture with these pixels, which is added when there is none.
    int AddBitmap(const QImage& picture);
    /// In full colour; null when there is no such picture.
    QImage GetPixels(int index) const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CEditSourceMapList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CEditSourceMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("EditSourceMapList"); }
};
