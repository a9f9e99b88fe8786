#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"

class CUnitTable;

/// The records and fields of a table, and the heights of its rows.
class CPageTable : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTable)

public:
    /// The panel counts fields, records and the records of a page in 16 bits.
    static constexpr int kMostFields = 65535;
    static constexpr int kMostRecords = 65535;

    explicit CPageTable(CUnitTable& part);

private:
    bool OnApply() override;
    /// The widths of the fields as many as there are now: those that stay keep theirs, and new ones share evenly
    /// what the fields that stay and the two further columns leave of the table's width. Where that leaves no room,
    /// all fields are narrowed so that each keeps a width and the table holds them.
    std::vector<int32_t> FieldWidths() const;

    CUnitTable& m_part;
    int32_t m_allFields;
    int32_t m_pageRecords;
    int32_t m_allRecords;
    int32_t m_titleHeight;
    int32_t m_cellHeight;
    int32_t m_staticFieldWidth;
    int32_t m_autoAddFieldWidth;
    bool m_alternateXY;
    bool m_autoAddField;
    bool m_staticField;
};

/// How a trend draws its values, and from which end.
class CPageTrendView : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTrendView)

public:
    explicit CPageTrendView(CUnitTrend& part);

private:
    bool OnApply() override;

    CUnitTrend& m_part;
    TrendStyle m_style;
    TrendAlignment m_alignment;
    TrendDirection m_direction;
};

/// How wide a trend's values are, how many it takes and in which order.
class CPageTrendData : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTrendData)

public:
    explicit CPageTrendData(CUnitTrend& part);

private:
    bool OnApply() override;

    CUnitTrend& m_part;
    TrendDataType m_dataType;
    TrendOrder m_order;
    int32_t m_count;
    TrendReference m_reference;
};

/// Whether an XY curve joins its points or only marks them.
class CPageXyCurve : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageXyCurve)

public:
    explicit CPageXyCurve(CUnitXyCurve& part);

private:
    bool OnApply() override;

    CUnitXyCurve& m_part;
    XyCurveMode m_mode;
};
