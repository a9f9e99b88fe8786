#include "HmiExecute/parts/charts/trend/TrendBuffer.h"

#include "HmiExecute/core/Register.h"
#include "HmiExecute/parts/charts/Plot.h"

#include <algorithm>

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
        m_kept->isRead.Set(m_lastKept);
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
        m_kept = Kept{area, span, words, 0, count};
        m_kept->isRead.Reset(count, false);
        m_kept->isTaken.Reset(count, false);
        m_kept->stamp = area->WriteStamp(span.first, extent);
        ++m_keptGeneration;
        return;
    }
    // Each record whose words overlap a stretch that has been written is read again.
    m_kept->stamp = area->WrittenSince(m_kept->stamp, span.first, extent, [&](int64_t from, int64_t length) {
        const int64_t low = std::max<int64_t>((from - words + 1 - span.first + span.step - 1) / span.step, 0);
        const int64_t high = std::min((from + length - 1 - span.first) / span.step, count - 1);
        for (int64_t record = low; record <= high; ++record) {
            m_kept->isRead.Clear(record);
            m_kept->isTaken.Clear(record);
            m_dropped.push_back(record);
        }
    });
}

void TrendBuffer::KeepPlaces(int64_t from, int64_t count)
{
    if (!m_kept)
        return;
    const int64_t places = KeptPlaces();
    count = std::min(count, places);
    // Up to the end of the ring, and on from its start.
    const int64_t beforeEnd = std::min(count, places - from);
    m_kept->isRead.Assign(from, beforeEnd, true);
    m_kept->isRead.Assign(0, count - beforeEnd, true);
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
    if (m_kept->isRead[place]) {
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
