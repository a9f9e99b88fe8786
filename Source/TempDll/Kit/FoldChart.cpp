/*
 * Binds the structure, the trend and the height conversion of a chart part and edits them in step.
 * New registers pass Refusal first; SetRegisters then rebuilds the structure's members and sets
 * the trend's type and counts to match. CPageDisplayMode takes copies of the style, format and
 * range when it is built, and writes them back to the same parts only after its checks.
 */
#include "TempDll/Kit/FoldChart.h"

#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/Refusal.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/Kit/SubPart.h"

#include <bit>

namespace {

/// The value as a number of its format.
double ValueOf(uint32_t bits, OperandFormat format)
{
    // The same bits compare differently by format: 0xFFFFFFFF is -1 as Dec or Hex, but 4294967295
    // in the default case. A double holds every 32-bit integer exactly, so the comparison loses
    // nothing.
    switch (format) {
    case OperandFormat::Float: return std::bit_cast<float>(bits);
    case OperandFormat::Dec:
    case OperandFormat::Hex: return int32_t(bits);
    default: return bits;
    }
}

} // namespace

CFoldChart::CFoldChart(CUnit& part)
    : m_part(part), m_record(SubPart<CUnitActStruct>(part, {1})), m_trend(SubPart<CUnitTrend>(part, {2})),
      m_height(SubPart<CUnitActConvert>(part, {2, -1}))
{}

std::vector<const CUnitActVar*> CFoldChart::Registers() const
{
    std::vector<const CUnitActVar*> registers;
    for (const STRUCT_DATA& member : m_record.members) {
        // A member whose value isn't a variable is left out, so an index in the result needn't be
        // the index of the member.
        if (const auto* variable = member.value.link.GetContainUnit<CUnitActVar>())
            registers.push_back(variable);
    }
    return registers;
}

std::optional<ItemType> CFoldChart::MemberType(const CUnitActVar& variable)
{
    // The kind is tested first, so a bit is turned away whatever data type it carries.
    if (variable.kind == ObjectKind::Bit)
        return std::nullopt;
    switch (variable.dataType) {
    case DataType::Byte: return ItemType::Byte;
    case DataType::Word: return ItemType::Word;
    case DataType::DWord: return ItemType::DWord;
    default: return std::nullopt;
    }
}

std::optional<QString> CFoldChart::Refusal(const std::vector<const CUnitActVar*>& registers)
{
    constexpr int kMostValues = 255;
    // 255 registers pass and 256 don't. An empty list passes too.
    if (registers.size() > kMostValues)
        return tr("A chart draws %1 values at most.").arg(kMostValues);
    for (const CUnitActVar* variable : registers) {
        if (!MemberType(*variable))
            return tr("%1 can't be charted: a chart draws bytes, words and double words.").arg(variable->GetText());
    }
    return std::nullopt;
}

void CFoldChart::SetRegisters(std::vector<std::unique_ptr<CUnitActVar>> registers)
{
    ItemType widest = ItemType::Byte;
    // The maximum relies on ItemType rising with the width: a byte, a double word and a word
    // together give DWord.
    for (const auto& variable : registers)
        widest = std::max(widest, MemberType(*variable).value_or(ItemType::Word));

    std::vector<STRUCT_DATA> members;
    for (std::unique_ptr<CUnitActVar>& variable : registers) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // storage, so the member is completed within its own turn.
        STRUCT_DATA& member = members.emplace_back();
        member.type = widest;
        m_record.AttachContained(member.value.link, std::move(variable));
    }
    m_record.SetMembers(members);
    // The trend's type is the distance from Byte, so Byte gives 0; both enumerations have to list
    // the widths in the same order.
    m_trend.dataType.value = TrendDataType(int(widest) - int(ItemType::Byte));
    m_trend.totalCount.value = int(members.size());
    m_trend.realCount.value = int(members.size());
}

void CFoldChart::AddColors(CTintPageCommon& page)
{
    std::optional<int> axes;
    for (size_t index = 2; index < m_part.children.size(); ++index) {
        auto* line = dynamic_cast<CUnitPaint*>(m_part.children[index].get());
        if (!line)
            continue;
        // The first line found creates the item and the later ones are appended to it, so a single
        // choice colors all the axes.
        if (axes)
            page.AppendColor(*axes, line->frameColor.value);
        else
            axes = page.AddItem(tr("Coord Color"), line->frameColor.value);
    }
    page.AddItem(tr("Fold color"), m_trend.color.value);
}

CPageDisplayMode::CPageDisplayMode(CFoldChart& chart, const Labels& labels)
    : CFormPage(tr("Display")), m_chart(chart), m_format(int(chart.Height().source.format)),
      m_pattern(int(chart.Trend().style.value)), m_full(int(chart.Height().source.up.value)),
      m_zero(int(chart.Height().source.low.value))
{
    FormatRadios(m_format);
    Group(tr("Pattern")).Radios(m_pattern, {tr("Fol&d"), labels.dot, tr("&Column")});
    CForm& range = Group(tr("Range"));
    range.Operand(labels.full, m_full, m_format);
    range.Operand(labels.zero, m_zero, m_format);
}

bool CPageDisplayMode::OnApply()
{
    const auto format = OperandFormat(m_format);
    if (ValueOf(uint32_t(m_zero), format) > ValueOf(uint32_t(m_full), format))
        return RefuseAsError(*this, tr("Error! Zero value should be less than full value!"));
    // The hook runs before the writes below, so a derived page that answers false leaves the
    // style, format and range of the chart as they were.
    if (!ApplyValues())
        return false;
    m_chart.Trend().style.value = TrendStyle(m_pattern);
    CUnitActConvert& height = m_chart.Height();
    height.source.format = format;
    height.source.up.value = uint32_t(m_full);
    height.source.low.value = uint32_t(m_zero);
    return true;
}
