/*
 * Plots pairs of register values into a picture kept between passes and copies the part inside the
 * box to the canvas. At each pass ChooseAction settles what to do from the stored state, a
 * location command and the control link. Only redrawing and adding read registers: ReadPoints
 * fetches them chunk by chunk and scales them to page pixels, and Plot paints those into the
 * picture. The other actions clear the picture or show it as it is.
 */
#include "HmiExecute/parts/charts/XyCurveEx.h"

#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/Figures.h"

namespace kestrum {

void CXyCurveEx::Axis::LoadSource(CRecordReader& in)
{
    address = in.Raw().I32();
    reader = in.Link();
    in.Link(); // of the read address, which is only published
}

void CXyCurveEx::Axis::LoadScale(CRecordReader& in)
{
    // The format comes first because the two limits are decoded with it.
    format = in.Code<NumberFormat>();
    range.high = FromBits(in.Raw().I32(), format);
    range.low = FromBits(in.Raw().I32(), format);
    addressStep = in.Raw().U8();
    bits = in.Raw().U8();
}

double CXyCurveEx::Axis::ValueAt(const CHmiDigital& chunk, size_t offset) const
{
    return NumberAt(chunk.GetData(), offset, ValueSize(), format);
}

void CXyCurveEx::LoadFields(CRecordReader& in)
{
    if (!HasLinks())
        ThrowDamaged();
    CVisualUnit::LoadFields(in);
    in.Link(); // the screen's first scan
    m_hasDynamicCount = in.RawFlag();
    m_count.stored = in.Raw().I32();
    // The link is in the record only when the count is dynamic. Reading it regardless would shift
    // all fields after it.
    if (m_hasDynamicCount)
        m_count.link = in.Link();

    m_isShared = in.RawFlag();
    m_xAxis.LoadSource(in);
    // A shared block has no source of its own for y, yet both scales follow in either case.
    if (!m_isShared)
        m_yAxis.LoadSource(in);
    m_xAxis.LoadScale(in);
    m_yAxis.LoadScale(in);

    m_style = in.Code<Style>();
    const bool hasControl = in.RawFlag();
    m_state = in.Code<DrawState>();
    if (hasControl) {
        in.Link(); // of m_hasSeenControl, which is only published
        m_control = in.Link();
    }

    m_isTransparent = in.RawFlag();
    for (LinkedColor* color : {&m_frameColor, &m_backColor, &m_lineColor, &m_pointColor})
        *color = in.Color();
    // PlotPixel also limits the size, so that growing a square by it can't overflow.
    m_pointSize = PlotPixel(in.Raw().I32());
    m_hasRoundPoints = in.RawFlag();
    m_lineWidth = PlotPixel(in.Raw().I32());
    m_isDashed = in.RawFlag();
}

bool CXyCurveEx::GetParam(int number, CHmiDigital& value) const
{
    CHmiDigital state;
    state.SetByte(static_cast<uint8_t>(m_state));
    value.Clear();
    return AnswerParam(number, value, m_x, m_y, m_height, m_width, kNoParam, m_frameColor, m_backColor, m_lineColor,
                       m_pointColor, state, m_count, kNoParam, kNoParam, m_xAxis.readAddress, m_yAxis.readAddress,
                       m_hasSeenControl);
}

bool CXyCurveEx::Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result)
{
    const Rect box = GetBox(run);
    Action action = ChooseAction(run);
    const QPen frame = LinePen(m_frameColor(run));
    const QBrush back = m_isTransparent ? QBrush() : QBrush(QColor(ToQRgb(m_backColor(run))));
    DrawRectangle(canvas.Painter(), box, frame, back);

    // Once a picture exists, DrawIfNone merely shows it.
    if (action == Action::DrawIfNone && m_kept.isNull())
        action = Action::Redraw;
    if (action == Action::Redraw || action == Action::Add) {
        const QPolygon points = ReadPoints(run, box);
        // Without points the kept picture stays untouched and isn't shown in this pass. If there
        // was none yet, DrawIfNone tries again at the next.
        if (points.isEmpty())
            return Done(result);
        Plot(run, points, action == Action::Redraw);
    } else if (action == Action::Clear) {
        m_kept.fill(Qt::transparent);
    }

    // The box is shrunk by one so that the frame isn't painted over. The picture uses page
    // coordinates, so source and target are the same rectangle, and a null picture leaves it
    // empty.
    if (const Rect inside = box.Inflated(-1, -1).Intersected(Rect::FromQRect(m_kept.rect()));
        action != Action::None && !inside.IsEmpty())
        canvas.Painter().drawImage(inside.TopLeft(), m_kept, inside.ToQRect());
    return Done(result);
}

// The action is for this pass; the state is what the next one starts from.
CXyCurveEx::Action CXyCurveEx::Enter(DrawState state, Action action)
{
    m_state = state;
    return action;
}

// The control link outranks a location command, which outranks the stored state. The control acts
// by its level and not on a change: while it stays at kAddControl, every pass adds the points
// again, and once it is idle the state Once just shows the result.
CXyCurveEx::Action CXyCurveEx::ChooseAction(CRunContext& run)
{
    enum { kClearCommand = 0x20001, kRedrawCommand, kAddCommand, kAlwaysCommand };
    enum { kIdleControl, kRedrawControl, kAddControl, kClearControl, kAlwaysControl };

    Action action = Action::None;
    switch (m_state) {
    case DrawState::Never: action = Action::Show; break;
    case DrawState::Once: action = Action::DrawIfNone; break;
    case DrawState::Always: action = Action::Redraw; break;
    }

    switch (run.TakeLocationCommand()) {
    case kClearCommand: action = Enter(DrawState::Never, Action::Clear); break;
    case kRedrawCommand: action = Enter(DrawState::Never, Action::Redraw); break;
    case kAddCommand: action = Enter(DrawState::Never, Action::Add); break;
    case kAlwaysCommand: action = Enter(DrawState::Always, Action::Redraw); break;
    default: break;
    }

    const int control = m_control.Get<int32_t>(run).value_or(kIdleControl);
    // Any value but idle counts as seen, even one that the switch below doesn't know.
    m_hasSeenControl = control != kIdleControl;
    switch (control) {
    case kRedrawControl: return Enter(DrawState::Once, Action::Redraw);
    case kAddControl: return Enter(DrawState::Once, Action::Add);
    case kClearControl: return Enter(DrawState::Never, Action::Clear);
    case kAlwaysControl: return Enter(DrawState::Always, Action::Redraw);
    default: return action;
    }
}

QPolygon CXyCurveEx::ReadPoints(CRunContext& run, const Rect& box)
{
    constexpr int kLargestChunk = 20;
    constexpr int kMostPoints = UINT16_MAX; // the count may come from a register

    m_count.stored = m_count(run);
    const int count = std::clamp(m_count.stored, 0, kMostPoints);
    // A fixed count of 7 is read as one chunk of 7. A dynamic count always reads 20 at a time, and
    // the values past the count are ignored.
    const int chunk = m_hasDynamicCount ? kLargestChunk : std::min(count, kLargestChunk);
    const auto chunkBytes = [chunk](int bits) { return (bits * chunk + 7) / 8; };
    Axis& x = m_xAxis;
    Axis& y = m_yAxis;
    x.readAddress = x.address;
    y.readAddress = y.address;

    // A shared block holds pairs, each x before its y.
    const int xBytes = chunkBytes(m_isShared ? x.bits + y.bits : x.bits);
    const int yBytes = m_isShared ? xBytes : chunkBytes(y.bits);
    // With x of 16 and y of 32 bits in a shared block, a pair takes 6 bytes: x lies at 0, 6, 12
    // and y at 2, 8, 14. Separate blocks start at 0 and advance by their own value size.
    const size_t yOffset = m_isShared ? x.ValueSize() : 0;
    const size_t xStride = x.ValueSize() + (m_isShared ? y.ValueSize() : 0);
    const size_t yStride = yOffset + y.ValueSize();

    QPolygon points;
    while (points.size() < count) {
        CHmiDigital xChunk;
        CHmiDigital yChunk;
        x.reader.GetValue(run, xChunk);
        if (m_isShared)
            yChunk = xChunk;
        else
            y.reader.GetValue(run, yChunk);
        // An empty read gives up all points, whereas a block of the wrong size ends the curve with
        // those read so far.
        if (xChunk.IsEmpty() || yChunk.IsEmpty())
            return {};
        if (xChunk.GetSize() != xBytes || yChunk.GetSize() != yBytes)
            break;

        for (int index = 0; index < chunk && points.size() < count; ++index) {
            // The y edges are passed bottom first, so values grow upwards: 25 in a range of 0 to
            // 100, between bottom 300 and top 100, lands at 250.
            points << QPoint(PixelOf(x.ValueAt(xChunk, index * xStride), x.range, box.left, box.right),
                             PixelOf(y.ValueAt(yChunk, yOffset + index * yStride), y.range, box.bottom, box.top));
        }
        // This has to follow the chunk's use and precede the next read, as the readers go by these
        // addresses. Steps of 1 and 2 in a shared block move it by 60 after 20 pairs.
        x.readAddress = Rect::Sum(x.readAddress, (x.addressStep + (m_isShared ? y.addressStep : 0)) * chunk);
        if (!m_isShared)
            y.readAddress = Rect::Sum(y.readAddress, y.addressStep * chunk);
    }
    return points;
}

void CXyCurveEx::Plot(CRunContext& run, const QPolygon& points, bool clears)
{
    constexpr QSize kLargestPicture(4096, 4096);
    const QPen line = LinePen(m_lineColor(run), m_lineWidth, m_isDashed ? PenStyle::Dash : PenStyle::Solid);
    const QPen dot = LinePen(m_pointColor(run));

    if (m_kept.isNull()) {
        // At least one pixel each way, since a null image can't be painted on. Whatever lies
        // beyond the largest size isn't shown.
        m_kept =
            QImage(Page().Size().boundedTo(kLargestPicture).expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialized pixels, so it must be cleared even when points are only
        // being added.
        clears = true;
    }
    if (clears)
        m_kept.fill(Qt::transparent);

    QPainter painter(&m_kept);
    // The line goes first so that the points lie on top of it. A single point in the Line style
    // leaves no mark.
    if (m_style != Style::Points && points.size() > 1)
        DrawPolyline(painter, points, line);
    if (m_style == Style::Line)
        return;
    for (const QPoint point : points) {
        // The point size is a reach and not a width: 3 extends the square by 3 to each side.
        const Rect square = Rect::FromPoints(point, point).Inflated(m_pointSize, m_pointSize);
        if (m_hasRoundPoints)
            DrawEllipse(painter, square, dot, dot.brush());
        else
            DrawRectangle(painter, square, dot, dot.brush());
    }
}

} // namespace kestrum
