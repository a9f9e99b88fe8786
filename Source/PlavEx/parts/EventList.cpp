/*
 * Checks and rewires the part tree of a live event list, which is a fixed set of children followed
 * by the groups of the rows. Sub-parts are found by their path, and a missing one throws
 * std::out_of_range. The rows get the event count, the first shown place and the messages through
 * published properties: each row publishes its own, JoinRow adds them as members to those of the
 * list, and LinkRows makes the list's properties follow the engine. PublishEngine must come before
 * JoinRow, and LinkRows after the last row has joined.
 */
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

HAVEDPROPERTY& Published(const CUnit& unit, int index)
{
    if (HAVEDPROPERTY* property = unit.GetPublished(index))
        return *property;
    throw std::out_of_range("event list published property");
}

// Appends, so the order of the calls decides the index under which a property is found later.
// Without a member the property starts empty.
void Publish(CUnit& unit, const QString& name, PROPERTYTYPE kind, CUnit* member = nullptr,
             const EXPROPERTY* link = nullptr)
{
    HAVEDPROPERTY& property = *unit.published.emplace_back(new HAVEDPROPERTY{name, kind});
    if (member)
        property.AddFloatProperty(*member, member->GetPropertyIndex(link, ExPropType::Own), ExPropType::Own);
}

/// The parts of a row group that follow the engine.
struct RowParts
{
    explicit RowParts(CUnit& group)
        : place(At<CUnitActQueueRecord>(group, {-1})), onPage(At<CUnitActOpteGeneral>(group, {-2})),
          shown(At<CUnit>(group, {1})), toCursor(At<CUnitActDataAssign>(shown, {1})), text(At<CUnitText>(shown, {2}))
    {
        // Found through the link that controls the group's showing, not by a path, so it needs a
        // check of its own.
        holdsEvent = shown.control.link.GetContainUnit<CUnitActOpteCompare>();
        if (!holdsEvent)
            throw std::out_of_range("event list row");
    }

    CUnitActQueueRecord& place;
    CUnitActOpteGeneral& onPage;
    // Must stay declared before toCursor and text: members are initialised in the order of
    // declaration, and both are looked up in it.
    CUnit& shown;
    CUnitActOpteCompare* holdsEvent;
    CUnitActDataAssign& toCursor;
    CUnitText& text;
};

} // namespace

void PublishRow(CUnit& group)
{
    // Built before the old properties are cleared, so a row that lacks a part throws with its
    // properties still in place.
    RowParts row(group);
    group.published.clear();
    Publish(group, "EventCount", PROPERTYTYPE::Int, row.holdsEvent, &row.holdsEvent->rightOperand.link);
    Publish(group, "FirstShown", PROPERTYTYPE::Int, &row.onPage, &row.onPage.operand.link);
    Publish(group, "Message", PROPERTYTYPE::Text, &row.text, &row.text.text.link);
}

CLiveList::CLiveList(CUnit& part) : m_part(part)
{
    // These calls are made for their checks: each throws when its part is missing or of another
    // class.
    Texts();
    Values();
    Shown();
    Pick();
    PickedPlace();
    Cursor();
    States();
    Page();
    CollectedAtCursor();
    // At least one whole row is required. The first test also keeps the unsigned subtraction in
    // the second from wrapping.
    if (int(part.children.size()) < kLiveFixedChildren + kRowChildren
        || (part.children.size() - kLiveFixedChildren) % kRowChildren != 0)
        throw std::out_of_range("event list rows");
    // The rows of a list of an older file publish nothing and follow the engine straight.
    const bool older = !IsPublished();
    for (int row = 0; row < RowCount(); ++row) {
        RowText(row);
        // A row may publish nothing only in an older list; one that publishes something must have
        // the full set.
        const size_t published = Row(row).published.size();
        if (published == 0 ? !older : published < kRowPublished)
            throw std::out_of_range("event list row");
        [[maybe_unused]] const RowParts parts(Row(row));
    }
}

bool CLiveList::IsPublished() const
{
    return m_part.published.size() >= kLivePublished;
}

void CLiveList::UpdateOlder() const
{
    // The rows publish first, because JoinRow refers to their properties by index. PublishEngine
    // clears the list's properties, so it has to run before the rows are added to them.
    for (int row = 0; row < RowCount(); ++row)
        PublishRow(Row(row));
    PublishEngine();
    for (int row = 0; row < RowCount(); ++row)
        JoinRow(row);
    LinkRows();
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
    // Steps count children from 1, so row 0 is the child at index kLiveFixedChildren.
    return At<CUnit>(m_part, {kLiveFixedChildren + 1 + kRowChildren * row});
}

CUnitText& CLiveList::RowText(int row) const
{
    return At<CUnitText>(Row(row), {1, 2});
}

// Works out the size for other numbers of rows and events without changing the part. Say it counts
// 100 units, with 5 contained values and 2 rows of 13: for 4 rows and 8 events that gives 100 - 5
// + 8 - 26 + 52 = 129. The first row stands for the size of all.
int64_t CLiveList::PanelParts(int rows, int64_t events) const
{
    int64_t parts = m_part.CountUnits() - int64_t(Values().contained.size()) + events;
    for (size_t child = kLiveFixedChildren; child < m_part.children.size(); ++child)
        parts -= m_part.children[child]->CountUnits();
    if (RowCount() > 0)
        parts += rows * int64_t(Row(0).CountUnits() + m_part.children[kLiveFixedChildren + 1]->CountUnits());
    return parts;
}

void CLiveList::SetEventCount(int count) const
{
    // The five arrays are indexed by event and must keep the same length.
    Values().Resize(count, PROPERTYTYPE::Bool);
    States().Resize(count, PROPERTYTYPE::Bool);
    Shown().Resize(count, PROPERTYTYPE::Int);
    CollectedAtCursor().Resize(count, PROPERTYTYPE::Int);
    Texts().Resize(count, PROPERTYTYPE::Text);

    // One place more than events, so that a walk from the first place meets every event once.
    CUnitActQueuePick& pick = Pick();
    // With 10 events the pick and the page get 11 places, up to 10 are picked, and the picked
    // place holds 9. The count has to fit in 16 bits.
    pick.operand.value = count + 1;
    pick.pickingNumber.value = uint16_t(count);
    PickedPlace().operand.value = count - 1;
    Page().operand.value = count + 1;
}

void CLiveList::SetRowsPerPage(int rows) const
{
    Page().itemCount.value = rows;
}

void CLiveList::PublishEngine() const
{
    // The spare entries hold their places, so that the indexes of the properties after them don't
    // shift.
    m_part.published.clear();
    Publish(m_part, "Message", PROPERTYTYPE::Text);
    Publish(m_part, "Spare1", PROPERTYTYPE::Int);
    Publish(m_part, "Spare2", PROPERTYTYPE::Int);
    Publish(m_part, "EventCount", PROPERTYTYPE::Int, &Pick(), &Pick().pickedNumber.link);
    Publish(m_part, "RowsEventCount", PROPERTYTYPE::Int, &Page(), &Page().headAddress.link);
    Publish(m_part, "Spare5", PROPERTYTYPE::Int);
    Publish(m_part, "Spare6", PROPERTYTYPE::Int);
    Publish(m_part, "FirstShown", PROPERTYTYPE::Int, &Page(), &Page().pickTail.link);
    Publish(m_part, "RowsFirstShown", PROPERTYTYPE::Int);
    m_part.SetPublishedContained(kMessages, &Texts());
}

// Has to come before rows are joined again, since JoinRow only appends and would otherwise add a
// row's members twice.
void CLiveList::LeaveRows() const
{
    for (int row = 0; row < RowCount(); ++row) {
        for (const int property : {kRowEventCount, kRowFirstShown, kRowMessage})
            Row(row).SetPublishedLinkTo(property, nullptr, -1, ExPropType::None);
    }
    // The first member is the page's head address from PublishEngine, which stays; the members
    // after it belong to rows.
    Published(m_part, kRowsEventCount).members.resize(1);
    Published(m_part, kRowsFirstShown).members.clear();
    Published(m_part, kMessages).members.clear();
}

void CLiveList::JoinRow(int row) const
{
    CUnit& group = Row(row);
    RowParts parts(group);
    // The row's number goes in from 0 here but from 1 into the cursor's source: row 2 stores 2 and
    // then "3".
    parts.place.baseAddress.value = row;
    Follow(parts.onPage.rightOperand.link, parts.place, parts.place.baseAddress.link);
    Follow(parts.toCursor.operand.link, Cursor(), Cursor().operand.link);
    parts.toCursor.source.value = QString::number(row + 1);

    Published(m_part, kRowsEventCount).AddFloatProperty(group, kRowEventCount, ExPropType::Published);
    Published(m_part, kRowsFirstShown).AddFloatProperty(group, kRowFirstShown, ExPropType::Published);
    Published(m_part, kMessages).AddFloatProperty(group, kRowMessage, ExPropType::Published);
}

void CLiveList::LinkRows() const
{
    const auto follow = [this](int property, int followed) {
        // Published properties are numbered after the part's own: with 5 of its own, published
        // property 3 is number 8.
        m_part.LinkPublishedTo(property, &m_part, m_part.GetPropertyCount() + followed);
    };
    follow(kRowsEventCount, kEventCount);
    follow(kRowsFirstShown, kFirstShown);
    // Messages that are already set are kept, and the list's own texts serve only where there are
    // none.
    CUnit* messages = Published(m_part, kMessages).link.GetContainUnit();
    m_part.SetPublishedContained(kMessages, messages ? messages : &Texts());
}

} // namespace events
