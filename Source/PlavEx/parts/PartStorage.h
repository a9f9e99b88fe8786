#pragma once

#include "Dll/PlavExLib/SerialContext.h"
#include "PlavEx/parts/Unit.h"

class CTArchive;

// Whole part trees in archives, buffers and template files.

/// Writes a tree under the archive's context.
void StoreWithContext(CTArchive& ar, const CUnit& part);
/// Reads a tree under the archive's context. Never null: bad data raises the archive error.
UnitPtr ReadUnits(CTArchive& ar, CUnitOwner& owner);

/// A copy that is made by storing `part` under `context` and reading it back.
UnitPtr CopyThroughArchive(const CUnit& part, CUnitOwner& owner, SerialContext context);

/// Appends the trees of a clipboard's list of parts (version, count, trees) to `parts`. Damaged data raises the archive
/// error after the parts before the damage have been appended.
void ReadPartList(const QByteArray& bytes, CUnitOwner& owner, UnitList& parts);

/// The version and the tree, for the clipboard.
QByteArray SaveToBuffer(const CUnit& part);
UnitPtr LoadFromBuffer(const QByteArray& bytes, CUnitOwner& owner);

/// After a failure, of which the user is told, the file is as it was.
[[nodiscard]] bool SaveTemplateFile(const CUnit& part, const QString& path);
/// Null if the file can't be read; the user is told if it is damaged. The variables are fitted to the owner's devices.
UnitPtr LoadUnitTemplate(const QString& path, CUnitOwner& owner);
/// The template that the panel's catalogue lists as "TempName<number>".
UnitPtr LoadUnitTemplate(int number, CUnitOwner& owner);
