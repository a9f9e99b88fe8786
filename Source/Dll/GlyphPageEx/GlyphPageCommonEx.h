#pragma once

#include "Forms/FormPage.h"
#include "Platform/FontRecord.h"
#include "PlavEx/display/text/ArtStyle.h"

class CUnitText;

/// The "Font" page of text parts, with their art effect. Only what the user has chosen is written; a font goes into
/// every language.
class CGlyphPageCommonEx : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CGlyphPageCommonEx)

public:
    /// `text` gives the page its font, its effect and the colours of the sample, and is the first to be written.
    explicit CGlyphPageCommonEx(CUnitText& text, bool allowProjection = true);

    /// One more part that takes the choice.
    CGlyphPageCommonEx& AddText(CUnitText& text);

    FontRecord GetFont() const;
    ArtStyle GetStyle() const;

protected:
    bool OnApply() override;

private:
    void OnGlyphPageSet();
    void OnBtnTextEffect();
    void DrawSample(QPainter& painter, const QRect& area) const;

    std::vector<CUnitText*> m_texts;
    bool m_allowProjection;
    std::optional<FontRecord> m_font;
    std::optional<ArtStyle> m_style;
};
