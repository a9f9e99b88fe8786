#pragma once

#include "PlavEx/display/text/UnitText.h"

/// One language of a text: `text` and `font`.
using CLanguageInfo = CUnitText::LangSet;

/// A text on its way between pages and parts: a default text with its font and, if it is a multi-language text, an
/// entry for each language. An index that names no entry changes nothing.
class CTextLanguage
{
public:
    void SetTextProperty(const QString& text, const FontRecord& font);
    /// One entry for each text, all in one font.
    void SetTextProperty(const QStringList& texts, const FontRecord& font);
    void SetTextProperty(const std::vector<CLanguageInfo>& entries, bool fontForAll);

    /// The default font, and with `all` that of every entry.
    void SetFont(const FontRecord& font, bool all);
    void SetFont(int index, const FontRecord& font);
    void SetContent(const QString& text) { m_default.text = text; }
    /// One entry for each text. Entries that are kept keep their fonts.
    void SetContent(const QStringList& texts);
    void SetContent(int index, const QString& text);

    const QString& GetContent() const { return m_default.text; }
    const FontRecord& GetFont() const { return m_default.font; }
    /// The texts of the entries.
    QStringList GetContents() const;
    const std::vector<CLanguageInfo>& GetMultiLanguage() const { return m_languages; }
    std::optional<CLanguageInfo> GetMultiLanguageContent(int index) const;
    int GetMultiLanguageCount() const { return int(m_languages.size()); }
    bool IsFontForAll() const { return m_fontForAll; }
    /// What stands for the text where only one language is shown.
    QString toString() const { return m_languages.empty() ? m_default.text : m_languages.front().text; }

    bool operator==(const CTextLanguage&) const = default;

private:
    /// New entries repeat the last one. When all go, the first becomes the default.
    void SetMultiLanguage(int count);
    bool IsValidIndex(int index) const { return index >= 0 && index < GetMultiLanguageCount(); }

    CLanguageInfo m_default;
    bool m_fontForAll = false;
    std::vector<CLanguageInfo> m_languages;
};
