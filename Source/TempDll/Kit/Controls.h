#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "PlavEx/display/text/TextRendering.h"
#include "PlavEx/parts/Convert.h"

/// Which direction has "Center"; the other has "Middle".
enum class AlignmentNames { HorizontalCenter, VerticalCenter };

/// The group "Alignment", with a column of buttons for each direction.
CForm& AddAlignment(CForm& form, HorAlign& horizontal, VerAlign& vertical, AlignmentNames names = {});

/// The password level of a key or an input.
struct PasswordLevel
{
    /// 0 stands for no password.
    explicit PasswordLevel(int stored) : used(stored != 0), level(used ? stored : 1) {}

    int Stored() const { return used ? level : 0; }

    bool used;
    int level;
};

/// The check box "Password" and the list "Level" that it enables.
CForm& AddPasswordLevel(CForm& form, PasswordLevel& password);

/// A working copy of an operand that is a constant or a register.
struct OperandDraft
{
    OperandDraft(const CUnit& part, const Linked<uint32_t>& operand);

    void WriteTo(CUnit& part, Linked<uint32_t>& operand) const;

    uint32_t value;
    OptionalRegister source;
};

/// The row of AddConstantOrRegister, with the constant shown in an OperandFormat.
CForm& AddOperand(CForm& form, const QString& label, OperandDraft& operand, BoundInt format);

/// A working copy of a linear conversion.
struct ConvertDraft
{
    /// `part` is the one that embeds the conversion.
    ConvertDraft(const CUnit& part, const CConvert& convert);

    void WriteTo(CUnit& part, CConvert& convert) const;

    OperandFormat mode;
    OperandDraft sourceUp;
    OperandDraft sourceLow;
    OperandDraft targetUp;
    OperandDraft targetLow;
};

/// "Error! Lower limit should be less than upper limit!"
QString LimitOrderMessage();

/// The bytes that the registers of a variable hold: the length of the text in them.
int TextLengthOf(const CUnitActVar& variable);
