#pragma once

#include "HmiExecute/core/UnitLink.h"
#include "HmiExecute/parts/charts/trend/PlaceBits.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

/// One of the units in which a time trend counts and labels its time. Months and years are of fixed length.
struct TimeUnit
{
    uint32_t bit;
    int64_t seconds;
};

/// Year, month, day, hour, minute and second.
constexpr std::array<TimeUnit, 6> kTimeUnits{
    {{0x20, 31104000}, {0x10, 2592000}, {0x08, 86400}, {0x04, 3600}, {0x02, 60}, {0x01, 1}}};

class CRegister;

/// Where the records of a time trend may lie: every `step` words from `first` up to `last`.
struct RecordSpan
{
    int64_t first = 0;
    int64_t last = 0;
    int64_t step = 1;

    bool operator==(const RecordSpan&) const = default;
};

/// A record, and where it lies along the plot. An empty record has the value 0 in every channel.
struct TrendSample
{
    int x = 0;
    int64_t kept = -1;   ///< Its place among the kept records; -1 when it isn't kept.
    int64_t unkept = -1; ///< Its place among the records of the pass that aren't kept; -1 for an empty record.
};

/// The registers in which the samples of a time trend lie: records of the channels' words, then the time's.
struct TrendBuffer
{
    uint32_t capacity = 0;
    uint32_t timeBits = 0;
    int valueWords = 0;
    LinkedInt start;
    CUnitLink reader; ///< Reads the record at `pointer`.
    LinkedInt newest; ///< Of a ring; both store the last address that their links gave.
    LinkedInt oldest;
    int32_t pointer = 0;

    /// Empty when the record can't be had. Good until the next read.
    const CHmiDigital& Read(CRunContext& run, int64_t address);
    /// A sample of the record that was read last.
    TrendSample Sample(int x)
    {
        if (m_lastKept >= 0)
            return {x, m_lastKept};
        m_passRecords.push_back(m_unkept);
        return {.x = x, .unkept = std::ssize(m_passRecords) - 1};
    }
    /// The bytes of the record of a sample of this pass; those of a kept record are read from its registers again.
    /// Good until the next call.
    std::span<const uint8_t> RecordOf(const TrendSample& sample)
    {
        return sample.kept >= 0     ? KeptRecord(sample.kept)
               : sample.unkept >= 0 ? m_passRecords[sample.unkept].GetData()
                                    : std::span<const uint8_t>();
    }

    uint16_t TimeWord(const CHmiDigital& record, int index) const;

    /// From now on, a record is read again only when the registers of its `words` words of `area` have been written
    /// since it was read last: for a reader whose value is those registers at the pointer, which a kept record is then
    /// read from straight. Without an area every record is read through the reader.
    void KeepRecords(const CRegister* area, const RecordSpan& span, int words);
    /// The number of places, one a slot, that records are kept in; 0 when none are.
    int64_t KeptPlaces() const { return m_kept ? m_kept->places : 0; }
    /// Changes whenever every kept record is dropped.
    uint64_t KeptGeneration() const { return m_keptGeneration; }
    /// The places whose records have been written since the KeepRecords before the last one, and are read again.
    const std::vector<int64_t>& WrittenPlaces() const { return m_dropped; }
    /// Reads the records of `count` places from `from` on, round the ring, that aren't kept, the registers of all of
    /// them at once.
    void KeepPlaces(int64_t from, int64_t count);
    /// A sample of the kept record in that place, read when it isn't kept; nothing when the record can't be had.
    std::optional<TrendSample> KeptSample(CRunContext& run, int64_t place);
    /// The bytes of the records kept in `count` places from that one on, one after the other, read from their
    /// registers as the reader would. Good until the next call.
    std::span<const uint8_t> KeptRecord(int64_t place, int64_t count = 1);
    /// Of a kept record.
    size_t RecordBytes() const { return static_cast<size_t>(m_kept->words) * sizeof(uint16_t); }
    /// Whether the record in that place is kept.
    bool IsKept(int64_t place) const { return m_kept->isRead[place]; }
    /// Whether what was worked out from the record in that place when it was last taken holds: it is kept, and hasn't
    /// been read again since. Nothing is taken when the records are kept afresh.
    bool IsTaken(int64_t place) const { return m_kept->isTaken[place]; }
    /// Notes that what is worked out from the kept record in that place is of it as it stands.
    void Take(int64_t place)
    {
        if (m_kept->isRead[place])
            m_kept->isTaken.Set(place);
    }
    /// Nothing taken holds any more.
    void ForgetTaken()
    {
        if (m_kept)
            m_kept->isTaken.Reset(m_kept->places, false);
    }
    /// The address of the record in that place.
    int64_t AddressOf(int64_t place) const { return m_kept->span.first + place * m_kept->span.step; }

private:
    struct Kept
    {
        const CRegister* area = nullptr;
        RecordSpan span;
        int words = 0;
        uint64_t stamp = 0;
        int64_t places = 0;
        /// Set for a place whose record is kept. A kept record's words aren't copied: while it is kept, its registers
        /// hold what they held when it was read. Its registers' writes clear it, and the next read sets it again.
        CPlaceBits isRead;
        /// Set for a place whose record has been taken since it was last read; only while it is kept.
        CPlaceBits isTaken;
    };
    std::optional<Kept> m_kept;
    uint64_t m_keptGeneration = 0;
    std::vector<int64_t> m_dropped;
    CHmiDigital m_unkept;
    CHmiDigital m_keptRead;           ///< What Read gives of a kept record.
    std::vector<uint8_t> m_keptBytes; ///< What KeptRecord gives.
    std::vector<CHmiDigital> m_passRecords;
    int64_t m_lastKept = -1;
};

} // namespace kestrum
