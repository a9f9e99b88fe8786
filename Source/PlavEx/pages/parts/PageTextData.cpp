/*
 * Edits how a text part shows a number or a text, with its layout, colours and languages. Plain
 * values are copied into fields, while the texts are in the embedded language panel, which is
 * written back only if it was edited. The mode and the special type decide which controls are
 * enabled; the panel is open for neither numbers nor times. An apply marks the panel stale, and
 * the next refresh loads it again.
 */
#include "PlavEx/pages/parts/PageTextData.h"

#include "Dll/TintCombo/ColorComboBox.h"

CPageTextData::CPageTextData(CUnitText& part)
    : CFormPage(tr("Display")), m_part(part), m_mode(part.displayMode), m_format(part.dataFormat),
      m_number(part.text.value), m_digits(part.digits.value), m_decimals(part.decimals.value),
      m_leadingZero(part.leadingZero.value), m_useChinese(part.useChinese), m_specialType(part.specialType),
      m_timeFormat(part.timeFormat), m_horizontal(part.hAlign.value), m_vertical(part.vAlign.value),
      m_fore(part.foreColor.value), m_back(part.backColor.value), m_transparent(part.transparent.value),
      m_languages(part.GetPanel())
{
    const auto isNumber = [this] { return m_mode == TextMode::Number; };
    const auto isTime = [this] { return m_specialType == TextSpecialType::Time; };

    CForm& halves = Columns(2);
    CForm& left = halves.Column();
    CForm& mode = left.Group(tr("Display Mode"));
    mode.Radios(m_mode, {tr("Number"), tr("Text")});
    mode.Combo(tr("Special type"), m_specialType, {tr("Normal"), tr("Time"), tr("Password")});
    mode.Combo(tr("Time Format"), m_timeFormat, {"H:M:S", "D:H:M", "M-D H:M", "D:H:M:S", "M-D H:M:S", "Y-M-D H:M:S"})
        .EnabledWhen(isTime);
    mode.Check(tr("Use Chinese"), m_useChinese).EnabledWhen([=] { return !isNumber(); });

    CForm& alignment = left.Group(tr("Align"));
    alignment.Radios(m_horizontal, {tr("&Left"), tr("&Center"), tr("&Right")}, 3);
    alignment.Radios(m_vertical, {tr("&Top"), tr("&Middle"), tr("&Bottom")}, 3);

    CForm& right = halves.Column();
    // The conditions are evaluated after the constructor has returned, so they copy the small
    // lambdas they use. part may be captured by reference, as that refers to the part itself and
    // not to a local.
    right.Group(tr("Format")).FormatRadios(m_format).EnabledWhen([=, &part] {
        return isNumber() && !part.Is(InsertCommand::TextDDW);
    });
    CForm& digits = right.Group(tr("Digital Content"), 2);
    digits.Number(tr("Di&git"), m_digits).EnabledWhen([=] { return !isTime(); });
    digits.Number(tr("Bi&ts"), m_decimals).EnabledWhen(isNumber);
    digits.Text(tr("&Value"), m_number).EnabledWhen(isNumber);
    digits.Check(tr("Leading 0"), m_leadingZero).EnabledWhen([=] { return isNumber() || isTime(); });

    CForm& colors = right.Group(tr("Color"), 2);
    colors.Add<CColorComboBox>(tr("Fore"), m_fore, part.GetPanel());
    // The disabled colour keeps its value and is still written, so it is there again when
    // Transparent is unticked.
    colors.Add<CColorComboBox>(tr("Background"), m_back, part.GetPanel()).EnabledWhen([this] {
        return !m_transparent;
    });
    colors.Check(tr("Transparent"), m_transparent);

    m_languages.SetLanguageInfo(part);
    // The flag is cleared as it is read, so an apply leads to one reload. Loading at every refresh
    // would overwrite edits that aren't applied yet.
    OnRefresh([=, this] {
        if (std::exchange(m_languagesStale, false))
            m_languages.SetLanguageInfo(m_part);
        m_languages.EnableMultiLanuage(!isNumber() && !isTime());
    });
    Embed(m_languages).OnChange([this] { m_languagesEdited = true; });
}

bool CPageTextData::OnApply()
{
    // The panel goes first because number mode must win: it then replaces the text and sets the
    // language count to 0. In the other order an edited panel would write its languages over that.
    if (std::exchange(m_languagesEdited, false))
        m_languages.GetLanguageInfo(m_part);
    if (m_mode == TextMode::Number) {
        m_part.text.value = m_number;
        m_part.SetLanguageCount(0);
    }
    m_part.displayMode = m_mode;
    m_part.dataFormat = m_format;
    m_part.SetAlignment(m_horizontal, m_vertical);
    m_part.useChinese = m_useChinese;
    m_part.specialType = m_specialType;
    m_part.timeFormat = m_timeFormat;
    m_part.leadingZero.value = m_leadingZero;
    m_part.SetTextColors({m_fore, m_back});
    m_part.transparent.value = m_transparent;
    m_part.SetDigits(m_digits, m_decimals);
    m_languagesStale = true;
    return true;
}
