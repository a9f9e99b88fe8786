#pragma once

#include "HmiExecute/core/HmiUnit.h"
#include "HmiExecute/core/PanelCode.h"

#include <array>
#include <functional>
#include <vector>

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

    /// The codes that have a class, in order.
    std::vector<PanelCode> Codes() const
    {
        std::vector<PanelCode> codes;
        for (size_t code = 0; code < m_makers.size(); ++code) {
            if (m_makers[code])
                codes.push_back(static_cast<PanelCode>(code));
        }
        return codes;
    }

private:
    std::array<std::function<std::unique_ptr<CHmiUnit>()>, 256> m_makers;
};

} // namespace kestrum
