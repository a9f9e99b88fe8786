#pragma once

#include "PlavEx/tree/Hsty.h"

/// A run of retentive registers with their initial values.
struct PfwRange
{
    void Serialize(CTArchive& ar);

    int32_t first = 0;
    /// Inclusive.
    int32_t last = 0;
    std::vector<uint16_t> values;
};

/// The initial values of the panel's retentive registers: the system range PFW0 to PFW255, which is range 0 and
/// follows the project's settings, and the user's ranges after it. Edits can't be undone.
class CHstyPFW : public CHstyLeaf
{
public:
    static constexpr int kFirstUserRange = 1;

    explicit CHstyPFW(CHstyRoot* owner);

    const std::vector<PfwRange>& GetRanges() const { return m_ranges; }
    /// The index of a new range of zeros; none unless first < last.
    std::optional<int> AddRange(int first, int last);
    /// Answers how many ranges are left, the system range included.
    int RemoveRange(int index);
    /// Registers that stay in the range keep their values; new ones are zero.
    void SetRangeBounds(int index, int first, int last);
    /// Refused unless there is one value for each register of the range.
    bool SetRangeValues(int index, const std::vector<uint16_t>& values);
    bool HasRange(int index, int first, int last) const;
    /// Fills the system range from the project's settings.
    void RefreshSystemRange();

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyPFW>(owner); }
    QString GetTypeName() const override { return QStringLiteral("PFW"); }
    bool Serialize(CTArchive& ar) override;
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;

private:
    bool IsUserRange(int index) const { return index >= kFirstUserRange && index < int(m_ranges.size()); }

    std::vector<PfwRange> m_ranges;
};
