/*
 * Stores, downloads and draws an area that lists messages in rows. The message list is read and
 * written by SerializeMessages, which the scrolling text uses too, so both parts store it alike.
 * The two enable flags reach the panel and the property table but not the archive.
 */
#include "PlavEx/display/containers/UnitAlarm.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <QPolygon>

void CUnitAlarm::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(rows);
    ar.U8(alignment);
    SerializeMessages(ar, messages);
}

void CUnitAlarm::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Alarm);
    out.Position();
    out.Coord(height.value);
    out.Coord(width.value);
    out.U16(rows);
    out.U8(alignment, enablePrev, enableNext);
    out.Count16(std::ssize(messages));
    for (const tagHORSE_MESSAGE& message : messages) {
        out.U8(message.shown);
        out.U16(message.memberCount);
    }
}

void CUnitAlarm::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("left Upper X"), PROPERTYTYPE::Coord, x);
    table.Add(tr("left Upper Y"), PROPERTYTYPE::Coord, y);
    table.Add("Enable Prev", PROPERTYTYPE::Bool, enablePrev).Delivers(ValueType::NoValue);
    table.Add("Enable Next", PROPERTYTYPE::Bool, enableNext).Delivers(ValueType::NoValue);
    // Labels count from 1 while property indexes go on from the four entries above: "Scroll
    // Message1" has index 4, which is kPropertyFirstMessage, and "Scroll Message2" has index 5.
    int number = 0;
    for (tagHORSE_MESSAGE& message : messages)
        table.Add(QString("Scroll Message%1").arg(++number), PROPERTYTYPE::Bool, message.shown).Types(ValueType::Bit);
}

void CUnitAlarm::OnDraw(QPainter& painter) const
{
    const QPoint first = GetPosition();
    const QPoint last = GetBottomRight();
    DrawPolyline(painter, QPolygon({first, {first.x(), last.y()}, last, {last.x(), first.y()}, first}),
                 LinePen(kBlack, 1, PenStyle::Dash));
}
