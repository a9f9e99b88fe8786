#pragma once

#include "PlavEx/parts/OperandFormat.h"

#include <memory>

class CUnitActVar;

/// A working copy of the registers that move a variable's address while the panel runs: the address is the fixed one
/// plus `times` the value of one register, and the sub-address is the value of another.
struct IndirectAddress
{
    explicit IndirectAddress(const CUnitActVar& variable);
    ~IndirectAddress();

    /// After the variable's fixed addresses have been set.
    void WriteTo(CUnitActVar& variable) const;

    bool firstUsed = false;
    std::unique_ptr<CUnitActVar> first;
    int times = 1;
    OperandFormat format = OperandFormat::Dec;

    bool secondUsed = false;
    std::unique_ptr<CUnitActVar> second;
};
