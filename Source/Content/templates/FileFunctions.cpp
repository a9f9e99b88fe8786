// The sub-functions that work on the panel's files.

#include "Content/templates/Templates.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"

namespace content {

// Lists all files of its folder, one row of one column at a time.
Part FileScanTemplate()
{
    Part scan = Make<CUnitActEnumerate>();
    auto& enumerate = scan.As<CUnitActEnumerate>();
    enumerate.filter = "*";
    enumerate.rows = 1;
    enumerate.columns = 1;
    return If(Make<CUnitActPassword>(), std::move(scan));
}

} // namespace content
