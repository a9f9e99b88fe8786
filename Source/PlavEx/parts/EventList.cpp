#include "PlavEx/parts/EventList.h"

#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"

#include <stdexcept>

namespace events {

namespace {

/// Places on the rings of the pick and the page are numbers from 0.
constexpr int kRingBase = -4;

template <class Unit>
Unit& At(CUnit& root, std::initializer_list<int> steps)
{
    if (auto* unit = dynamic_cast<Unit*>(FindUnit(&root, steps)))
        return *unit;
    throw std::out_of_range("event list");
}

void Follow(EXPROPERTY& link, CUnit& unit, const EXPROPERTY& followed)
{
    link.SetFpLink(&unit, &followed, ExPropType::Own);
}

} // namespace

CLiveList::CLiveList(CUnit& part) : m_part(part)
{
    Texts();
    Values();
    Shown();
    Pick();
    PickedPlace();
    Cursor();
    States();
    Page();
    CollectedAtCursor();
    if (int(part.children.size()) < kLiveFixedChildren + kRowChildren
        || (part.children.size() - kLiveFixedChildren) % kRowChildren != 0)
        throw std::out_of_range("event list rows");
    for (int row = 0; row < RowCount(); ++row)
        RowText(row);
}

CUnitActArray& CLiveList::Texts() const
{
    return At<CUnitActArray>(m_part, {-1});
}

CUnitActArray& CLiveList::Values() const
{
    return At<CUnitActArray>(m_part, {6});
}

CUnitActArray& CLiveList::Shown() const
{
    return At<CUnitActArray>(m_part, {7});
}

CUnitActQueuePick& CLiveList::Pick() const
{
    return At<CUnitActQueuePick>(m_part, {7, -1});
}

CUnitActDataValue& CLiveList::PickedPlace() const
{
    return At<CUnitActDataValue>(m_part, {7, -1, -1});
}

CUnitActDataValue& CLiveList::Cursor() const
{
    return At<CUnitActDataValue>(m_part, {-1, -1, -1});
}

CUnitActArray& CLiveList::States() const
{
    return At<CUnitActArray>(m_part, {7, -1, -2});
}

CUnitActQueueLocate& CLiveList::Page() const
{
    return At<CUnitActQueueLocate>(m_part, {8});
}

CUnitActArray& CLiveList::CollectedAtCursor() const
{
    return At<CUnitActArray>(m_part, {-1, -1});
}

int CLiveList::RowCount() const
{
    return (int(m_part.children.size()) - kLiveFixedChildren) / kRowChildren;
}

CUnit& CLiveList::Row(int row) const
{
    return At<CUnit>(m_part, {kLiveFixedChildren + 1 + kRowChildren * row});
}

CUnitText& CLiveList::RowText(int row) const
{
    return At<CUnitText>(Row(row), {1, 2});
}

void CLiveList::SetEventCount(int count) const
{
    Values().Resize(count, PROPERTYTYPE::Bool);
    States().Resize(count, PROPERTYTYPE::Bool);
    Shown().Resize(count, PROPERTYTYPE::Int);
    CollectedAtCursor().Resize(count, PROPERTYTYPE::Int);
    Texts().Resize(count, PROPERTYTYPE::Text);

    // One place more than events, so that a walk from the first place meets every event once.
    CUnitActQueuePick& pick = Pick();
    pick.operand.value = count + 1;
    pick.pickingNumber.value = uint16_t(count);
    PickedPlace().operand.value = count - 1;
    Page().operand.value = count + 1;
}

void CLiveList::SetRowsPerPage(int rows) const
{
    Page().itemCount.value = rows;
}

void CLiveList::JoinRow(int row) const
{
    CUnit& group = Row(row);
    auto& place = At<CUnitActQueueRecord>(group, {-1});
    place.baseAddress.value = row;
    auto& onPage = At<CUnitActOpteGeneral>(group, {-2});
    Follow(onPage.operand.link, Page(), Page().pickTail.link);
    Follow(onPage.rightOperand.link, place, place.baseAddress.link);

    CUnit& shown = At<CUnit>(group, {1});
    auto& holdsEvent = *shown.control.link.GetContainUnit<CUnitActOpteCompare>();
    Follow(holdsEvent.rightOperand.link, Pick(), Pick().pickedNumber.link);

    auto& toCursor = At<CUnitActDataAssign>(shown, {1});
    Follow(toCursor.operand.link, Cursor(), Cursor().operand.link);
    toCursor.source.value = QString::number(row + 1);
    RowText(row).text.link.SetContainUnit(&Texts());
}

} // namespace events
