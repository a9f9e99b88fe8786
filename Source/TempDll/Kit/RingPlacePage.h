#pragma once

#include "Dll/ObjPage/PageAutoLocateObject.h"

#include <functional>
#include <memory>
#include <optional>

namespace ring {
class CSampler;
}

class CField;

/// Whether a ring of so many words fits where `place` puts it; if not, `page` shows why, and this answers false. For
/// the page on which a ring's count is given.
bool KeepsRingInArea(const CField& page, const CObjPageCommon& place, int64_t words);

/// Why a record of so many words can't be kept: the panel keeps a record's length in a byte. Nothing for one that fits.
std::optional<QString> RecordProblem(int words);
/// Whether a record of so many words fits; if not, `page` shows why, and this answers false.
bool KeepsRecordInAByte(const CField& page, int words);

/// For the place page of `part`: with the rings that the editor places in the project's other parts, the hidden PSW
/// registers must hold one of so many words that it places in PSW, as the download hands them out.
CPageAutoLocateObject::PlacedRingCheck HiddenPswHolds(const CUnit& part);

/// The words of a sampling part's ring as it stands.
int64_t RingWordsOf(const ring::CSampler& ring);

/// The "Save" page of a part that samples into a ring: where the ring lies, in PSW, or in PFW, which keeps it over a
/// restart. `placed` runs after the ring has moved, for what else follows its place. A start from which the ring
/// would run past the last register of its area is refused.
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
