#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"

namespace {

constexpr int kStartScreenWord = 0;
constexpr int kLcdWidthWord = 20;

/// The system word that holds the width of a keypad's window; the next one holds its height.
struct WindowSizeWord
{
    int word;
    int window;
};
constexpr WindowSizeWord kWindowSizeWords[] = {{22, 60006}, {24, 60007}, {110, 60010}, {130, 60005}, {132, 60009}};

std::optional<QSize> SizeAtSystemWord(const CUnitOwner& owner, int widthWord)
{
    if (widthWord == kLcdWidthWord)
        return owner.GetLcdSize();
    const auto* found = std::ranges::find(kWindowSizeWords, widthWord, &WindowSizeWord::word);
    return found == std::end(kWindowSizeWords) ? std::nullopt : owner.GetWindowSize(found->window);
}

} // namespace

CVariantData CUnitActVarRead::Evaluate() const
{
    if (!IsInternal() || kind != ObjectKind::Register || objectType != kObjectPsw || dataType != DataType::Word)
        return CVariantData::NoValue();
    const std::optional<int32_t> word = address.TryGet();
    if (!word)
        return CVariantData::NoValue();
    if (*word == kStartScreenWord)
        return CVariantData::Int(GetOwner().GetStartScreen());

    const bool isHeight = *word & 1;
    const std::optional<QSize> size = SizeAtSystemWord(GetOwner(), *word & ~1);
    return size ? CVariantData::Int(isHeight ? size->height() : size->width()) : CVariantData::NoValue();
}

void CUnitActVarRead::WriteDownload(CRecordWriter& out) const
{
    const CFrameList* frames = out.Context().GetFrameList();
    const std::optional<uint32_t> framePosition =
        frames && !IsInternal() && !IsDynamic() ? frames->FindPosition(GetRegister()) : std::nullopt;

    out.Begin(IsInternal() ? PanelCode::ReadInner : framePosition ? PanelCode::ReadFrame : PanelCode::ReadOuter);
    WriteRegister(out);
    if (framePosition) // The frame's number, then the byte offset in its answer, as the planner gives them.
        out.U16(uint16_t(*framePosition), uint16_t(*framePosition >> 16));
}

void CUnitActVarRead::CollectFixedReads(std::vector<const CUnitActVar*>& variables) const
{
    CUnit::CollectFixedReads(variables);
    if (!IsInternal() && !AnyRelated(operand, address) && !(HasSubAddress() && subAddress.IsRelated()))
        variables.push_back(this);
}
