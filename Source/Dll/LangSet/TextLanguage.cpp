/*
 * Keeps a default text beside a list of language entries. Changes to the number of entries go
 * through SetMultiLanguage, which decides what new entries contain and what becomes of the default
 * when the list is emptied.
 */
#include "Dll/LangSet/TextLanguage.h"

void CTextLanguage::SetTextProperty(const QString& text, const FontRecord& font)
{
    m_default = {text, font};
}

void CTextLanguage::SetTextProperty(const QStringList& texts, const FontRecord& font)
{
    SetContent(texts);
    for (CLanguageInfo& language : m_languages)
        language.font = font;
    m_fontForAll = true;
}

void CTextLanguage::SetTextProperty(const std::vector<CLanguageInfo>& entries, bool fontForAll)
{
    SetMultiLanguage(int(entries.size()));
    m_languages = entries;
    // Set last, because an empty list makes SetMultiLanguage clear the flag.
    m_fontForAll = fontForAll;
}

void CTextLanguage::SetFont(const FontRecord& font, bool all)
{
    m_default.font = font;
    if (all)
        SetTextProperty(GetContents(), font);
}

void CTextLanguage::SetFont(int index, const FontRecord& font)
{
    if (IsValidIndex(index))
        m_languages[index].font = font;
}

void CTextLanguage::SetContent(const QStringList& texts)
{
    // Sizing first makes each index in the loop valid, and lets entries that remain keep their
    // fonts.
    SetMultiLanguage(int(texts.size()));
    for (int index = 0; index < texts.size(); ++index)
        m_languages[index].text = texts[index];
}

void CTextLanguage::SetContent(int index, const QString& text)
{
    if (IsValidIndex(index))
        m_languages[index].text = text;
}

QStringList CTextLanguage::GetContents() const
{
    QStringList texts;
    for (const CLanguageInfo& language : m_languages)
        texts << language.text;
    return texts;
}

std::optional<CLanguageInfo> CTextLanguage::GetMultiLanguageContent(int index) const
{
    return IsValidIndex(index) ? std::optional(m_languages[index]) : std::nullopt;
}

void CTextLanguage::SetMultiLanguage(int count)
{
    if (count > 0) {
        // Entries A and B grown to four become A, B, B, B; cut to one, they leave A. The first
        // entries of all are copies of the default.
        m_languages.resize(count, m_languages.empty() ? m_default : m_languages.back());
        return;
    }
    // Has to happen before the list is cleared. With no entries, the default stays as it is.
    if (!m_languages.empty())
        m_default = m_languages.front();
    m_languages.clear();
    m_fontForAll = false;
}
