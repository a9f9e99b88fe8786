#pragma once

#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"

/// What the extended grid does differently from the data grid, for the grid's own code.
namespace datagrid {

/// Sizes the pick, the read and the arrays for one record of the columns' registers, and places the ring.
void ApplyRecordSizes(const Parts& parts);
/// Makes the pick follow the two pointers that the PLC keeps at the grid's register, or drops them.
void ApplyCircularBuffer(const Parts& parts, bool on);
/// Why the columns don't fit a record; empty when they do.
QString RecordProblem(const std::vector<Column>& columns);

/// What its type makes of a data cell: a number, a string or a time.
void SetUpRecordCell(CUnitText& cell, const Column& column);
/// The type, the time and the string settings back from a column's first data cell.
void ReadRecordColumn(const CUnitText& cell, Column& column);
/// A time or a string is a text of its bytes; a number is its type alone.
STRUCT_DATA RecordDescriptor(const Column& column);

} // namespace datagrid
