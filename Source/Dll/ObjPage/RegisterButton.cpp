/*
 * Lets a form edit registers of parts through nested sheets. A button calls ChooseRegister, which
 * builds a sheet with one object page on the given variable and reports whether it was applied. An
 * OptionalRegister copies the variable of a link into one of its own, the check box and the button
 * of a row change only that copy, and WriteTo brings it into the part.
 */
#include "Dll/ObjPage/RegisterButton.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"

namespace {

// `source` is held by reference and has to outlive the form. The options are copied, because a
// default argument of the calling function is gone once that call ends.
void AddButtonOfRegister(CForm& row, const QString& name, OptionalRegister& source, const RegisterOptions& options)
{
    // The copy may be replaced by another, as when a list shows another of its records. While no register is
    // used, the button shows no register.
    row.Chooser(
           {}, [&source] { return source.used ? source.variable->GetText() : QStringLiteral("..."); },
           [&source, options] { return ChooseRegister(*source.variable, options); })
        .Named(CObjPageCommon::tr("%1 register").arg(PlainLabel(name)))
        .EnabledWhen(source.used);
}

} // namespace

bool ChooseRegister(CUnitActVar& variable, const RegisterOptions& options)
{
    CProperty sheet(options.caption.isEmpty() ? CObjPageCommon::tr("Read") : options.caption);
    CObjItem& item = sheet.Add<CObjPageCommon>().AddItem(variable).AddStation();
    if (options.dataType)
        item.AddDataType();
    // Runs after the station and the data type were added, so the caller's own items follow them.
    if (options.setUp)
        options.setUp(item);
    sheet.DoModal();
    return sheet.WasApplied();
}

bool EditRegister(CUnitActVar& variable)
{
    const bool writes = variable.Is(InsertCommand::ActVarWrite);
    // Capturing by reference is enough here, as ChooseRegister uses the function before it
    // returns.
    const auto setUp = [&](CObjItem& item) {
        if (variable.kind != ObjectKind::Block)
            item.AddUnitType();
        item.AddRegNumber();
        if (writes)
            item.AddSetData();
    };
    return ChooseRegister(variable, {writes ? CObjPageCommon::tr("Write") : CObjPageCommon::tr("Read"), true, setUp});
}

// Both functions keep a reference to the variable, which therefore has to outlive the button,
// while the options are copied into the second.
CRegisterButton::CRegisterButton(CUnitActVar& variable, const RegisterOptions& options)
    : CChooserField([&variable] { return variable.GetText(); },
                    [&variable, options] { return ChooseRegister(variable, options); })
{}

OptionalRegister::OptionalRegister(const CUnit& part, const EXPROPERTY& link, ObjectKind kind,
                                   std::optional<int> defaultLink)
    : variable(std::make_unique<CUnitActVarRead>(part.GetOwner()))
{
    // A variable in the link wins over `kind` and `defaultLink`, which matter only for an empty
    // start. With no variable, the kind Bit and a default link of 2, the copy is an unused bit on
    // link 2.
    const auto* present = link.GetContainUnit<CUnitActVar>();
    used = present != nullptr;
    const int start = defaultLink.value_or(part.GetOwner().GetFirstDeviceLink());
    if (present)
        variable->CopyFrom(*present);
    else if (kind == ObjectKind::Bit)
        variable->SetBitObject(start);
    else
        variable->SetWordObject(start);
}

// These are defaulted here and not in the header, where CUnitActVar is only declared: the
// unique_ptr needs the complete type to delete it.
OptionalRegister::OptionalRegister(OptionalRegister&&) noexcept = default;
OptionalRegister& OptionalRegister::operator=(OptionalRegister&&) noexcept = default;
OptionalRegister::~OptionalRegister() = default;

void OptionalRegister::WriteTo(CUnit& part, EXPROPERTY& link) const
{
    // A used register is written, an unused one clears the variable that the link still holds by
    // passing null, and an unused one on a link without a variable changes nothing.
    if (used || link.GetContainUnit<CUnitActVar>())
        part.SetVariable(link, used ? variable.get() : nullptr);
}

CForm& AddOptionalRegister(CForm& form, const QString& text, OptionalRegister& source, const RegisterOptions& options)
{
    CForm& row = form.Columns(2);
    row.Check(text, source.used);
    AddButtonOfRegister(row, text, source, options);
    return row;
}

CForm& AddConstantOrRegister(CForm& form, const QString& label, OptionalRegister& source,
                             const std::function<CField&(CForm&)>& addConstant, const RegisterOptions& options)
{
    CForm& row = form.Row(label);
    // Tests the opposite of the flag that the check box sets, so the constant can be edited just
    // while the register can't.
    addConstant(row).Named(label).EnabledWhen([&source] { return !source.used; });
    row.Check(CObjPageCommon::tr("Register"), source.used);
    AddButtonOfRegister(row, label, source, options);
    return row;
}

CForm& AddConstantOrRegister(CForm& form, const QString& label, OptionalRegister& source, BoundInt constant,
                             const RegisterOptions& options)
{
    // The number gets an empty label because the general overload names it after the row. That
    // overload calls the function at once, so the reference to the parameter `constant` doesn't
    // outlast it.
    return AddConstantOrRegister(
        form, label, source, [&constant](CForm& row) -> CField& { return row.Number({}, constant); }, options);
}
