/*
 * Turns the toolbar's templates into finished parts for the examples. The usual path is to take a
 * template, point its default register at the given place, change the members that a setting
 * touches, and then set the kind and the rectangle. Members are found either by class, anywhere in
 * the tree, or by a path of indexes that relies on how the template is built. KeyAt and InputAt
 * hold the last steps that keys and inputs have in common. Limited works on an input that is
 * already built.
 */
#include "Content/examples/Everyday.h"

#include "Content/entry/EntryRegisters.h"
#include "Content/figures/Aspects.h"
#include "Content/figures/KeyFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/DialGeometry.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

namespace content::everyday {

namespace {

// Walks both lists of a part, depth first, and visits a part after what it holds. Classes derived
// from `Unit` match as well. The lists are being iterated during the visits, so `visit` may change
// values but must not add or remove parts.
template <class Unit>
void ForEach(CUnit& part, const std::function<void(Unit&)>& visit)
{
    for (const UnitList* list : {&part.children, &part.contained}) {
        for (const UnitPtr& sub : *list)
            ForEach(*sub, visit);
    }
    if (auto* unit = dynamic_cast<Unit*>(&part))
        visit(*unit);
}

/// The member at the place where the part's sheet looks for it.
template <class Unit = CUnit>
Unit& Member(const Part& part, std::initializer_list<int> path)
{
    // A path that no longer fits its template ends in the exception, so an example can't be built
    // with a setting silently left out.
    if (Unit* unit = FindUnit<Unit>(&*part, path))
        return *unit;
    throw std::runtime_error("A template isn't built as the examples expect");
}

/// Puts `place` where the template has its default register.
Part Bound(Part part, const RegisterAddress& place)
{
    // The kind has to match as well as the number, so a bit doesn't replace a word register with
    // the same number. Variables at other addresses, such as the system's registers, keep them.
    // Once a part is bound elsewhere, a second call finds nothing to replace.
    ForEach<CUnitActVar>(*part, [&](CUnitActVar& variable) {
        if (variable.address.value == kFirstUserRegister && variable.kind == place.kind)
            variable.SetRegister(place);
    });
    return part;
}

void SetColor(CUnit& part, const QString& name, ColorRef color)
{
    // Offered to the whole tree, so that callers need only the published name and no path.
    ForEach<CUnit>(part, [&](CUnit& unit) { unit.SetPublishedByName(name, int(color)); });
}

void Retitle(CUnit& part, const QString& from, const QString& to)
{
    // Compares the whole text, case included, so other labels of the part stay as they are.
    ForEach<CUnitText>(part, [&](CUnitText& text) {
        if (text.text.value == from)
            text.text.value = to;
    });
}

Part KeyAt(Part key, PartKind kind, const Rect& rect, const QString& caption, ColorRef color)
{
    // Every text in the key gets the same caption, whichever state it belongs to. A button with a
    // caption for each state, such as LampButton, therefore can't end here.
    ForEach<CUnitText>(*key, [&](CUnitText& text) { text.text.value = caption; });
    SetColor(*key, "KeyColor", color);
    SetColor(*key, "GroundColor", color);
    return std::move(key).Kind(kind).At(rect);
}

Part InputAt(Part input, const Rect& rect, Keypad keypad, std::initializer_list<int> popUp)
{
    // `popUp` leads to the switch between the two ways of input: 0 for the pop-up keypad, 1 for a
    // keyboard on the screen. The path differs between number and text inputs, so the caller gives
    // it.
    Member<CUnitAlter>(input, popUp).current.value = keypad == Keypad::PopsUp ? 0 : 1;
    return std::move(input).At(rect);
}

} // namespace

Part Text(const Rect& rect, const QString& text, const TextLook& look)
{
    return EditableText(rect, text, look);
}

Part Value(const Rect& rect, const RegisterAddress& place, int digits, const TextLook& look)
{
    // One look gives both the frame and the rectangle for the number inside it, so the two stay in
    // step.
    const AspectLook aspect{.rect = rect};
    return OnAspect(aspect, Number(aspect.TextRect(), Read(place), digits, look)).Kind(PartKind::DispPLCEx);
}

Part WatchedValue(const Rect& rect, const RegisterAddress& place, int limit, const FontRecord& font)
{
    Part value = Bound(AlarmDisplayTemplate(), place);
    // Only the upper limit is set here; whatever else the template says about the range stays.
    ForEach<CUnitActRange>(*value, [&](CUnitActRange& range) { range.upperLimit.value = limit; });
    ForEach<CUnitText>(*value, [&](CUnitText& text) {
        text.font = font;
        // Three digits and no decimals, whatever the limit is.
        text.SetDigits(3, 0);
    });
    return std::move(value).Kind(PartKind::AlarmShowEx).At(rect);
}

Part TextValue(const Rect& rect, const RegisterAddress& place)
{
    return Bound(TextDisplayTemplate(), place).Kind(PartKind::DispAscEx).At(rect);
}

Part Bar(const Rect& rect, const RegisterAddress& place)
{
    return Bound(BarTemplate(), place).Kind(PartKind::Stick).At(rect);
}

Part Date(QPoint position)
{
    Part date = DateTemplate().Kind(PartKind::Date);
    // The second way of writing it, and the part as wide as that row, as the sheet makes it.
    date.As<CUnitAlter>().current.value = 1;
    // Child 1 is the row that was just chosen, so this index and the value above belong together.
    date->width.value = date->GetChild(1)->width.value;
    date->MoveTo(position);
    return date;
}

Part Clock(QPoint position)
{
    Part clock = ClockTemplate().Kind(PartKind::Clock);
    // Only the position is given: unlike the parts placed with At, a clock keeps its template's
    // size.
    clock->MoveTo(position);
    return clock;
}

Part Lamp(const Rect& rect, const RegisterAddress& place, ColorRef on)
{
    Part lamp = Bound(LampTemplate(), place);
    // The colour for the off state remains the template's.
    SetColor(*lamp, "OnStatusColor", on);
    return std::move(lamp).Kind(PartKind::BulbEx2).At(rect);
}

Part Pump(const Rect& rect, const RegisterAddress& place)
{
    return Bound(PumpTemplate(), place).Kind(PartKind::ImpellerEx2).At(rect);
}

Part FlowPipe(const Rect& rect, const RegisterAddress& place)
{
    return Bound(PipeTemplate(), place).Kind(PartKind::PipeEx2).At(rect);
}

Part Gauge(const Rect& rect, const RegisterAddress& place)
{
    // The rectangle has to be set before the dial is read and rebuilt below, or the pointer would
    // be made for the template's size.
    Part gauge = Bound(InstrumentTemplate(), place).Kind(PartKind::Instrument).At(rect);
    // The pointer's length on the panel follows the dial's new size.
    RebuildDial(*gauge, ReadDialScale(*gauge).value());
    return gauge;
}

Part Valve(const Rect& rect, const RegisterAddress& place)
{
    Part valve = Bound(ValveTemplate(), place);
    // A touch opens a shut valve and shuts an open one, as the sheet's Reverse does.
    constexpr int kReverse = 2;
    // The same pair of settings that BitButton makes for Press::Reverse: the switch at 1, and the
    // operand at 2, which is also the value of that enumerator.
    Member<CUnitAlter>(valve, {2, 4}).current.value = 1;
    Member<CUnitAct>(valve, {2, 4, 1, -1}).operand.value = kReverse;
    return std::move(valve).Kind(PartKind::SluiceEx2).At(rect);
}

Part LampButton(const Rect& rect, const RegisterAddress& place, const QString& on, const QString& off)
{
    Part button = Bound(LampButtonTemplate(), place);
    Retitle(*button, "ON", on);
    Retitle(*button, "OFF", off);
    return std::move(button).Kind(PartKind::BulbKeyEx2).At(rect);
}

Part BitButton(const Rect& rect, const QString& caption, const RegisterAddress& place, Press press, ColorRef color)
{
    Part button = Bound(BitButtonTemplate(), place);
    // The four presses come down to four settings. The first switch is 0 for Momentary alone, and
    // the second is 1 for Reverse alone. The written value is "0" for SetOff alone.
    Member<CUnitAlter>(button, {3, 1}).current.value = press == Press::Momentary ? 0 : 1;
    Member<CUnitAlter>(button, {4, 1}).current.value = press == Press::Reverse ? 1 : 0;
    Member<CUnitActVarWrite>(button, {4, 1, 1}).data.value = press == Press::SetOff ? "0" : "1";
    // The enumerator's number goes into the part as it is: SetOn 0, SetOff 1, Reverse 2, Momentary
    // 3. Reordering Press would change what the buttons do.
    Member<CUnitAct>(button, {4, 1, 1, -1}).operand.value = int(press);
    return KeyAt(std::move(button), PartKind::BitKeyEx2, rect, caption, color);
}

Part SetData(const Rect& rect, const QString& caption, const RegisterAddress& place, int value)
{
    Part button = Bound(SetDataTemplate(), place);
    // The part keeps its data as text, so 250 is stored as "250".
    Member<CUnitActVarWrite>(button, {4, 1, 1}).data.value = QString::number(value);
    return KeyAt(std::move(button), PartKind::ValueSetEx2, rect, caption, palette::kSlate);
}

Part UserInput(const Rect& rect, const QString& caption, char code)
{
    Part button = UserInputTemplate();
    // The operand is the character's code: '5' is stored as 53.
    Member<CUnitAct>(button, {4, 1}).operand.value = code;
    return KeyAt(std::move(button), PartKind::UserEntryEx2, rect, caption, palette::kSlate);
}

Part EventButton(const Rect& rect)
{
    return EventButtonTemplate().Kind(PartKind::EventButton102).At(rect);
}

Part PageButton(const Rect& rect, const QString& caption, int command)
{
    Part button = EventButtonTemplate();
    // Found by class rather than by path, so each action of this class in the button gets the same
    // command.
    ForEach<CUnitActDatalocationInput>(*button, [&](CUnitActDatalocationInput& send) { send.operand.value = command; });
    return KeyAt(std::move(button), PartKind::EventButton102, rect, caption, palette::kSlate);
}

Part ScreenJump(const Rect& rect, const QString& caption, int screen, int level)
{
    Part button = ScreenJumpTemplate();
    ForEach<CUnitActJump>(*button, [&](CUnitActJump& jump) { jump.operand.value = screen; });
    // The level and the switch after it go together: level 2 stores 2 and sets the switch to 0,
    // which asks for the password, while level 0 sets it to 1.
    Member<CUnitAct>(button, {1, -1}).operand.value = level;
    Member<CUnitAlter>(button, {1, 4}).current.value = level > 0 ? 0 : 1;
    return KeyAt(std::move(button), PartKind::ScreenHopEx3, rect, caption, palette::kSlate);
}

Part OpenButton(const Rect& rect, const QString& caption, int window, QPoint position)
{
    // Opening and closing share one kind of part and differ in the action; this one also has a
    // colour of its own.
    return ActionButton({.rect = rect, .caption = caption, .color = palette::kSlate}, OpenWindow(window, position))
        .Kind(PartKind::WindowKeyEx2);
}

Part CloseButton(const Rect& rect, const QString& caption, int window)
{
    return ActionButton({.rect = rect, .caption = caption}, CloseWindow(window)).Kind(PartKind::WindowKeyEx2);
}

Part NumberInput(const Rect& rect, const RegisterAddress& place, Keypad keypad)
{
    // The register's type picks the template: a double word gets its own, and anything else the
    // word input. The path {2, 3} below has to lead to the keypad switch in both.
    Part input = place.dataType == DataType::DWord ? DoubleWordInputTemplate().Kind(PartKind::ValueEntryDDW)
                                                   : NumberInputTemplate().Kind(PartKind::ValueEntryEx2);
    return InputAt(Bound(std::move(input), place), rect, keypad, {2, 3});
}

Part Limited(Part input, int lowest, int highest)
{
    // The decimal keypad with limits from KeypadWindows. A limited input calls this one whichever
    // keypad it had before.
    constexpr int kLimitKeypad = 60010;
    ForEach<CUnitActRange>(*input, [&](CUnitActRange& range) {
        // Both ends are switched on together, so an input can't be limited on one side only
        // through this function.
        range.lowerEnabled = range.upperEnabled = true;
        range.lowerLimit.value = lowest;
        range.upperLimit.value = highest;
    });
    // What the keypad shows beside the keys, in the digits of the shown value, as the input's sheet writes it.
    const auto& shown = Member<CUnitText>(input, {2, 2, 2});
    // The limits use the digits and decimals that the input has at this moment, so change those
    // before calling Limited. A negative limit is passed on as its 32-bit pattern, -1 as
    // 4294967295, and the data format decides how it reads.
    const auto limitText = [&shown](int limit) {
        return CUnitActFormat::FormatValue(uint32_t(limit), shown.dataFormat, shown.digits.value, shown.decimals.value);
    };
    ForEach<CUnitActVarWrite>(*input, [&](CUnitActVarWrite& writer) {
        // Count and address together pick out the writers of the limit texts. The input's other
        // writers, such as the one for its value, must keep their data.
        if (writer.count == psw::kLimitTextWords && writer.address.value == psw::kUpperLimitText)
            writer.data.value = limitText(highest);
        if (writer.count == psw::kLimitTextWords && writer.address.value == psw::kLowerLimitText)
            writer.data.value = limitText(lowest);
    });
    // The window's number is stored twice, in the call and in the window part that it contains,
    // and both have to name the same keypad.
    ForEach<CUnitActCall>(*input, [&](CUnitActCall& call) {
        call.operand.value = kLimitKeypad;
        for (const UnitPtr& placer : call.contained) {
            if (auto* window = dynamic_cast<CUnitWindow*>(placer.get()))
                window->windowNumber.value = kLimitKeypad;
        }
    });
    return input;
}

Part TextInput(const Rect& rect, const RegisterAddress& place, Keypad keypad)
{
    // The switch for the keypad sits at {3, 2} here, not at {2, 3} as in the number inputs.
    return InputAt(Bound(TextInputTemplate(), place).Kind(PartKind::TextEntryEx), rect, keypad, {3, 2});
}

Part NumberKeyboard(const Rect& rect)
{
    return NumberKeyboardTemplate().Kind(PartKind::NumberKeyboard).At(rect);
}

Part TextKeyboard(const Rect& rect)
{
    // Unlike content::TextKeyboard, which builds the pop-up window, this places a template on the
    // screen, for inputs set to Keypad::OnScreen.
    return TextKeyboardTemplate().Kind(PartKind::NumberKeyboard26).At(rect);
}

} // namespace content::everyday
