#pragma once

#include "PlavEx/parts/OperandFormat.h"

#include <memory>

class CUnit;
class CUnitActVar;
class EXPROPERTY;
enum class UnitFlag : int32_t;

/// A working copy of the register that moves a part along one axis: the coordinate is the part's own plus the
/// register's value.
class CPositionLink
{
public:
    /// `link` is that of the part's x or y, and `flag` the one that goes with it.
    CPositionLink(CUnit& part, EXPROPERTY& link, UnitFlag flag);
    ~CPositionLink();

    void Read();
    /// Takes over the register that another page has given the link, unless the user has edited it here.
    void Follow();
    /// Writes only what was edited.
    void Write();

    bool edited = false;
    bool used = false;
    std::unique_ptr<CUnitActVar> variable;
    OperandFormat format = OperandFormat::Dec;

private:
    CUnitActVar* LinkedVariable() const;

    CUnit& m_part;
    EXPROPERTY& m_link;
    UnitFlag m_flag;
};
