#pragma once

class CUnit;

/// The frames of a flow animation are the members of a switch, which keeps in its branch index whether they stand in
/// reverse order: the animation always plays them from the first to the last.
class CFlowFrames
{
public:
    /// Throws CShapeError unless `animation` is a switch with frames.
    explicit CFlowFrames(CUnit& animation);

    bool IsReversed() const;
    /// Puts the frames in the order that `reversed` asks for, given the order that they had when the sheet opened.
    void Write(bool reversed, bool reversedAtStart) const;

private:
    CUnit& m_animation;
};
