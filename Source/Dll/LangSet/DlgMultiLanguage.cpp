/*
 * Edits one text either as a single default text or as a set of languages, both held in one record
 * so that switching between them loses neither. Callers load a part, the controls change the
 * record, and GetLanguageInfo writes back the side that is in use. Static members carry the last
 * font, languages and effect from one editor to the next, and in unified mode they replace the
 * editor's own font and effect.
 */
#include "Dll/LangSet/DlgMultiLanguage.h"

#include "Dll/GlyphPageEx/FontStyDlg.h"
#include "Dll/LangSet/DlgLanguageSetting.h"
#include "Forms/FontChoice.h"

CTextLanguage CDlgMultiLanguage::sm_TextBackup;
ArtStyle CDlgMultiLanguage::sm_TextEffect;

CDlgMultiLanguage::CDlgMultiLanguage(const CPanel& panel) : m_panel(panel)
{
    Check(tr("More Language"), m_multiLanguage).EnabledWhen(m_languagesEnabled).OnChange([this] {
        FirstInitLanguage();
    });
    MultiLine({},
              {[this] { return m_record.GetContent(); }, [this](const QString& text) { m_record.SetContent(text); }})
        .Named(tr("Content"))
        .EnabledWhen([this] { return m_editEnabled && !m_multiLanguage; });

    CForm& buttons = Row();
    // With languages in use each entry has its own font, which is chosen in the dialog behind
    // "Text Library" instead.
    buttons.Button(tr("Font"), [this] { OnFontSetting(); })
        .VisibleWhen([this] { return !m_fontHidden; })
        .EnabledWhen([this] { return !m_languagesEnabled || !m_multiLanguage; });
    buttons.Button(tr("Art Font"), [this] { OnBtnTextEffect(); }).VisibleWhen([this] { return !m_artFontHidden; });
    buttons.Button(tr("Text Library"), [this] { OnLanguageLibrary(); }).EnabledWhen([this] {
        return m_languagesEnabled && m_multiLanguage;
    });
}

void CDlgMultiLanguage::SetLanguageInfo(const CUnitText& part)
{
    m_multiLanguage = part.IsMultiLanguage();
    m_record.SetTextProperty(part.text.value, part.font);
    m_effect = part.artStyle;
    // In unified mode DefaultFont() and the effect are read from the shared values, so these must
    // take over what the part has.
    if (m_unifiedFont) {
        sm_TextBackup.SetTextProperty(part.text.value, part.font);
        sm_TextEffect = part.artStyle;
    }
    if (m_multiLanguage)
        m_record.SetTextProperty(part.languages, part.fontForAll);
    Refresh();
}

void CDlgMultiLanguage::ResetLanguageInfo(bool multi, const CTextLanguage& record)
{
    m_multiLanguage = multi;
    m_record = record;
    Refresh();
}

void CDlgMultiLanguage::ResetLanguageInfo(bool multi, const QString& text, const QStringList& texts)
{
    m_multiLanguage = multi;
    // The entries come first: when the last of them go, they take the place of the default text.
    m_record.SetContent(texts);
    SetContent(text);
}

void CDlgMultiLanguage::SetContent(const QString& text)
{
    m_record.SetContent(text);
    Refresh();
}

void CDlgMultiLanguage::GetLanguageInfo(CUnitText& part) const
{
    if (m_multiLanguage) {
        part.fontForAll = m_record.IsFontForAll();
        // With fonts hidden, only the texts are handed over; otherwise whole entries replace those
        // of the part, fonts included.
        if (m_fontHidden)
            part.SetLanguageTexts(m_record.GetContent(), m_record.GetContents());
        else
            part.languages = m_record.GetMultiLanguage();
    } else {
        part.SetLanguageCount(0);
        part.text.value = m_record.GetContent();
        if (!m_fontHidden)
            part.font = DefaultFont();
    }
    if (!m_artFontHidden)
        part.artStyle = m_unifiedFont ? sm_TextEffect : m_effect;
}

std::optional<CLanguageInfo> CDlgMultiLanguage::GetDisplayContent() const
{
    if (m_multiLanguage)
        return m_record.GetMultiLanguageContent(0);
    return CLanguageInfo{m_record.GetContent(), DefaultFont()};
}

// Gives a text its first entries, modelled on the languages that were confirmed last. If those
// were three and the content is "Start", the text gets three entries that all say "Start", with
// the fonts of the three. Without such a model it gets one entry in the record's font. Existing
// entries are left alone, so clearing the box and ticking it again changes nothing.
void CDlgMultiLanguage::FirstInitLanguage()
{
    if (m_record.GetMultiLanguageCount() > 0)
        return;
    std::vector<CLanguageInfo> entries = sm_TextBackup.GetMultiLanguage();
    if (entries.empty())
        entries.emplace_back();
    for (CLanguageInfo& entry : entries) {
        entry.text = m_record.GetContent();
        // Languages that were confirmed for plain strings come without fonts.
        if (entry.font == FontRecord())
            entry.font = m_record.GetFont();
    }
    m_record.SetTextProperty(entries, sm_TextBackup.IsFontForAll());
}

void CDlgMultiLanguage::OnFontSetting()
{
    if (const std::optional<FontRecord> font = AskForFont(DefaultFont(), this)) {
        // Only the default font changes, here and in the shared record; entries keep theirs. The
        // shared copy is what other editors in unified mode show.
        m_record.SetFont(*font, false);
        sm_TextBackup.SetFont(*font, false);
        Edited();
    }
}

void CDlgMultiLanguage::OnBtnTextEffect()
{
    // A reference, so that the confirmed effect lands in the shared value or in this editor's own,
    // whichever is in use.
    ArtStyle& effect = m_unifiedFont ? sm_TextEffect : m_effect;
    CFontStyDlg dialog(effect, true, m_panel, this);
    if (dialog.DoModal())
        effect = dialog.GetDlgProperty();
    Edited();
}

void CDlgMultiLanguage::OnLanguageLibrary()
{
    // The dialog needs at least one entry, and a text that was loaded without entries may still
    // have none.
    FirstInitLanguage();
    CDlgLanguageSetting dialog(m_record, m_fontHidden, this);
    if (!dialog.DoModal())
        return;
    dialog.WriteTo(m_record);
    // The shared record is the model for the next text that becomes multi-language.
    // FirstInitLanguage uses its count, fonts and font choice, and replaces its texts.
    dialog.WriteTo(sm_TextBackup);
    Edited();
}
