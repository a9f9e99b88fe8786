#include "PlavEx/pages/displays/ChartPages.h"

#include "PlavEx/display/boxes/UnitTable.h"

CPageTable::CPageTable(CUnitTable& part)
    : CFormPage(tr("Table")), m_part(part), m_allFields(part.GetFieldCount()), m_pageRecords(part.pageRecords),
      m_allRecords(part.allRecords), m_titleHeight(part.titleHeight.value), m_cellHeight(part.cellHeight.value),
      m_staticFieldWidth(part.staticFieldWidth), m_autoAddFieldWidth(part.autoAddFieldWidth),
      m_alternateXY(part.alternateXY), m_autoAddField(part.autoAddField), m_staticField(part.staticField)
{
    CForm& counts = Columns(2);
    counts.Number(tr("All Fields"), m_allFields, 0, kMostFields);
    counts.Number(tr("Page Records"), m_pageRecords, 0, kMostRecords);
    counts.Number(tr("All Records"), m_allRecords, 0, kMostRecords);
    counts.Number(tr("Title Height"), m_titleHeight);
    counts.Number(tr("Cell Height"), m_cellHeight);
    counts.Check(tr("Alternate XY"), m_alternateXY);
    CForm& extra = Group(tr("Further columns"), 2);
    extra.Check(tr("Static Field"), m_staticField);
    extra.Number({}, m_staticFieldWidth).Named(tr("Static Field width")).EnabledWhen(m_staticField);
    extra.Check(tr("Auto Add Field"), m_autoAddField);
    extra.Number({}, m_autoAddFieldWidth).Named(tr("Auto Add Field width")).EnabledWhen(m_autoAddField);
}

std::vector<int32_t> CPageTable::FieldWidths() const
{
    std::vector<int32_t> widths = m_part.columnWidths;
    widths.resize(std::min(widths.size(), size_t(std::max(m_allFields, 0))));
    const qint64 kept = qint64(widths.size());
    const qint64 fields = std::max(m_allFields, 0);
    if (fields == 0)
        return widths;

    const qint64 room =
        std::max<qint64>(m_part.GetRect().Normalized().Width() - (m_staticField ? m_staticFieldWidth : 0)
                             - (m_autoAddField ? m_autoAddFieldWidth : 0),
                         0);
    qint64 keptWidth = 0;
    for (const int32_t width : widths)
        keptWidth += std::max(width, 0);
    if (const qint64 added = fields - kept; added > 0) {
        // New fields share what the others leave, unless that leaves each less than half of an even share: then they
        // are as wide as the others' mean, and all are narrowed together below.
        const qint64 share = std::max<qint64>(room - keptWidth, 0) / added;
        const qint64 mean = kept > 0 ? std::max<qint64>(keptWidth / kept, 1) : 1;
        widths.resize(size_t(fields), int32_t(2 * share * fields >= room ? share : mean));
    }

    // Every field keeps a pixel at least, and together they stay within the table, in the proportions they had.
    qint64 total = 0;
    for (const int32_t width : widths)
        total += std::max(width, 1);
    if (total <= room && std::ranges::all_of(widths, [](int32_t width) { return width > 0; }))
        return widths;
    const qint64 spare = std::max<qint64>(room - fields, 0);
    for (int32_t& width : widths)
        width = int32_t(1 + spare * std::max(width, 1) / total);
    return widths;
}

bool CPageTable::OnApply()
{
    m_part.alternateXY = m_alternateXY;
    m_part.autoAddField = m_autoAddField;
    m_part.staticField = m_staticField;
    m_part.autoAddFieldWidth = m_autoAddFieldWidth;
    m_part.cellHeight.value = m_cellHeight;
    m_part.columnWidths = FieldWidths();
    m_part.allRecords = m_allRecords;
    m_part.staticFieldWidth = m_staticFieldWidth;
    m_part.titleHeight.value = m_titleHeight;
    m_part.pageRecords = m_pageRecords;
    m_part.LayOutCells();
    return true;
}

CPageTrendView::CPageTrendView(CUnitTrend& part)
    : CFormPage(tr("Aspect")), m_part(part), m_style(part.style.value), m_alignment(part.alignment.value),
      m_direction(part.direction.value)
{
    Group(tr("Display")).Radios(m_style, {tr("&Fold"), tr("&Dot"), tr("&Column")});
    Group(tr("Align")).Radios(m_alignment, {tr("&Head"), tr("&Middle"), tr("&Tail")});
    Group(tr("Direction")).Radios(m_direction, {tr("Hori&zon"), tr("&Vertical")});
}

bool CPageTrendView::OnApply()
{
    m_part.alignment.value = m_alignment;
    m_part.direction.value = m_direction;
    m_part.style.value = m_style;
    return true;
}

CPageTrendData::CPageTrendData(CUnitTrend& part)
    : CFormPage(tr("Trend Map")), m_part(part), m_dataType(part.dataType.value), m_order(part.order.value),
      m_count(part.totalCount.value), m_reference(part.referencePoint)
{
    Group(tr("Bit Length")).Radios(m_dataType, {tr("&Byte"), tr("&Word"), tr("&DWord")});
    Group(tr("Sort")).Radios(m_order, {tr("&Left-Right"), tr("&Right-Left")});
    Number(tr("&Count"), m_count, 0, 65535);
    Group(tr("Reference Point")).Radios(m_reference, {tr("Bottom(R&ight)"), tr("Bottom(L&eft)")});
}

bool CPageTrendData::OnApply()
{
    m_part.dataType.value = m_dataType;
    m_part.order.value = m_order;
    m_part.referencePoint = m_reference;
    m_part.totalCount.value = m_count;
    return true;
}

CPageXyCurve::CPageXyCurve(CUnitXyCurve& part) : CFormPage(tr("XY Trend")), m_part(part), m_mode(part.mode.value)
{
    Group(tr("Mode")).Radios(m_mode, {tr("&Fold"), tr("&Dot")});
}

bool CPageXyCurve::OnApply()
{
    m_part.mode.value = m_mode;
    return true;
}
