#pragma once

#include "Dll/LangSet/TextLanguage.h"
#include "Forms/FormPanel.h"

/// The editor of one text, its languages, its font and its art effect, for pages to embed. Every change counts as an
/// edit of the embedded field: `Embed(m_text).EnabledWhen(m_shown).OnChange(hook)`.
class CDlgMultiLanguage : public CFormPanel
{
    Q_DECLARE_TR_FUNCTIONS(CDlgMultiLanguage)

public:
    /// The panel gives the effect dialog its colours.
    explicit CDlgMultiLanguage(const CPanel& panel);

    /// Neither fonts nor the effect are offered or written.
    void HideFont(bool hide = true) { m_fontHidden = m_artFontHidden = hide; }
    void HideArtFont(bool hide = true) { m_artFontHidden = hide; }
    /// Font and effect are shared with all other editors in this mode. To be set before a part is loaded.
    void SetUnifiedFont(bool unified = true) { m_unifiedFont = unified; }
    void SetIsSupportLanguage(bool multi) { m_multiLanguage = multi; }
    /// Off, it leaves only the font and the effect to be changed.
    void EnableMultiLanuage(bool enable) { m_languagesEnabled = m_editEnabled = enable; }
    /// Off, it leaves the default text too.
    void EnableMultiLanuageEx(bool enable) { m_languagesEnabled = enable; }

    // Loading, at any time. None of it counts as an edit.

    void SetLanguageInfo(const CUnitText& part);
    void ResetLanguageInfo(bool multi, const CTextLanguage& record);
    void ResetLanguageInfo(bool multi, const QString& text, const QStringList& texts);
    /// The default text.
    void SetContent(const QString& text);

    // Reading.

    /// Writes texts, fonts and effect into the part.
    void GetLanguageInfo(CUnitText& part) const;
    /// Whether the entries of the record are the text. They stay in the record when "More Language" is cleared.
    bool IsMultiLanguage() const { return m_multiLanguage; }
    const CTextLanguage& GetRecord() const { return m_record; }
    /// What a preview shows; nothing for a multi-language text without entries.
    std::optional<CLanguageInfo> GetDisplayContent() const;

private:
    void FirstInitLanguage();
    void OnFontSetting();
    void OnBtnTextEffect();
    void OnLanguageLibrary();
    const FontRecord& DefaultFont() const { return (m_unifiedFont ? sm_TextBackup : m_record).GetFont(); }

    /// The font that was chosen last, and the languages that were confirmed last, in any editor.
    static CTextLanguage sm_TextBackup;
    static ArtStyle sm_TextEffect;

    const CPanel& m_panel;
    CTextLanguage m_record;
    ArtStyle m_effect;
    bool m_multiLanguage = false;
    bool m_fontHidden = false;
    bool m_artFontHidden = false;
    bool m_unifiedFont = false;
    bool m_languagesEnabled = true;
    bool m_editEnabled = true;
};
