#pragma once

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"

#include <QDateTime>

#include <array>

// The pages of the parts that move a block of registers to or from a CSV file: the CSV export and import
// sub-functions, and the sample export.

/// The example of a date format, or an empty text for a format that isn't one.
QString DateExample(int format, const QDate& date);
QString TimeExample(int format, const QTime& time);

/// The check "Date Time" and the combos of the two formats, each with an example of the present time.
void AddDateTimeFields(CForm& form, int& withDateTime, int& dateFormat, int& timeFormat);

/// The separator is one character, plain ASCII, and neither a quote nor a line end.
bool IsSeparator(const QString& separator);

/// A constant with the check "Dynamic set" beside it, which puts a register in its place.
CForm& AddDynamicRow(CForm& form, const QString& label, OptionalRegister& source,
                     const std::function<CField&(CForm& row)>& addConstant, const RegisterOptions& options = {});

/// The registers that take the progress, running and success of an action, in that order. Each is an optional
/// write variable at the action's children 1 to 3, which are empty parts while unused.
struct ActionOutputs
{
    static constexpr int kCount = 3;

    explicit ActionOutputs(const CUnitActIO& action);

    /// Gives the action its three children, and each used one the page's register, whose value follows the action's
    /// property `firstProperty + position`. One published property of the action stands for each used output: the
    /// one whose member is that output, so that outputs are never wired to each other.
    void WriteTo(CUnitActIO& action, int firstProperty) const;

    std::array<OptionalRegister, kCount> registers;
};

/// The form of the three outputs, with these check boxes.
void AddOutputFields(CForm& form, ActionOutputs& outputs, const QStringList& labels);

/// Where the file goes and how it is named: a fixed or a dynamic device, path and file number. The path may come from
/// up to `pathRegisters` registers.
class CPageDestFile : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageDestFile)

public:
    CPageDestFile(CUnitActIOExport& action, int pathRegisters);
    ~CPageDestFile() override;

protected:
    bool OnApply() override;

private:
    CUnitActIOExport& m_action;
    int m_device;
    OptionalRegister m_deviceRegister;
    QString m_path;
    OptionalRegister m_pathRegisters;
    QString m_separator;
    int m_naming;
    int m_repeatTitle;
    int m_number;
    OptionalRegister m_numberRegister;
};

/// The columns of the file, and how the block of registers behind them is laid out.
class CPageSource : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSource)

public:
    explicit CPageSource(CUnitActIO& action);

protected:
    bool OnApply() override;

private:
    CUnitActIO& m_action;
    int m_mode;
    int m_capacity;
    std::vector<CUnitActIO::CFieldInfo> m_columns;
};

/// Where the block of registers lies: PSW, or PFW, which outlasts a restart.
class CRecordObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(CRecordObject)

public:
    explicit CRecordObject(CUnitActIO& action);
    ~CRecordObject() override;

protected:
    bool OnApply() override;

private:
    CUnitActIO& m_action;
    std::unique_ptr<CUnitActVar> m_base;
};

/// The registers that take the action's progress, status and result.
class CPageExecuteCtrl : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageExecuteCtrl)

public:
    /// `firstProperty` is the action's property of its progress.
    CPageExecuteCtrl(CUnitActIO& action, int firstProperty);

protected:
    bool OnApply() override;

private:
    CUnitActIO& m_action;
    int m_firstProperty;
    ActionOutputs m_outputs;
};

/// Whether the rows begin with the date and time that their records end in, and in which formats.
class CPageDateTime : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageDateTime)

public:
    explicit CPageDateTime(CUnitActIO& action);

protected:
    bool OnApply() override;

private:
    CUnitActIO& m_action;
    int m_withDateTime;
    int m_date;
    int m_time;
};

/// The settings of a CSV action that a copy of its sub-function takes, with its optional registers. The separator,
/// the path's registers and the outputs stay.
void CopyFileSettings(CUnitActIO& destination, const CUnitActIO& source);
