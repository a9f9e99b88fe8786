#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>

namespace {

/// A write of 7 into holding register 5 of the device on `link`, in every pass.
void WriteSevenOn(CTestProject& project, int link)
{
    RegisterAddress target = PlcWord(kHoldingRegisters, 5);
    target.linkIndex = link;
    auto& write = project.Add<CUnitActVarWrite>(project.Screen());
    write.SetRegister(target);
    write.data.value = "7";
}

// A register names its device in one byte: the last link that it can name writes its own device, and one past it is
// refused by the compile rather than sent to the device of its low byte.
TEST(DeviceLinks, ARegisterOnTheLastLinkWritesItsOwnDeviceAndOnePastItIsRefused)
{
    CModbusServer plc;
    CModbusServer last;
    const auto project = [&](int link) {
        auto made = std::make_unique<CTestProject>();
        made->GetComList().SetPort(kPlcLink, *LoopbackPort(plc.Port()));
        made->GetComList().SetPort(kLastLink, *LoopbackPort(last.Port()));
        made->GetComList().SetPort(kLastLink + 2, *LoopbackPort(plc.Port()));
        WriteSevenOn(*made, link);
        return made;
    };

    try {
        project(kLastLink + 2)->Compile(RunMode::Online);
        ADD_FAILURE() << "compiled";
    } catch (const CArchiveException& refusal) {
        EXPECT_EQ(refusal.GetErrorMessage(),
                  "WRITE: a register names the device of link 257, but the panel names links up to 255.");
    }

    kestrum::CKestrumProcess program(project(kLastLink)->Compile(RunMode::Online));
    program.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return last.Get(kHoldingRegisters, 5) == 7; }, 20'000));
    EXPECT_EQ(plc.RequestCount(), 0) << "nothing for the PLC port";
}

} // namespace
