/*
 * Checks the conversions between typed text and the 32-bit word that holds an axis value, and the
 * comparing and dividing of such words as limits. The same word means something else under each
 * format, so each case names its format, and signed and float values are passed as their bits.
 */
#include "TempDll/Kit/ScaledValue.h"

#include <gtest/gtest.h>

namespace {

constexpr ScaledFormat Dec(int decimals = 0)
{
    return {OperandFormat::Dec, 5, decimals};
}
constexpr ScaledFormat Hex(int decimals = 0)
{
    return {OperandFormat::Hex, 5, decimals};
}
constexpr ScaledFormat Float(int decimals = 1)
{
    return {OperandFormat::Float, 5, decimals};
}
constexpr ScaledFormat Unsigned(int decimals = 0)
{
    return {OperandFormat::Unsigned, 5, decimals};
}

TEST(ScaledValueTest, TextIsReadIntoTheWordThatTheAxisHolds)
{
    // The decimals scale the value before it is stored: with two of them 1.235 becomes 123.5 and
    // rounds to 124 as unsigned, while -1.239 becomes -123.9 and is cut to -123 as signed. Under
    // hex the shift is by hex digits, so 123 with one gives 0x1230.
    const struct
    {
        const char* text;
        ScaledFormat format;
        uint32_t word;
    } cases[] = {
        {"1.5", Dec(1), 15},
        {"-1.239", Dec(2), ToBits(int32_t(-123))}, // cut toward zero
        {"1.235", Unsigned(2), 124},               // rounded
        {"-40", Dec(), ToBits(int32_t(-40))},
        {"65536", Unsigned(), 65536},
        {"1.5", Float(), ToBits(1.5f)},
        {"123", Hex(1), 0x1230},
        {"ff", Hex(), 0xFF},
        {"nonsense", Dec(2), 0},
        {"nonsense", Float(), ToBits(0.0f)},
    };
    for (const auto& [text, format, word] : cases)
        EXPECT_EQ(ScaledWord(text, format), word) << text << " as " << int(format.type) << "/" << format.decimals;
    EXPECT_EQ(ScaledWord("1", {OperandFormat::None, 5, 0}), std::nullopt);
}

TEST(ScaledValueTest, AWordIsShownWithTheDigitsOfItsAxis)
{
    const struct
    {
        uint32_t word;
        ScaledFormat format;
        const char* text;
        uint32_t kept;
    } cases[] = {
        {150, Dec(2), "1.50", 150},
        {ToBits(int32_t(-123)), Dec(2), "-1.23", ToBits(int32_t(-123))},
        {ToBits(int32_t(-7)), Dec(), "-7", ToBits(int32_t(-7))},
        {124, Unsigned(2), "1.24", 124},
        {4000000000u, Unsigned(), "4000000000", 4000000000u},
        {ToBits(0.5f), Float(), " 0.5", ToBits(0.5f)},
        {0x1234, Hex(1), "123", 0x123}, // the whole part only, which reads back as 0x1230
    };
    // Each case is copied because ScaledText can change the word it is given: 0x1234 is left as
    // 0x123.
    for (auto [word, format, text, kept] : cases) {
        EXPECT_EQ(ScaledText(word, format), text);
        EXPECT_EQ(word, kept) << text;
    }
}

TEST(ScaledValueTest, LimitsAreOrderedAndDividedAsTheirDataTypeReadsThem)
{
    EXPECT_TRUE(IsOrdered(ToBits(int32_t(-5)), 5, OperandFormat::Dec));
    // Read as unsigned, the bits of -5 are 4294967291, which is above 5.
    EXPECT_FALSE(IsOrdered(ToBits(int32_t(-5)), 5, OperandFormat::Unsigned));
    EXPECT_TRUE(IsOrdered(ToBits(-1.5f), ToBits(0.5f), OperandFormat::Float)) << "not by the bits";
    EXPECT_TRUE(IsOrdered(7, 7, OperandFormat::Hex)) << "equal limits are accepted";

    EXPECT_EQ(SegmentStep(0, 100, 4, OperandFormat::Dec), 25u);
    EXPECT_EQ(SegmentStep(ToBits(0.5f), ToBits(1.5f), 4, OperandFormat::Float), ToBits(0.25f)) << "in float";
    // With no segments the step is 0.
    EXPECT_EQ(SegmentStep(0, 100, 0, OperandFormat::Dec), 0u);
}

} // namespace
