#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/UnitActCopyFile.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"

/// The file that an action works on and the registers in which it reports.
struct FileAddress
{
    explicit FileAddress(const CUnitActFile& action);
    void WriteTo(CUnitActFile& action) const;

    QString path;
    QString name;
    int32_t outRegister;
    int32_t statusOffset;
};

/// Where a file is copied from and to, and the registers that follow the copy.
class CPageCopyFile : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCopyFile)

public:
    explicit CPageCopyFile(CUnitActCopyFile& action);

private:
    bool OnApply() override;

    CUnitActCopyFile& m_action;
    FileAddress m_file;
    QString m_target;
    int32_t m_progress;
};

/// The file that is deleted or brought into the panel. Only deleting reports its progress.
class CPageOptFile : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageOptFile)

public:
    explicit CPageOptFile(CUnitActFile& action);

private:
    bool OnApply() override;

    CUnitActFile& m_action;
    FileAddress m_file;
    int32_t m_progress = 0;
};

/// The folder and the files that an enumeration lists, and the registers that it fills.
class CPageEnumerate : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageEnumerate)

public:
    explicit CPageEnumerate(CUnitActEnumerate& action);

private:
    /// The suggestion that stands for the stored filter when only their case differs.
    static QString Suggested(const QString& filter);
    bool OnApply() override;

    CUnitActEnumerate& m_action;
    QString m_folder;
    QString m_filter;
    int32_t m_rows;
    int32_t m_columns;
    EnumerateFormat m_format;
    int32_t m_command;
    int32_t m_output;
    int32_t m_statusOffset;
    int32_t m_fileCount;
    int32_t m_matchFile;
    int32_t m_fileMessage;
};
