// The templates of the parts that show a text or a value.

#include "Content/figures/Aspects.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

namespace content {

namespace {

constexpr int kWordDigits = 5;

/// A word of the clock as a plain number. Shown in hex as it is, the editor would preview it as "FFFF".
Part ClockNumber(int address, int digits)
{
    using enum ArithmeticOperator;
    const auto calculate = Operation<CUnitActOpteGeneral, ArithmeticOperator>;

    Part number = Read(Psw(address));
    // Each BCD digit counts sixteen of the next, six too many.
    for (int place = 1, excess = 6; place < digits; ++place, excess *= 10) {
        // The panel rounds a quotient, and the lower digits make up to 0.6 of the unit.
        const int unit = 1 << 4 * place;
        Part higher = calculate(calculate(Read(Psw(address)), Minus, Constant(unit / 3)), Divide, Constant(unit));
        number = calculate(std::move(number), Minus, calculate(std::move(higher), Multiply, Constant(excess)));
    }
    return number;
}

/// Year, month and day, each followed by a text of `separators` if there is one.
Part DateRow(const QStringList& separators)
{
    const TextLook look;
    const int height = MeasureText("F", look.font, {}).size.height();
    int left = 0;
    // The date's sheet lays a row out by the same rule.
    const auto place = [&](const QString& text) {
        const Rect rect = Rect::FromSize(left, 0, MeasureText(text, look.font, {}).size.width(), height);
        left = rect.right + height / 4;
        return rect;
    };

    Parts texts;
    for (const int address : {psw::kYear, psw::kMonth, psw::kDay}) {
        const int digits = address == psw::kYear ? 4 : 2;
        const Rect rect = place(QString(digits, u'F'));
        auto& field = texts.emplace_back(Number(rect, ClockNumber(address, digits), digits, look)).As<CUnitText>();
        field.dataFormat = OperandFormat::Unsigned;
        field.leadingZero.value = true;
        if (const int index = address - psw::kYear; index < separators.size())
            texts.push_back(Label(place(separators[index]), separators[index], look));
    }
    return Group(std::move(texts));
}

/// A band that carries one message, always shown, from the right edge of the screen to the left.
Part Marquee(Part message)
{
    constexpr int kBandHeight = 30;
    Part band = Make<CUnitHorselamp>({0, 0, 300, kBandHeight});
    tagHORSE_MESSAGE& shown = band.As<CUnitHorselamp>().messages.emplace_back();
    shown.memberCount = 1;
    shown.shown.value = 1;
    band.Add(std::move(message));
    return band;
}

Part Outside(CUnit& range)
{
    Part outside = Act<CUnitActOpteLogic>(range);
    outside.As<CUnitActOpteLogic>().operation = LogicOperator::Not;
    return outside;
}

/// A box that stays on the rectangle which the sheet gives to `text`.
Part BoxOn(CUnit& text, const Ink& ink, bool filled)
{
    Part box = Box(text.GetStoredRect(), ink);
    box.As<CUnitPaint>().fillFlag.value = filled;
    box.As<CUnitPaint>().frameWidth.value = filled ? 1 : 2;
    for (const auto side : {&CUnit::x, &CUnit::y, &CUnit::width, &CUnit::height})
        Follow((*box.*side).link, text, (text.*side).link);
    return box;
}

} // namespace

Part TextTemplate()
{
    const AspectLook aspect;
    return OnAspect(aspect, Label(aspect.rect, "Text"), false);
}

// The states are Ifs in a group that holds the register. Each If publishes its comparison's left operand, and the group
// publishes those of all states as "Value", which the register computes; the sheet builds further states alike.
Part ValueTextTemplate()
{
    const AspectLook aspect;
    Parts states;
    for (const auto& [value, text] : {std::pair{0, "OFF"}, {1, "ON"}}) {
        Part compare = Make<CUnitActOpteCompare>();
        compare.As<CUnitActOpteCompare>().operation = CompareOperator::Equal;
        compare.As<CUnitActOpteCompare>().rightOperand.value = value;
        Part label = Label(aspect.TextRect(), text);
        label.As<CUnitText>().digits.value = uint8_t(QString(text).size() + 1);
        Part state = If(std::move(compare), std::move(label));
        // The editor shows the first state alone.
        state.As<CUnitAlterIf>().SetCondition(value == 0);
        state->PublishMemberProperty(0, -1, 0);
        states.push_back(std::move(state));
    }
    Part group = Group(std::move(states));
    CUnit& value = group.Hold(Read(Psw()));
    for (int member = 1; member <= int(group->children.size()); ++member)
        group->PublishMemberProperty(0, member, group->GetChild(member - 1)->GetPropertyCount());
    group->SetPublishedName(0, "Value");
    group->SetPublishedContained(0, &value);
    return OnAspect(aspect, std::move(group)).KeptWhole();
}

Part NumberTemplate()
{
    const AspectLook aspect;
    return OnAspect(aspect, Number(aspect.TextRect(), Read(Psw()), kWordDigits));
}

// A value outside its limits gets a red ground and a flashing frame; it never blinks away itself.
Part AlarmDisplayTemplate()
{
    const AspectLook aspect;
    Part value = Read(Psw());
    Part range = Act<CUnitActRange>(*value);
    const auto number = [&] {
        Part digits = Digits(aspect.TextRect(), kWordDigits);
        Share(digits.As<CUnitText>().text.link, *value);
        return digits;
    };

    Part shown = number();
    Part ground = Group(number(), BoxOn(*shown, Ink(palette::kDanger).Shaded(70), true)).While(Outside(*range));
    Part frame = Group(number(), BoxOn(*shown, palette::kDanger, false))
                     .While(Both(Outside(*range), Read(Psb(psb::kEverySecond))));
    Part content = Group(std::move(ground).Unpreviewed(), std::move(shown), std::move(frame).Unpreviewed());
    content.Hold(std::move(range));
    content.Hold(std::move(value));
    return OnAspect(aspect, std::move(content));
}

Part TextDisplayTemplate()
{
    constexpr int kWords = 4;
    const AspectLook aspect{.rect = {0, 0, 140, 40}};
    return OnAspect(aspect, Characters(aspect.TextRect(), Read(PswBlock(kFirstUserRegister, kWords)), 2 * kWords));
}

Part DateTemplate()
{
    return Choice(0, List(DateRow({"/", "/", " "}), DateRow({"-", "-"})));
}

Part ClockTemplate()
{
    constexpr int kCharacters = 8;
    Part time = Characters({0, 0, 90, 28}, Read(PswBlock(psw::kYear, psw::kClockWords)).Named("Year to second"),
                           kCharacters, {{palette::kText, "Text color"}});
    time.As<CUnitText>().specialType = TextSpecialType::Time;
    time.As<CUnitText>().leadingZero.value = true;
    return Group(std::move(time)).Published();
}

// Rises with a value from 0 to 100.
Part BarTemplate()
{
    const Rect rect{0, 0, 44, 160};
    const Rect inner = rect.Inflated(-4, -4);
    const Ink ink(palette::kAccent, "Bar color");

    Part bar = Make<CUnitBlock>(inner);
    auto& block = bar.As<CUnitBlock>();
    block.alignVer.value = BlockAlign::End;
    block.color.value = ink.color;
    bar.Offer(ink.name, block.color.link);
    Follow(block.blockWidth.link, block, block.width.link);
    Part level = Act<CUnitActConvert>(Read(Psw()).Named("Value, 0 to 100"));
    Follow(level.As<CUnitActConvert>().target.up.link, block, block.height.link);
    bar.Compute(block.blockHeight.link, std::move(level));

    // A block's stored length doesn't scale with the part, so the editor shows a box that the panel never draws.
    Part sample =
        Group(Box({inner.left, inner.top + inner.Height() / 3, inner.right, inner.bottom}, ink)).While(Constant(0));
    return Group(RoundBox(rect, kCorner, {palette::kPaper, "Background color"}, Ink(palette::kBorder, "Frame color")),
                 std::move(sample), std::move(bar).Unpreviewed())
        .Published();
}

// The message is a fixed text.
Part ScrollTextTemplate()
{
    const TextLook look;
    const QString text = "Scroll Text";
    const QSize size = MeasureText(text, look.font, {}).size;
    return Marquee(Label(Rect::FromSize(0, (30 - size.height()) / 2, size.width(), size.height()), text, look));
}

// The message is the text in the registers, as the panel reads it.
Part DynamicTextTemplate()
{
    constexpr int kWords = 8;
    const TextLook look;
    const QSize size = MeasureText(QString(2 * kWords, u'W'), look.font, {}).size;
    return Marquee(Characters(Rect::FromSize(0, (30 - size.height()) / 2, size.width(), size.height()),
                              Read(PswBlock(kFirstUserRegister, kWords)).Named("Message"), 2 * kWords));
}

} // namespace content
