/*
 * Checks, row by row of a table, how PlanPolls shares out frames and single items among read
 * requests. Each row gives the frames, the items, a length limit and the items that must stay
 * apart. The test wraps the frames in CFrame objects, runs the planner and turns each planned poll
 * into a short text. The texts are joined and compared with the row's string as a whole, so the
 * order of the polls and of what they serve counts as much as the grouping. No device or line
 * takes part.
 */
#include "Support/Test.h"

#include "HmiExecute/comm/PollPlan.h"

#include <QStringList>

namespace {

using kestrum::CFrame;
using PlanType = kestrum::DataType;
using kestrum::PollRequest;
using kestrum::RequestKind;
using kestrum::tagCOM_REQUEST;

constexpr int kCoilArea = 0;
constexpr int kInputArea = 2;
constexpr int kRegisterArea = 3;

// Areas below 2 hold single bits, the others registers of 16 bits. The planner gets this same
// function through its limits, so the frames built here and the plan reckon with the same sizes.
int BitsOf(int objectType)
{
    return objectType < kInputArea ? 1 : 16;
}

/// A frame as the planner makes it: station 1, its bytes those of its elements, unless they are given.
tagCOM_REQUEST Frame(int objectType, int address, int count, int byteLength = 0)
{
    // Bits are rounded up to whole bytes: 10 coils give (10 + 7) / 8 = 2 bytes, and 2 registers
    // give (32 + 7) / 8 = 4. A byteLength of 0 asks for this reckoning, so a row can't use it to
    // make a frame of no bytes.
    return {.kind = RequestKind::CyclicRead,
            .station = 1,
            .objectType = objectType,
            .address = address,
            .count = count,
            .byteLength = byteLength ? byteLength : (count * BitsOf(objectType) + 7) / 8};
}

tagCOM_REQUEST Item(int objectType, PlanType type, int address, int count = 0, int station = 1)
{
    return {.station = station, .objectType = objectType, .dataType = type, .address = address, .count = count};
}

tagCOM_REQUEST Coil(int address)
{
    return Item(kCoilArea, PlanType::Bit, address);
}

// The rows fill these fields by position, so a new field belongs at the end, with a default, as
// apart has.
struct PlanCase
{
    const char* name;
    std::vector<tagCOM_REQUEST> frames;
    std::vector<tagCOM_REQUEST> items;
    /// What one read of the device may take; 0 for a driver that doesn't say.
    int mostElements;
    /// Each request: the frame that carries it (f), or the area, address and count of one of its own, then what
    /// else it serves, with their byte offsets; or a register read alone.
    const char* polls;
    // Items that may not share a request even where they touch one; a row that leaves this off has
    // none.
    std::vector<tagCOM_REQUEST> apart = {};
};

// GoogleTest finds this by its name and signature and shows the row's name in a failure; without
// it, it would print the bytes of the struct.
void PrintTo(const PlanCase& row, std::ostream* out)
{
    *out << row.name;
}

// Type and count are left out, so different items at one address look alike: the grid row shows
// 1/3:10 twice, once for the word and once for the block.
QString Describe(const tagCOM_REQUEST& item)
{
    return QString("%1/%2:%3").arg(item.station).arg(item.objectType).arg(item.address);
}

class PollPlan : public testing::TestWithParam<PlanCase>
{};

TEST_P(PollPlan, JoinsWhatTheDeviceAllowsAndNothingElse)
{
    const PlanCase& row = GetParam();
    std::vector<std::unique_ptr<CFrame>> frames;
    std::vector<CFrame*> shown;
    // The planner works on plain pointers. Each CFrame has its own place on the heap, so the
    // pointers in shown stay good while the vector that owns the frames grows.
    for (const tagCOM_REQUEST& frame : row.frames)
        shown.push_back(frames.emplace_back(std::make_unique<CFrame>(frame)).get());
    const kestrum::AreaLimits limits{BitsOf, [&](int) { return row.mostElements; }};
    const kestrum::RequestSet apart(row.apart.begin(), row.apart.end());
    const auto frameName = [&](const CFrame* frame) {
        // A frame is named by its place in the row, from f0. One that isn't in the row would get
        // the number after the last, which no expected text names.
        return QString("f%1").arg(std::ranges::find(shown, frame) - shown.begin());
    };

    QStringList polls;
    for (const PollRequest& poll : kestrum::PlanPolls(shown, row.items, limits, apart)) {
        if (poll.alone) {
            polls.append("alone " + Describe(*poll.alone));
            continue;
        }
        QString text =
            poll.own
                ? QString("%1:%2+%3").arg(poll.request.objectType).arg(poll.request.address).arg(poll.request.count)
                : frameName(poll.carrier);
        // Every poll that isn't a lone item must have a carrier, also when the request is one of
        // the planner's own, and the carrier's request must be the poll's.
        EXPECT_EQ(poll.request, poll.carrier->Request());
        for (const auto& [frame, offset] : poll.riders)
            text += QString(" %1@%2").arg(frameName(frame)).arg(offset);
        for (const auto& [item, offset] : poll.items)
            text += QString(" %1@%2").arg(Describe(item)).arg(offset);
        polls.append(text);
    }
    EXPECT_EQ(polls.join(" | ").toStdString(), row.polls);
}

const tagCOM_REQUEST kWord0 = Item(kRegisterArea, PlanType::Word, 0);
const tagCOM_REQUEST kWord1 = Item(kRegisterArea, PlanType::Word, 1);
const tagCOM_REQUEST kWord2 = Item(kRegisterArea, PlanType::Word, 2);

// Offsets are bytes from the start of the carrying request: in the grid row registers 10 to 19
// become one read of 10, and the block at 18 lies at (18 - 10) * 2 = 16. Bits are placed by their
// byte, so coils 3 and 4 are read from coil 0 and both have offset 0. With a limit of 12, coils 12
// and 13 can't join the frame of coils 0 to 9, as that would take 14; they get a request from coil
// 8. A frame that is itself over the limit, such as 200 registers against 123, stays as it is.
const PlanCase kPlanCases[] = {
    {"TheSameFrameOfTwoPages", {Frame(kRegisterArea, 0, 2), Frame(kRegisterArea, 0, 2)}, {}, 123, "f0 f1@0"},
    {"ABitInsideAFrameOfTwo", {Frame(kCoilArea, 0, 1), Frame(kCoilArea, 0, 2)}, {}, 123, "f1 f0@0"},
    {"RegistersInsideAFrame",
     {Frame(kRegisterArea, 0, 4)},
     {Item(kRegisterArea, PlanType::DWord, 2), kWord1, Item(kRegisterArea, PlanType::Block, 0, 4)},
     0,
     "f0 1/3:0@0 1/3:1@2 1/3:2@4"},
    {"TouchingRegistersOfAGrid",
     {},
     {Item(kRegisterArea, PlanType::Word, 10), Item(kRegisterArea, PlanType::Block, 10, 2),
      Item(kRegisterArea, PlanType::Block, 12, 2), Item(kRegisterArea, PlanType::Block, 14, 2),
      Item(kRegisterArea, PlanType::Block, 16, 2), Item(kRegisterArea, PlanType::Block, 18, 2)},
     123,
     "3:10+10 1/3:10@0 1/3:10@0 1/3:12@4 1/3:14@8 1/3:16@12 1/3:18@16"},
    {"FramesOfTwoPagesThatTouch", {Frame(kRegisterArea, 0, 2), Frame(kRegisterArea, 2, 3)}, {}, 123, "3:0+5 f0@0 f1@4"},
    {"RegistersWithAGapBetween", {}, {kWord0, kWord2}, 123, "alone 1/3:0 | alone 1/3:2"},
    {"ADriverThatGivesNoLimitJoinsOnlyWhatAFrameHolds",
     {Frame(kRegisterArea, 0, 2)},
     {kWord1, kWord2, Item(kRegisterArea, PlanType::Block, 2, 2)},
     0,
     "f0 1/3:1@2 | alone 1/3:2 | alone 1/3:2"},
    {"NoLongerThanTheDeviceTakes",
     {Frame(kRegisterArea, 100, 200)},
     {Item(kRegisterArea, PlanType::Block, 0, 100), Item(kRegisterArea, PlanType::Block, 100, 100),
      Item(kRegisterArea, PlanType::Word, 150), Item(kRegisterArea, PlanType::Block, 400, 200),
      Item(kRegisterArea, PlanType::Word, 401)},
     123,
     "alone 1/3:0 | f0 1/3:100@0 1/3:150@100 | alone 1/3:400 | alone 1/3:401"},
    {"BitsFromTheStartOfTheirByte",
     {},
     {Item(kCoilArea, PlanType::Bit, 3), Item(kCoilArea, PlanType::Bit, 4), Item(kCoilArea, PlanType::Bit, 6),
      Item(kCoilArea, PlanType::Bit, 10)},
     123,
     "0:0+5 1/0:3@0 1/0:4@0 | alone 1/0:6 | alone 1/0:10"},
    // A run of bits that begins in a byte which the request before it reads joins that request.
    {"ReadOnceBitsOfOneByte", {}, {Coil(0), Coil(1), Coil(3), Coil(4)}, 123, "0:0+5 1/0:0@0 1/0:1@0 1/0:3@0 1/0:4@0"},
    {"ReadOnceBitsOfALaterByte",
     {},
     {Coil(8), Coil(9), Coil(12), Coil(13)},
     123,
     "0:8+6 1/0:8@0 1/0:9@0 1/0:12@0 1/0:13@0"},
    {"ReadOnceBitsAroundABitAloneOfTheirByte",
     {},
     {Coil(0), Coil(1), Coil(3), Coil(5), Coil(6)},
     123,
     "0:0+7 1/0:0@0 1/0:1@0 1/0:3@0 1/0:5@0 1/0:6@0"},
    {"ReadOnceBitsAfterAFrameOfTheirByte",
     {Frame(kCoilArea, 0, 2)},
     {Coil(3), Coil(4)},
     123,
     "0:0+5 f0@0 1/0:3@0 1/0:4@0"},
    {"ReadOnceBitsThatWouldMakeTheRequestBeforeThemTooLong",
     {Frame(kCoilArea, 0, 10)},
     {Coil(12), Coil(13)},
     12,
     "f0 | 0:8+6 1/0:12@0 1/0:13@0"},
    {"SingleBitsOfOneByteAreEachReadAlone", {}, {Coil(0), Coil(2)}, 123, "alone 1/0:0 | alone 1/0:2"},
    {"ABitOrAByteOfARegisterIsReadAlone",
     {Frame(kRegisterArea, 5, 1)},
     {Item(kRegisterArea, PlanType::Bit, 5), Item(kRegisterArea, PlanType::Byte, 5)},
     123,
     "f0 | alone 1/3:5 | alone 1/3:5"},
    {"StationsAndAreasApart",
     {},
     {kWord0, Item(kRegisterArea, PlanType::Word, 1, 0, 2), Item(kInputArea, PlanType::Word, 1)},
     123,
     "alone 1/2:1 | alone 1/3:0 | alone 2/3:1"},
    {"AFrameWhoseBytesAreNotItsElements", {Frame(kRegisterArea, 0, 2, 3)}, {kWord0}, 123, "alone 1/3:0 | f0"},
    {"WhatWasRefusedJoinedIsReadApart",
     {Frame(kRegisterArea, 0, 2)},
     {kWord1, kWord2},
     123,
     "f0 1/3:1@2 | alone 1/3:2",
     {kWord2}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rounds, PollPlan, testing::ValuesIn(kPlanCases),
                         [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

} // namespace
