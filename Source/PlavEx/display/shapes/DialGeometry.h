#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/Unit.h"

#include <array>

// The dial of a pointer instrument. Its members stand at fixed places: the face (1), the zones (2, 1), (3, 1), (4),
// (5, 1) and (6, 1), the ground (7), the ticks (8, 1) and (8, 2), the text (9, 1), the pointer (10, 1) with its
// converter (10, 1, -3), the pivot (10, 2, 1) and the cap (11). Angles use the dial's own pi.

inline constexpr double kDialPi = 3.14159265257;

enum class DialDirection { Order, Reverse };

/// Point B, where the dial starts, point A, where it ends, and the rectangle of its zones.
struct DialFrame
{
    QPoint pointB;
    QPoint pointA;
    Rect dial;
};

struct DialScale
{
    OperandFormat format = OperandFormat::Dec;
    uint32_t maximum = 100;
    uint32_t minimum = 0;
    /// Of the zones (2, 1), (3, 1), (5, 1) and (6, 1), as raw words.
    std::array<uint32_t, 4> limits{};
    DialFrame frame;
    int mainTicks = 2;
    int subTicks = 1;
    DialDirection direction = DialDirection::Order;
    int thickness = 1;
};

/// A raw word as a number of its format.
double RawToNumber(uint32_t raw, OperandFormat format);
/// The direction of the point seen from the centre, y pointing up, in radians; normalised to 0 to 2 pi.
double PointAngle(QPoint point, QPoint centre, bool normalise);

/// Null if the part lacks the zones.
std::optional<DialFrame> ReadDialFrame(const CUnit& part);
/// The limit that a zone keeps, a raw word; 0 without one.
uint32_t ZoneLimit(const CUnit& zone);
void SetZoneLimit(CUnit& zone, uint32_t limit);
/// Whether the zone of a conditional part at that place is shown.
bool IsZoneShown(const CUnit& part, int place);

/// The scale that the part has now; nothing if it lacks a member.
std::optional<DialScale> ReadDialScale(const CUnit& part);

/// Lays the zones, the ticks, the pointer and its converter out anew. False, with nothing changed, if the part lacks
/// a member or the scale has fewer than two main ticks.
bool RebuildDial(CUnit& part, const DialScale& scale);

/// Gives the links that turn the pointer on the panel the pivot's lengths, which a resize has scaled, and lays the
/// ground's edges along those of the zones again.
void FitDialPointer(CUnit& part);
