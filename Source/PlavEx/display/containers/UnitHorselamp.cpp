/*
 * Stores, downloads and draws a band of scrolling messages. The children form one flat list and a
 * message holds only a count, so its members follow from the counts of the messages before it.
 * Code that needs them goes through the messages in order and takes each run off the front with
 * TakeMessageMembers; skipping a message would shift all later runs.
 */
#include "PlavEx/display/containers/UnitHorselamp.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"

#include <QPainter>

#include <span>

namespace {

/// Takes the members of `message` off the front of `rest`: those that exist, if it claims more.
std::span<const UnitPtr> TakeMessageMembers(const tagHORSE_MESSAGE& message, std::span<const UnitPtr>& rest)
{
    // With 5 children and counts of 3, 4 and 2, the messages get 3, 2 and 0 members. A negative
    // count takes none.
    const auto members = rest.first(std::clamp(message.memberCount, 0, int(rest.size())));
    rest = rest.subspan(members.size());
    return members;
}

} // namespace

void SerializeMessages(CPartArchive& ar, std::list<tagHORSE_MESSAGE>& messages)
{
    constexpr int kLeastMessageBytes = 4;
    // The list gets its size first, so one loop can fill new messages on loading and write the
    // existing ones on saving.
    messages.resize(ar.Count<uint16_t>(messages.size(), kLeastMessageBytes));
    for (tagHORSE_MESSAGE& message : messages) {
        ar.U16(message.memberCount);
        ar.U8(message.shown);
    }
}

void CUnitHorselamp::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(scroll);
    ar.U16(messageGap);
    ar.U8(step);
    // The step used to be a choice between slow and fast.
    if (!ar.Since(105))
        step = step == 0 ? 1 : 2;
    SerializeMessages(ar, messages);
}

void CUnitHorselamp::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Horselamp);
    out.U8(scroll);
    out.Coord(messageGap);
    out.U8(step);
    out.Count16(std::ssize(messages));
    std::span<const UnitPtr> rest = children;
    for (const tagHORSE_MESSAGE& message : messages) {
        const auto members = TakeMessageMembers(message, rest);
        out.U8(message.shown);
        // Writes the number of members found, not memberCount, so that it matches the widths that
        // follow.
        out.Count16(std::ssize(members));
        for (const UnitPtr& member : members)
            out.Coord(member->width.value);
    }
}

void CUnitHorselamp::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Scroll"), PROPERTYTYPE::Bool, scroll);
    // The table already holds the scroll entry, so the count in the label starts at 1 and equals
    // the property's index.
    for (tagHORSE_MESSAGE& message : messages)
        table.Add(tr("Scroll Message%1").arg(table.Count()), PROPERTYTYPE::Bool, message.shown).Types(ValueType::Bit);
}

void CUnitHorselamp::OnDraw(QPainter& painter) const
{
    // The editor draws only the first message, whether or not its flag is on. The named band below
    // stands in while there are no messages or no children.
    if (!messages.empty() && !children.empty()) {
        std::span<const UnitPtr> rest = children;
        for (const UnitPtr& member : TakeMessageMembers(messages.front(), rest))
            member->Draw(painter);
        return;
    }
    const Rect band = Rect::FromSize(0, y.Get(), GetOwner().GetLcdSize().width(), height.Get()).Normalized();
    painter.setPen(Qt::black);
    painter.drawText(band.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, GetKindName());
    DrawRectangle(painter, band.Inflated(0, -1), LinePen(kBlack, 1, PenStyle::Dash), Qt::NoBrush);
}
