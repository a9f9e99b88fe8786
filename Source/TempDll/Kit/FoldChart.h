#pragma once

#include "Forms/FormPage.h"

#include <optional>
#include <vector>

class CTintPageCommon;
class CUnit;
class CUnitActConvert;
class CUnitActStruct;
class CUnitActVar;
class CUnitTrend;
enum class ItemType : uint8_t;

/// A chart of the present values of several registers: (1) a structure whose members are the registers, in chart
/// order; (2) the trend that draws the structure's record, with (2, -1) the conversion of a value into a height;
/// (3) on, the axes.
class CFoldChart
{
    Q_DECLARE_TR_FUNCTIONS(CFoldChart)

public:
    /// Throws CShapeError for a part of another shape.
    explicit CFoldChart(CUnit& part);

    CUnit& Part() const { return m_part; }
    CUnitActStruct& Record() const { return m_record; }
    CUnitTrend& Trend() const { return m_trend; }
    CUnitActConvert& Height() const { return m_height; }
    std::vector<const CUnitActVar*> Registers() const;

    /// The type that a chart gives a member that reads `variable`; none for a width that it can't draw.
    static std::optional<ItemType> MemberType(const CUnitActVar& variable);
    /// Why these registers can't be charted together, or nothing when they can.
    static std::optional<QString> Refusal(const std::vector<const CUnitActVar*>& registers);
    /// Makes the registers the members, in this order, all of the widest type among them, and has the trend
    /// draw them all. The registers pass Refusal.
    void SetRegisters(std::vector<std::unique_ptr<CUnitActVar>> registers);

    /// "Coord Color" for the axes, and "Fold color".
    void AddColors(CTintPageCommon& page);

private:
    CUnit& m_part;
    CUnitActStruct& m_record;
    CUnitTrend& m_trend;
    CUnitActConvert& m_height;
};

/// How the values are drawn, and the range that spans the chart's height.
class CPageDisplayMode : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageDisplayMode)

public:
    /// Labels of the range, and whether the page also sets how many values follow the first register.
    struct Labels
    {
        QString full;
        QString zero;
        QString dot;
    };

    CPageDisplayMode(CFoldChart& chart, const Labels& labels);

protected:
    bool OnApply() override;
    /// Called once the range has passed; false keeps the sheet open.
    virtual bool ApplyValues() { return true; }

    CFoldChart& Chart() const { return m_chart; }

private:
    CFoldChart& m_chart;
    int m_format;
    int m_pattern;
    int m_full;
    int m_zero;
};
