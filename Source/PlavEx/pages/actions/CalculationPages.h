#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActExponent.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

// The pages of the actions that compute. Each edits working copies of the part's fields, which reach the part only
// when the page applies; an operand text that is no number leaves its word as it was.

/// An operator and its two operands, each in a format of its own.
class CPageArith : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageArith)

public:
    explicit CPageArith(CUnitActOpteGeneral& part);

private:
    bool OnApply() override;

    CUnitActOpteGeneral& m_part;
    ArithmeticOperator m_operation;
    OperandFormat m_leftFormat;
    OperandFormat m_rightFormat;
    int32_t m_left;
    int32_t m_right;
};

/// A relation between two operands of one format.
class CPageCompare : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCompare)

public:
    explicit CPageCompare(CUnitActOpteCompare& part);

private:
    bool OnApply() override;

    CUnitActOpteCompare& m_part;
    CompareOperator m_operation;
    OperandFormat m_format;
    int32_t m_left;
    int32_t m_right;
};

/// And, or or not of bits; "Not" has no right operand.
class CPageLogic : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLogic)

public:
    explicit CPageLogic(CUnitActOpteLogic& part);

private:
    bool OnApply() override;

    CUnitActOpteLogic& m_part;
    LogicOperator m_operation;
    int32_t m_left;
    int32_t m_right;
};

/// The value that a data action starts with.
class CPageData : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageData)

public:
    explicit CPageData(CUnitActDataValue& part);

private:
    bool OnApply() override;

    CUnitActDataValue& m_part;
    OperandFormat m_format;
    int32_t m_value;
};

/// What an assignment writes, and how wide it is. A string is as long as its text, at most the length given.
class CPageAssign : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageAssign)

public:
    explicit CPageAssign(CUnitActDataAssign& part);

private:
    bool OnApply() override;

    CUnitActDataAssign& m_part;
    AssignType m_type;
    int m_length;
    OperandFormat m_format;
    QString m_source;
    QString m_target;
};

/// The operand of a conversion and the two ranges between which it is mapped.
class CPageConvert : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageConvert)

public:
    explicit CPageConvert(CUnitActConvert& part);

protected:
    bool OnApply() override;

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

    CUnitActConvert& m_part;
    Limits m_source;
    Limits m_target;
    uint32_t m_operand;
};

/// A conversion whose source range is narrowed by a ratio.
class CPageConvertEx : public CPageConvert
{
    Q_DECLARE_TR_FUNCTIONS(CPageConvertEx)

public:
    explicit CPageConvertEx(CUnitActConvertEx& part);

private:
    bool OnApply() override;

    CUnitActConvertEx& m_part;
    int32_t m_ratio;
};

/// The two operands of a power or a root.
class CPageExponent : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageExponent)

public:
    explicit CPageExponent(CUnitActExponent& part);

private:
    bool OnApply() override;

    CUnitActExponent& m_part;
    OperandFormat m_xFormat;
    OperandFormat m_yFormat;
    int32_t m_x;
    int32_t m_y;
};

/// A trigonometric function, its angle and the angle's unit.
class CPageTriangle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTriangle)

public:
    explicit CPageTriangle(CUnitActTriangle& part);

private:
    bool OnApply() override;

    CUnitActTriangle& m_part;
    TrigFunction m_function;
    OperandFormat m_format;
    AngleUnit m_unit;
    int32_t m_operand;
};

/// An inverse trigonometric function of a float, and the unit of the angle it gives.
class CPageATriangle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageATriangle)

public:
    explicit CPageATriangle(CUnitActATriangle& part);

private:
    bool OnApply() override;

    CUnitActATriangle& m_part;
    TrigFunction m_function;
    AngleUnit m_unit;
    float m_operand;
};
