#include "PlavEx/parts/SampleExport.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "Plugins/PluginTest.h"

namespace {

class StartingRegistersTest : public PluginTest
{
protected:
    void AddNetDevice()
    {
        CComInfo network(nullptr, LinkKind::Network);
        network.SetDisplayName("Device1");
        network.SetDeviceFile("modbus_tcp", true);
        Project().ApplyPortDeviceChange(kFirstNetLink, network);
    }

    /// Where the register page of a new part of the tool starts.
    std::pair<QString, QString> StartOf(const QString& tool)
    {
        std::pair<QString, QString> start;
        Insert(tool, [&](CUser& user) { start = {user.Text("Device"), user.Text("ObjType")}; });
        return start;
    }
};

struct Start
{
    const char* tool;
    const char* local;
    const char* onTheDevice;
};

const Start kStarts[]{{"Digital Input", "PSW", "4x"}, {"Digital Display", "PSW", "4x"}, {"Lamp", "PSB", "0x"},
                      {"Button", "PSB", "0x"},        {"Text Display", "PSW", "4x"},    {"Text Input", "PSW", "4x"},
                      {"Grid", "PSW", "4x"}};

TEST_F(StartingRegistersTest, ANewPartStartsOnTheFirstDeviceAtItsFirstAreaAndInThePanelWithoutOne)
{
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.tool);
        UseModel("RH20", "RH700");
        using Shown = std::pair<QString, QString>;
        EXPECT_EQ(StartOf(start.tool), Shown("Local registers", start.local));
        AddNetDevice();
        EXPECT_EQ(StartOf(start.tool), Shown("Device1", start.onTheDevice));
        // Also what reads or writes the register besides it, such as a grid's read of its records.
        std::vector<CUnitActVar*> variables;
        Part(1).CollectVariables(variables);
        EXPECT_TRUE(std::ranges::none_of(variables, &CUnitActVar::IsInternal));
        Edit(0, [&](CUser& user) { EXPECT_EQ(user.Text("Device"), "Local registers") << "a part placed before"; });
    }
}

TEST_F(StartingRegistersTest, ANewPartStartsOnThePlcPortBeforeADeviceOnTheDownloadPort)
{
    UseModel("RH20", "RH700");
    CComInfo download(nullptr, LinkKind::Serial);
    download.SetPortIndex(kDownloadLink);
    download.SetDisplayName("Download Device");
    download.SetDeviceFile("modbus_rtu", true);
    Project().ApplyPortDeviceChange(kDownloadLink, download);
    AddNetDevice();
    EXPECT_EQ(StartOf("Digital Input").first, "Download Device") << "without a PLC on the PLC port";
    AddPlcPort();
    EXPECT_EQ(StartOf("Digital Input").first, "PLC Port");
}

TEST_F(StartingRegistersTest, OnTheDeviceANewPartTakesItsFirstAddressAndItsRingAndClockStayInThePanel)
{
    UseModel("RH20", "RH700");
    AddNetDevice();
    Insert("Digital Input", [](CUser& user) { EXPECT_EQ(user.Text("Address"), "0"); });
    const int sampler = Insert("Sample Save");
    const ring::CSampler sampling(Part(sampler));
    EXPECT_TRUE(sampling.Head().IsInternal()) << "the ring";
    const auto& members = sampling.Record().members;
    ASSERT_EQ(members.size(), 1U + ring::kClockWords);
    const auto* sampled = members.front().value.link.GetContainUnit<CUnitActVar>();
    EXPECT_EQ(sampled->linkIndex, kFirstNetLink);
    EXPECT_EQ(sampled->address.value, 0);
    // On the device's station, which the round asks together with the other registers of the device.
    CUnitActVarRead chosen(Project());
    chosen.SetWordObject(kFirstNetLink);
    EXPECT_EQ(sampled->GetStation(), chosen.GetStation());
    for (size_t clock = 1; clock < members.size(); ++clock)
        EXPECT_TRUE(members[clock].value.link.GetContainUnit<CUnitActVar>()->IsSystemRegister()) << clock;
}

// A keypad shows what the panel has taken so far of a number, and a recipe key's data names its group number; the
// words of a text typed on the panel's own keyboard are the user's.
TEST_F(StartingRegistersTest, AKeypadsEchoAndARecipeKeysGroupNumberStayInThePanelAndATypedTextDoesnt)
{
    const std::pair<const char*, bool> kInThePanel[]{
        {"Digital Keyboard", true}, {"Down Recipe", true}, {"Up Recipe", true}, {"Chinese Input", false}};
    // A computer's panel has the text input that is typed on its own keyboard.
    ShowPcProject();
    AddNetDevice();
    for (const auto& [tool, inThePanel] : kInThePanel) {
        SCOPED_TRACE(tool);
        std::vector<CUnitActVar*> variables;
        Part(Insert(tool)).CollectVariables(variables);
        EXPECT_FALSE(variables.empty());
        EXPECT_EQ(std::ranges::count_if(variables, &CUnitActVar::IsInternal), inThePanel ? std::ssize(variables) : 0);
    }
}

TEST_F(StartingRegistersTest, AnAlarmListTakesItsThreeBitsFromTheDevice)
{
    UseModel("RH20", "RH700");
    AddNetDevice();
    const int list = Insert("Alarm List");
    std::vector<CUnitActVar*> variables;
    Part(list).CollectVariables(variables);
    std::vector<std::pair<int, int>> bits;
    for (const CUnitActVar* variable : variables)
        bits.emplace_back(variable->linkIndex, variable->address.value);
    EXPECT_EQ(bits, (std::vector<std::pair<int, int>>{{kFirstNetLink, 0}, {kFirstNetLink, 1}, {kFirstNetLink, 2}}));
}

// The text's four words, the grid's five shown records of two and the XY poly map's twenty points of two: the grid's
// records start at 4x0, with no pointers of a ring before them, and so does the walk through the map's points.
TEST_F(StartingRegistersTest, TheRuntimeAsksTheDeviceForTheRegistersOfANewTextGridAndXyPolyMap)
{
    CModbusServer plc;
    ShowPcProject();
    Project().ApplyPortDeviceChange(kFirstNetLink, *LoopbackPort(plc.Port()));
    Insert("Text Display");
    Insert("Grid");
    Insert("XY Curve Ex");
    using Round = std::map<CModbusServer::Request, int>;
    constexpr int kReadHoldingRegisters = 3;
    EXPECT_EQ(RequestsOfARoundInTheProgram(plc), (Round{{{kReadHoldingRegisters, 0, 40}, 1}}));
}

// What a sheet's Add makes afresh, and the registers that its options offer before they are ticked, start on the
// project's first device as the part did, here a network device with the PLC port unused.
struct SheetStart
{
    const char* tool;
    std::function<QStringList(CUser&)> look;
    QStringList onTheDevice;
};

TEST_F(StartingRegistersTest, WhatASheetAddsAndTheRegistersOfItsUntickedOptionsStartOnTheFirstDevice)
{
    // The event export is a function of a button, made in the button's sheet.
    const SheetStart starts[]{
        {"Time Trend Control",
         [](CUser& user) { return QStringList{user.Tab("Trend").Click("Add").Text("Register")}; },
         {"4x0"}},
        {"Function Button",
         [](CUser& user) {
             QStringList events;
             AddFunction(user, "Event export", [&](CUser& sheet) { events = sheet.Tab("Event").Entries("Events"); });
             return events;
         },
         {"1|0x0|Template|Up Edge"}},
        {"Alarm DataBase",
         [](CUser& user) {
             QStringList texts;
             user.Open("Add", [&](CUser& item) {
                 texts << item.Text("Device") + " " + item.Text("ObjType");
                 texts << item.Tab("Data Logger Item").Text("Variable");
                 item.Cancel();
             });
             return texts;
         },
         {"Device1 0x", "4x0"}},
        {"Sample Export",
         [](CUser& user) {
             user.Tab("Destination");
             return QStringList{user.Text("Device ID register"), user.Text("Path/File register"),
                                user.Text("File Number register")};
         },
         {"4x0", "4x0", "4x0"}},
        {"XY Curve",
         [](CUser& user) {
             QStringList texts;
             user.Tab("Pick Curve").Click("Add").Open("Modify", [&](CUser& curve) {
                 texts << curve.Text("X Object") << curve.Text("Y Object");
                 curve.Cancel();
             });
             return texts;
         },
         {"4x0", "4x0"}},
        {"XY Curve Ex", [](CUser& user) { return QStringList{user.Tab("Pick").Text("Control register")}; }, {"4x0"}},
        // With no line selected there is none to copy.
        {"Real Trend Map",
         [](CUser& user) { return QStringList{user.Choose("Lines", -1).Click("Add").Entries("Lines").mid(1)}; },
         {"1  4x0"}},
    };
    // A computer's panel, which has the data logger.
    ShowPcProject();
    AddNetDevice();
    for (const SheetStart& start : starts) {
        SCOPED_TRACE(start.tool);
        QStringList shown;
        Insert(start.tool, [&](CUser& user) { shown = start.look(user); });
        EXPECT_EQ(shown, start.onTheDevice);
    }
}

// A time trend with a line added and its pick control ticked: the round asks the device for the words and the bit.
TEST_F(StartingRegistersTest, TheRuntimeAsksTheDeviceForTheBitOfATrendsOptionThatStartedUnticked)
{
    CModbusServer plc;
    ShowPcProject();
    Project().ApplyPortDeviceChange(kFirstNetLink, *LoopbackPort(plc.Port()));
    Insert("Time Trend Control", [](CUser& user) {
        user.Tab("Trend").Click("Add");
        user.Tab("Common").SetChecked("Pick Ctrl", true);
    });
    using Round = std::map<CModbusServer::Request, int>;
    constexpr int kReadCoils = 1;
    constexpr int kReadHoldingRegisters = 3;
    EXPECT_EQ(RequestsOfARoundInTheProgram(plc), (Round{{{kReadCoils, 0, 1}, 1}, {{kReadHoldingRegisters, 0, 1}, 1}}));
}

// Its real-time bit would be a coil of the machine, which then wrote a file at each of its starts.
TEST_F(StartingRegistersTest, ANewSampleExportStartsWithoutARealTimeBit)
{
    UseModel("RH20", "RH700");
    AddNetDevice();
    const int placed = Insert("Sample Export", [](CUser& user) {
        user.Tab("Export Control");
        EXPECT_FALSE(user.IsChecked("Real time export"));
        EXPECT_FALSE(user.IsEnabled("Real time export register"));
    });
    EXPECT_EQ(sampleexport::CSampleExport(Part(placed)).Trigger(), nullptr);
}

} // namespace
