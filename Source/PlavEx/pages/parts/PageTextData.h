#pragma once

#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/text/UnitText.h"

/// The "Display" page of a text part: a number with its format, or a text with its languages. For the double-word
/// variant the format is shown but stays as it is.
class CPageTextData : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTextData)

public:
    explicit CPageTextData(CUnitText& part);

private:
    bool OnApply() override;

    CUnitText& m_part;
    TextMode m_mode;
    OperandFormat m_format;
    QString m_number;
    uint8_t m_digits;
    uint8_t m_decimals;
    bool m_leadingZero;
    bool m_useChinese;
    TextSpecialType m_specialType;
    TextTimeFormat m_timeFormat;
    HorAlign m_horizontal;
    VerAlign m_vertical;
    ColorRef m_fore;
    ColorRef m_back;
    bool m_transparent;
    CDlgMultiLanguage m_languages;
    /// The Font page sets fonts too, so the panel writes only what was edited on it.
    bool m_languagesEdited = false;
    /// After an apply the panel is loaded again, or its next edit would bring back the font of before.
    bool m_languagesStale = false;
};
