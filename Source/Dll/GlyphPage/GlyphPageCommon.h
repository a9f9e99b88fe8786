#pragma once

#include "Forms/FormPage.h"
#include "Platform/FontRecord.h"

class CUnitText;

/// The "Font" page for one font. Only a font that the user has chosen is written, into everything that was added.
class CGlyphPageCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CGlyphPageCommon)

public:
    CGlyphPageCommon();

    /// What is added first gives the page its font.
    CGlyphPageCommon& AddText(CUnitText& text);
    CGlyphPageCommon& AddLogfont(FontRecord& font);

    /// The font that the page shows, also before it is opened.
    FontRecord GetFont() const;
    /// Runs whenever the user has chosen a font, for previews on other pages.
    void OnFontChange(std::function<void(const FontRecord&)> hook) { m_onFontChange = std::move(hook); }

protected:
    bool OnApply() override;

private:
    void OnGlyphPageSet();
    void DrawSample(QPainter& painter, const QRect& area) const;

    std::vector<FontRecord*> m_fonts;
    std::vector<CUnitText*> m_texts;
    std::optional<FontRecord> m_chosen;
    std::function<void(const FontRecord&)> m_onFontChange;
};
