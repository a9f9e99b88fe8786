#pragma once

#include "FormSupport/User.h"

#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/transfer/ComList.h"
#include "ProjectSupport/TestProject.h"

/// A project whose parts the shared pages edit, and the messages that they show.
struct PageTest : testing::Test
{
    std::unique_ptr<CUnitActVar> Word(int link, int address)
    {
        auto variable = project.Make<CUnitActVarRead>();
        variable->SetWordObject(link);
        variable->address.value = address;
        return variable;
    }

    CMessageLog messages;
    CTestProject project;
};
