#include "PlavEx/parts/UnitActVar.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class EveryToolTest;

/// A tool whose part is set up in its sheet and then proved on the panel.
struct ToolRow
{
    const char* tool;
    /// Changes the main settings of the part through the controls of its sheet.
    CUser::Script settings;
    /// Sets the registers of the panel or touches the part, and finds what the part did.
    std::function<void(EveryToolTest& test, int part)> works;
    /// What the page needs besides the part: a window, a device, a partner.
    std::function<void(EveryToolTest& test)> prepare = {};
    /// The series and model whose toolbar offers the tool, where the default one doesn't.
    std::pair<const char*, const char*> model = {};
};

void PrintTo(const ToolRow& row, std::ostream* out)
{
    *out << row.tool;
}

class EveryToolTest : public PluginTest, public testing::WithParamInterface<ToolRow>
{
public:
    using PluginTest::AddFunction;
    using PluginTest::AddPlcPort;
    using PluginTest::AddWindow;
    using PluginTest::CountPixels;
    using PluginTest::Insert;
    using PluginTest::kBlue;
    using PluginTest::kRed;
    using PluginTest::m_panel;
    using PluginTest::Middle;
    using PluginTest::OnPanel;
    using PluginTest::Part;
    using PluginTest::PickColor;
    using PluginTest::Register;
    using PluginTest::Tap;

    /// The text of the characters in the registers from `address` on.
    std::string TextAt(int address)
    {
        std::array<uint8_t, 16> bytes{};
        m_panel.Psw().Read(address, bytes);
        return QByteArray(QByteArrayView(bytes).toByteArray().constData()).trimmed().toStdString();
    }
};

TEST_P(EveryToolTest, DoesWhatItsSheetSaysOnThePanel)
{
    const ToolRow& row = GetParam();
    if (row.model.first)
        UseModel(row.model.first, row.model.second);
    if (row.prepare)
        row.prepare(*this);
    const int part = Insert(row.tool, row.settings);

    RunOnPanel();
    row.works(*this, part);
    SaveScreenshot(m_panel.Picture(), QString("every-tool-") + row.tool);

    const UnitPtr reopened = Part(part).Clone();
    Edit(part, {});
    EXPECT_TRUE(Part(part).IsEqualTo(*reopened)) << "an untouched OK changes nothing";
}

/// A recipe of three groups of three words from PSW400, sent to the PLC's registers from 4x10.
void ThreeGroupsOfThreeWords(CUser& user)
{
    user.Choose("Equipment Data > Device", "PLC Port")
        .Choose("Equipment Data > ObjType", "4x")
        .Type("Equipment Data > Address", "10");
    user.Type("Recipe data > Address", "400").Type("Recipe data > Single words", "3");
    user.Tab("Recipe").Type("Count", "3");
}

std::vector<int> Words(EveryToolTest& test, int address, int count)
{
    std::vector<int> words;
    for (int word = 0; word < count; ++word)
        words.push_back(test.m_panel.Psw().GetWord(address + word));
    return words;
}

void SetWords(EveryToolTest& test, int address, const std::vector<int>& words)
{
    for (size_t word = 0; word < words.size(); ++word)
        test.m_panel.Psw().SetWord(address + int(word), uint16_t(words[word]));
}

// The group that a recipe key copies is the number in PSW256.
constexpr int kRecipeGroup = kFirstUserRegister;

const std::vector<ToolRow> kRows{
    ToolRow{"Function Button",
            [](CUser& user) {
                EveryToolTest::AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
                EveryToolTest::AddFunction(user, "Copy register", [](CUser& sheet) {
                    sheet.Type("Source register > Address", "310").Type("Destination register > Address", "320");
                });
            },
            [](EveryToolTest& test, int part) {
                test.m_panel.Psw().SetWord(310, 1234);
                test.Tap(part);
                EXPECT_TRUE(test.m_panel.Psb().GetBit(300));
                EXPECT_EQ(test.m_panel.Psw().GetWord(320), 1234);
            }},
    ToolRow{"Function Field",
            [](CUser& user) {
                user.Click("Coil Spring").Open("Coil", EveryToolTest::Register("PSB", 310)).Choose("Edge", "Up edge");
                user.Tab("Function");
                EveryToolTest::AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
            },
            [](EveryToolTest& test, int) {
                test.m_panel.Step();
                EXPECT_FALSE(test.m_panel.Psb().GetBit(300));
                test.m_panel.Psb().SetBit(310, true);
                test.m_panel.Step();
                EXPECT_TRUE(test.m_panel.Psb().GetBit(300));
            }},
    ToolRow{"Variational Text",
            [](CUser& user) {
                user.Type("Address", "300");
                EveryToolTest::PickColor(user, "Text color", EveryToolTest::kRed);
            },
            [](EveryToolTest& test, int part) {
                std::map<int, int> ink;
                for (const int value : {0, 1, 7}) {
                    test.m_panel.Psw().SetWord(300, uint16_t(value));
                    ink[value] = test.CountPixels(test.OnPanel(part), EveryToolTest::kRed);
                }
                // "OFF" has more ink than "ON"; a value without a state shows no text.
                EXPECT_GT(ink[0], ink[1]);
                EXPECT_GT(ink[1], 0);
                EXPECT_EQ(ink[7], 0);
            }},
    ToolRow{"Chinese Input",
            [](CUser& user) { user.Type("Address", "300").Type("Number of registers", "3"); },
            [](EveryToolTest& test, int part) {
                test.Tap(part);
                ASSERT_TRUE(test.m_panel.edit);
                test.m_panel.edit->finish("Tank 12");
                test.m_panel.Step();
                EXPECT_EQ(test.TextAt(300), "Tank 1") << "three words hold six characters";
            },
            {},
            {"PC", "PC1080"}},
    ToolRow{"Call Window",
            [](CUser& user) {
                user.Type("Address", "320").Tab("Window").Type("Window ID", "5");
                user.Tab("Position").Type("X", "200").Type("Y", "100");
            },
            [](EveryToolTest& test, int) {
                test.m_panel.Step();
                EXPECT_NE(test.m_panel.Pixel(250, 140), EveryToolTest::kRed);
                test.m_panel.Psb().SetBit(320, true);
                test.m_panel.Step();
                EXPECT_EQ(test.m_panel.Pixel(250, 140), EveryToolTest::kRed);
            },
            [](EveryToolTest& test) {
                test.AddWindow(5, {100, 80}, EveryToolTest::kRed);
            }},
    // A PC has no back light: the part is saved, reopened with its bit, compiled and loaded, and the panel runs on.
    ToolRow{"LCD Light Control", [](CUser& user) { user.Type("Address", "321"); },
            [](EveryToolTest& test, int part) {
                EXPECT_EQ(SubPart<CUnitActVar>(test.Part(part), {-1}).address.value, 321);
                test.m_panel.Psb().SetBit(321, true);
                test.m_panel.Step();
                EXPECT_EQ(test.m_panel.LogText(), "");
            }},
    ToolRow{"Buzzer", [](CUser& user) { user.Tab("Beep").Click("Close"); },
            [](EveryToolTest& test, int) {
                test.m_panel.Psb().SetBit(kFirstUserRegister, true);
                test.m_panel.Step();
                test.m_panel.Step();
                EXPECT_TRUE(test.m_panel.beeps.empty()) << "its spring is the bit going off";
                test.m_panel.Psb().SetBit(kFirstUserRegister, false);
                test.m_panel.Step();
                test.m_panel.Step();
                EXPECT_EQ(test.m_panel.beeps.size(), 1u);
            }},
    // The device's registers are seen through an upload into another group.
    ToolRow{"Down Recipe", ThreeGroupsOfThreeWords,
            [](EveryToolTest& test, int part) {
                SetWords(test, 400, {10, 11, 12, 20, 21, 22, 30, 31, 32});
                test.m_panel.Psw().SetWord(kRecipeGroup, 1);
                test.Tap(part);
                test.m_panel.Psw().SetWord(kRecipeGroup, 2);
                test.Tap(0);
                EXPECT_EQ(Words(test, 406, 3), (std::vector{20, 21, 22}));
            },
            [](EveryToolTest& test) {
                test.AddPlcPort();
                test.Insert("Up Recipe", ThreeGroupsOfThreeWords);
            }},
    ToolRow{"Up Recipe", ThreeGroupsOfThreeWords,
            [](EveryToolTest& test, int part) {
                SetWords(test, 400, {10, 11, 12, 20, 21, 22, 30, 31, 32});
                test.m_panel.Psw().SetWord(kRecipeGroup, 2);
                test.Tap(0);
                test.m_panel.Psw().SetWord(kRecipeGroup, 0);
                test.Tap(part);
                EXPECT_EQ(Words(test, 400, 9), (std::vector{30, 31, 32, 20, 21, 22, 30, 31, 32}));
            },
            [](EveryToolTest& test) {
                test.AddPlcPort();
                test.Insert("Down Recipe", ThreeGroupsOfThreeWords);
            }},
};

std::string RowName(const testing::TestParamInfo<ToolRow>& info)
{
    return QString(info.param.tool).remove(' ').remove('-').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, EveryToolTest, testing::ValuesIn(kRows), RowName);

} // namespace
