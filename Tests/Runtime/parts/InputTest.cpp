#include "RuntimeSupport/RigTest.h"

namespace kestrum {
namespace {

/// A field that shows PSW300 and starts an input, and one keypad key that sends the code in PSW310.
class InputTest : public CRigTest
{
protected:
    static constexpr QPoint kField{5, 105};
    static constexpr QPoint kKeypad{5, 205};

    static Field Input(int number) { return Field::Param("input", number); }

    static CRecord NumberInput(const NumberLook& look, const Field& accepted = {})
    {
        CRecord input = CRecord(PanelCode::ReceiveDigital).U8(Field::Param("display", 13)).Raw(int(look.format));
        return input.U8(look.digits).U8(look.decimals).U8(accepted);
    }

    void StartInput(CRecord input, const CRecord& write, const NumberLook& look = {}, int32_t startValue = 0)
    {
        const CRecord field =
            Key(Rect::FromSize(kField, {9, 9}), {If(input.Named("input"), {write}), IncrementPsw(320)});
        Start(HandProject{{{1,
                            {Group({NumberDisplay({}, ReadPsw(300, DataType::DWord), look).Named("display"), field}),
                             Key(Rect::FromSize(kKeypad, {9, 9}), {CRecord(PanelCode::UserInput).U8(ReadPsw(310))}),
                             TextDisplay({0, 10}, ReadRegister(Area::Psw, DataType::Block, 420, 0, 19)),
                             If(ReadPsb(300), {GoTo(2)})}},
                           {2, {}}}}
                  .RunData());
        Psw().SetDWord(300, startValue);
        Step();
        Tap(kField);
    }

    void StartNumber(const NumberLook& look, int32_t startValue = 0, const Field& accepted = {})
    {
        StartInput(NumberInput(look, accepted).Raw(0).U8(0), WriteEntered(), look, startValue);
    }

    void Type(std::u16string_view keys)
    {
        for (const char16_t key : keys) {
            Psw().SetWord(310, key);
            Tap(kKeypad);
        }
    }

    static CRecord WriteEntered() { return WritePsw(300, Input(3), DataType::DWord); }
    QByteArray Echo() const { return Shown(10); }
    int32_t Entered() { return static_cast<int32_t>(Psw().GetDWord(300)); }
};

TEST_F(InputTest, TypedKeysBecomeTheNumber)
{
    const struct
    {
        NumberLook look;
        std::u16string_view keys;
        const char* echo;
        Field entered;
    } cases[] = {
        {{NumberFormat::Signed, 5, 2}, u"7891.123", "789.12", 78912},
        {{NumberFormat::Signed, 5, 2}, u"", "", 1250},
        {{NumberFormat::Signed, 5, 2}, u"\b\b7", "12.7", 1270},
        {{NumberFormat::Signed, 5, 2}, u"-3--..5", "-3.5", -350},
        {{NumberFormat::Signed, 5}, u"12\x7f", "", 0},
        {{NumberFormat::Signed, 10}, u"9999999999", "9999999999", INT32_MAX},
        {{NumberFormat::Hex, 4}, u"1F", "1F", 31},
        {{NumberFormat::Unsigned, 10}, u"4294967295-", "4294967295", -1},
        {{NumberFormat::Float, 5, 2}, u"1.5", "1.5", 1.5F},
    };
    for (const auto& [look, keys, echo, entered] : cases) {
        StartNumber(look, 1250);
        Type(keys);
        EXPECT_EQ(Echo(), echo);
        Type(u"\r");
        EXPECT_EQ(Entered(), entered.value) << echo;
        EXPECT_EQ(Echo(), "");
    }
}

TEST_F(InputTest, AnEnteredNumberIsScaledForTheRegister)
{
    StartInput(NumberInput({}).Raw(1).Raw(0).I32(100).I32(0).I32(4000).I32(0).U8(0), WriteEntered());
    Type(u"25\r");
    EXPECT_EQ(Entered(), 1000);
}

TEST_F(InputTest, ARejectedNumberBeepsAndStaysForCorrection)
{
    StartNumber({}, 7, CRecord(PanelCode::CheckData).Raw(0).I32(Input(3)).Raw(1).I32(100).Raw(0).I32(0));
    Type(u"101\r");
    EXPECT_EQ(Entered(), 7);
    EXPECT_EQ(Echo(), "101");
    EXPECT_EQ(beeps.size(), 5U + 1);
    Type(u"\b\r");
    EXPECT_EQ(Entered(), 10);
}

TEST_F(InputTest, EscapeAScreenChangeAndTheEndOfTheRunWriteNothing)
{
    StartNumber({}, 7);
    Tap(kField);
    Type(u"1\x1b"
         "2\r");
    EXPECT_EQ(Psw().GetWord(320), 1) << "a second touch of the field starts no second input";

    Tap(kField);
    Type(u"1");
    Psb().SetBit(300, true);
    Advance(Milliseconds(40));
    EXPECT_EQ(Psw().GetWord(320), 2);
    EXPECT_EQ(Entered(), 7);

    StartNumber({}, 7);
    EXPECT_TRUE(Runtime().Stop());
    EXPECT_EQ(Entered(), 7);
}

TEST_F(InputTest, ATextIsCutOrPaddedTakesDoubleByteKeysAndKeepsItsStartOnEnter)
{
    const std::pair<std::u16string_view, uint32_t> cases[] = {
        {u"ABCDEF\r", 0x44434241}, {u"\xB0A1\r", 0xA1B0}, {u"\r", '-' | '1' << 8}, {u"x\b\r", 0}};
    for (const auto& [keys, bytes] : cases) {
        StartInput(CRecord(PanelCode::ReceiveString).U8(Field::Param("display", 13)).U8(4).Raw(0),
                   WritePsw(300, Input(3), DataType::Block), {}, -1);
        Type(keys);
        EXPECT_EQ(Psw().GetDWord(300), bytes);
    }
}

TEST_F(InputTest, TheEditBoxKeepsItsTextOverACancelAndReleasesItsKey)
{
    StartInput(CRecord(PanelCode::InputChar).Box({1, 2, 31, 22}).U8(4), WritePsw(300, Input(5), DataType::Block));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->request.box, (Rect{1, 2, 31, 22}));
    EXPECT_EQ(edit->request.maxLength, 4);
    edit->finish("AB");
    Step();
    EXPECT_EQ(Entered(), 0x4241);

    Psw().SetWord(300, 0);
    Press(kField);
    EXPECT_EQ(edit->request.text, "AB");
    edit->finish({});
    Step();
    EXPECT_EQ(Entered(), 0);
    EXPECT_EQ(Pixel(kField.x(), kField.y()), kReleasedKey);
}

} // namespace
} // namespace kestrum
