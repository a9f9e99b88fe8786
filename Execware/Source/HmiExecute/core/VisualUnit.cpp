#include "HmiExecute/core/VisualUnit.h"

#include "HmiExecute/core/RecordReader.h"
#include "Platform/Numeric.h"

namespace kestrum {

void CVisualUnit::LoadFields(CRecordReader& in)
{
    LoadPosition(in);
    m_height = in.Coordinate();
    m_width = in.Coordinate();
}

void CVisualUnit::LoadPosition(CRecordReader& in)
{
    m_x = in.Coordinate();
    m_y = in.Coordinate();
}

void CVisualUnit::LoadFixedBox(CRecordReader& in)
{
    LoadPosition(in);
    m_height.stored = in.RawCoordinate();
    m_width.stored = in.RawCoordinate();
}

bool CVisualUnit::GetParam(int number, CHmiDigital& value) const
{
    return AnswerParam(number, value, m_x, m_y, m_height, m_width);
}

void CVisualUnit::Scale(double sx, double sy)
{
    m_width.stored = SaturatingRound(m_width.stored * sx);
    m_height.stored = SaturatingRound(m_height.stored * sy);
}

void CVisualUnit::Offset(int dx, int dy)
{
    m_x.stored = Rect::Sum(m_x.stored, dx);
    m_y.stored = Rect::Sum(m_y.stored, dy);
}

Rect CVisualUnit::GetBox(CRunContext& run) const
{
    const QPoint position = GetPosition(run);
    return Rect::FromSize(position, QSize{GetWidth(run), GetHeight(run)});
}

void CVisualUnit::FollowLinks(CRunContext& run)
{
    if (!HasLinks())
        return;
    const Rect box = GetBox(run);

    const int dx = Rect::Difference(box.left, m_x.stored);
    const int dy = Rect::Difference(box.top, m_y.stored);
    if (dx != 0 || dy != 0) {
        OffsetChildren(dx, dy);
        m_x.stored = box.left;
        m_y.stored = box.top;
    }

    // Nothing can be scaled back from an extent of 0, so the children keep their size until there is one again.
    const auto follow = [](int32_t& stored, int linked) {
        const double factor = stored != 0 && linked != 0 ? static_cast<double>(linked) / stored : 1.0;
        if (linked != 0)
            stored = linked;
        return factor;
    };
    const double sx = follow(m_width.stored, box.Width());
    const double sy = follow(m_height.stored, box.Height());
    if (sx != 1.0 || sy != 1.0)
        ScaleChildren(sx, sy);
}

void CVisualUnit::ScaleChildren(double sx, double sy)
{
    for (const auto& child : Children())
        child->Scale(sx, sy);
}

void CVisualUnit::OffsetChildren(int dx, int dy)
{
    for (const auto& child : Children())
        child->Offset(dx, dy);
}

} // namespace kestrum
