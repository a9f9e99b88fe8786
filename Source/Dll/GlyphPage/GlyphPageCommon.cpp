#include "Dll/GlyphPage/GlyphPageCommon.h"

#include "Forms/FontChoice.h"
#include "PlavEx/display/text/UnitText.h"

#include <QPainter>

CGlyphPageCommon::CGlyphPageCommon() : CFormPage(tr("Font"))
{
    constexpr QSize kSampleSize(220, 120);
    CForm& group = Group(tr("Font"));
    group.Preview(kSampleSize, [this](QPainter& painter, const QRect& area) { DrawSample(painter, area); });
    group.Label(tr("Name"), [this] { return GetFont().FaceName(); });
    group.Button(tr("&Setting..."), [this] { OnGlyphPageSet(); });
}

CGlyphPageCommon& CGlyphPageCommon::AddText(CUnitText& text)
{
    m_texts.push_back(&text);
    return AddLogfont(text.font);
}

CGlyphPageCommon& CGlyphPageCommon::AddLogfont(FontRecord& font)
{
    m_fonts.push_back(&font);
    return *this;
}

FontRecord CGlyphPageCommon::GetFont() const
{
    return m_chosen.value_or(m_fonts.empty() ? FontRecord() : *m_fonts.front());
}

void CGlyphPageCommon::OnGlyphPageSet()
{
    const std::optional<FontRecord> font = AskForFont(GetFont(), this);
    if (!font)
        return;
    m_chosen = font;
    SetModified();
    if (m_onFontChange)
        m_onFontChange(*font);
}

void CGlyphPageCommon::DrawSample(QPainter& painter, const QRect& area) const
{
    const QString sample = tr("String") + " 123";
    const FontRecord font = GetFont();
    const Rect box =
        AlignRect(MeasureText(sample, font).size, Rect::FromQRect(area), HorAlign::Center, VerAlign::Middle);
    painter.fillRect(area, Qt::white);
    DrawTextLines(painter, box, sample, font, HorAlign::Center, kBlack, std::nullopt);
}

bool CGlyphPageCommon::OnApply()
{
    if (const std::optional<FontRecord> chosen = std::exchange(m_chosen, std::nullopt)) {
        for (FontRecord* font : m_fonts)
            *font = *chosen;
        for (CUnitText* text : m_texts)
            text->SetDefaultFont(*chosen, true);
    }
    return true;
}
