#include "RuntimeSupport/RigTest.h"

namespace kestrum {
namespace {

class CalculationTest : public CRigTest
{
protected:
    enum Format { kDecimal, kHex, kFloat, kUnsigned };

    /// The same bits, through a link.
    static CRecord Via(const Field& bits) { return CRecord(PanelCode::DataValue).I32(bits); }

    static CRecord Arith(char sign, Format formatA, const Field& a, Format formatB, const Field& b)
    {
        return CRecord(PanelCode::Arith).Raw(QByteArray("+-*/").indexOf(sign)).Raw(formatA).I32(a).Raw(formatB).I32(b);
    }
    static CRecord Pair(PanelCode code, Format format, const Field& a, const Field& b)
    {
        return CRecord(code).Raw(format).I32(a).Raw(format).I32(b);
    }
    static CRecord Compare(int relation, Format format, const Field& a, const Field& b)
    {
        return CRecord(PanelCode::Compare).Raw(relation).Raw(format).I32(a).I32(b);
    }
    static CRecord Convert(PanelCode code, int high, int x, int targetLow, int targetHigh)
    {
        return CRecord(code).Raw(kDecimal).I32(high).I32(0).I32(x).Raw(kDecimal).I32(targetHigh).I32(targetLow);
    }
};

TEST_F(CalculationTest, EachPartGivesItsValue)
{
    const std::pair<CRecord, Field> cases[] = {
        {Arith('/', kDecimal, -7, kDecimal, 2).Raw(0, 2), -4},
        {Arith('+', kFloat, Via(1.25F), kDecimal, 2).Raw(0, 2), 3.25F},
        {Arith('/', kDecimal, 1, kFloat, 5e-7F).Raw(0, 2), kNoValue},
        {Arith('-', kHex, Via(-1), kUnsigned, 1).Raw(0, 2), -2},
        {Arith('*', kDecimal, INT32_MAX, kDecimal, 2).Raw(0, 2), INT32_MAX},
        {Arith('+', kUnsigned, INT32_MAX, kUnsigned, 1).Raw(0, 2), 0x80000000U},
        {Arith('+', kDecimal, 1, kDecimal, 2).Raw(1).I32(100).Raw(1).I32(120), 120},
        {Pair(PanelCode::Pow, kDecimal, -2, 3), -8},
        {Pair(PanelCode::Pow, kUnsigned, Via(-1), 1), INT32_MAX},
        {Pair(PanelCode::Sqrt, kDecimal, 27, 3), 3.0F},
        {Pair(PanelCode::Sqrt, kDecimal, 27, 0), 27.0F},
        {CRecord(PanelCode::Triangle).Raw(0).Raw(0).Raw(kFloat).I32(30.0F), 0.5F},
        {CRecord(PanelCode::Triangle).Raw(3).Raw(0).Raw(kDecimal).I32(45), 1},
        {CRecord(PanelCode::ATriangle).Raw(0).Raw(0).I32(-0.5F), -30},
        {CRecord(PanelCode::ATriangle).Raw(0).Raw(0).I32(2.0F), 0},
        {CRecord(PanelCode::And).U8(1).U8(CRecord(PanelCode::Not).U8(1)), 0},
        {CRecord(PanelCode::Or).U8(0).U8(Via(256)), 1},
        {Compare(1, kFloat, 1.0000005F, 1.0F), 1},
        {Compare(5, kFloat, Via(1.000002F), 1.0F), 1},
        {Compare(0, kUnsigned, -1, Via(1)), 1},
        {Compare(0, kDecimal, -1, Via(1)), 0},
        {CRecord(PanelCode::CheckData).Raw(kDecimal).I32(10).Raw(1).I32(10).Raw(1).I32(10), 1},
        {CRecord(PanelCode::CheckData).Raw(kUnsigned).I32(5).Raw(1).I32(-1).Raw(0).I32(9), 1},
        {CRecord(PanelCode::CheckData).Raw(kDecimal).I32(5).Raw(0).I32(0).Raw(1).I32(9), 0},
        {Convert(PanelCode::Convert, 1000, 281, 4, 20), 8},
        {Convert(PanelCode::Convert, 1000, 1200, 4, 20), 20},
        {Convert(PanelCode::Convert, 0, 1, 4, 20), kNoValue},
        {Convert(PanelCode::ConvertEx, 100, 150, 0, 1000).I32(100), 1500},
        {Convert(PanelCode::ConvertEx, 100, 35, 0, 1000).I32(125), 200},
        {Convert(PanelCode::ConvertEx, 100, 35, 0, 1000).I32(150), kNoValue},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(ValueOf(cases[index].first), cases[index].second.value) << "case " << index;
}

TEST_F(CalculationTest, AnAssignmentNarrowsItsValueIntoAVariable)
{
    for (const auto& [format, expected] : {std::pair{kDecimal, -56}, {kUnsigned, 200}}) {
        const CRecord assign =
            CRecord(PanelCode::DataAssign).Raw(0).Raw(format).Raw(1).U8(Field::Param("x", 0)).U8(Via(200));
        Start(OneScreen({Group({assign, WritePsw(300, Via(0).Named("x"))})}));
        EXPECT_EQ(static_cast<int16_t>(Psw().GetWord(300)), expected);
    }
}

TEST_F(CalculationTest, ACounterTurnsOnAtItsPresetUntilItIsReset)
{
    Start(OneScreen({WritePsb(302, CRecord(PanelCode::Counter).U8(ReadPsb(300)).U8(ReadPsb(301)).U16(2).Raw(0, 3))}));
    std::string outputs;
    for (const char signal : std::string_view("1101010R1")) {
        Psb().SetBit(300, signal == '1');
        Psb().SetBit(301, signal == 'R');
        Step();
        outputs += Psb().GetBit(302) ? '1' : '0';
    }
    EXPECT_EQ(outputs, "000111100");
}

} // namespace
} // namespace kestrum
