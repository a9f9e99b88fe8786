#pragma once

#include "Forms/Form.h"
#include "Forms/fields/ButtonFields.h"
#include "PlavEx/catalogue/RegisterAddress.h"

#include <optional>

class CObjItem;
class CUnit;
class CUnitActVar;
class EXPROPERTY;

/// What the dialog for one register shows beside the station and the object.
struct RegisterOptions
{
    /// By default "Read".
    QString caption;
    bool dataType = false;
    /// For anything else, such as the unit type or a filter.
    std::function<void(CObjItem&)> setUp;
};

/// Shows the nested sheet for one register. True if the variable was written.
bool ChooseRegister(CUnitActVar& variable, const RegisterOptions& options = {});

/// The same with everything that a read or a write variable has.
bool EditRegister(CUnitActVar& variable);

/// A button that shows a register and opens its dialog. The variable is a working copy.
class CRegisterButton : public CChooserField
{
public:
    explicit CRegisterButton(CUnitActVar& variable, const RegisterOptions& options = {});
};

/// A working copy of the register that a property of a part may have.
struct OptionalRegister
{
    /// Where the link holds no variable, the copy starts as a bit (for that kind) or a word on `defaultLink`, by
    /// default on the project's first device, as a new register does.
    OptionalRegister(const CUnit& part, const EXPROPERTY& link, ObjectKind kind,
                     std::optional<int> defaultLink = std::nullopt);
    OptionalRegister(OptionalRegister&&) noexcept;
    OptionalRegister& operator=(OptionalRegister&&) noexcept;
    ~OptionalRegister();

    /// While no register is used, a link that holds something else than a variable is left as it is.
    void WriteTo(CUnit& part, EXPROPERTY& link) const;

    bool used = false;
    std::unique_ptr<CUnitActVar> variable;
};

/// A check box and, beside it, the register button that it enables. The button's name is "<text> register".
CForm& AddOptionalRegister(CForm& form, const QString& text, OptionalRegister& source,
                           const RegisterOptions& options = {});

/// A row with a constant, the check box "Register" and the register button, of which the box enables one.
/// `addConstant` declares the control of the constant, without a label; it is named as the row, the button
/// "<label> register".
CForm& AddConstantOrRegister(CForm& form, const QString& label, OptionalRegister& source,
                             const std::function<CField&(CForm& row)>& addConstant,
                             const RegisterOptions& options = {.dataType = true});
/// The same for a plain integer.
CForm& AddConstantOrRegister(CForm& form, const QString& label, OptionalRegister& source, BoundInt constant,
                             const RegisterOptions& options = {.dataType = true});
