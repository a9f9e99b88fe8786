// The controls of one register on an object page.

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/DeviceInfo.h"

namespace {

/// The factor and the number format of an indirect address.
class CPageMultiData : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageMultiData)

public:
    // The controls work on copies of the factor and the format, which OnApply hands back, so a
    // cancelled sheet leaves the address as it was.
    explicit CPageMultiData(IndirectAddress& address)
        : CFormPage(tr("Data")), m_address(address), m_times(address.times), m_format(address.format)
    {
        Number(tr("&Times"), m_times);
        Group(tr("Object Format")).FormatRadios(m_format);
    }

protected:
    bool OnApply() override
    {
        m_address.times = m_times;
        m_address.format = m_format;
        return true;
    }

private:
    IndirectAddress& m_address;
    int m_times;
    OperandFormat m_format;
};

/// Labelled as the device calls this part of the address.
CForm& AddAddressRow(CForm& form, const QString& label, const AddressEntry& entry)
{
    // The entry is captured by reference and asked again later, so the row comes and goes as the
    // chosen object has this part or not. The entry must therefore outlive the form.
    CForm& row = form.Row(label).VisibleWhen([&entry] { return entry.field != nullptr; });
    row.LabelFrom([label, &entry] {
        return entry.field && !entry.field->GetCaption().isEmpty() ? entry.field->GetCaption() : label;
    });
    return row;
}

} // namespace

// The draft and the indirect address are created before any control, because the controls hold
// references into them. A second call would replace both and leave the earlier controls with
// dangling references.
void CObjItem::Build(CForm& page)
{
    const CUnitActVar& variable = *m_variables.front();
    CRegisterDraft& draft = m_draft.emplace(variable, m_showsStation, m_localOnly, m_filter);
    m_indirect.emplace(variable);
    m_count = variable.count;
    if (const auto* written = dynamic_cast<const CUnitActVarWrite*>(&variable))
        m_setData = written->data.value;

    if (m_frameIsCheck) {
        // The flag takes precedence over the owner. With an owner only, the box starts cleared if
        // the variable matches the owner's variable, and checked if they differ.
        if (m_off)
            m_checked = m_off->Get() == 0;
        else if (m_owner)
            m_checked = !variable.MatchesAll(*m_owner->m_variables.front());
        // The check box goes on the page and not into the group below, which is disabled while the
        // box is cleared; inside it, the box couldn't be checked again.
        page.Check(m_title, m_checked);
    }
    CForm& form = m_title.isEmpty() ? page.Column() : page.Group(m_frameIsCheck ? QString() : m_title);
    // m_checked starts as true, so an item without a check box is enabled.
    form.EnabledWhen(m_checked).Named(m_title);

    if (m_showsUnitType) {
        form.Group(tr("Type"))
            .Combo(tr("Unit Type"),
                   {[&draft] { return draft.Kind(); }, [&draft](ObjectKind kind) { draft.ChangeKind(kind); }},
                   {tr("Bit"), tr("Register"), tr("Register Group")});
    }
    if (m_showsStation)
        BuildStation(form.Group(tr("Station")));
    BuildObject(form.Group(tr("Object")));
    if (m_showsDataType || !m_countLabel.isEmpty() || m_showsSetData)
        BuildValue(form.Group(tr("Value")));
}

void CObjItem::BuildStation(CForm& form)
{
    CRegisterDraft& draft = *m_draft;
    std::vector<Choice> ports;
    // The local link has no port to take a name from, so it gets a fixed one.
    for (const int link : draft.Links())
        ports.emplace_back(link == kLocalLink ? tr("Local registers") : draft.PortOf(link)->GetDisplayName(), link);
    form.Combo(tr("Device"), {[&draft] { return draft.Link(); }, [&draft](int link) { draft.ChangeLink(link); }}, ports)
        .EnabledWhen([&draft] { return draft.Links().size() > 1; });

    CForm& row = form.Row();
    m_networkEdit = &row.ShortText(tr("VirStaNO"), draft.network)
                         .LabelFrom([&draft] { return draft.IsNetwork() ? tr("Net ID") : tr("VirStaNO"); })
                         .EnabledWhen([&draft] { return draft.CanEditNetwork(); });
    m_stationEdit =
        &row.ShortText(tr("Station"), draft.station).EnabledWhen([&draft] { return draft.CanEditStation(); });
}

void CObjItem::BuildObject(CForm& form)
{
    CRegisterDraft& draft = *m_draft;
    // The combo box counts positions while the draft holds a pointer. If the second object of the
    // list is chosen, this gives 1; an object that isn't in the list gives the list's size.
    const auto selected = [&draft] {
        const std::vector<const CDeviceObject*> objects = draft.Objects();
        return static_cast<int>(std::ranges::find(objects, draft.Object()) - objects.begin());
    };
    const auto symbols = [&draft] {
        QStringList texts;
        for (const CDeviceObject* object : draft.Objects())
            texts << object->GetIDSymbol();
        return texts;
    };
    // The index is looked up in the same list that supplies the symbols, so both must come from
    // draft.Objects() in the same order.
    form.Combo(tr("ObjType"), {selected, [&draft](int index) { draft.ChangeObject(*draft.Objects().at(index)); }},
               symbols);

    CForm& firstRow = AddAddressRow(form, tr("Address"), draft.first);
    m_firstEdit = &BuildAddress(firstRow, tr("Address"), draft.first);
    CForm& secondRow = AddAddressRow(form, tr("Sub-address"), draft.second);
    // Both rows are built even if the object has one part and the second stays hidden, so
    // ValidateAddresses can rely on both edit pointers.
    m_secondEdit = &BuildAddress(secondRow, tr("Sub-address"), draft.second);
    // From here on only indirect addresses are set up; m_firstIndirectRow stays null for an item
    // without them.
    if (!m_showsIndirect)
        return;

    IndirectAddress& indirect = *m_indirect;
    CForm& firstIndirect = firstRow.Row();
    m_firstIndirectRow = &firstIndirect;
    firstIndirect.Check(tr("indirect"), indirect.firstUsed);
    // The first register also needs a factor and a format, so it opens a sheet of its own, while
    // the second one is a plain register button.
    firstIndirect
        .Chooser(
            {}, [&indirect] { return indirect.first->GetText(); }, [this] { return ChooseFirstIndirect(); })
        .Named(tr("Indirect Object"))
        .EnabledWhen(indirect.firstUsed);

    CForm& secondIndirect = secondRow.Row();
    secondIndirect.Check(tr("indirect"), indirect.secondUsed);
    secondIndirect
        .Add<CRegisterButton>({}, *indirect.second, RegisterOptions{.caption = tr("Indirect Object"), .dataType = true})
        .Named(tr("Indirect Object"))
        .EnabledWhen(indirect.secondUsed);
}

// Puts a list and a text field into one cell, each visible only while the entry is chosen or
// typed. The text field is returned, and refusals are shown on it.
CField& CObjItem::BuildAddress(CForm& form, const QString& label, AddressEntry& entry)
{
    CForm& cell = form.Column();
    cell.Combo({}, entry.choice, [&entry] { return entry.field ? entry.field->GetChoices() : QStringList(); })
        .Named(label)
        .VisibleWhen([&entry] { return entry.IsChosen(); });
    return cell.ShortText({}, entry.text).Named(label).VisibleWhen([&entry] { return entry.IsTyped(); });
}

void CObjItem::BuildValue(CForm& form)
{
    CRegisterDraft& draft = *m_draft;
    const auto isGroup = [&draft] { return draft.Kind() == ObjectKind::Block; };
    if (m_showsDataType) {
        // The types are asked from the current object each time; without an object the list is
        // empty.
        form.Combo(tr("Data Type"), draft.dataType, [&draft] {
            std::vector<Choice> types;
            for (const DataType type : draft.Object() ? draft.Object()->GetDataTypes() : std::vector<DataType>())
                types.emplace_back(DataTypeName(type), type);
            return types;
        });
    }
    if (!m_countLabel.isEmpty())
        m_countEdit = &form.Number(m_countLabel, m_count).VisibleWhen(isGroup);
    if (m_showsSetData)
        form.Text(tr("Set Data"), m_setData);
    // The count is then the only row of the group, so the whole group is hidden with it instead of
    // leaving an empty frame.
    if (!m_showsDataType && !m_showsSetData)
        form.VisibleWhen(isGroup);
}

// Both pages write into m_indirect, which is itself a working copy, so the variable changes only
// when the item is applied.
bool CObjItem::ChooseFirstIndirect()
{
    CProperty sheet(tr("Indirect Object"));
    sheet.Add<CObjPageCommon>().AddItem(*m_indirect->first).AddStation().AddDataType();
    sheet.Add<CPageMultiData>(*m_indirect);
    sheet.DoModal();
    return sheet.WasApplied();
}
