#include "PlavEx/pages/actions/InputPages.h"

namespace {

constexpr int kHighestLevel = 9;
/// The panel takes lengths and digit counts in one byte.
constexpr int kMostCharacters = UINT8_MAX;

} // namespace

CPageAct::CPageAct(CUnitAct& action, const QString& caption, OperandFormat format, uint32_t highest)
    : CFormPage(tr("Object")), m_action(action), m_value(uint32_t(action.operand.value))
{
    // A negative number is a large word, and so it is refused as well.
    Operand(caption, m_value, [format] { return format; })
        .Require([this, highest] { return m_value <= highest; },
                 tr("Please enter a number between %1 and %2.")
                     .arg(OperandToText(0, int(format)), OperandToText(highest, int(format))));
}

bool CPageAct::OnApply()
{
    m_action.operand.value = int32_t(m_value);
    return true;
}

CPageInputchar::CPageInputchar(CUnitActInputchar& input)
    : CFormPage(tr("Char")), m_input(input), m_length(input.bufferSize.value)
{
    Number(tr("&Length"), m_length, 0, kMostCharacters);
}

bool CPageInputchar::OnApply()
{
    m_input.bufferSize.value = m_length;
    return true;
}

CPageInputdata::CPageInputdata(CUnitActInputdata& input)
    : CFormPage(tr("Input")), m_input(input), m_mode(input.mode), m_format(input.format), m_result(input.result.value),
      m_total(input.total.value), m_decimals(input.floatLength.value), m_source(input.source)
{
    CForm& upper = Columns(2);
    upper.Group(tr("Mode")).Radios(m_mode, {tr("&Numeric"), tr("&Text")});
    // The double-word input keeps its format, which it doesn't offer.
    if (!input.Is(InsertCommand::ActInputdataDDW))
        upper.Group(tr("Format")).FormatRadios(m_format, 2);
    CForm& lower = Columns(2);
    // "Right" stands for every value but 0, which only "Error" stands for; either is kept until the other is chosen.
    lower.Group(tr("Status"))
        .Combo(tr("&Input"), {[this] { return m_result == 0 ? 1 : 0; }, [this](int entry) { m_result = entry == 0; }},
               {tr("Right"), tr("Error")});
    CForm& digits = lower.Group(tr("Bit"));
    digits.Number(tr("T&otal"), m_total, 0, kMostCharacters);
    digits.Number(tr("Flo&at"), m_decimals, 0, kMostCharacters);
    Combo(tr("&Source"), m_source, {tr("User Input"), tr("Spell Input")});
}

bool CPageInputdata::OnApply()
{
    m_input.result.value = m_result;
    m_input.mode = m_mode;
    m_input.format = m_format;
    m_input.total.value = m_total;
    m_input.floatLength.value = m_decimals;
    m_input.source = m_source;
    return true;
}

CPagePassword::CPagePassword(CUnitAct& password)
    : CFormPage(tr("Password")), m_password(password), m_protected(password.operand.value != 0),
      m_level(m_protected ? password.operand.value : 1)
{
    std::vector<Choice> levels;
    for (int level = 1; level <= kHighestLevel; ++level)
        levels.emplace_back(tr("Level") + QString::number(level), level);
    CForm& group = Group({});
    group.Check(tr("&Password"), m_protected);
    // A stored level that no entry stands for must be replaced before the page is accepted.
    group.Combo(tr("Level"), m_level, levels)
        .EnabledWhen(m_protected)
        .Require([this] { return m_level >= 1 && m_level <= kHighestLevel; }, tr("Please choose a level."));
}

bool CPagePassword::OnApply()
{
    m_password.operand.value = m_protected ? m_level : 0;
    return true;
}
