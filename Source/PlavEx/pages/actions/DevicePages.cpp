/*
 * Builds the property pages of the actions that drive the panel's devices, signals and clock. Each
 * page edits copies of the part's fields, and OnApply writes them back and succeeds, so bad input
 * has to be stopped earlier, by a field's range or by a Require condition. Two pages reach beyond
 * plain copying: the beep page also reads and writes an edge action linked to its operand, and the
 * LED page edits its numbers as text and parses them again on apply.
 */
#include "PlavEx/pages/actions/DevicePages.h"

#include "Forms/controls/ListEditor.h"

namespace {

/// The panel keeps counts and periods in 16 bits.
constexpr int kHighestCount = UINT16_MAX;

} // namespace

CPageBeep::CPageBeep(CUnitActBeep& part)
    : CFormPage(tr("Beep")), m_part(part), m_mode(part.mode), m_edge(part.operand.value)
{
    // A linked edge takes precedence over the stored operand, so the page shows the edge that is
    // really in force. The comparison gives 1 for a descending edge, which is the position of
    // "Close" in the radios below, and 0 for "Open".
    if (const CUnitActEdge* edge = SignalEdge())
        m_edge = edge->edge == EdgeKind::Descend;
    Group(tr("Diabolo Mode")).Radios(m_mode, {tr("O&ne"), tr("Contin&ue")});
    Group(tr("Spring")).Radios(m_edge, {tr("&Open"), tr("&Close")});
}

// Gives null if the operand has no linked unit, so callers must test the result before using it.
CUnitActEdge* CPageBeep::SignalEdge() const
{
    return m_part.operand.link.IsContain() ? m_part.operand.link.GetContainUnit<CUnitActEdge>() : nullptr;
}

bool CPageBeep::OnApply()
{
    m_part.operand.value = m_edge;
    // A beep that follows a bit through an edge sounds on the edge that the spring names.
    if (CUnitActEdge* edge = SignalEdge())
        edge->edge = m_edge ? EdgeKind::Descend : EdgeKind::Ascend;
    m_part.mode = m_mode;
    return true;
}

CPageLcd::CPageLcd(CUnitActLcd& part) : CFormPage(tr("LCD")), m_part(part), m_mode(part.operand.value)
{
    // Each label is paired with its constant, so here the order of the choices does not decide
    // what is stored.
    Group(tr("Mode"))
        .Radios(m_mode,
                {{tr("&Wake up Back-Light"), CUnitActLcd::kWakeUp}, {tr("&No action"), CUnitActLcd::kNoAction}});
}

bool CPageLcd::OnApply()
{
    m_part.operand.value = m_mode;
    return true;
}

CPageLight::CPageLight(CUnitActLight& part) : CFormPage(tr("LED")), m_part(part)
{
    for (const uint8_t led : part.leds)
        m_lines.push_back(QString::number(led));
    auto& list =
        Add<CListEditor<QString>>({}, m_lines, QStringList(), [](const QString& line) { return QStringList{line}; });
    list.AddButton(tr("&Add"), [] { return QString("0"); });
    // Without a selection, the last line goes; none goes while a line is being typed.
    list.Action(
        tr("&Delete"),
        [this, &list] {
            // The enabling condition rules out an empty list, so the row is at least 0. The
            // selection then moves to the line that took the deleted one's place, or to the new
            // last line: deleting row 2 of 3 selects row 1. Deleting the only line gives -1, which
            // is no selection.
            const int row = list.Current() >= 0 ? list.Current() : int(m_lines.size()) - 1;
            m_lines.erase(m_lines.begin() + row);
            list.Select(std::min(row, int(m_lines.size()) - 1));
            return true;
        },
        [this, &list] { return !m_lines.empty() && !list.IsEditingCell(); });
    list.EditableCells([this](int row, int, const QString& text) { m_lines.at(row) = text.trimmed(); });
    list.Named(tr("LEDs"))
        .Require([this] { return Numbers().has_value(); }, tr("An LED's number is 0 to 255."))
        // The panel counts them in a byte.
        .Require([this] { return m_lines.size() <= UINT8_MAX; }, tr("An LED action lights 255 LEDs at most."));
}

// Gives all the numbers or none: a single line that is blank, not a whole number or outside 0 to
// 255, such as "256", makes the whole result empty. An empty list is valid and gives an empty
// vector.
std::optional<std::vector<uint8_t>> CPageLight::Numbers() const
{
    std::vector<uint8_t> numbers;
    for (const QString& line : m_lines) {
        bool read = false;
        const int number = line.toInt(&read);
        if (!read || number < 0 || number > UINT8_MAX)
            return std::nullopt;
        numbers.push_back(uint8_t(number));
    }
    return numbers;
}

bool CPageLight::OnApply()
{
    // Taking the value throws if a line does not parse, so this relies on the Require condition
    // having held. The operand must be set after the LEDs, because it stores their count.
    m_part.leds = Numbers().value();
    m_part.operand.value = int32_t(m_part.leds.size());
    return true;
}

CPageComsend::CPageComsend(CUnitActComsend& part)
    : CFormPage(tr("COM Send")), m_part(part), m_port(part.operand.value), m_content(part.content.value)
{
    constexpr int kPorts = 16;
    QStringList ports;
    for (int number = 1; number <= kPorts; ++number)
        ports.append(QString("COM%1").arg(number));
    // The stored port is the position in the list, one less than the number shown: 0 is COM1 and
    // 15 is COM16.
    Combo(tr("&COM ID"), m_port, ports);
    MultiLine(tr("C&ontent"), m_content);
}

bool CPageComsend::OnApply()
{
    m_part.operand.value = m_port;
    m_part.content.value = m_content;
    return true;
}

CPageCounter::CPageCounter(CUnitActCounter& part)
    : CFormPage(tr("Count")), m_part(part), m_countsOpening(part.countEdge.value != 0),
      m_resetsOpening(part.resetEdge.value != 0), m_value(part.operand.value)
{
    // The labels carry their values because by position the first choice would be 0, while here
    // "Open" must be true. Any stored word but 0 reads as true, and applying writes back 1 or 0.
    Group(tr("Count Sign")).Radios(m_countsOpening, {{tr("&Open"), true}, {tr("Clo&se"), false}});
    Group(tr("Reset Sign")).Radios(m_resetsOpening, {{tr("O&pen"), true}, {tr("&Close"), false}});
    Number(tr("&Value"), m_value, 0, kHighestCount);
}

bool CPageCounter::OnApply()
{
    m_part.countEdge.value = m_countsOpening;
    m_part.resetEdge.value = m_resetsOpening;
    m_part.operand.value = m_value;
    return true;
}

CPageEdge::CPageEdge(CUnitActEdge& part)
    : CFormPage(tr("Edge")), m_part(part), m_edge(part.edge), m_value(part.operand.value)
{
    Combo(tr("&Type"), m_edge, {tr("Ascend"), tr("Descend")});
    Number(tr("&Value"), m_value);
}

bool CPageEdge::OnApply()
{
    m_part.edge = m_edge;
    // The field takes any number, but the part gets a bit: 7 is stored as 1.
    m_part.operand.value = m_value != 0;
    return true;
}

CPagePulse::CPagePulse(CUnitActPulse& part)
    : CFormPage(tr("Pulse")), m_part(part), m_permits(part.permit.value != 0), m_sourceOn(part.source.value != 0),
      m_period(part.operand.value), m_runImmediately(part.runImmediately)
{
    // As in the counter, "Permit" and "ON" come first yet mean true, so each label is given its
    // value explicitly.
    Group(tr("Permit Sign")).Radios(m_permits, {{tr("&Permit"), true}, {tr("&Forbid"), false}});
    Group(tr("Source")).Radios(m_sourceOn, {{tr("&ON"), true}, {tr("O&FF"), false}});
    Number(tr("Perio&dicity"), m_period, 0, kHighestCount);
    Check(tr("Run Immediately"), m_runImmediately);
}

bool CPagePulse::OnApply()
{
    m_part.permit.value = m_permits;
    m_part.source.value = m_sourceOn;
    m_part.operand.value = m_period;
    m_part.runImmediately = m_runImmediately;
    return true;
}

CPageRtc::CPageRtc(CUnitActRtc& part)
    : CFormPage(tr("Clock")), m_part(part), m_item(part.item), m_value(part.operand.value)
{
    // The panel knows no item after the week, so one stored from elsewhere shows none until one is chosen.
    Combo(tr("&Kind"), m_item,
          {tr("Year"), tr("Month"), tr("Date"), tr("Hour"), tr("Minute"), tr("Second"), tr("Week")})
        .Require([this] { return m_item <= ClockItem::Week; }, tr("Choose the item of the clock to set."));
    // One range serves every item of the clock, so the limit does not follow the kind chosen, and
    // a year of four digits cannot be entered.
    Number(tr("&Value"), m_value, 0, UINT8_MAX);
}

bool CPageRtc::OnApply()
{
    m_part.item = m_item;
    m_part.operand.value = m_value;
    return true;
}
