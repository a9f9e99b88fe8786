/*
 * Shows the property sheet of a function field, whose functions sit in the list that belongs to
 * its mode. The pages edit copies and write them into the field when they apply. A change of mode
 * has to take the functions along to another list: the Mode page does this itself while the
 * Function page hasn't been created, and otherwise leaves it to that page, so it must apply before
 * the Function page does. The exported upgrade function is independent of the sheet and moves two
 * children from one unit to another.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/FunctionList.h"
#include "TempDll/Kit/Plugin.h"

#include <stdexcept>

namespace actionarea {

/// When a function field runs its list. The field's child `mode + 1` holds the list of each.
enum class Mode { StartScreen, CoilSpring, Time, Continue, FirstScanAfterDownload, FirstScanAfterPower };
constexpr int kModes = 6;

/// The parts of a function field, as its template builds them.
struct FieldParts
{
    // The members are references into the field, so assigning to mode changes the field itself,
    // and all FieldParts of one field see it. An instance must not outlive the field or a
    // rebuilding of these parts.
    explicit FieldParts(CUnit& field)
        : mode(ParameterWord(field, {})), spring(SubPart<CUnitActEdge>(field, {2, -1})),
          springCoil(SubPart<CUnitActVar>(field, {2, -1, -1})), timer(SubPart<CUnitActPulse>(field, {3, -1})),
          continued(SubPart<CUnitAlterIf>(field, {4}))
    {
        // Mode 2, Time, has its list in child 1 of the field's child 3.
        for (int each = 0; each < kModes; ++each)
            holders[each] = &SubPart(field, {each + 1, 1});
    }

    // A stored mode out of range falls to the nearest list: 9 gives that of mode 5, and -1 that of
    // mode 0.
    UnitList& Holder(int chosen) const { return holders.at(std::clamp(chosen, 0, kModes - 1))->children; }
    // Null when nothing is linked, or when the linked unit isn't a coil, such as the constant that
    // stands for no limit.
    CUnitActVar* TimeLimit() const { return dynamic_cast<CUnitActVar*>(timer.permit.link.GetContainUnit()); }
    CUnitActVar* ContinueLimit() const { return dynamic_cast<CUnitActVar*>(continued.current.link.GetContainUnit()); }

    int32_t& mode;
    CUnitActEdge& spring;
    CUnitActVar& springCoil;
    CUnitActPulse& timer;
    /// Its condition is the limit coil, or a constant that always allows.
    CUnitAlterIf& continued;
    std::array<CUnit*, kModes> holders{};
};

/// The one list of the field's mode.
class CPageFunc : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(actionarea::CPageFunc)

public:
    explicit CPageFunc(CUnit& field)
        : CFormPage(tr("Function")), m_parts(field), m_list(field, CFunctionList::Entries::Bare)
    {
        // The list works on clones, so the field keeps its functions until the page applies.
        for (const UnitPtr& function : m_parts.Holder(m_parts.mode))
            m_functions.push_back(function->Clone());
        m_list.Declare(*this);
    }

    /// The mode that the Mode page chose, which this page carries out when it applies; -1 for none.
    int pendingMode = -1;

protected:
    void OnInitDialog() override
    {
        CFormPage::OnInitDialog();
        m_list.Show(m_functions);
    }

    bool OnApply() override
    {
        // The old list is cleared while mode still names it. With mode 1 and a pending 3, child
        // 2's list is emptied, mode becomes 3 and child 4's list is filled.
        m_parts.Holder(m_parts.mode).clear();
        if (pendingMode >= 0)
            m_parts.mode = pendingMode;
        pendingMode = -1;
        UnitList& holder = m_parts.Holder(m_parts.mode);
        // Cloned again and not moved, since the page goes on showing its own functions after an
        // Apply.
        for (const UnitPtr& function : m_functions)
            holder.push_back(function->Clone());
        return true;
    }

private:
    FieldParts m_parts;
    UnitList m_functions;
    CFunctionList m_list;
};

/// When the field runs, and the coils and the time that the mode needs.
class CPageMode : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(actionarea::CPageMode)

public:
    explicit CPageMode(CUnit& field)
        : CFormPage(tr("Mode")), m_parts(field), m_mode(Mode(m_parts.mode)), m_springCoil(field.GetOwner()),
          m_limitCoil(field.GetOwner()), m_time(m_parts.timer.operand.value),
          m_immediately(m_parts.timer.runImmediately), m_edge(int(m_parts.spring.edge))
    {
        m_springCoil.CopyFrom(m_parts.springCoil);
        // Gives the chooser a device to begin with; a limit coil found in the field replaces it
        // below.
        m_limitCoil.SetBitObject(m_limitCoil.GetOwner().GetFirstDeviceLink());
        const CUnitActVar* limit = m_mode == Mode::Time       ? m_parts.TimeLimit()
                                   : m_mode == Mode::Continue ? m_parts.ContinueLimit()
                                                              : nullptr;
        if (limit)
            m_limitCoil.CopyFrom(*limit);
        // Whether there is a limit isn't stored as a flag: it follows from a coil being linked
        // where the current mode looks for one.
        m_limited = limit != nullptr;

        // The list of modes is copied into the inner lambda, which outlives this call, while
        // m_mode is read anew each time the condition is asked.
        const auto in = [this](std::vector<Mode> modes) {
            return [this, modes] { return std::ranges::find(modes, m_mode) != modes.end(); };
        };
        // The captions have to stay in the order of Mode, as the chosen position is the mode.
        Radios(m_mode,
               {tr("S&tart Screen"), tr("Coil &Spring"), tr("Ti&me(Sec.)"), tr("Co&ntinue"),
                tr("First Scan After &Down"), tr("First Scan After &Power")},
               2);
        Chooser(
            tr("Coil"), [this] { return m_springCoil.GetText(); },
            [this] { return ChooseCoil(tr("Function Field of the coil"), m_springCoil); })
            .VisibleWhen(in({Mode::CoilSpring}));
        // The position in this list is cast to EdgeKind on Apply, so the two orders belong
        // together.
        Combo(tr("Edge"), m_edge, {tr("Up edge"), tr("Down edge")}).VisibleWhen(in({Mode::CoilSpring}));
        Number(tr("Time"), m_time, 1, std::numeric_limits<int32_t>::max())
            .Suffix(tr("s"))
            .VisibleWhen(in({Mode::Time}));
        Check(tr("Run immediately"), m_immediately).VisibleWhen(in({Mode::Time}));
        Check(tr("Time/Continue Coil &Limit"), m_limited).VisibleWhen(in({Mode::Time, Mode::Continue}));
        Chooser(
            tr("Limit coil"), [this] { return m_limitCoil.GetText(); },
            [this] { return ChooseCoil(tr("Time\\continuous"), m_limitCoil); })
            .VisibleWhen(in({Mode::Time, Mode::Continue}))
            .EnabledWhen(m_limited);
    }

    /// The sheet's Function page, which carries out a change of the mode if it has been opened.
    void SetFunctionPage(CPageFunc& functions) { m_functions = &functions; }

protected:
    bool OnApply() override
    {
        const int chosen = int(m_mode);
        // Once created, the Function page may hold an edited list that the field doesn't have yet,
        // so the move is left to it.
        if (m_functions && m_functions->IsCreated()) {
            m_functions->pendingMode = chosen;
        } else if (chosen != m_parts.mode) {
            // A list that stays in its mode stays as it is.
            UnitList& from = m_parts.Holder(m_parts.mode);
            UnitList& to = m_parts.Holder(chosen);
            // Moves the pointers to the end of the chosen list, so the functions stay the same
            // objects. The clear then removes the empty pointers that are left behind.
            std::ranges::move(from, std::back_inserter(to));
            from.clear();
            m_parts.mode = chosen;
        }

        // These values are written in every mode, so what was entered for a mode that is now
        // hidden is kept too.
        m_parts.springCoil.CopyFrom(m_springCoil);
        m_parts.spring.edge = EdgeKind(m_edge);
        m_parts.timer.operand.value = m_time;
        m_parts.timer.runImmediately = m_immediately;
        // An earlier limit goes first in any case. The plain value 1 then serves as the permit
        // unless a coil is attached below.
        m_parts.timer.DeleteContained(m_parts.timer.permit.link);
        m_parts.timer.permit.value = 1;
        CUnitAlterIf& continued = m_parts.continued;
        // Unlike the timer's permit, this condition is given a unit in every case: the limit coil,
        // or a constant 1. In mode Time with a limit, the timer gets the coil and this part the
        // constant.
        continued.DeleteContained(continued.current.link);

        // Makes a new coil for each use, since the field takes ownership of it and the page keeps
        // its own for further edits.
        const auto limitCoil = [this] {
            auto coil = std::make_unique<CUnitActVarRead>(m_limitCoil.GetOwner());
            coil->CopyFrom(m_limitCoil);
            return coil;
        };
        if (m_mode == Mode::Time && m_limited)
            m_parts.timer.AttachContained(m_parts.timer.permit.link, limitCoil());
        if (m_mode == Mode::Continue && m_limited) {
            continued.AttachContained(continued.current.link, limitCoil());
        } else {
            // Where the part's other units are, as the constant of a new field is.
            auto always = std::make_unique<CUnitActDataValue>(continued.GetOwner());
            always->SetStoredRect(Rect::FromSize(continued.x.value, continued.y.value, 0, 0));
            always->operand.value = 1;
            continued.AttachContained(continued.current.link, std::move(always));
        }
        return true;
    }

private:
    // Edits the page's copy of the coil, which reaches the field only when the page applies. The
    // result tells whether the sheet was accepted.
    bool ChooseCoil(const QString& caption, CUnitActVar& coil)
    {
        CProperty sheet(caption, this);
        sheet.Add<CObjPageCommon>().AddItem(coil).AddStation();
        return sheet.DoModal();
    }

    FieldParts m_parts;
    CPageFunc* m_functions = nullptr;
    Mode m_mode;
    CUnitActVarRead m_springCoil;
    CUnitActVarRead m_limitCoil;
    int m_time;
    bool m_immediately;
    int m_edge;
    bool m_limited = false;
};

void Show(CUnit& field, QWidget* view)
{
    // Finds every part that the pages need before anything is shown.
    const FieldParts checked(field);
    CProperty sheet(CPageMode::tr("Function Field"), field, view);
    auto& mode = sheet.Add<CPageMode>(field);
    // Both pages have to be in the sheet before they can be linked; the Mode page keeps a plain
    // pointer to the other.
    mode.SetFunctionPage(sheet.Add<CPageFunc>(field));
    sheet.Add<CPlacePageActCommon>(field);
    sheet.DoModal();
}

} // namespace actionarea

EXPORT_PROPERTY_SHEET(actionarea::Show)

/// Moves the fifth and sixth members of a field of the first layout into the unit that takes its place.
MODULE_EXPORT void UpGradeTo1(CUnit** first, CUnit** second)
{
    // From here on, first points to the unit that was passed as second, and the names below follow
    // the exchanged pointers.
    std::swap(*first, *second);
    CUnit& older = **first;
    CUnit& newer = **second;
    if (older.children.size() < 6)
        throw std::invalid_argument("The field has no fifth and sixth member.");
    newer.SetKind(newer.GetKind(), newer.GetLayoutVersion() + 1);
    for (int moved = 0; moved < 2; ++moved) {
        // Index 4 serves both rounds: once the fifth member is erased, the sixth moves up into its
        // place. They arrive in their old order, behind the children that the newer unit has.
        newer.children.push_back(std::move(older.children[4]));
        older.children.erase(older.children.begin() + 4);
    }
}
