/*
 * Keeps register ranges in one vector whose entry 0 is the system range; the editing methods
 * refuse that index. Each range holds one value for every register from first to last, and
 * whatever changes the bounds must resize the values with them. Saving covers the user ranges,
 * while a download puts a freshly filled system block before them.
 */
#include "PlavEx/tree/HstyPFW.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/HstyRoot.h"

namespace {

PfwRange ZeroedPfwRange(int first, int last)
{
    // Both ends count, so 0 to 255 gives 256 values. The 64-bit arithmetic keeps 0 to INT_MAX from
    // overflowing.
    return {first, last, std::vector<uint16_t>(size_t(qint64(last) - first + 1))};
}

} // namespace

void PfwRange::Serialize(CTArchive& ar)
{
    constexpr qsizetype kWordBytes = sizeof(uint16_t);
    ar.Fields(first, last);
    if (ar.IsLoading()) {
        // Must precede the size calculation: it ensures a count of at least 1.
        ar.Require(first >= 0 && first <= last);
        values.resize(size_t(ar.CheckCount(qint64(last) - first + 1, kWordBytes)));
        ar.Read(values.data(), std::ssize(values) * kWordBytes);
    } else {
        ar.Write(values.data(), std::ssize(values) * kWordBytes);
    }
}

CHstyPFW::CHstyPFW(CHstyRoot* owner) : CHstyLeaf(owner), m_ranges{ZeroedPfwRange(0, int(SystemBlock().size()) - 1)} {}

std::optional<int> CHstyPFW::AddRange(int first, int last)
{
    if (first < 0 || first >= last)
        return std::nullopt;
    ClearSavedStamp();
    m_ranges.push_back(ZeroedPfwRange(first, last));
    return int(m_ranges.size()) - 1;
}

int CHstyPFW::RemoveRange(int index)
{
    if (IsUserRange(index)) {
        ClearSavedStamp();
        // Later ranges move down by one index.
        m_ranges.erase(m_ranges.begin() + index);
    }
    return int(m_ranges.size());
}

void CHstyPFW::SetRangeBounds(int index, int first, int last)
{
    if (!IsUserRange(index) || HasRange(index, first, last) || first < 0 || first > last)
        return;
    ClearSavedStamp();
    PfwRange& range = m_ranges[size_t(index)];
    const PfwRange old = std::exchange(range, ZeroedPfwRange(first, last));
    // Copies the overlap only. Going from 10..20 to 15..30 copies registers 15..20, from old
    // offsets 5..10 to new offsets 0..5; ranges that don't overlap copy nothing.
    for (qint64 number = std::max(first, old.first); number <= std::min(last, old.last); ++number)
        range.values[size_t(number - first)] = old.values[size_t(number - old.first)];
}

bool CHstyPFW::SetRangeValues(int index, const std::vector<uint16_t>& values)
{
    if (!IsUserRange(index) || values.size() != m_ranges[size_t(index)].values.size())
        return false;
    // exchange() answers the old values, so equal input leaves the saved stamp alone.
    if (std::exchange(m_ranges[size_t(index)].values, std::vector(values)) != values)
        ClearSavedStamp();
    return true;
}

bool CHstyPFW::HasRange(int index, int first, int last) const
{
    return index >= 0 && index < int(m_ranges.size()) && m_ranges[size_t(index)].first == first
           && m_ranges[size_t(index)].last == last;
}

void CHstyPFW::RefreshSystemRange()
{
    SystemBlock block{};
    if (GetOwner())
        GetOwner()->FillSystemBlock(block);
    m_ranges.front().values.assign(block.begin(), block.end());
}

bool CHstyPFW::Serialize(CTArchive& ar)
{
    std::vector<PfwRange> userRanges(m_ranges.begin() + kFirstUserRange, m_ranges.end());
    ar.Items(userRanges);
    if (ar.IsLoading()) {
        // Runs only once Items() has returned, so an exception there leaves the ranges as they
        // were. Entry 0 survives the load.
        m_ranges.resize(kFirstUserRange);
        std::ranges::move(userRanges, std::back_inserter(m_ranges));
    }
    return true;
}

bool CHstyPFW::WriteDownload(CTArchive& ar, CDownContext& /*context*/)
{
    RefreshSystemRange();
    ar.Write(m_ranges.front().values.data(), sizeof(SystemBlock));
    return Serialize(ar);
}
