#pragma once

#include "HmiExecute/core/Communication.h"
#include "HmiExecute/core/HmiUnit.h"
#include "Platform/Rect.h"

#include <deque>

namespace kestrum {

class CHmiEnvir;
class CUnitFactory;

/// How a window is opened. Any other number acts as Shown.
enum class WindowMode { Hidden = 0, Shown = 1, Background = 2 };

/// A screen or a window, with its parts.
class CHmiPic
{
public:
    static constexpr int kGlobalScreen = 0;
    static constexpr int kLastUserScreen = 59999;
    static constexpr int kCommonScreen = 65535;

    CHmiPic(int number, QSize size, bool hasBorder = false) : m_number(number), m_size(size), m_hasBorder(hasBorder) {}

    /// The page's record. Throws CLoadError.
    void Load(CByteReader& in, const CUnitFactory& factory, CHmiEnvir& envir);
    LinkTarget& KeepLinkTarget(const LinkTarget& target) { return m_linkTargets.emplace_back(target); }

    int GetNumber() const { return m_number; }
    QSize Size() const { return m_size; }
    FrameListId Frames() const { return m_frames; }

    /// On the LCD.
    QPoint Origin() const { return m_origin; }
    void SetOrigin(QPoint origin) { m_origin = origin; }
    Rect Area() const { return Rect::FromSize(m_origin, m_size); }

    bool IsDrawn() const { return m_isDrawn; }
    void SetDrawn(bool drawn) { m_isDrawn = drawn; }

    /// Fills the page, with its border, on a canvas that has been set to it.
    void DrawBackground(CCanvas& canvas) const;
    /// Only the part of it within that area, in the page's coordinates.
    void DrawBackground(CCanvas& canvas, const Rect& within) const;

    /// Runs the parts in order; false when one of them has ended the pass.
    bool RunParts(CRunContext& run, CCanvas& canvas) const;
    const CHmiUnit::List& Parts() const { return m_parts; }

private:
    const int m_number;
    const QSize m_size;
    const bool m_hasBorder;
    ColorRef m_background = kWhite;
    std::deque<LinkTarget> m_linkTargets;
    CHmiUnit::List m_parts;
    FrameListId m_frames{};
    QPoint m_origin;
    bool m_isDrawn = true;
};

} // namespace kestrum
