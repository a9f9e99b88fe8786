#include "Dll/GlyphPageEx/GlyphPageCommonEx.h"

#include "Dll/GlyphPageEx/FontStyDlg.h"
#include "Forms/FontChoice.h"
#include "PlavEx/display/text/UnitText.h"

#include <QPainter>

CGlyphPageCommonEx::CGlyphPageCommonEx(CUnitText& text, bool allowProjection)
    : CFormPage(tr("Font")), m_texts{&text}, m_allowProjection(allowProjection)
{
    constexpr QSize kSampleSize(220, 120);
    CForm& group = Group(tr("Font"));
    group.Preview(kSampleSize, [this](QPainter& painter, const QRect& area) { DrawSample(painter, area); });
    CForm& buttons = group.Row();
    buttons.Button(tr("&Setting..."), [this] { OnGlyphPageSet(); });
    buttons.Button(tr("&Art"), [this] { OnBtnTextEffect(); });
}

CGlyphPageCommonEx& CGlyphPageCommonEx::AddText(CUnitText& text)
{
    m_texts.push_back(&text);
    return *this;
}

FontRecord CGlyphPageCommonEx::GetFont() const
{
    return m_font.value_or(m_texts.front()->font);
}

ArtStyle CGlyphPageCommonEx::GetStyle() const
{
    return m_style.value_or(m_texts.front()->artStyle);
}

void CGlyphPageCommonEx::OnGlyphPageSet()
{
    if (const std::optional<FontRecord> font = AskForFont(GetFont(), this)) {
        m_font = font;
        SetModified();
    }
}

void CGlyphPageCommonEx::OnBtnTextEffect()
{
    CFontStyDlg dialog(GetStyle(), m_allowProjection, m_texts.front()->GetPanel(), this);
    if (dialog.DoModal()) {
        m_style = dialog.GetDlgProperty();
        SetModified();
    }
}

void CGlyphPageCommonEx::DrawSample(QPainter& painter, const QRect& area) const
{
    CUnitText sample(m_texts.front()->GetOwner());
    sample.CopyTextFrom(*m_texts.front());
    sample.displayMode = TextMode::Text;
    sample.text.value = tr("String");
    sample.font = GetFont();
    sample.artStyle = GetStyle();
    sample.SetAlignment(HorAlign::Center, VerAlign::Middle);
    sample.SetStoredRect(Rect::FromQRect(area));
    painter.fillRect(area, sample.foreColor.value == kWhite ? Qt::gray : Qt::white);
    sample.Draw(painter);
}

bool CGlyphPageCommonEx::OnApply()
{
    for (CUnitText* text : m_texts) {
        if (m_font)
            text->SetDefaultFont(*m_font, true);
        if (m_style)
            text->artStyle = *m_style;
    }
    m_font.reset();
    m_style.reset();
    return true;
}
