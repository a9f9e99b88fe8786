#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

/// A value with an upper and a lower limit, each of which may be left out.
class CPageRange : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageRange)

public:
    explicit CPageRange(CUnitActRange& part);

private:
    bool OnApply() override;

    CUnitActRange& m_part;
    int32_t m_value;
    OperandFormat m_format;
    bool m_upperUsed;
    bool m_lowerUsed;
    int32_t m_upper;
    int32_t m_lower;
};

/// The ranges of two axes, each cut into segments, and how far a zoom goes.
class CPageBenchmark : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageBenchmark)

public:
    explicit CPageBenchmark(CUnitActBenchmark& part);

    /// An axis without its links, which stay with the part.
    struct Axis
    {
        Axis(const CUnitActBenchmark::Axis& axis, bool isVertical);
        void WriteTo(CUnitActBenchmark::Axis& axis) const;
        /// What one of the segments spans, as the panel works it out.
        uint32_t SegmentValue() const;

        OperandFormat format;
        uint32_t maximum;
        uint32_t minimum;
        int segments;
        uint32_t segmentValue;
        bool vertical;
    };

private:
    bool OnApply() override;
    void AddAxis(CForm& form, const QString& title, Axis& axis);

    CUnitActBenchmark& m_part;
    Axis m_horizontal;
    Axis m_vertical;
    int32_t m_functionId;
    int32_t m_ratio;
    int32_t m_interval;
};

/// A number turned into text with so many digits and decimals.
class CPageFormat : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageFormat)

public:
    explicit CPageFormat(CUnitActFormat& part);

private:
    bool OnApply() override;

    CUnitActFormat& m_part;
    OperandFormat m_format;
    int m_digits;
    int m_decimals;
    uint32_t m_value;
};
