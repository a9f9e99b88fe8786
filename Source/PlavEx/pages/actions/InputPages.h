#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"

/// The one value of an action that has nothing else to set: a screen, a character, a level or a function number.
class CPageAct : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageAct)

public:
    /// The value is shown and typed in `format`, and refused above `highest`, the most that the panel takes.
    CPageAct(CUnitAct& action, const QString& caption, OperandFormat format, uint32_t highest = UINT32_MAX);

private:
    bool OnApply() override;

    CUnitAct& m_action;
    uint32_t m_value;
};

/// How many characters a character input collects.
class CPageInputchar : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageInputchar)

public:
    explicit CPageInputchar(CUnitActInputchar& input);

private:
    bool OnApply() override;

    CUnitActInputchar& m_input;
    int32_t m_length;
};

/// What a data input takes and how it is shown. The double-word input doesn't offer a format, and keeps its own.
class CPageInputdata : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageInputdata)

public:
    explicit CPageInputdata(CUnitActInputdata& input);

private:
    bool OnApply() override;

    CUnitActInputdata& m_input;
    InputMode m_mode;
    OperandFormat m_format;
    int32_t m_result;
    int32_t m_total;
    int32_t m_decimals;
    InputSource m_source;
};

/// The level that a password action asks for; without one, every level passes.
class CPagePassword : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePassword)

public:
    explicit CPagePassword(CUnitAct& password);

private:
    bool OnApply() override;

    CUnitAct& m_password;
    bool m_protected;
    int32_t m_level;
};
