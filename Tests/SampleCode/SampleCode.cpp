// A library of code parts, as the editor would build it from a user's texts.

#include "CodeApi/Register.h"
#include "Platform/Module.h"

#include <thread>

MODULE_EXPORT void f1(CRegister& psb, CRegister& psw, CRegister& pfw)
{
    psw[301] = psw[300];
    psw[301]++;
    psw[303 / 2.0] = 0x12345678;
    pfw((400 << 4) + 3) = psb(300);
    psb[320 >> 4] |= 2;
    psw[-1] = psw[100000000];
}

/// Runs until PSB301 is set.
MODULE_EXPORT void f2(CRegister& psb, CRegister&, CRegister&)
{
    psb(300) = true;
    while (!psb(301))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
