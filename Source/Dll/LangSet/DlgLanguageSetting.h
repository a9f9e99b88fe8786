#pragma once

#include "Dll/LangSet/TextLanguage.h"
#include "Forms/FormDialog.h"

/// The "Label set" dialog: how many languages a text has, and the text and font of each.
class CDlgLanguageSetting : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgLanguageSetting)

public:
    /// The record has at least one entry.
    CDlgLanguageSetting(const CTextLanguage& record, bool hideFonts, QWidget* parent);

    /// Gives a record the languages and the choice of one font for all.
    void WriteTo(CTextLanguage& record) const;

private:
    void AddLanguage(CForm& form, int index, bool hideFonts);
    /// One font for `count` languages, starting from that of the first.
    void ChooseFont(int first, int count);

    /// Always as many as a text can have.
    std::vector<CLanguageInfo> m_languages;
    int m_count;
    bool m_fontForAll;
};
