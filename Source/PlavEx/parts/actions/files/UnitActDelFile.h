/*
 * Extends the common file action with one register number, which both the archive and the panel
 * record carry after the fields of the base class.
 */
#pragma once

#include "PlavEx/parts/actions/UnitActFile.h"

/// Deletes a file of the panel's storage.
class CUnitActDelFile : public CUnitActFile
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActDelFile)

public:
    explicit CUnitActDelFile(CUnitOwner& owner) : CUnitActFile(owner, InsertCommand::ActDelFile) {}

    int32_t progressRegister = 0;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Delete File"); }
};
