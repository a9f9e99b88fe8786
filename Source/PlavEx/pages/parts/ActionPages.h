#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

/// How long a beep action sounds, and on which edge of its signal.
class CPageBeep : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageBeep)

public:
    explicit CPageBeep(CUnitActBeep& part);

private:
    bool OnApply() override;

    CUnitActBeep& m_part;
    BeepMode m_mode;
    int32_t m_edge;
};

/// The operand of a conversion and the two ranges between which it is mapped.
class CPageConvert : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageConvert)

public:
    explicit CPageConvert(CUnitActConvert& part);

private:
    /// A range without its links, which stay with the part.
    struct Limits
    {
        explicit Limits(const CUnitActConvert::Range& range);
        void WriteTo(CUnitActConvert::Range& range) const;

        OperandFormat format;
        uint32_t up;
        uint32_t low;
    };

    bool OnApply() override;

    CUnitActConvert& m_part;
    Limits m_source;
    Limits m_target;
    uint32_t m_operand;
};
