// The templates of the parts that take a number or a text from the operator.

#include "Content/entry/EntryRegisters.h"
#include "Content/entry/Keypads.h"
#include "Content/figures/Aspects.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

namespace content {

namespace {

/// What sets the two number inputs apart.
struct NumberInputParts
{
    AspectLook aspect;
    RegisterAddress place;
    OperandFormat format;
    int digits;
    /// A text part that shows numbers, and a data input.
    Part shown;
    Part entry;
};

Part EmptyBlock(int address, int words)
{
    Part write = Write(PswBlock(address, words), 0);
    write.As<CUnitActVarWrite>().data.value.clear();
    return write;
}

/// Writes a property of `input`.
Part WriteOf(const RegisterAddress& place, CUnitActInputdata& input, const EXPROPERTY& property)
{
    Part write = Write(place, 0);
    Follow(write.As<CUnitActVarWrite>().data.link, input, property);
    return write;
}

/// Runs the first branch while `input` waits for the operator, and otherwise the second, which the editor shows.
Part WhileWaiting(CUnitActInputdata& input, Parts branches)
{
    Part part = Choice(CUnitAlterIf::kFalseBranch, std::move(branches));
    Follow(part.As<CUnitAlter>().current.link, input, input.status.link);
    return part;
}

/// What is being typed, or else `shown`, whose text an entry starts from.
Part FieldTexts(CUnitActInputdata& input, Part shown, int typedLength)
{
    auto& value = shown.As<CUnitText>();
    Follow(input.context.link, value, value.displayChar.link);

    Part typed = Digits(value.GetStoredRect(), typedLength);
    typed.As<CUnitText>().displayMode = TextMode::Text;
    typed.As<CUnitText>().dataFormat = value.dataFormat;
    Follow(typed.As<CUnitText>().text.link, input, input.context.link);
    return WhileWaiting(input, List(std::move(typed), std::move(shown)));
}

Part Notice()
{
    return Optional(Write(Psb(), 1), false);
}

Part NoNumberEntry()
{
    return Not(Read(Psb(psb::kNumberEntry)));
}

/// The password level is the first unit that this contains.
Part WithPassword(Part actions)
{
    return If(Make<CUnitActPassword>(), std::move(actions));
}

/// The keypads take the limits from registers that all inputs share, so a second input must keep its hands off them
/// while one is waiting. They are emptied afterwards, because a limit from a register fills only as much as it needs.
Part NumberEntryActions(Part entry, const RegisterAddress& place)
{
    auto& input = entry.As<CUnitActInputdata>();
    Part limitTexts = Group(EmptyBlock(psw::kUpperLimitText, psw::kLimitTextWords),
                            EmptyBlock(psw::kLowerLimitText, psw::kLimitTextWords));
    Part store = Group(WriteOf(place, input, input.inputData.link), Notice());
    return Group(Group(std::move(limitTexts), Write(Psb(psb::kNumberEntry), 1)), If(std::move(entry), std::move(store)),
                 EmptyBlock(psw::kUpperLimitText, 2 * psw::kLimitTextWords), Write(Psb(psb::kNumberEntry), 0))
        .While(NoNumberEntry());
}

Part NumberInput(NumberInputParts parts)
{
    constexpr int kWordTop = std::numeric_limits<uint16_t>::max();
    const AspectLook& aspect = parts.aspect;

    auto& input = parts.entry.As<CUnitActInputdata>();
    input.mode = InputMode::Numeric;
    input.format = parts.format;
    input.total.value = parts.digits;

    Part check = Make<CUnitActRange>();
    auto& range = check.As<CUnitActRange>();
    range.format = parts.format;
    range.upperEnabled = range.lowerEnabled = false;
    range.upperLimit.value = parts.place.dataType == DataType::Word ? kWordTop : -1;
    Follow(range.operand.link, input, input.userInput.link);
    parts.entry.Compute(input.result.link, std::move(check));

    auto& shown = parts.shown.As<CUnitText>();
    shown.dataFormat = parts.format;
    shown.SetDigits(parts.digits, 0);
    parts.shown.Compute(shown.text.link, Read(parts.place));

    // One more character for the sign.
    Part texts = FieldTexts(input, std::move(parts.shown), parts.digits + 1);
    Part keypad = Optional(CallKeypad(kDecimalKeypad, aspect.TextRect(), input));
    // The sheet switches this on for a field that shows a password.
    Part secret = Optional(WhileWaiting(input, List(Write(Psb(psb::kSecretEntry), 1))), false).Unpreviewed();
    Part key = TouchArea(aspect.rect, WithPassword(NumberEntryActions(std::move(parts.entry), parts.place)), Nothing());
    return OnAspect(aspect, Group(std::move(key), std::move(texts), std::move(keypad), std::move(secret))).KeptWhole();
}

/// A field that can be touched is white with a blue edge, unlike one that only shows.
AspectLook InputAspect(int width)
{
    return {.rect = {0, 0, width, 40}, .color = palette::kAccent, .ground = kWhite};
}

} // namespace

Part NumberInputTemplate()
{
    constexpr int kDigits = 5;
    const AspectLook aspect = InputAspect(120);
    return NumberInput(
        {aspect, Psw(), OperandFormat::Dec, kDigits, Digits(aspect.TextRect(), kDigits), Make<CUnitActInputdata>()});
}

Part DoubleWordInputTemplate()
{
    constexpr int kDigits = 10;
    const AspectLook aspect = InputAspect(160);
    RegisterAddress place = Psw();
    place.dataType = DataType::DWord;

    auto shown = Make<CUnitTextDDW>();
    shown->CopyTextFrom(Digits(aspect.TextRect(), kDigits).As<CUnitText>());
    return NumberInput({aspect, place, OperandFormat::OldDec, kDigits, std::move(shown), Make<CUnitActInputdataDDW>()});
}

Part TextInputTemplate()
{
    constexpr int kWords = 4;
    constexpr int kLength = 2 * kWords;
    const AspectLook aspect = InputAspect(160);
    const RegisterAddress place = PswBlock(kFirstUserRegister, kWords);

    Part entry = Make<CUnitActInputdata>();
    auto& input = entry.As<CUnitActInputdata>();
    input.total.value = kLength;

    Part texts = FieldTexts(input, Characters(aspect.TextRect(), Read(place), kLength), kLength);
    Part keyboard = Optional(CallKeypad(kTextKeyboard, aspect.TextRect(), input));

    // The panel echoes only numbers by itself, and on a small display the keyboard may cover the field.
    Part echo =
        WhileWaiting(input, List(WriteOf(PswBlock(psw::kTextEcho, psw::kEchoWords), input, input.context.link)));
    // Each text starts in small letters, whatever the last one ended with.
    const auto endEcho = [] {
        return Group(EmptyBlock(psw::kTextEcho, psw::kEchoWords), Write(Psb(psb::kKeyboardShift), 0));
    };
    Part store = Group(WriteOf(place, input, input.inputData.link), Notice(), endEcho());
    Part actions = WithPassword(If(std::move(entry), std::move(store), endEcho()).While(NoNumberEntry()));

    Part content = Group(TouchArea(aspect.rect, Nothing(), std::move(actions)), std::move(keyboard), std::move(texts));
    return Group(Optional(AspectFigure(aspect)), std::move(echo).Unpreviewed(), std::move(content)).KeptWhole();
}

// A key: its released look is the frame with the text of the registers, its pressed look the frame alone, under the
// edit box that a press opens; what the operator confirms there is written into the registers.
Part StandardKeyboardTemplate()
{
    constexpr int kWords = 4;
    constexpr int kLength = 2 * kWords;
    const Rect rect{0, 0, 160, 40};
    const RegisterAddress place = PswBlock(kFirstUserRegister, kWords);
    const auto frame = [&] {
        Part box = Box(rect, kWhite, palette::kAccent);
        box.As<CUnitPaint>().fillFlag.value = false;
        return box;
    };

    Part field = frame();
    Part entry = Make<CUnitActInputchar>(rect);
    auto& input = entry.As<CUnitActInputchar>();
    input.bufferSize.value = kLength;
    // The edit box opens over the field wherever the part is moved.
    for (const auto side : {&CUnit::x, &CUnit::y, &CUnit::width, &CUnit::height})
        Follow((input.*side).link, *field, ((*field).*side).link);
    Part store = Write(place, 0);
    Follow(store.As<CUnitActVarWrite>().data.link, input, input.context.link);

    const Rect textRect = rect.Inflated(-4, -2);
    Part released = Group(std::move(field), Characters(textRect, Read(place), kLength));
    Part key = Key(std::move(released), frame(), Nothing(), If(std::move(entry), std::move(store)));
    key->SetStoredRect(rect);
    return std::move(key).KeptWhole();
}

Part ChineseInputTemplate()
{
    return StandardKeyboardTemplate();
}

Part NumberKeyboardTemplate()
{
    return NumberKeypad(KeypadKeys::Decimal, {48, 40}, false);
}

Part TextKeyboardTemplate()
{
    return TextKeyboard({38, 34});
}

} // namespace content
