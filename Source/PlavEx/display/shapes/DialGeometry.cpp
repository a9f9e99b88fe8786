/*
 * Reads a dial's scale out of the tree of parts that draws it, and lays that tree out again from a
 * changed scale. Parts are found by their fixed index paths, so the order of children is part of
 * the contract. ReadDialScale and RebuildDial are counterparts: limits, tick counts and direction
 * are not kept separately but recovered from zones, ticks and the pointer's conversion. Zones and
 * ticks are placed by angles between point B and point A, and FitDialPointer then brings the
 * ground and the pointer's lengths into line with them. Angles are in radians and grow
 * counterclockwise, while y on the screen grows downward.
 */
#include "PlavEx/display/shapes/DialGeometry.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kHalfPi = 1.570796326285;
constexpr double kTwoPi = 6.28318530514;

// A zone keeps its limit in the operand of its first contained action. Without one, ZoneLimit
// answers 0 and SetZoneLimit does nothing.
CUnitAct* LimitHolder(const CUnit& zone)
{
    return zone.contained.empty() ? nullptr : dynamic_cast<CUnitAct*>(zone.contained.front().get());
}

struct Ellipse
{
    Rect rect;
    QPoint centre;
    int rx;
    int ry;

    // The sine is subtracted because y grows downward: with centre (100, 100) and radii 50 and 40,
    // a quarter turn gives (100, 60).
    QPoint At(double angle) const
    {
        return {int(std::lround(centre.x() + rx * std::cos(angle))),
                int(std::lround(centre.y() - ry * std::sin(angle)))};
    }
};

// Zones run clockwise on the screen from start to end, so a short one goes down on the right half
// and up on the left. If rounding has put the ends the other way round, the same two points
// describe nearly the whole ellipse.
bool IsShortArc(QPoint start, QPoint end, QPoint centre)
{
    const bool right = start.x() > centre.x() || (start.x() == centre.x() && start.y() >= centre.y());
    return right ? start.y() < end.y() : start.y() > end.y();
}

/// A zone that has collapsed to a point, or nearly, has no ellipse, so that it draws nothing.
Rect SettleArcRect(QPoint start, QPoint end, double extent, double range, const Rect& present, const Ellipse& dial)
{
    // Small means at most a hundredth of the range, where rounding to pixels can merge or swap the
    // two ends.
    const bool small = 100 * extent <= range;
    // Equal ends can mean nothing or a full turn; the extent tells which, and just a zone over the
    // whole range gets the ellipse.
    if (start == end)
        return extent == range ? dial.rect : Rect();
    if (start.x() == end.x() && small)
        return std::abs(start.y() - end.y()) == 1 ? Rect() : dial.rect;
    if (start.y() == end.y() && small)
        return std::abs(start.x() - end.x()) == 1 ? Rect() : dial.rect;
    // With its ends swapped, a small zone keeps the ellipse it already has instead of taking the
    // dial's.
    if (small)
        return IsShortArc(start, end, dial.centre) ? dial.rect : present;
    return dial.rect;
}

void SetZone(CUnitPaintArc& zone, QPoint start, QPoint end, double extent, double range, const Ellipse& dial)
{
    const Rect ellipse = SettleArcRect(start, end, extent, range, zone.GetArc().ellipse, dial);
    zone.SetArc({ellipse, start, end, true});
}

double TickLength(const CUnit& tick)
{
    const float w = float(tick.width.value);
    const float h = float(tick.height.value);
    // Rounded to the nearest whole pixel: 3 by 4 gives 5.
    return std::trunc(std::sqrt(w * w + h * h) + 0.5f);
}

/// The mean length of the first and the last tick of a group.
int MeanLength(const CUnit& group)
{
    if (group.children.empty())
        return 0;
    // The added 1 rounds a half upward, so lengths of 10 and 11 give 11.
    return (int(TickLength(*group.children.back())) + int(TickLength(*group.children.front())) + 1) >> 1;
}

void AddTick(CUnit& group, const CUnit& part, const Ellipse& dial, double angle, int length, ColorRef color)
{
    // The tick starts one pixel inside the radii. With centre (100, 100), a horizontal radius of
    // 51, angle 0 and length 10, it starts at (150, 100) and is 10 wide and 0 high.
    const QPoint rim(int(dial.centre.x() + std::cos(angle) * (dial.rx - 1)),
                     int(dial.centre.y() - std::sin(angle) * (dial.ry - 1)));
    // On an ellipse that isn't a circle, the direction from the centre to the rim differs from
    // `angle`, so it is measured again.
    const double outward = PointAngle(rim, dial.centre, true);
    auto tick = std::make_unique<CUnitPaintLine>(part.GetOwner());
    tick->x.value = rim.x();
    tick->y.value = rim.y();
    tick->width.value = int(std::trunc(std::cos(outward) * length + 0.5));
    tick->height.value = -int(std::round(std::sin(outward) * length));
    tick->frameColor.value = color;
    // Inserted at the front, so ticks that are added from point A onward end up listed from point
    // B to point A.
    group.children.insert(group.children.begin(), std::move(tick));
}

} // namespace

// Reads the same 32 bits by format: all bits set is -1 as Dec but 4294967295 as Unsigned. A format
// not listed gives 0.
double RawToNumber(uint32_t raw, OperandFormat format)
{
    switch (format) {
    case OperandFormat::Dec: return int32_t(raw);
    case OperandFormat::Hex:
    case OperandFormat::Unsigned: return raw;
    case OperandFormat::Float: return std::bit_cast<float>(raw);
    default: return 0;
    }
}

double PointAngle(QPoint point, QPoint centre, bool normalise)
{
    const double dx = point.x() - centre.x();
    const double dy = centre.y() - point.y();
    double angle;
    if (dx > 0)
        angle = std::atan(dy / dx);
    else if (dx < 0)
        angle = std::atan(dy / dx) + (point.y() <= centre.y() ? kDialPi : -kDialPi);
    else
        angle = point.y() < centre.y() ? kHalfPi : -kHalfPi;
    return normalise && angle < 0 ? angle + kTwoPi : angle;
}

std::optional<DialFrame> ReadDialFrame(const CUnit& part)
{
    CUnit& root = const_cast<CUnit&>(part);
    std::array<CUnitPaintArc*, 5> zones{FindUnit<CUnitPaintArc>(&root, {2, 1}), FindUnit<CUnitPaintArc>(&root, {3, 1}),
                                        FindUnit<CUnitPaintArc>(&root, {4}), FindUnit<CUnitPaintArc>(&root, {5, 1}),
                                        FindUnit<CUnitPaintArc>(&root, {6, 1})};
    if (std::ranges::find(zones, nullptr) != zones.end())
        return std::nullopt;
    // The outer zones are anchored at the dial's ends even when they are hidden, so point B is the
    // start of the first and point A the end of the fourth.
    DialFrame frame{zones[0]->GetArc().start, zones[3]->GetArc().end, {}};
    for (const CUnitPaintArc* zone : zones) {
        // Collapsed zones have an empty ellipse, so the first one that isn't empty supplies the
        // dial. If all are empty, the frame is still returned, with an empty dial.
        if (!zone->GetArc().ellipse.IsEmpty()) {
            frame.dial = zone->GetArc().ellipse;
            break;
        }
    }
    return frame;
}

uint32_t ZoneLimit(const CUnit& zone)
{
    const CUnitAct* holder = LimitHolder(zone);
    return holder ? uint32_t(holder->operand.value) : 0;
}

void SetZoneLimit(CUnit& zone, uint32_t limit)
{
    if (CUnitAct* holder = LimitHolder(zone))
        holder->operand.value = int32_t(limit);
}

bool IsZoneShown(const CUnit& part, int place)
{
    const auto* branch = FindUnit<CUnitAlter>(&const_cast<CUnit&>(part), {place});
    return branch && branch->current.value == CUnitAlterIf::kTrueBranch;
}

std::optional<DialScale> ReadDialScale(const CUnit& part)
{
    CUnit& root = const_cast<CUnit&>(part);
    const std::optional<DialFrame> frame = ReadDialFrame(part);
    const auto* convert = FindUnit<CUnitActConvert>(&root, {10, 1, -3});
    const auto* pointer = FindUnit<CUnitPaintLine>(&root, {10, 1});
    const CUnit* mainTicks = FindUnit(&root, {8, 1});
    const CUnit* subTicks = FindUnit(&root, {8, 2});
    // At least two main ticks are needed, since the number of gaps between them is a divisor
    // below.
    if (!frame || !convert || !pointer || !mainTicks || !subTicks || mainTicks->children.size() < 2)
        return std::nullopt;
    const float up = std::bit_cast<float>(convert->target.up.value);
    const float low = std::bit_cast<float>(convert->target.low.value);
    // The subticks are counted per gap: 5 main ticks and 16 subticks give 16 / 4 = 4. The
    // direction follows from the pointer's target angles, where a larger angle for the maximum
    // means Reverse.
    DialScale scale{.format = convert->source.format,
                    .maximum = convert->source.up.value,
                    .minimum = convert->source.low.value,
                    .frame = *frame,
                    .mainTicks = int(mainTicks->children.size()),
                    .subTicks = int(subTicks->children.size() / (mainTicks->children.size() - 1)),
                    .direction = up - low > 1e-6 ? DialDirection::Reverse : DialDirection::Order,
                    .thickness = pointer->frameWidth.value};
    // The middle zone, at place 4, has no limit of its own; it fills what the others leave. The
    // order here is that of `limits`.
    const std::array places{2, 3, 5, 6};
    for (size_t zone = 0; zone < places.size(); ++zone) {
        const CUnit* arc = FindUnit(&root, {places[zone], 1});
        scale.limits[zone] = arc ? ZoneLimit(*arc) : 0;
    }
    return scale;
}

bool RebuildDial(CUnit& part, const DialScale& scale)
{
    auto* outerStart = FindUnit<CUnitPaintArc>(&part, {2, 1});
    auto* innerStart = FindUnit<CUnitPaintArc>(&part, {3, 1});
    auto* middle = FindUnit<CUnitPaintArc>(&part, {4});
    auto* outerEnd = FindUnit<CUnitPaintArc>(&part, {5, 1});
    auto* innerEnd = FindUnit<CUnitPaintArc>(&part, {6, 1});
    CUnit* ticks = FindUnit(&part, {8});
    CUnit* mainTicks = FindUnit(&part, {8, 1});
    CUnit* subTicks = FindUnit(&part, {8, 2});
    auto* pointer = FindUnit<CUnitPaintLine>(&part, {10, 1});
    auto* convert = FindUnit<CUnitActConvert>(&part, {10, 1, -3});
    auto* pivotBranch = FindUnit<CUnitAlter>(&part, {10, 2});
    CUnit* pivot = FindUnit(&part, {10, 2, 1});
    // Checked before anything is changed, so a false answer leaves the dial as it was. The old
    // main ticks supply length and colour for the new ones, and two are needed because the spacing
    // divides by their number less one.
    if (!outerStart || !innerStart || !middle || !outerEnd || !innerEnd || !ticks || !mainTicks || !subTicks || !pointer
        || !convert || !pivotBranch || !pivot || mainTicks->children.empty() || scale.mainTicks < 2)
        return false;

    const bool order = scale.direction == DialDirection::Order;
    const double max = RawToNumber(scale.maximum, scale.format);
    const double min = RawToNumber(scale.minimum, scale.format);
    std::array<double, 4> limits{};
    for (size_t zone = 0; zone < limits.size(); ++zone)
        limits[zone] = RawToNumber(scale.limits[zone], scale.format);
    const double range = max - min;
    pivotBranch->current.value = 1;

    const Rect& rect = scale.frame.dial;
    const Ellipse dial{rect, rect.Center(), rect.Width() / 2, rect.Height() / 2};
    const QPoint pointB = scale.frame.pointB;
    const QPoint pointA = scale.frame.pointA;
    // Point B is normalised and point A is not, so that the usual dial needs no correction: B at
    // 225 degrees and A at -45 give a span of 270. Where the difference is zero or negative, a
    // full turn is added, so equal points mean the whole circle.
    const double thetaB = PointAngle(pointB, dial.centre, true);
    const double thetaA = PointAngle(pointA, dial.centre, false);
    double span = thetaB - thetaA;
    if (span <= 0)
        span = float(span + kTwoPi);

    convert->source.format = scale.format;
    convert->source.up.value = scale.maximum;
    convert->source.low.value = scale.minimum;
    convert->target.format = OperandFormat::Float;
    // In Order the maximum lies at point A and the minimum at point B; in Reverse they change
    // places. The operands hold raw bits, hence the casts of the float angles.
    convert->target.up.value = std::bit_cast<uint32_t>(float(order ? thetaA : thetaB));
    convert->target.low.value = std::bit_cast<uint32_t>(float(order ? thetaB : thetaA));
    double rest = order ? thetaB : thetaA;

    // The zones from point B, the outer one first, then those from point A. Each reaches from where the one before
    // it on its side ended; a zone that isn't shown ends where it starts.
    struct Side
    {
        QPoint point;
        double reached = 0;
    };
    Side fromB{pointB};
    Side fromA{pointA};
    std::array<double, 4> extents{};
    const std::array<CUnitPaintArc*, 4> zones{outerStart, innerStart, outerEnd, innerEnd};
    const std::array places{2, 3, 5, 6};
    for (size_t zone = 0; zone < zones.size(); ++zone) {
        const bool startSide = zone < 2;
        Side& side = startSide ? fromB : fromA;
        Side next = side;
        if (IsZoneShown(part, places[zone])) {
            // Counts from the end of the range that lies on this side. In Order, with a range of 0
            // to 100, limits 20 and 40 reach 20 and 40 from B, and limits 90 and 80 reach 10 and
            // 20 from A. The extents are then 20, 20, 10 and 10, which leaves 40 for the middle
            // zone.
            next.reached = startSide == order ? limits[zone] - min : max - limits[zone];
            const double angle =
                startSide ? thetaB - next.reached * span / range : thetaA + next.reached * span / range;
            next.point = dial.At(angle);
            // Just the side with the minimum moves the resting angle. If both its zones are shown,
            // the inner one sets it, as it is handled later.
            if (startSide == order)
                rest = angle;
        }
        extents[zone] = next.reached - side.reached;
        // Stored for hidden zones too, so that ReadDialScale still finds the limit.
        SetZoneLimit(*zones[zone], scale.limits[zone]);
        // The ends change places on A's side, so that the start is the end nearer to B on both
        // sides.
        if (startSide)
            SetZone(*zones[zone], side.point, next.point, extents[zone], range, dial);
        else
            SetZone(*zones[zone], next.point, side.point, extents[zone], range, dial);
        side = next;
    }
    SetZone(*middle, fromB.point, fromA.point, range - extents[0] - extents[1] - extents[2] - extents[3], range, dial);

    // The pointer rests at the lowest limit that is shown, else at the minimum.
    const int lengthX = std::abs(pivot->width.value);
    const int lengthY = std::abs(pivot->height.value);
    pointer->x.value = pivot->x.value;
    pointer->y.value = pivot->y.value;
    pointer->width.value = int(lengthX * std::cos(rest) + 0.5);
    pointer->height.value = int(-(lengthY * std::sin(rest)) + 0.5);
    pointer->frameWidth.value = scale.thickness;
    // Has to wait until the zones are set, because it reads the dial's frame back from them.
    FitDialPointer(part);

    // Lengths and colour are taken from the old ticks before these are cleared. Without old
    // subticks the new ones get half the main length.
    const int mainLength = MeanLength(*mainTicks);
    const int subLength = subTicks->children.empty() ? mainLength / 2 : MeanLength(*subTicks);
    const auto* first = dynamic_cast<const CUnitPaint*>(mainTicks->children.front().get());
    const ColorRef color = first ? first->frameColor.value : kBlack;
    mainTicks->children.clear();
    subTicks->children.clear();
    const int m = scale.mainTicks;
    for (int i = 0; i < m; ++i)
        AddTick(*mainTicks, part, dial, thetaA + i * span / (m - 1), mainLength, color);
    const int s = std::max(scale.subTicks, 0);
    // Counts the positions of both kinds of tick together. With 3 main ticks and 1 subtick per gap
    // there are 5; positions 0, 2 and 4 belong to main ticks and are skipped below, which leaves 1
    // and 3.
    const int n = (m - 1) * s + m;
    for (int j = 0; j < n; ++j) {
        if (j % (s + 1) != 0)
            AddTick(*subTicks, part, dial, thetaA + j * span / (n - 1), subLength, color);
    }
    part.BeginScaleMode(false);
    return true;
}

// The two halves are independent: without a ground or a usable frame, the pointer's lengths are
// still set.
void FitDialPointer(CUnit& part)
{
    // The ground covers the inner part of the zones. Its edges run from the dial's centre towards points B and A, as
    // those of the zones do, so that no rounded end of a resize leaves a zone's edge in sight beside them.
    auto* ground = FindUnit<CUnitPaintArc>(&part, {7});
    if (const std::optional<DialFrame> frame = ReadDialFrame(part); ground && frame && !frame->dial.IsEmpty()) {
        const Rect& own = ground->GetArc().ellipse;
        const Rect& dial = frame->dial;
        // Keeps the ground's size but centres it on the dial: with a dial 200 wide and a ground
        // 120 wide, 40 comes off each side.
        const Rect concentric = dial.Inflated(-(dial.Width() - own.Width()) / 2, -(dial.Height() - own.Height()) / 2);
        ground->SetArc({concentric, frame->pointB, frame->pointA, ground->IsPie()});
    }

    const CUnit* pivot = FindUnit(&part, {10, 2, 1});
    if (!pivot)
        return;
    // The panel turns the pointer by the same lengths.
    if (auto* across = FindUnit<CUnitActOpteGeneral>(&part, {10, 1, -1}))
        across->rightOperand.value = std::abs(pivot->width.value);
    // Negative, because y grows downward while the sine grows upward.
    if (auto* down = FindUnit<CUnitActOpteGeneral>(&part, {10, 1, -2}))
        down->rightOperand.value = -std::abs(pivot->height.value);
}
