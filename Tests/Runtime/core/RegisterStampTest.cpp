#include "HmiExecute/core/Register.h"
#include "Support/Test.h"

#include <random>

namespace kestrum {
namespace {

/// The stamp of a run, and the stretches written in it since a stamp, are those of every write that changed a byte of
/// it, wherever the run begins and ends and however long it is: short runs, runs that cross the stamps' coarser levels,
/// and the whole area.
TEST(RegisterStamps, ARunTellsEveryWriteThatChangedItAndNoOther)
{
    // Words of 64-byte stretches: 2 MB, so that there are three levels of stamps.
    constexpr int64_t kWords = 1 << 20;
    constexpr int64_t kStretchWords = 32;
    CRegister area(CRegister::kWordArea);
    area.Allocate(kWords);
    std::vector<uint64_t> stamps(kWords / kStretchWords, 0);
    std::mt19937 random(11);
    uint64_t writes = 0;
    const auto write = [&](int64_t word, uint16_t value) {
        if (area.GetWord(word) == value) {
            area.SetWord(word, value);
            return;
        }
        area.SetWord(word, value);
        stamps[word / kStretchWords] = ++writes;
    };
    for (int round = 0; round < 2000; ++round)
        write(random() % kWords, uint16_t(random() % 4));
    // A write that changes nothing stamps nothing.
    write(5, area.GetWord(5));

    const uint64_t since = writes / 2;
    const auto runs = {std::pair<int64_t, int64_t>{0, kWords},
                       {0, 1},
                       {31, 2},
                       {kStretchWords * 64 - 3, 7},
                       {kStretchWords * 64 * 64 - 5, kStretchWords * 64 * 2 + 11},
                       {12345, 600000},
                       {kWords - 100, 100}};
    for (auto [first, words] : runs) {
        SCOPED_TRACE(testing::Message() << "from " << first << ", " << words << " words");
        uint64_t wanted = 0;
        std::vector<int64_t> written;
        for (int64_t stretch = first / kStretchWords; stretch <= (first + words - 1) / kStretchWords; ++stretch) {
            wanted = std::max(wanted, stamps[stretch]);
            if (stamps[stretch] > since)
                written.push_back(stretch * kStretchWords);
        }
        EXPECT_EQ(area.WriteStamp(first, words), wanted);
        std::vector<int64_t> found;
        EXPECT_EQ(area.WrittenSince(since, first, words,
                                    [&](int64_t from, int64_t length) {
                                        EXPECT_EQ(length, kStretchWords);
                                        found.push_back(from);
                                    }),
                  wanted);
        EXPECT_EQ(found, written);
    }
}

} // namespace
} // namespace kestrum
