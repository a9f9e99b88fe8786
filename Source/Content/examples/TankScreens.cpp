/*
 * Lays out the pages of the tank panel as lists of parts at fixed pixel positions. The pages bind
 * their controls to the places in a Registers value, so the same page works on the panel's own
 * registers or on a PLC. Frame makes what the screens share, a title bar down to y = 54 and a
 * button row from y = 424, and the cards of the screens keep between 66 and 412. Help and Report
 * are for windows and count from the window's own corner.
 */
#include "Content/examples/TankScreens.h"

#include "Content/examples/Everyday.h"
#include "Content/projects/CommonScreen.h"
#include "Content/templates/Templates.h"

namespace content::tank {

namespace {

constexpr ColorRef kStartGreen = Rgb(30, 142, 74);

Rect At(int x, int y, int width, int height)
{
    // Takes a size, where a braced Rect takes the right and bottom edges: At(12, 66, 456, 346)
    // ends at 468, 412.
    return Rect::FromSize(x, y, width, height);
}

Part Caption(const Rect& rect, const QString& text)
{
    return everyday::Text(rect, text, {palette::kText, Font(16), HorAlign::Left});
}

Part Hint(const Rect& rect, const QString& text, HorAlign align = HorAlign::Left)
{
    return everyday::Text(rect, text, {palette::kSlate, Font(14), align});
}

} // namespace

Part Card(const Rect& rect, const QString& title)
{
    // In a card whose top is 66 the heading fills y = 74 to 102, so the contents have to begin
    // below that.
    const Rect heading = At(rect.left + 16, rect.top + 8, rect.Width() - 32, 28);
    return Group(RoundBox(rect, kCorner + 4, kWhite, Ink(palette::kBorder)),
                 Label(heading, title, {palette::kAccent, BoldFont(), HorAlign::Left}))
        .Named(title);
}

Parts Frame(const QString& title, const std::vector<Destination>& destinations, bool plcNotice)
{
    Parts parts =
        List(Group(Box(At(0, 0, 800, 52), kWhite), Box(At(0, 52, 800, 2), palette::kAccent)).Named("Title bar"),
             everyday::Text(At(16, 0, 240, 52), title, {palette::kText, BoldFont(22), HorAlign::Left}),
             everyday::Date({568, 16}), everyday::Clock({700, 12}),
             everyday::OpenButton(At(688, 424, 100, 44), "Help", kHelpWindow, {160, 100}));
    // The notice fits in the gap between the title, which ends at 256, and the date at 568.
    if (plcNotice)
        parts.push_back(PlcNotice(At(264, 10, 280, 32)));
    // As many as there are fit beside the Help button.
    const int width = std::min(140, (668 - 8 * (int(destinations.size()) - 1)) / std::max(1, int(destinations.size())));
    // The row runs from 12 to 680, 8 short of the Help button. Five buttons get (668 - 32) / 5 =
    // 127 each and end at 679; four would get 161 and are held to 140. With no destinations, max
    // keeps the divisor at 1 and the loop adds nothing.
    for (int left = 12; const Destination& to : destinations) {
        parts.push_back(everyday::ScreenJump(At(left, 424, width, 44), to.name, to.screen, to.passwordLevel));
        left += width + 8;
    }
    return parts;
}

Parts Overview(const Registers& tank)
{
    using namespace everyday;
    // Both pipes reach 12 pixels into the tank's bar, which is listed after them. Start and Stop
    // write the same pump bit as the simulation's automatic control, so in Automatic a stop at
    // level 50 lasts until the level is down to 25, and a start at 80 or more is soon undone.
    return List(Card(At(12, 66, 456, 346), "Tank"), FlowPipe(At(32, 134, 150, 20), tank.pump),
                FlowPipe(At(298, 344, 150, 20), tank.drain), Bar(At(170, 112, 140, 280), tank.level),
                Pump(At(56, 108, 72, 72), tank.pump), Hint(At(42, 180, 100, 22), "Pump", HorAlign::Center),
                Valve(At(328, 318, 100, 64), tank.drain), Hint(At(328, 292, 100, 22), "Drain", HorAlign::Center),
                Hint(At(328, 112, 124, 22), "Level in %", HorAlign::Center),
                WatchedValue(At(328, 136, 124, 64), tank.level, kOverflowLevel, BoldFont(36)),
                Gauge(At(346, 206, 88, 88), tank.level),

                Card(At(480, 66, 308, 180), "Control"),
                LampButton(At(496, 112, 132, 52), tank.automatic, "Automatic", "Manual"),
                LampButton(At(640, 112, 132, 52), tank.drain, "Drain open", "Drain shut"),
                BitButton(At(496, 178, 132, 52), "Start pump", tank.pump, Press::SetOn, kStartGreen),
                BitButton(At(640, 178, 132, 52), "Stop pump", tank.pump, Press::SetOff, palette::kDanger),

                Card(At(480, 258, 308, 154), "Production"), Caption(At(496, 302, 120, 40), "Batch"),
                TextValue(At(624, 302, 148, 40), tank.batch), Caption(At(496, 354, 120, 40), "Litres pumped"),
                Value(At(624, 354, 148, 40), tank.total, kCounterDigits));
}

Parts Setpoints(const Registers& tank)
{
    using namespace everyday;
    // The setpoints are held to 0 to 100, the range in which the simulation keeps the level. The
    // three speed buttons write to the same register as the stroke input: with the drain taking 1,
    // Slow gains 1 a stroke, Normal 2 and Fast 5.
    return List(
        Card(At(12, 66, 456, 346), "Level control"), Caption(At(28, 112, 260, 44), "Start the pump at (%)"),
        Limited(NumberInput(At(312, 112, 140, 44), tank.startLevel), 0, 100),
        Caption(At(28, 168, 260, 44), "Stop the pump at (%)"),
        Limited(NumberInput(At(312, 168, 140, 44), tank.stopLevel), 0, 100),
        Caption(At(28, 224, 260, 44), "Litres per stroke"),
        Limited(NumberInput(At(312, 224, 140, 44), tank.inflow), 0, 10),
        SetData(At(156, 284, 92, 44), "Slow", tank.inflow, 2), SetData(At(258, 284, 92, 44), "Normal", tank.inflow, 3),
        SetData(At(360, 284, 92, 44), "Fast", tank.inflow, 6),
        Hint(At(28, 372, 424, 24), QStringLiteral("Above %1 % the overflow alarm comes up.").arg(kOverflowLevel)),

        Card(At(480, 66, 308, 346), "Batch"), Caption(At(496, 112, 120, 44), "Name"),
        TextInput(At(612, 112, 160, 44), tank.batch), Caption(At(496, 168, 120, 44), "Counter"),
        NumberInput(At(612, 168, 160, 44), tank.total), Caption(At(496, 224, 120, 44), "Level now"),
        Value(At(612, 224, 160, 44), tank.level, 3),
        Hint(At(496, 372, 276, 24), QStringLiteral("The password for Service is %1.").arg(kServicePassword)));
}

Parts Service(const Registers& tank)
{
    using namespace everyday;
    // The fields marked OnScreen go with the two keyboards placed on this page, so neither should
    // be moved elsewhere alone. Cancel sends the escape character. Print report drives the bit
    // that triggers the report's print window.
    return List(
        Card(At(12, 66, 776, 346), "Service: touch a field, then type on the keys below"),
        Caption(At(28, 104, 60, 40), "Batch"), TextInput(At(88, 104, 150, 40), tank.batch, Keypad::OnScreen),
        UserInput(At(246, 104, 84, 40), "Cancel", '\x1b'),
        BitButton(At(398, 104, 130, 40), "Print report", Psb(kPrintBit), Press::Momentary),
        Caption(At(544, 104, 90, 40), "Level (%)"), NumberInput(At(632, 104, 140, 40), tank.level, Keypad::OnScreen),
        TextKeyboard(At(28, 156, 500, 196)), NumberKeyboard(At(544, 156, 228, 196)), EventButton(At(28, 362, 110, 38)),
        Hint(At(148, 362, 624, 38), "An event button: it pages through an event list, once the screen has one."));
}

Parts Trend(const Registers& tank)
{
    // The card's title says two minutes, so the two have to change together.
    constexpr int kSeconds = 120;
    return List(Card(At(12, 66, 776, 346), "Level in % over the last two minutes"),
                TimeTrend(At(84, 116, 672, 240), tank.level, kSeconds));
}

Parts Alarms(const Registers& tank, const RegisterAddress& low)
{
    constexpr int kPreviousPage = 1;
    constexpr int kNextPage = 2;
    // One list feeds both the current alarms and the history, so an event reads the same in each.
    // Only %1 is replaced and the lone percent sign stays: "Level above 95 %".
    const std::vector<ListedEvent> limits{{tank.overflow, QStringLiteral("Level above %1 %").arg(kOverflowLevel)},
                                          {low, QStringLiteral("Level below %1 %").arg(kLowLevel)}};
    // The history comes first, so that the keys page it rather than the alarms.
    return List(Card(At(12, 66, 776, 346), "Alarms now, and when they came and went"), HistoryEvents({28, 232}, limits),
                AlarmList(At(28, 106, 360, 120), limits),
                everyday::PageButton(At(600, 232, 170, 44), "Older", kPreviousPage),
                everyday::PageButton(At(600, 290, 170, 44), "Newer", kNextPage),
                Hint(At(404, 106, 368, 120), "An alarm stays in this list while it is on.\r\n"
                                             "The history below keeps each, the newest\r\n"
                                             "first, with the times it came and went."));
}

Parts Help(const QString& text)
{
    // The text ends at y = 192 and the Close button at 244, inside the window's 260. Close names
    // the window by number, so that has to be the one Help is opened in.
    return List(Box(At(0, 0, kHelpSize.width(), 44), palette::kAccent),
                everyday::Text(At(20, 0, 400, 44), "Help", {kWhite, BoldFont(kTextPixels), HorAlign::Left}),
                Caption(At(20, 52, 440, 140), text),
                everyday::CloseButton(At(360, 200, 100, 44), "Close", kHelpWindow));
}

Parts Report(const Registers& tank)
{
    return List(everyday::Text(At(20, 16, 340, 40), "Batch report", {kBlack, BoldFont(22), HorAlign::Left}),
                everyday::Date({20, 66}), everyday::Clock({150, 62}), Caption(At(20, 112, 160, 40), "Batch"),
                everyday::TextValue(At(200, 112, 160, 40), tank.batch), Caption(At(20, 164, 160, 40), "Litres pumped"),
                everyday::Value(At(200, 164, 160, 40), tank.total, kCounterDigits));
}

} // namespace content::tank
