#pragma once

#include "DriverApi/HmiDigital.h"
#include "Platform/Color.h"

#include <optional>

namespace kestrum {

class CHmiUnit;
class CRunContext;

enum class LinkKind : uint8_t { None, Output, Parameter };

/// The far end of a link. The page keeps it, and the loader fills in the part when the whole tree has been read.
struct LinkTarget
{
    CHmiUnit* unit = nullptr;
    LinkKind kind = LinkKind::None;
    uint8_t parameter = 0;
};

/// The link of one property: none, the output of a part, or a numbered parameter of a part. Freely copyable.
class CUnitLink
{
public:
    CUnitLink() = default;
    explicit CUnitLink(const LinkTarget& target) : m_target(&target) {}

    bool IsSet() const { return m_target && m_target->unit; }
    /// The far end; null when the link isn't set.
    const LinkTarget* Target() const { return IsSet() ? m_target : nullptr; }

    /// True whenever the link is set, even if its target leaves the value alone.
    bool GetValue(CRunContext& run, CHmiDigital& value) const { return IsSet() && Evaluate(run, value); }

    /// The value as an int32_t (GetInt), a bool or a ColorRef (GetUnsigned); nothing when the link isn't set.
    template <class T>
    std::optional<T> Get(CRunContext& run) const
    {
        if (!IsSet())
            return {};
        CHmiDigital value;
        Evaluate(run, value);
        if constexpr (std::is_same_v<T, bool>)
            return value.GetBool();
        else if constexpr (std::is_same_v<T, ColorRef>)
            return value.GetUnsigned();
        else
            return value.GetInt();
    }

    /// Whether following it may be left out unseen: a parameter is read without running anything, and an output runs
    /// its part, which must be pure.
    bool IsPure() const;

    /// Writes the linked parameter; false for the other kinds.
    bool SetValue(int32_t value) const;

private:
    bool Evaluate(CRunContext& run, CHmiDigital& value) const;

    const LinkTarget* m_target = nullptr;
};

/// A stored value and the link that may replace it: `m_color(run)` is the value for this pass.
template <class T>
struct Linked
{
    T stored{};
    CUnitLink link;

    T operator()(CRunContext& run) const { return link.IsSet() ? link.Get<T>(run).value_or(stored) : stored; }
};

using LinkedInt = Linked<int32_t>;
using LinkedFlag = Linked<bool>;
using LinkedColor = Linked<ColorRef>;

} // namespace kestrum
