#pragma once

#include "HmiExecute/core/HmiUnit.h"
#include "HmiExecute/core/PanelCode.h"

#include <array>
#include <functional>

namespace kestrum {

/// The class of each panel code.
class CUnitFactory
{
public:
    template <class Unit, class... Arguments>
    void Add(PanelCode code, Arguments... arguments)
    {
        m_makers[static_cast<uint8_t>(code)] = [arguments...] { return std::make_unique<Unit>(arguments...); };
    }

    /// Null for a code without a class.
    std::unique_ptr<CHmiUnit> CreateHmiUnit(PanelCode code) const
    {
        const auto& make = m_makers[static_cast<uint8_t>(code)];
        return make ? make() : nullptr;
    }

private:
    std::array<std::function<std::unique_ptr<CHmiUnit>()>, 256> m_makers;
};

} // namespace kestrum
