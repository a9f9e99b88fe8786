/*
 * Holds the user mode in one function-local variable, filled from the option store on first use
 * and again by ReadUserMode; mode 2 passes both tests, mode 1 only IsUserMode.
 */
#include "PlavEx/tree/UserMode.h"

#include "Dll/PlavExLib/SourceOptionDat.h"

namespace {

constexpr int kAdvancedUserMode = 1;
constexpr int kSystemEditingUserMode = 2;

int& UserModeOfProcess()
{
    static int mode = CSourceOptionDat::Instance().GetUserMode();
    return mode;
}

} // namespace

void ReadUserMode()
{
    UserModeOfProcess() = CSourceOptionDat::Instance().GetUserMode();
}

bool IsUserMode()
{
    return UserModeOfProcess() >= kAdvancedUserMode;
}

bool IsUserMode2()
{
    return UserModeOfProcess() == kSystemEditingUserMode;
}
