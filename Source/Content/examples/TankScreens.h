#pragma once

#include "Content/kit/Kit.h"

// The pages of the example panel, for a display of 800 x 480.

namespace content::tank {

/// Where the tank's values are: in the panel's own registers, or in a PLC.
struct Registers
{
    RegisterAddress level;
    RegisterAddress startLevel;
    RegisterAddress stopLevel;
    RegisterAddress inflow;
    /// A double word.
    RegisterAddress total;
    /// A text of four words.
    RegisterAddress batch;
    RegisterAddress pump;
    RegisterAddress drain;
    RegisterAddress automatic;
    RegisterAddress overflow;
};

struct Destination
{
    QString name;
    int screen;
    int passwordLevel = 0;
};

constexpr int kOverflowLevel = 95;
constexpr int kHelpWindow = 1;
constexpr QSize kHelpSize{480, 260};
constexpr int kServiceLevel = 1;
constexpr uint32_t kServicePassword = 1234;
/// The panel's own bit that prints the report.
constexpr int kPrintBit = 310;
/// As many as the counter's input takes.
constexpr int kCounterDigits = 10;

/// A white panel with a heading.
Part Card(const Rect& rect, const QString& title);

/// The title bar and the row of screen buttons, for the global screen. With a PLC, the title bar says when it doesn't
/// answer, since every value on the screens then stands still.
Parts Frame(const QString& title, const std::vector<Destination>& destinations, bool plcNotice = false);
Parts Overview(const Registers& tank);
Parts Setpoints(const Registers& tank);
Parts Service(const Registers& tank);
/// The level over the last two minutes.
Parts Trend(const Registers& tank);
/// The alarms of the tank's limits now, and their history.
Parts Alarms(const Registers& tank, const RegisterAddress& low);
constexpr int kLowLevel = 10;
Parts Help(const QString& text);
Parts Report(const Registers& tank);

} // namespace content::tank
