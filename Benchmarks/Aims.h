#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace figures {

/// What a figure must reach. A figure printed beside another, to show what that one divides, has none.
struct Aim
{
    enum class Kind {
        None,
        AtMost,
        AtLeast,
    };

    Kind kind = Kind::None;
    double bound = 0;

    bool MissedBy(double value) const
    {
        return (kind == Kind::AtMost && value > bound) || (kind == Kind::AtLeast && value < bound);
    }
};

/// The aim of a figure as the README's table of speed gives it; nothing for a name that it doesn't hold.
std::optional<Aim> AimOf(std::string_view figure);

/// Every figure that the table names.
std::vector<std::string_view> AimedFigures();

} // namespace figures
