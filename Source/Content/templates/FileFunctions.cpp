// The sub-functions that work on the panel's files.

#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"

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

namespace {

/// Ten registers from the first that the user has, one to a row; the file has no date and time.
constexpr int kLineRegisters = 10;

template <class Action>
Part CsvTemplate()
{
    Part file = Make<Action>();
    auto& action = file.template As<Action>();
    action.registerMode = RegisterMode::Line;
    action.baseAddress.value = kFirstUserRegister;
    action.capacity = kLineRegisters;
    action.columns.emplace_back().title = "0";
    action.withDateTime = false;
    action.path.value = "Data.csv";
    // The places of the registers that may take its progress, running and success.
    for (int output = 0; output < 3; ++output)
        file.Add(Make<CUnitNop>());
    return If(Make<CUnitActPassword>(), std::move(file));
}

} // namespace

Part CsvExportTemplate()
{
    return CsvTemplate<CUnitActIOExport>();
}

Part CsvImportTemplate()
{
    return CsvTemplate<CUnitActIOImport>();
}

} // namespace content
