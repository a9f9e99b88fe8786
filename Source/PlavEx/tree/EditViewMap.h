#pragma once

#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/ResRef.h"

/// `picture` turned clockwise by a positive multiple of 90 degrees, then stretched to `size` or tiled over it. Null if
/// either is empty, or the size is far beyond any display.
QImage FitPicture(QImage picture, QSize size, bool stretched, int rotation);

/// A source picture as one part shows it: turned, then stretched to the view's size or tiled over it.
class CEditViewMap : public CHstyMap
{
public:
    explicit CEditViewMap(CHstyRoot* owner) : CHstyMap(owner), m_source(owner) {}

    const CResRef& GetSource() const { return m_source; }
    bool IsStretched() const { return m_stretched; }
    /// Clockwise, in degrees. Only quarter turns have an effect.
    int GetRotation() const { return m_rotation; }
    void SetView(const CResRef& source, QSize size, bool stretched, int rotation);

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CEditViewMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("EditViewMap"); }
    bool IsSameAs(const CHsty& other) const override;
    size_t SameHash() const override;
    bool Serialize(CTArchive& ar) override;

protected:
    QImage Render() const override;

private:
    CResRef m_source;
    bool m_stretched = true;
    int32_t m_rotation = 0;
};

/// The project's views of its source pictures.
class CEditViewMapList : public CMapList
{
public:
    using CMapList::CMapList;

    /// The index of such a view, which is added when there is none.
    int GetOrAddView(const CResRef& source, QSize size, bool stretched, int rotation);

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CEditViewMapList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CEditViewMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("EditViewMapList"); }
};
