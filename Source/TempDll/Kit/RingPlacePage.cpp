#include "TempDll/Kit/RingPlacePage.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/Refusal.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"

bool KeepsRingInArea(const CField& page, const CObjPageCommon& place, int64_t words)
{
    return place.RingFits(words) || RefuseAsError(page, CObjPageCommon::RingRunsPastItsArea());
}

std::optional<QString> RecordProblem(int words)
{
    if (words <= ring::kMostRecordWords)
        return std::nullopt;
    return CRingPlacePage::tr("A record holds %1 words at most; this one takes %2.")
        .arg(ring::kMostRecordWords)
        .arg(words);
}

bool KeepsRecordInAByte(const CField& page, int words)
{
    const std::optional<QString> problem = RecordProblem(words);
    return !problem || RefuseAsError(page, *problem);
}

int64_t RingWordsOf(const ring::CSampler& ring)
{
    return ring::RingWords(ring.Capacity(), ring::RecordWords(ring.Record()));
}

CRingPlacePage::CRingPlacePage(ring::CSampler& ring, std::function<void()> placed)
    : m_ring(ring), m_placed(std::move(placed)), m_base(ring.Head().CreateLike())
{
    const CUnitActVar& head = ring.Head();
    m_base->SetWordObject(kLocalLink);
    m_base->objectType = head.objectType;
    m_base->address.value = head.address.value;
    SetPageTitle(tr("Save"));
    AddItem(*m_base).AddLimit().ItemNoObjNO().FilterObjects(
        [](const CDeviceObject& object) { return object.GetKind() != ObjectKind::Bit; });
    KeepRingInArea([&ring] { return RingWordsOf(ring); });
}

CRingPlacePage::~CRingPlacePage() = default;

bool CRingPlacePage::OnApply()
{
    if (!CObjPageCommon::OnApply())
        return false;
    m_ring.Place(*m_base);
    m_ring.UpdateRecordLength();
    if (m_placed)
        m_placed();
    return true;
}
