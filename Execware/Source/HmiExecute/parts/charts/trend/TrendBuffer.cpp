#include "HmiExecute/parts/charts/trend/TrendBuffer.h"

#include "HmiExecute/core/Register.h"
#include "HmiExecute/parts/charts/Plot.h"

#include <algorithm>
#include <limits>

namespace kestrum {

const CHmiDigital& TrendBuffer::Read(CRunContext& run, int64_t address)
{
    pointer = static_cast<int32_t>(address);
    m_lastKept = -1;
    if (m_kept && address >= m_kept->span.first && address <= m_kept->span.last
        && (address - m_kept->span.first) % m_kept->span.step == 0) {
        m_lastKept = (address - m_kept->span.first) / m_kept->span.step;
        // The reader's value is the registers at the pointer, so they are read as the reader would.
        m_keptRead.SetBuffer(KeptRecord(m_lastKept));
        if (m_kept->readings[m_lastKept] == 0)
            m_kept->readings[m_lastKept] = ++m_readings;
        return m_keptRead;
    }
    m_unkept.Clear();
    reader.GetValue(run, m_unkept);
    return m_unkept;
}

void TrendBuffer::KeepRecords(const CRegister* area, const RecordSpan& span, int words)
{
    m_passRecords.clear();
    m_dropped.clear();
    if (!area || span.step <= 0 || span.last < span.first || words <= 0) {
        m_kept.reset();
        ++m_keptGeneration;
        return;
    }
    const int64_t count = (span.last - span.first) / span.step + 1;
    const int64_t extent = span.last - span.first + words;
    if (!m_kept || m_kept->area != area || m_kept->span != span || m_kept->words != words) {
        m_kept = Kept{area,
                      span,
                      words,
                      0,
                      std::vector<uint32_t>(static_cast<size_t>(count)),
                      std::vector<uint32_t>(static_cast<size_t>(count))};
        m_kept->stamp = area->WriteStamp(span.first, extent);
        ++m_keptGeneration;
        // No mark of the records kept before is left.
        m_readings = 0;
        return;
    }
    // Each record whose words overlap a stretch that has been written is read again.
    m_kept->stamp = area->WrittenSince(m_kept->stamp, span.first, extent, [&](int64_t from, int64_t length) {
        const int64_t low = std::max<int64_t>((from - words + 1 - span.first + span.step - 1) / span.step, 0);
        const int64_t high = std::min((from + length - 1 - span.first) / span.step, count - 1);
        for (int64_t record = low; record <= high; ++record) {
            m_kept->readings[record] = 0;
            m_dropped.push_back(record);
        }
    });
    RenumberIfNeeded();
}

void TrendBuffer::RenumberIfNeeded()
{
    // Until the next KeepRecords each place is given one mark at most.
    const auto places = static_cast<uint64_t>(m_kept->readings.size());
    if (uint64_t{m_readings} + places < std::numeric_limits<uint32_t>::max())
        return;
    // A place's new mark is one that no place has held since; a mark taken of a read before the last doesn't hold,
    // and is 0 from now on.
    uint32_t next = 0;
    for (size_t place = 0; place < m_kept->readings.size(); ++place) {
        uint32_t& reading = m_kept->readings[place];
        uint32_t& taken = m_kept->taken[place];
        if (reading == 0) {
            taken = 0;
            continue;
        }
        taken = taken == reading ? next + 1 : 0;
        reading = ++next;
    }
    m_readings = next;
}

void TrendBuffer::KeepPlaces(int64_t from, int64_t count)
{
    if (!m_kept)
        return;
    const int64_t places = KeptPlaces();
    count = std::min(count, places);
    for (int64_t place = from; count > 0; --count) {
        if (m_kept->readings[place] == 0)
            m_kept->readings[place] = ++m_readings;
        place = place + 1 == places ? 0 : place + 1;
    }
}

std::span<const uint8_t> TrendBuffer::KeptRecord(int64_t place, int64_t count)
{
    const size_t recordBytes = RecordBytes();
    m_keptBytes.resize(static_cast<size_t>(count) * recordBytes);
    // Records whose registers follow each other are read at once; where they don't, or the registers of all of them
    // can't be read at once, each is read alone, as the reader would.
    if (count == 1 || m_kept->span.step != m_kept->words || !m_kept->area->Read(AddressOf(place), m_keptBytes)) {
        std::ranges::fill(m_keptBytes, 0);
        for (int64_t index = 0; index < count; ++index)
            m_kept->area->Read(AddressOf(place + index),
                               std::span(m_keptBytes).subspan(static_cast<size_t>(index) * recordBytes, recordBytes));
    }
    return m_keptBytes;
}

std::optional<TrendSample> TrendBuffer::KeptSample(CRunContext& run, int64_t place)
{
    // A kept record is taken as Read would take it, without finding its place from its address.
    if (m_kept->readings[place] != 0) {
        pointer = static_cast<int32_t>(AddressOf(place));
        m_lastKept = place;
        return TrendSample{.kept = m_lastKept};
    }
    if (Read(run, AddressOf(place)).IsEmpty())
        return {};
    return TrendSample{.kept = m_lastKept};
}

uint16_t TrendBuffer::TimeWord(const CHmiDigital& record, int index) const
{
    return BitsAt(record.GetData(), (valueWords + index) * sizeof(uint16_t), sizeof(uint16_t));
}

} // namespace kestrum
