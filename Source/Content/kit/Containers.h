#pragma once

#include "Content/kit/Part.h"

namespace content {

Part Group(Parts members);

template <std::same_as<Part>... Members>
Part Group(Part first, Members... others)
{
    return Group(List(std::move(first), std::move(others)...));
}

/// A conditional part without a condition, whose index the user sets in a property sheet.
Part Choice(int chosen, Parts branches);
/// A choice between `member` and nothing.
Part Optional(Part member, bool shown = true);

Part If(Part condition, Part then);
Part If(Part condition, Part then, Part otherwise);
/// With a condition that some part further up holds.
Part If(CUnit& condition, Parts branches);
/// Runs the branch whose place is `index`.
Part Switch(Part index, Parts branches);

/// Keeps a place among a key's members or a conditional part's branches.
Part Nothing();

Part Key(Part releasedLook, Part pressedLook, Part onRelease, Part onPress);
/// A key without a look.
Part TouchArea(const Rect& rect, Part onRelease, Part onPress);

/// The password level that a key's sheet sets.
class CPasswordGate
{
public:
    CPasswordGate();

    /// `actions` run only for an operator who has the level.
    Part Guard(Part actions);
    /// Makes the level the first unit that `key` contains, and publishes it.
    Part InstallIn(Part key) &&;

private:
    Part m_level;
    std::vector<CUnit*> m_guards;
};

} // namespace content
