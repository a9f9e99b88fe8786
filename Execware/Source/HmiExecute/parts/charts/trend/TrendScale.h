#pragma once

#include "HmiExecute/parts/kit/LinearScale.h"

namespace kestrum {

struct TrendCommand;

/// How the values of one or more channels of a time trend are stored, and the range in which they are shown.
class CTrendScale
{
public:
    explicit CTrendScale(CRecordReader& in);

    /// The registers that a value takes in a record.
    int Words() const { return m_words; }
    /// How a value at that word of a record is read: from which bytes, in which format.
    struct Reading
    {
        size_t offset = 0;
        size_t size = 0;
        NumberFormat format = NumberFormat::Signed;
    };
    Reading ReadingAt(int word) const;

    NumberRange Range() const { return m_range; }
    bool IsHidden() const { return m_isHidden; }

    /// The bits of the number at a mark, of at least two, counted from the top.
    uint32_t MarkValue(int mark, int marks) const;

    void Apply(const TrendCommand& command, int marks);

private:
    /// How far the lower limit may follow a wish to lower it.
    double AllowedFall(double wish) const;

    NumberFormat m_format;
    int m_words = 0;
    NumberRange m_initial;
    NumberRange m_range;
    bool m_isHidden = false;
};

} // namespace kestrum
