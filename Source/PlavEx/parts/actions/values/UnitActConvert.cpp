/*
 * Maps a number linearly from a source range onto a target range, both for the panel's record and
 * for previews. Evaluate gathers all five numbers, gives up if one is unknown, and leaves the
 * arithmetic to Map. MapWord and PreviewAtStart work from the stored limits instead, so they can
 * answer where Evaluate can't. The extended conversion shares the record layout and Map, but moves
 * the source limits by its ratio and doesn't clamp the value.
 */
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/UnitActData.h"

CUnitActConvert::CUnitActConvert(CUnitOwner& owner, InsertCommand command) : CUnitAct(owner, command)
{
    // The middle of the default source range, 0 to 100.
    operand.value = 50;
}

void CUnitActConvert::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    // Source before target, and low before up; the download record has the limits the other way
    // round.
    for (Range* range : {&source, &target}) {
        ar.U8(range->format);
        ar.U32(range->low, range->up);
    }
}

void CUnitActConvert::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Convert);
    WriteRanges(out);
}

// Shared by both records, which differ in their code and in the ratio that the extended one
// appends. The operand stands between the source limits and the target format.
void CUnitActConvert::WriteRanges(CRecordWriter& out) const
{
    out.U8(source.format);
    out.U32(source.up, source.low, operand);
    out.U8(target.format);
    out.U32(target.up, target.low);
}

// A missing number is read as 0 so that the remaining reads can go on; `known` remembers the gap,
// and the whole set is then discarded. Every number passes through float, so 16777217 is mapped as
// 16777216.
std::optional<CUnitActConvert::Numbers> CUnitActConvert::PreviewNumbers() const
{
    bool known = true;
    const auto read = [&](const auto& field, OperandFormat format) {
        const std::optional<double> number = PreviewNumber(field, format);
        known = known && number;
        return float(number.value_or(0));
    };
    const Numbers numbers{read(operand, source.format), read(source.low, source.format), read(source.up, source.format),
                          read(target.low, target.format), read(target.up, target.format)};
    return known ? std::optional(numbers) : std::nullopt;
}

// Doesn't clamp: from 0..100 onto 0..200, 50 gives 100 and 150 gives 300. Callers that want the
// value held within the range must do it first. Equal source limits are caught before they become
// a division by zero.
CVariantData CUnitActConvert::Map(const Numbers& numbers) const
{
    const auto [value, sourceLow, sourceUp, targetLow, targetUp] = numbers;
    const auto result = float(sourceUp == sourceLow
                                  ? targetUp
                                  : targetLow + (value - sourceLow) * (targetUp - targetLow) / (sourceUp - sourceLow));
    if (IsFloatFormat(target.format))
        return CVariantData::Float(result);
    // Casting to unsigned keeps results above INT32_MAX; zero and negative results take the signed
    // path below.
    if (BasicFormat(target.format) == OperandFormat::Unsigned && result > 0)
        return {ValueType::Int, SaturatingCast<uint32_t>(result)};
    return CVariantData::Int(SaturatingCast(result));
}

CVariantData CUnitActConvert::Evaluate() const
{
    std::optional<Numbers> numbers = PreviewNumbers();
    if (!numbers)
        return CVariantData::NoValue();
    // This order of min and max is defined even if the lower limit exceeds the upper one, where
    // std::clamp is not; the upper limit then wins.
    numbers->value = std::min(std::max(numbers->value, numbers->sourceLow), numbers->sourceUp);
    return Map(*numbers);
}

namespace {

// Always gives a number, so its callers need no path for an unknown limit.
double StoredPreview(const Linked<uint32_t>& limit, OperandFormat format)
{
    return OperandNumber(limit.Get(), format);
}

} // namespace

double CUnitActConvert::MapWord(uint32_t word) const
{
    const double low = StoredPreview(source.low, source.format);
    const double up = StoredPreview(source.up, source.format);
    const double targetLow = StoredPreview(target.low, target.format);
    const double targetUp = StoredPreview(target.up, target.format);
    if (up == low)
        return targetUp;
    // std::clamp needs its bounds in order, so a reversed source range is sorted for it, while the
    // formula keeps the direction: 30 in a source from 100 to 0 lands at 7 in a target from 0 to
    // 10.
    const double value = std::clamp(OperandNumber(word, source.format), std::min(low, up), std::max(low, up));
    return targetLow + (value - low) * (targetUp - targetLow) / (up - low);
}

CVariantData CUnitActConvert::PreviewAtStart() const
{
    const auto* variable = operand.link.GetContainUnit<CUnitActDataValue>();
    if (!variable)
        return CVariantData::NoValue();
    const double low = StoredPreview(source.low, source.format);
    const double up = StoredPreview(source.up, source.format);
    // Unlike MapWord, this gives nothing for a reversed or empty range. The check also keeps the
    // bounds of std::clamp in order and the divisor above zero.
    if (up <= low)
        return CVariantData::NoValue();
    // The panel hands the variable's value on as an integer, and rounds what it maps to an integer.
    const double value = std::clamp(double(variable->operand.value), low, up);
    const double targetLow = StoredPreview(target.low, target.format);
    const double mapped =
        targetLow + (value - low) * (StoredPreview(target.up, target.format) - targetLow) / (up - low);
    if (IsFloatFormat(target.format))
        return CVariantData::Float(float(mapped));
    if (BasicFormat(target.format) == OperandFormat::Unsigned && mapped > 0)
        return {ValueType::U32, SaturatingRound<uint32_t>(mapped)};
    return CVariantData::Int(SaturatingRound(mapped));
}

void CUnitActConvert::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Source Data"), PROPERTYTYPE::Int, operand).Delivers(ValueTypeOf(source.format));
    table.Add(tr("Source Low Limit"), PROPERTYTYPE::Int, source.low).Delivers(ValueTypeOf(source.format));
    table.Add(tr("Source Up Limit"), PROPERTYTYPE::Int, source.up).Delivers(ValueTypeOf(source.format));
    table.Add(tr("Target Low Limit"), PROPERTYTYPE::Int, target.low).Delivers(ValueTypeOf(target.format));
    table.Add(tr("Target Up Limit"), PROPERTYTYPE::Int, target.up).Delivers(ValueTypeOf(target.format));
}

void CUnitActConvertEx::Serialize(CPartArchive& ar)
{
    CUnitActConvert::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(ratio);
}

void CUnitActConvertEx::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::ConvertEx);
    WriteRanges(out);
    out.I32(ratio);
}

CVariantData CUnitActConvertEx::Evaluate() const
{
    std::optional<Numbers> numbers = PreviewNumbers();
    const std::optional<int32_t> percent = ratio.TryGet();
    if (!numbers || !percent)
        return CVariantData::NoValue();
    // The margin is taken from each side. For a source of 0..100, a ratio of 120 gives 20 and so
    // the range 20..80; 100 changes nothing, and 80 gives -20, which widens the range to -20..120.
    const long double margin = (numbers->sourceUp - numbers->sourceLow) * (*percent - 100.0L) / 100;
    numbers->sourceLow += margin;
    numbers->sourceUp -= margin;
    return Map(*numbers);
}

// The stored-limit counterpart of Evaluate. With a ratio of 120, a source of 0..100 and a target
// of 0..100, the word 10 lies below the narrowed range and maps to about -16.7.
double CUnitActConvertEx::MapWord(uint32_t word) const
{
    const double margin = (StoredPreview(source.up, source.format) - StoredPreview(source.low, source.format))
                          * (ratio.Get() - 100.0) / 100;
    const double low = StoredPreview(source.low, source.format) + margin;
    const double up = StoredPreview(source.up, source.format) - margin;
    const double targetLow = StoredPreview(target.low, target.format);
    const double targetUp = StoredPreview(target.up, target.format);
    // At a ratio of 150 both limits meet in the middle of the source range, which would make the
    // divisor zero.
    if (up == low)
        return targetUp;
    return targetLow + (OperandNumber(word, source.format) - low) * (targetUp - targetLow) / (up - low);
}

void CUnitActConvertEx::DescribeProperties(CPropertyTable& table)
{
    CUnitActConvert::DescribeProperties(table);
    table.Add(tr("Source zoom factor"), PROPERTYTYPE::Int, ratio);
}
