#pragma once

#include "Platform/FontRecord.h"
#include "PlavEx/transfer/resources/FontKind.h"
#include "PlavEx/transfer/resources/HstyDownRes.h"
#include "PlavEx/tree/ResList.h"

/// One set of characters in one font. The panel has no font engine, so it gets a bitmap of each.
class CHstyFont : public CHstyDownRes
{
public:
    explicit CHstyFont(CHstyRoot* owner, FontKind kind = FontKind::Number, const FontRecord& font = {})
        : CHstyDownRes(owner), m_kind(kind), m_font(font)
    {}

    FontKind GetKind() const { return m_kind; }
    const FontRecord& GetFont() const { return m_font; }
    void SetFont(const FontRecord& font);

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyFont>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DownFont"); }
    bool IsSameAs(const CHsty& other) const override;
    /// Of the kind alone: a project holds a few fonts.
    size_t SameHash() const override { return qHash(int(m_kind)); }
    bool Serialize(CTArchive& ar) override;
    void MarkReferencesUsed() override {}
    /// Both answer false, and write nothing, for a kind without characters.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;
    bool WriteBody(CTArchive& ar, CDownContext& context) override;

protected:
    CDownData RenderData(const CPanel& panel) const override;

private:
    FontKind m_kind;
    FontRecord m_font;
};

/// The fonts that a project's parts need on the panel.
class CHstyFontList : public CDownResList
{
public:
    using CDownResList::CDownResList;

    /// The index of such a font, which is added when there is none.
    int AddFont(FontKind kind, const FontRecord& font);
    /// The first font of Chinese characters follows the project's default font.
    void UpdateDefaultFont(const FontRecord& font);

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyFontList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CHstyFont>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DownFontList"); }
};
