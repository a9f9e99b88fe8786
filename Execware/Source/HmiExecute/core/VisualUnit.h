#pragma once

#include "HmiExecute/core/HmiUnit.h"
#include "Platform/Rect.h"

namespace kestrum {

/// The base of the drawn parts: a box in the page's coordinates. The canvas adds the page's origin.
class CVisualUnit : public CHmiUnit
{
public:
    /// x, y, height and width; a class's own numbers go on from kFirstOwnParam.
    bool GetParam(int number, CHmiDigital& value) const override;
    void Scale(double sx, double sy) override;
    void Offset(int dx, int dy) override;

    QPoint GetPosition(CRunContext& run) const { return {m_x(run), m_y(run)}; }
    int GetWidth(CRunContext& run) const { return m_width(run); }
    int GetHeight(CRunContext& run) const { return m_height(run); }
    Rect GetBox(CRunContext& run) const;
    bool IsHidden(CRunContext& run) const { return !m_visibility.Get<bool>(run).value_or(true); }

protected:
    static constexpr int kFirstOwnParam = 4;

    /// The usual start of a record: x, y, height and width, each with its link.
    void LoadFields(CRecordReader& in) override;

    /// x and y with their links.
    void LoadPosition(CRecordReader& in);

    /// x and y with their links, then height and width without.
    void LoadFixedBox(CRecordReader& in);

    /// For containers: makes the linked box the stored one, and moves and scales the children along.
    void FollowLinks(CRunContext& run);
    void ScaleChildren(double sx, double sy);
    void OffsetChildren(int dx, int dy);

    LinkedInt m_x;
    LinkedInt m_y;
    LinkedInt m_height;
    LinkedInt m_width;
    CUnitLink m_visibility; ///< Loaded by the classes that have one.
};

} // namespace kestrum
