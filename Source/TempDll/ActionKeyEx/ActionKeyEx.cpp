/*
 * Shows the property sheet of a function key, which has one list of sub-functions for each of four
 * triggers. The Function page clones the entries of all four lists, edits the clones and replaces
 * the key's entries with them on Apply. A dialog opened from that page sets the password level and
 * the limit coil of one selected entry. The key's look shares two of the lists with the entries,
 * so whatever reads or rewrites a list has to tell them apart with IsEntry.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/FormDialog.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "TempDll/Kit/FunctionList.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

namespace actionkey {

/// The key's four children hold the lists, in this order.
constexpr int kTriggers = 4;
// The position of Pressing among the triggers, which is the list shown at first.
constexpr int kPressing = 3;
constexpr int kLevels = 9;

/// A member of a trigger's list, as opposed to the key's look that the first two lists begin with: an If around a
/// sub-function, which has a kind.
bool IsEntry(const CUnit& child)
{
    // A child without children of its own, or whose first child has no kind, counts as part of the
    // look.
    const CUnit* function = child.GetChild(0);
    return function && function->HasKind();
}

CUnitActPassword& PasswordOf(CUnit& entry)
{
    CUnit& function = CFunctionList::FunctionOf(entry, CFunctionList::Entries::Wrapped);
    // The password is the first unit that the sub-function contains; null is passed on when it
    // contains none, as front may not be called on an empty list.
    return Expect<CUnitActPassword>(function.contained.empty() ? nullptr : function.contained.front().get());
}

CUnitActVar* LimitCoilOf(CUnit& entry)
{
    // Null when the If has no coil as its condition, which is how an entry without a limit is
    // recognised.
    return dynamic_cast<CUnitActVar*>(Expect<CUnitAlterIf>(&entry).current.link.GetContainUnit());
}

/// The password level and the coil that a sub-function runs under.
class CSubFunctionLimit : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(actionkey::CSubFunctionLimit)

public:
    CSubFunctionLimit(CUnit& entry, QWidget* parent)
        : CFormDialog(tr("Limit"), parent), m_entry(entry), m_coil(entry.GetOwner()),
          m_level(PasswordOf(entry).operand.value)
    {
        // A device for the chooser to begin with, replaced if the entry already has a coil.
        m_coil.SetBitObject(m_coil.GetOwner().GetFirstDeviceLink());
        if (const CUnitActVar* coil = LimitCoilOf(entry)) {
            m_coil.CopyFrom(*coil);
            m_limited = true;
        }
        m_password = m_level != 0;
        // Level 0 stands for no password, and the choice counts from 0. A stored 3 selects
        // position 2 and is written back as 3; a stored 12 is shown as level 9 and becomes 9 on
        // OK.
        m_choice = m_password ? std::clamp(m_level, 1, kLevels) - 1 : 0;

        QStringList levels;
        for (int level = 1; level <= kLevels; ++level)
            levels << tr("Level") + QString::number(level);
        Check(tr("Password"), m_password);
        Combo(tr("Level"), m_choice, levels).EnabledWhen(m_password);
        Check(tr("&Limited By Coil"), m_limited);
        Chooser(
            tr("Coil"), [this] { return m_coil.GetText(); },
            [this] {
                CProperty sheet(QString(), this);
                sheet.Add<CObjPageCommon>().AddItem(m_coil).AddStation();
                return sheet.DoModal();
            })
            .EnabledWhen(m_limited);
    }

protected:
    bool OnOK() override
    {
        auto& entry = Expect<CUnitAlterIf>(&m_entry);
        // The old condition is removed in either case, so clearing the check leaves the If without
        // one, and the dialog opens unlimited the next time.
        entry.DeleteContained(entry.current.link);
        if (m_limited) {
            // The entry takes ownership of a new coil; the dialog's own is only copied.
            auto coil = std::make_unique<CUnitActVarRead>(entry.GetOwner());
            coil->CopyFrom(m_coil);
            entry.AttachContained(entry.current.link, std::move(coil));
        }
        // Clearing the password check writes 0, whatever level is still selected.
        PasswordOf(m_entry).operand.value = m_password ? m_choice + 1 : 0;
        return true;
    }

private:
    CUnit& m_entry;
    CUnitActVarRead m_coil;
    int m_level;
    bool m_password = false;
    bool m_limited = false;
    int m_choice = 0;
};

/// The four lists of sub-functions of a function key: while released, while pressed, on release and on a press.
class CPageFunction : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(actionkey::CPageFunction)

public:
    CPageFunction(CUnit& part, CUnitKey& key)
        : CFormPage(tr("Function")), m_key(key), m_list(part, CFunctionList::Entries::Wrapped)
    {
        for (int trigger = 0; trigger < kTriggers; ++trigger) {
            for (const UnitPtr& child : SubPart(key, {trigger + 1}).children) {
                // Only entries are taken over. The look stays in the key and is never part of the
                // page's lists.
                if (IsEntry(*child))
                    m_lists[trigger].push_back(child->Clone());
            }
        }
        Combo(tr("Trigger"), m_trigger, {tr("Released"), tr("Pressed"), tr("Releasing"), tr("Pressing")})
            .ViewOnly()
            .OnChange([this] { m_list.Show(m_lists[m_trigger]); });
        m_list.Declare(*this).Button(tr("&Password"), [this] { Limit(); }).EnabledWhen([this] {
            return m_list.SelectedEntry() != nullptr;
        });
    }

protected:
    void OnInitDialog() override
    {
        CFormPage::OnInitDialog();
        m_list.Show(m_lists[m_trigger]);
    }

    bool OnApply() override
    {
        for (int trigger = 0; trigger < kTriggers; ++trigger) {
            UnitList& holder = SubPart(m_key, {trigger + 1}).children;
            // Takes out the entries and leaves the look at the front. A list of look, A, B with B,
            // C on the page becomes look, B, C.
            std::erase_if(holder, [](const UnitPtr& child) { return IsEntry(*child); });
            for (const UnitPtr& entry : m_lists[trigger])
                holder.push_back(entry->Clone());
        }
        return true;
    }

private:
    void Limit()
    {
        if (CUnit* entry = m_list.SelectedEntry()) {
            // The dialog changes the entry itself and no control of this page, so the modified
            // mark is set by hand, and only if the dialog was accepted.
            if (CSubFunctionLimit(*entry, this).DoModal())
                At(0).SetModified();
        }
    }

    CUnitKey& m_key;
    std::array<UnitList, kTriggers> m_lists;
    int m_trigger = kPressing;
    CFunctionList m_list;
};

void Show(CUnit& part, QWidget* view)
{
    auto& key = SubPart<CUnitKey>(part, {1});
    // The results aren't used: this looks up all four lists before any page is built on them.
    for (int trigger = 1; trigger <= kTriggers; ++trigger)
        SubPart(key, {trigger});

    CKeyPartSheet sheet(CPageFunction::tr("Function Button"), part, view);
    sheet.Add<CPageFunction>(part, key);
    // The passwords are those of the sub-functions.
    sheet.AddKeyPages(key, {.password = false, .nestedLooks = true});
    sheet.DoModal();
}

} // namespace actionkey

EXPORT_PROPERTY_SHEET(actionkey::Show)
