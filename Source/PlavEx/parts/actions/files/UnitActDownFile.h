/*
 * Adds no data of its own to the common file action, so it inherits the storing and supplies just
 * its panel record and display name.
 */
#pragma once

#include "PlavEx/parts/actions/UnitActFile.h"

/// Copies a file into the panel.
class CUnitActDownFile : public CUnitActFile
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActDownFile)

public:
    explicit CUnitActDownFile(CUnitOwner& owner) : CUnitActFile(owner, InsertCommand::ActDownFile) {}

    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Down File"); }
};
