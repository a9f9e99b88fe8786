#pragma once

#include "Dll/ObjPage/ObjPageCommon.h"

#include <functional>
#include <memory>

namespace ring {
class CSampler;
}

/// The "Save" page of a part that samples into a ring: where the ring lies, in PSW, or in PFW, which keeps it over a
/// restart. `placed` runs after the ring has moved, for what else follows its place.
class CRingPlacePage : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(CRingPlacePage)

public:
    explicit CRingPlacePage(ring::CSampler& ring, std::function<void()> placed = {});
    ~CRingPlacePage() override;

protected:
    bool OnApply() override;

private:
    ring::CSampler& m_ring;
    std::function<void()> m_placed;
    std::unique_ptr<CUnitActVar> m_base;
};
