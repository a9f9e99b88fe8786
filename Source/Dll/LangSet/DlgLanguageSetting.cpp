/*
 * Edits a working copy of a text's languages in a dialog, and hands it back only when the caller
 * asks for it. The copy has the full number of languages throughout, so the grid can bind to its
 * entries once; the chosen count merely decides which groups are enabled and how many entries
 * WriteTo passes on.
 */
#include "Dll/LangSet/DlgLanguageSetting.h"

#include "Forms/FontChoice.h"

#include <span>

CDlgLanguageSetting::CDlgLanguageSetting(const CTextLanguage& record, bool hideFonts, QWidget* parent)
    : CFormDialog(tr("Label set"), parent), m_languages(record.GetMultiLanguage()),
      m_count(std::min(record.GetMultiLanguageCount(), CUnitText::kMaxLanguages)), m_fontForAll(record.IsFontForAll())
{
    // Pads with empty texts in the font of the last language. The back() here is why the record
    // needs at least one entry.
    m_languages.resize(CUnitText::kMaxLanguages, {{}, m_languages.back().font});

    std::vector<Choice> counts;
    for (int count = 1; count <= CUnitText::kMaxLanguages; ++count)
        counts.emplace_back(QString::number(count), count);
    Row(tr("Language Count")).Combo({}, m_count, counts).Named(tr("Language Count"));
    if (!hideFonts) {
        CForm& fonts = Row(tr("Language settings"));
        fonts.Check(tr("Font applied to all"), m_fontForAll);
        // This covers the disabled languages too, so one that is enabled later already has the
        // common font.
        fonts.Button(tr("Font Setting"), [this] { ChooseFont(0, CUnitText::kMaxLanguages); }).EnabledWhen(m_fontForAll);
    }
    CForm& grid = Columns(CUnitText::kMaxLanguages / 2);
    for (int index = 0; index < CUnitText::kMaxLanguages; ++index)
        AddLanguage(grid, index, hideFonts);
}

void CDlgLanguageSetting::AddLanguage(CForm& form, int index, bool hideFonts)
{
    constexpr int kEditWidth = 170;
    const QString title = tr("Language %1").arg(index + 1);
    // Lowering the count only disables a group. Its text stays, and is back when the count is
    // raised again before the dialog closes.
    CForm& group = form.Group(title).EnabledWhen([this, index] { return index < m_count; });
    group.MultiLine({}, m_languages[index].text).Named(tr("%1 text").arg(title)).Widget().setFixedWidth(kEditWidth);
    group.Button(tr("Font"), [this, index] { ChooseFont(index, 1); }).VisibleWhen([this, hideFonts] {
        return !hideFonts && !m_fontForAll;
    });
}

void CDlgLanguageSetting::ChooseFont(int first, int count)
{
    if (const std::optional<FontRecord> font = AskForFont(m_languages[first].font, this)) {
        for (CLanguageInfo& language : std::span(m_languages).subspan(first, count))
            language.font = *font;
    }
}

void CDlgLanguageSetting::WriteTo(CTextLanguage& record) const
{
    record.SetTextProperty(std::vector(m_languages.begin(), m_languages.begin() + m_count), m_fontForAll);
}
