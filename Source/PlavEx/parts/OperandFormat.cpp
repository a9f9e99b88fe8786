/*
 * Turns text into the raw 32 bits of an operand, as the basic form of its format says.
 */
#include "PlavEx/parts/OperandFormat.h"

#include "Platform/NumberText.h"

uint32_t ParseOperand(QStringView text, OperandFormat format)
{
    switch (BasicFormat(format)) {
    case OperandFormat::Dec:
    case OperandFormat::Unsigned: return uint32_t(LeadingInteger(text));
    case OperandFormat::Hex: return uint32_t(LeadingInteger(text, 16));
    case OperandFormat::Float: return ToBits(float(LeadingReal(text)));
    // None, and a number outside the enum, which BasicFormat turns into None.
    default: return 0;
    }
}
