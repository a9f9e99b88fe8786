#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/data/Queue.h"
#include "HmiExecute/parts/kit/DeviceReads.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/kit/QuietRooms.h"

namespace kestrum {

namespace {

/// Holds other parts, which move and scale with it. On a page it draws them; in an action list it steers the list.
class CContainer : public CVisualUnit
{
    void Scale(double sx, double sy) final
    {
        CVisualUnit::Scale(sx, sy);
        ScaleChildren(sx, sy);
        ChildrenMoved();
    }

    void Offset(int dx, int dy) final
    {
        CVisualUnit::Offset(dx, dy);
        OffsetChildren(dx, dy);
        ChildrenMoved();
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) final
    {
        if (IsHidden(run))
            return true;
        // The children move and scale with the box that the links give, and only then.
        const std::tuple box{m_x.stored, m_y.stored, m_width.stored, m_height.stored};
        FollowLinks(run);
        if (box != std::tuple{m_x.stored, m_y.stored, m_width.stored, m_height.stored})
            ChildrenMoved();
        return RunChildren(run, canvas) && Done(result);
    }

    virtual bool RunChildren(CRunContext& run, CCanvas& canvas) = 0;
    virtual void ChildrenMoved() {}
};

/// Runs all its children, but for those after a record that a ring's queue is to take before the record has all its
/// values.
class CGroup final : public CContainer
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_visibility = in.Link();
        for (size_t index = 0; index + 1 < Children().size(); ++index) {
            const auto* record = dynamic_cast<const IRecordValues*>(Children()[index].get());
            if (record && dynamic_cast<const CQueue*>(Children()[index + 1].get()))
                m_records.emplace_back(index, record);
        }
    }

    bool RunChildren(CRunContext& run, CCanvas& canvas) override
    {
        auto record = m_records.begin();
        bool goesOn = true;
        const size_t count = Children().size();
        m_shown.Visit(run, canvas, Children(), 0, count, 0, count, [&](size_t index) {
            goesOn = Children()[index]->Execute(run, canvas, nullptr);
            // A record runs whatever the canvas shows.
            return goesOn
                   && !(record != m_records.end() && record->first == index && !(record++)->second->HasEveryValue());
        });
        return goesOn;
    }

    void ChildrenMoved() override { m_shown.Forget(); }

    /// The children that are such records, in order.
    std::vector<std::pair<size_t, const IRecordValues*>> m_records;
    /// Which children may show something: a grid's lines, for instance, may lie off the page.
    CQuietRooms m_shown;
};

/// Runs the child that an index names.
class CHmiSwitch final : public CContainer
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_index = in.U16();
        m_visibility = in.Link();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_index);
    }

    bool RunChildren(CRunContext& run, CCanvas& canvas) override
    {
        if (CHmiUnit* child = Child(m_index(run)))
            child->Execute(run, canvas, nullptr);
        return true;
    }

    LinkedInt m_index;
};

/// Runs its first child while a condition holds, else its second.
class CHmiIf final : public CContainer
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_condition = {in.RawFlag(), in.AlwaysLink()};
        m_visibility = in.Link();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_condition);
    }

    bool RunChildren(CRunContext& run, CCanvas& canvas) override
    {
        m_condition.stored = m_condition(run);
        CHmiUnit* branch = m_condition.stored ? Child(0) : Children().size() == 2 ? Child(1) : nullptr;
        return !branch || branch->Execute(run, canvas, nullptr);
    }

    LinkedFlag m_condition; ///< Stores the last one.
};

} // namespace

void AddContainerParts(CUnitFactory& factory)
{
    factory.Add<CGroup>(PanelCode::Group);
    factory.Add<CHmiSwitch>(PanelCode::Switch);
    factory.Add<CHmiIf>(PanelCode::If);
}

} // namespace kestrum
