/*
 * Checks how sample records are measured in words, both for a struct action built member by member
 * and for the lines of a time trend. Both add clock words to the sampled values, so the expected
 * sizes are sums of the two.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"

namespace {

using SampleRing = PartTest;

TEST_F(SampleRing, EveryMemberTakesWholeWordsAndWiderOnesAreRefused)
{
    const std::pair<DataType, std::optional<ItemType>> widths[] = {
        {DataType::Bit, ItemType::Word},    {DataType::Byte, ItemType::Word},     {DataType::Word, ItemType::Word},
        {DataType::DWord, ItemType::DWord}, {DataType::ThreeBytes, std::nullopt}, {DataType::DDWord, std::nullopt},
        {DataType::Regs, std::nullopt}};
    for (const auto& [width, type] : widths) {
        auto variable = Psw(300);
        variable->dataType = width;
        EXPECT_EQ(ring::MemberType(*variable), type) << int(width);
    }

    // A record of a word, a double word and the six clock words.
    auto record = Make<CUnitActStruct>();
    ring::AppendMember(*record, Psw(300));
    auto wide = Psw(301);
    wide->dataType = DataType::DWord;
    ring::AppendMember(*record, std::move(wide));
    ring::SetClockMembers(*record, ring::kAllClockWords);
    // One word, two for the double word and six for the clock: 1 + 2 + 6 = 9.
    EXPECT_EQ(ring::RecordWords(*record), 9);
    EXPECT_EQ(ring::ClockMask(*record), ring::kAllClockWords);
}

TEST_F(SampleRing, OnlyTheSixClockWordsOfThePanelAreClockMembers)
{
    // The clock words are 30 to 35, so 29 and 36 probe both edges.
    for (const auto& [address, clock] : {std::pair{29, false}, {30, true}, {35, true}, {36, false}, {20, false}})
        EXPECT_EQ(ring::IsClockMember(*Psw(address)), clock) << address;
    // The same address on the PLC link is an ordinary register, so the link has to be compared
    // too.
    auto plc = Psw(30);
    plc->linkIndex = kPlcLink;
    EXPECT_FALSE(ring::IsClockMember(*plc));
}

TEST_F(SampleRing, ATimeTrendCountsAWordOrTwoForEachLineAndALineWithoutItsScaleTakesTheOneBefore)
{
    CUnitTimeChart chart(m_project);
    chart.storageMode = StorageMode::RotateOverwrite;
    for (const std::optional<SampleSize> size :
         {std::optional(SampleSize::Word), std::optional(SampleSize::DWord), std::optional<SampleSize>()}) {
        tagTREND_INFO& line = chart.lines.emplace_back();
        if (size)
            line.scale.emplace().dataType = *size;
    }
    // The third line has no scale and repeats the double word before it, which makes 1 + 2 + 2 = 5
    // words.
    EXPECT_EQ(timetrend::LineWords(chart), (std::vector{1, 2, 2}));
    EXPECT_EQ(timetrend::RecordWords(chart), 5 + timetrend::kSampledClockWords);
    chart.storageMode = StorageMode::FullStop;
    // Three label bits are set, so a table adds three clock words, whereas the rotating mode adds
    // its fixed number.
    chart.timeLabelFlags = 0x07;
    EXPECT_EQ(timetrend::RecordWords(chart), 5 + 3) << "a table keeps the fields that the labels show";
}

} // namespace
