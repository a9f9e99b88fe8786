/*
 * Edits a range check with optional limits, the two axes and zoom of a benchmark, and a number's
 * format. The pages hold copies, and OnApply stores them. Some fields depend on others: the limits
 * are shown in the chosen format, a segment's value is computed from its axis, and the scaled
 * value follows the digits and decimals. The dependent texts therefore read the page's copies, not
 * the part.
 */
#include "PlavEx/pages/actions/RangePages.h"

#include "Platform/Numeric.h"

CPageRange::CPageRange(CUnitActRange& part)
    : CFormPage(tr("Object")), m_part(part), m_value(part.operand.value), m_format(part.format),
      m_upperUsed(part.upperEnabled), m_lowerUsed(part.lowerEnabled), m_upper(part.upperLimit.value),
      m_lower(part.lowerLimit.value)
{
    // The value is typed as a plain number, while the two limits below are typed in the chosen
    // format.
    Group(tr("Data")).Number(tr("&Value"), m_value);
    CForm& sides = Columns(2);
    CForm& upper = sides.Group(tr("Max"));
    upper.Check(tr("&Check"), m_upperUsed);
    upper.Operand(tr("Val&ue"), m_upper, m_format).EnabledWhen(m_upperUsed);
    sides.Group(tr("Format")).FormatRadios(m_format, 2);
    CForm& lower = sides.Group(tr("Min"));
    lower.Check(tr("Chec&k"), m_lowerUsed);
    lower.Operand(tr("Valu&e"), m_lower, m_format).EnabledWhen(m_lowerUsed);
}

// A limit is written even when its check is off, so its number is still there when it is switched
// on again.
bool CPageRange::OnApply()
{
    m_part.operand.value = m_value;
    m_part.format = m_format;
    m_part.upperEnabled = m_upperUsed;
    m_part.upperLimit.value = m_upper;
    m_part.lowerEnabled = m_lowerUsed;
    m_part.lowerLimit.value = m_lower;
    return true;
}

CPageBenchmark::Axis::Axis(const CUnitActBenchmark::Axis& axis, bool isVertical)
    : format(axis.dataType), maximum(axis.maximum.value), minimum(axis.minimum.value), segments(axis.segments),
      segmentValue(axis.segmentValue.value), vertical(isVertical)
{}

void CPageBenchmark::Axis::WriteTo(CUnitActBenchmark::Axis& axis) const
{
    axis.dataType = format;
    axis.maximum.value = maximum;
    axis.minimum.value = minimum;
    axis.segments = segments;
    // The computed value is stored, not the copied one, so the part gets the same number that the
    // label shows.
    axis.segmentValue.value = SegmentValue();
}

// Without segments there is nothing to divide the axis into, and the value read from the part
// stands. With segments 0 and a stored value of 25 the result is 25; from 1 segment on it is
// computed afresh from the format, limits and direction.
uint32_t CPageBenchmark::Axis::SegmentValue() const
{
    if (segments <= 0)
        return segmentValue;
    return CUnitActBenchmark::PanelSegmentValue(format, maximum, minimum, segments, vertical);
}

CPageBenchmark::CPageBenchmark(CUnitActBenchmark& part)
    : CFormPage(tr("Benchmark")), m_part(part), m_horizontal(part.horizontal, false), m_vertical(part.vertical, true),
      m_functionId(part.functionId.value), m_ratio(part.zoomValue.value), m_interval(part.zoomInterval.value)
{
    CForm& axes = Columns(2);
    AddAxis(axes, tr("Hor"), m_horizontal);
    AddAxis(axes, tr("Ver"), m_vertical);
    CForm& zoom = Columns(2);
    zoom.Group(tr("Function")).Number(tr("Func ID"), m_functionId, 0, UINT16_MAX);
    CForm& ratio = zoom.Group(tr("Ratio"));
    ratio.Number(tr("Value"), m_ratio).Suffix("%");
    ratio.Number(tr("Interval"), m_interval);
}

void CPageBenchmark::AddAxis(CForm& form, const QString& title, Axis& axis)
{
    // Being static, the style can be used by the label's function without a capture, after this
    // method has returned.
    static constexpr OperandStyle kStyle{.upperCaseHex = true};
    CForm& group = form.Group(title);
    group.FormatCombo(tr("DataType"), axis.format);
    group.Operand(tr("Max"), axis.maximum, axis.format, kStyle);
    group.Operand(tr("Min"), axis.minimum, axis.format, kStyle);
    group.Number(tr("Seg"), axis.segments, 1, UINT8_MAX);
    // The function keeps a reference to the axis, so the axis must outlive the form's use of it.
    // That holds for m_horizontal and m_vertical, which are members of the page; a local axis
    // would dangle.
    group.Label(tr("Seg Value"), [&axis] { return OperandToText(axis.SegmentValue(), int(axis.format), kStyle); });
}

bool CPageBenchmark::OnApply()
{
    m_horizontal.WriteTo(m_part.horizontal);
    m_vertical.WriteTo(m_part.vertical);
    m_part.functionId.value = m_functionId;
    m_part.zoomValue.value = m_ratio;
    m_part.zoomInterval.value = m_interval;
    return true;
}

CPageFormat::CPageFormat(CUnitActFormat& part)
    : CFormPage(tr("Format")), m_part(part), m_format(part.format), m_digits(part.GetTotalDigits()),
      m_decimals(part.GetDecimals()), m_value(part.value.value)
{
    Group(tr("Format")).FormatRadios(m_format);
    // The part keeps no more decimals than digits, and so the text is read.
    ScaledValue(tr("&Value"), m_value, m_format, m_digits, [this] { return std::min(m_decimals, m_digits); });
    Number(tr("Di&git"), m_digits, 0, UINT16_MAX);
    Number(tr("Bi&ts"), m_decimals, 0, UINT16_MAX);
}

bool CPageFormat::OnApply()
{
    m_part.value.value = m_value;
    // Both numbers go in together, and the decimals go in as typed: the cap used for the text
    // isn't applied here but left to the part.
    m_part.SetDigits(m_digits, m_decimals);
    m_part.format = m_format;
    return true;
}
