/*
 * Lets the user place the ring of a sampling part and checks that it fits. The page edits m_base,
 * a separate register set up from the ring's head, and OnApply moves the ring there. The free
 * functions work out sizes and problems; the Keeps functions show a problem at a field and answer
 * false, so that a page can return their result from its own check.
 */
#include "TempDll/Kit/RingPlacePage.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/Refusal.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyUnit.h"

bool KeepsRingInArea(const CField& page, const CObjPageCommon& place, int64_t words)
{
    const std::optional<QString> problem = place.RingProblem(words);
    return !problem || RefuseAsError(page, *problem);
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

// The check keeps a reference to `part`, which must outlive it. It finds no problem for symbols
// other than PSW, or when the part's owner is not a project.
CPageAutoLocateObject::PlacedRingCheck HiddenPswHolds(const CUnit& part)
{
    return [&part](const QString& symbol, int64_t words) -> std::optional<QString> {
        const auto* project = dynamic_cast<const CHstyProject*>(&part.GetOwner());
        if (!project || symbol.compare("PSW", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // Starts with the ring being placed and adds the placed PSW rings of the parts on all
        // pages. With 300 words here, 200 elsewhere and 400 hidden registers, 500 are needed and
        // the place is refused; exactly 400 would pass.
        int64_t needed = words;
        for (const CPicList* list : project->GetPicLists()) {
            for (const CHstyPic* page : list->GetPages()) {
                for (const CHstyUnit* node : page->GetPartNodes()) {
                    if (const CUnit* other = node->GetPart())
                        needed += PlacedRingWords(*other, kObjectPsw, &part);
                }
            }
        }
        const int64_t hidden = project->GetMemorySizes().pswInvisible;
        if (needed <= hidden)
            return std::nullopt;
        return CRingPlacePage::tr("The trends need %1 hidden PSW registers, but the project has %2.")
            .arg(needed)
            .arg(hidden);
    };
}

int64_t RingWordsOf(const ring::CSampler& ring)
{
    return ring::RingWords(ring.Capacity(), ring::RecordWords(ring.Record()));
}

CRingPlacePage::CRingPlacePage(ring::CSampler& ring, std::function<void()> placed)
    : m_ring(ring), m_placed(std::move(placed)), m_base(ring.Head().CreateLike())
{
    const CUnitActVar& head = ring.Head();
    // Only the object type and the start address come from the head; the link is set to the local
    // one.
    m_base->SetWordObject(kLocalLink);
    m_base->objectType = head.objectType;
    m_base->address.value = head.address.value;
    SetPageTitle(tr("Save"));
    // A ring is made of words, so bit objects are not offered.
    AddItem(*m_base).AddLimit().ItemNoObjNO().FilterObjects(
        [](const CDeviceObject& object) { return object.GetKind() != ObjectKind::Bit; });
    // Passed as a function, so the size is worked out from the ring when it is asked for, not
    // fixed when the page is made.
    KeepRingInArea([&ring] { return RingWordsOf(ring); });
}

CRingPlacePage::~CRingPlacePage() = default;

bool CRingPlacePage::OnApply()
{
    if (!CObjPageCommon::OnApply())
        return false;
    // The base page has to fill m_base first. The callback runs last, so it sees the ring at its
    // new place with its record length up to date.
    m_ring.Place(*m_base);
    m_ring.UpdateRecordLength();
    if (m_placed)
        m_placed();
    return true;
}
