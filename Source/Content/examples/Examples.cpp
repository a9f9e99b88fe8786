/*
 * Builds two example projects around one tank panel and saves each as a .plx file in Examples
 * under the program folder. CExample holds the project and makes it the active one, so it has to
 * exist before parts are made. Finish comes last, since it makes the navigation buttons from the
 * screens noted so far and then saves. Both projects share the tank pages through a Registers
 * value: the offline one points it at the panel's own registers and adds a simulation, the other
 * at a Modbus device.
 */
#include "Content/examples/Examples.h"

#include "Content/examples/Everyday.h"
#include "Content/examples/TankScreens.h"
#include "Content/kit/Output.h"
#include "Content/projects/TemplateProjects.h"
#include "Platform/Folders.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/HstyScreen.h"

namespace content {

namespace {

constexpr int kFirstPass = 31;
constexpr int kEveryHalfSecond = 6;
constexpr int kBatchWords = 4;

/// An example under construction, which is the project that parts are made for.
class CExample
{
public:
    CExample(const QString& name, std::vector<CHstyPtr<CComInfo>> ports)
        : m_project(CreateProject({.series = "RH20", .model = "RH700", .ports = std::move(ports), .name = name}))
    {
        RequireWritten(m_project != nullptr, name);
        SetActiveProject(m_project.get());
        // AddScreen numbers its pages from 1, so the new project's own screen 1 has to go first.
        m_project->GetScreen(1)->DeleteSelf();
        m_project->SetUserPasswords({tank::kServicePassword});
    }

    // The number is the count so far plus one, so pages run 1, 2, 3 in the order of the calls. The
    // password level goes to the jump button by way of m_screens.
    void AddScreen(const QString& name, Parts parts, int passwordLevel = 0)
    {
        const int number = int(m_screens.size()) + 1;
        AddPage(m_project->GetUserScreens(), number, name, std::move(parts)).SetBackColor(palette::kSurface);
        m_screens.push_back({name, number, passwordLevel});
    }

    void AddTank(const tank::Registers& registers, const QString& help)
    {
        AddScreen("Overview", tank::Overview(registers));
        AddScreen("Setpoints", tank::Setpoints(registers));
        AddScreen("Service", tank::Service(registers), tank::kServiceLevel);

        CHstyWindow& window =
            AddWindow(m_project->GetUserWindows(), tank::kHelpWindow, "Help", tank::kHelpSize, tank::Help(help));
        window.SetBorder(WindowBorder::SingleFrame);

        auto& alarm = AddBackWindow(m_project->GetAlarmWindows(), "Overflow", registers.overflow);
        // AddBackWindow returns the base type. The cast is to a reference, so another kind of
        // window would end in std::bad_cast.
        dynamic_cast<CAlarmWindow&>(alarm).SetPopupPosition({240, 160});
        // The window already holds its template's parts, and the message is found by its wording.
        // If no text reads "Alarm message", nothing changes and no error comes up.
        for (const CHstyUnit* node : alarm.GetPartNodes()) {
            if (auto* text = FindUnit<CUnitText>(node->GetPart(), {2}); text && text->text.value == "Alarm message")
                text->text.value = "The tank is about to overflow.";
        }
        PlaceParts(AddBackWindow(m_project->GetPrintWindows(), "Report", Psb(tank::kPrintBit)),
                   tank::Report(registers));
    }

    /// What stands and runs behind every screen.
    void AddGlobal(Parts parts) { PlaceParts(*m_project->GetScreen(kGlobalScreenNumber), std::move(parts)); }

    void Finish(const QString& title, bool plcNotice = false)
    {
        AddGlobal(tank::Frame(title, m_screens, plcNotice));
        const QString path = ProgramFolder() + "/Examples/" + m_project->GetName() + ".plx";
        RequireWritten(m_project->Save(WithFolder(path)), path);
    }

private:
    static CBackWindow& AddBackWindow(CPicList& list, const QString& name, const RegisterAddress& trigger)
    {
        const CHstyPtr<CBackWindow> window = list.CreatePage().As<CBackWindow>();
        window->ApplyDefaultTemplate();
        window->SetNumber(*list.GetFreeNumber());
        window->SetName(name);
        window->GetTriggerVariable()->SetRegister(trigger);
        list.AddChild(window);
        return *window;
    }

    std::unique_ptr<CHstyProject> m_project;
    std::vector<tank::Destination> m_screens;
};

// Takes a copy, so the place passed in stays a single word. The result spans two: word 304 takes
// in 305, and register 4 takes in 5, so the next value has to start beyond that.
RegisterAddress AsDoubleWord(RegisterAddress place)
{
    place.dataType = DataType::DWord;
    return place;
}

/// The tank's physics and its level control, which a PLC would do.
Part Simulation(const tank::Registers& tank)
{
    const auto levelIs = [&](CompareOperator operation, Part value) {
        return Operation<CUnitActOpteCompare>(Read(tank.level), operation, std::move(value));
    };
    const auto change = [](const RegisterAddress& place, ArithmeticOperator operation, Part amount) {
        return Write(place, Operation<CUnitActOpteGeneral>(Read(place), operation, std::move(amount)));
    };
    Part batchName = Write(tank.batch, 0);
    batchName.As<CUnitActVarWrite>().data.value = "A-1024";

    Part start =
        Group(Write(tank.level, 40), Write(tank.startLevel, 25), Write(tank.stopLevel, 80), Write(tank.inflow, 3),
              Write(tank.automatic, 1), Write(tank.pump, 1), Write(tank.drain, 1), std::move(batchName));
    // One stroke at the start values adds 3 and drains 1, so the level climbs from 40 to 80 in 20
    // strokes. With the pump off it falls by 1 a stroke and takes 55 strokes to reach 25. The
    // total counts only what the pump brings in.
    Part stroke = Group(If(Read(tank.pump), Group(change(tank.level, ArithmeticOperator::Plus, Read(tank.inflow)),
                                                  change(tank.total, ArithmeticOperator::Plus, Read(tank.inflow)))),
                        If(Read(tank.drain), change(tank.level, ArithmeticOperator::Minus, Constant(1))));
    // Between the two setpoints neither rule writes, so the pump keeps its state: at 50 it runs on
    // if the level is rising from 25, and stays off if it is falling from 80.
    Part control = Group(If(levelIs(CompareOperator::LessOrEqual, Read(tank.startLevel)), Write(tank.pump, 1)),
                         If(levelIs(CompareOperator::GreaterOrEqual, Read(tank.stopLevel)), Write(tank.pump, 0)));

    // A stroke is taken on the rising edge alone, or the level would move on every pass while the
    // bit is on. The limits follow it, so 98 plus 3 is brought back to 100. The overflow bit is
    // written with the comparison's result, so it also clears: 95 leaves it off, 96 sets it.
    Part all =
        Group(If(Read(Psb(kFirstPass)), std::move(start)), If(Rising(Read(Psb(kEveryHalfSecond))), std::move(stroke)),
              If(levelIs(CompareOperator::Greater, Constant(100)), Write(tank.level, 100)),
              If(levelIs(CompareOperator::Less, Constant(0)), Write(tank.level, 0)),
              If(Read(tank.automatic), std::move(control)),
              Write(tank.overflow, levelIs(CompareOperator::Greater, Constant(tank::kOverflowLevel))));
    // Behind the first card of each screen, where its register labels are in nobody's way.
    all->MoveTo({24, 96});
    return std::move(all).Named("Simulation").KeptWhole().Unpreviewed();
}

void WriteOfflineExample()
{
    CExample example("Offline", {});
    // The double word takes 304 and 305, and the batch 310 to 313. Bit 304 serves the low alarm
    // below and kPrintBit takes 310, so a new bit has to avoid those too.
    const tank::Registers registers{
        Psw(300), Psw(301), Psw(302), Psw(303), AsDoubleWord(Psw(304)), PswBlock(310, kBatchWords),
        Psb(300), Psb(301), Psb(302), Psb(303)};
    example.AddTank(registers, "The panel simulates this tank by itself.\r\n\r\n"
                               "In Automatic the pump keeps the level between\r\n"
                               "its setpoints. Switch to Manual and let the pump\r\n"
                               "run to see the alarm.");
    example.AddScreen("Trend", tank::Trend(registers));
    const RegisterAddress low = Psb(304);
    example.AddScreen("Alarms", tank::Alarms(registers, low));
    example.AddGlobal(List(Simulation(registers),
                           Write(low, Operation<CUnitActOpteCompare>(Read(registers.level), CompareOperator::Less,
                                                                     Constant(tank::kLowLevel)))
                               .Unpreviewed()));
    example.Finish("Mixing tank");
}

// Station 1 of the Modbus device.

RegisterAddress Coil(int address)
{
    return {.linkIndex = kFirstNetLink, .station = 1, .address = address};
}

RegisterAddress Holding(int address, int count = 1)
{
    constexpr uint8_t kHoldingRegisters = 3;
    // Psw and PswBlock supply the type and length of a word or a block; the link, station and
    // object type set below turn it into a place in the device.
    RegisterAddress place = count > 1 ? PswBlock(address, count) : Psw(address);
    place.linkIndex = kFirstNetLink;
    place.station = 1;
    place.objectType = kHoldingRegisters;
    return place;
}

Parts RegisterTable()
{
    constexpr int kRows = 5;
    const TextLook caption{palette::kText, Font(16), HorAlign::Left};
    Parts parts = List(tank::Card({12, 66, 528, 412}, "Holding registers: touch one to change it"),
                       tank::Card({552, 66, 788, 246}, "Coil 0"), everyday::Lamp({568, 130, 632, 194}, Coil(0)),
                       everyday::LampButton({648, 136, 772, 188}, Coil(0), "Switch off", "Switch on"),
                       tank::Card({552, 258, 788, 412}, "127.0.0.1 : 5020"),
                       everyday::Lamp({568, 314, 632, 378}, Psb(psb::kNoAnswer), palette::kDanger),
                       everyday::Text({648, 314, 780, 378}, "No answer\r\nfrom the PLC", caption));
    for (int address = 0; address < 2 * kRows; ++address) {
        // Registers fill the left column downwards, then the right. Register 7 has column 7 / 5 =
        // 1 and row 7 % 5 = 2, so its label starts at x = 288, y = 228, and its input 96 further
        // right.
        const QPoint corner(28 + address / kRows * 260, 112 + address % kRows * 58);
        parts.push_back(
            everyday::Text(Rect::FromSize(corner, {96, 46}), QStringLiteral("Register %1").arg(address), caption));
        parts.push_back(everyday::NumberInput(Rect::FromSize(corner + QPoint(96, 0), {128, 46}), Holding(address)));
    }
    return parts;
}

void WriteModbusExample()
{
    const CHstyPtr<CComInfo> plc = CreateComInfo(LinkKind::Network, nullptr);
    plc->SetDeviceFile("modbus_tcp", true);
    plc->SetDisplayName("PLC");
    // This is a copy, so the changes count only once SetModbusPara hands it back. The address is
    // written highest byte first: 0x7F000001 is 127.0.0.1.
    ModbusPara address = plc->GetModbusPara();
    address.ip = 0x7F000001;
    address.port = 5020;
    plc->SetModbusPara(address);
    // Coil and Holding use link kFirstNetLink. The places before it are filled with null pointers,
    // so that the device lands at that index.
    std::vector<CHstyPtr<CComInfo>> ports(kFirstNetLink);
    ports.push_back(plc);

    CExample example("Modbus", std::move(ports));
    example.AddScreen("Registers", RegisterTable());
    example.AddTank({Holding(0), Holding(1), Holding(2), Holding(3), AsDoubleWord(Holding(4)), Holding(6, kBatchWords),
                     Coil(0), Coil(1), Coil(2), Coil(3)},
                    "This panel talks Modbus TCP to station 1\r\n"
                    "at 127.0.0.1, port 5020. Start it with RunOnLine.\r\n\r\n"
                    "The other screens show registers 0 to 9\r\n"
                    "and coils 0 to 3 as a tank.");
    example.Finish("Modbus TCP", true);
}

} // namespace

void WriteExamples()
{
    WriteOfflineExample();
    WriteModbusExample();
}

} // namespace content
