#include "Support/Test.h"

#include "PlavEx/project/BackWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

QByteArray OldText(const QByteArray& text)
{
    return char(text.size()) + Hex("000000") + text;
}

/// A window action, in the first layout of parts.
QByteArray OldWindowAction(const char* number)
{
    const QByteArray noLink = Hex("ffff000000");
    return Hex("a7800000 0100 00 00 00 01 0000 0000 00") + QByteArray(16, 0) + noLink.repeated(4) + Hex("0100")
           + Hex(number) + noLink + Hex("0100 00");
}

/// A screen "S" of a version above 35, with the colour 0x030201.
QByteArray OldScreen(const char* number, const QByteArray& part = {})
{
    return Hex("0100 53 0000 00") + Hex(number) + Hex("00000000 00000000 00 01020300")
           + (part.isEmpty() ? Hex("0000") : Hex("0100") + part);
}

const QByteArray kOldEmptyList = Hex("0100 4c 0000 01");
const QByteArray kOldListOfOne = Hex("0100 4c 0000 00 0100");

/// Version 50 has every field.
QByteArray OldProjectOfVersion50()
{
    // An action whose only child opens window 61001.
    const QByteArray alarmBackground =
        OldWindowAction("00000000").replace(7, 1, Hex("01") + OldWindowAction("49ee0000"));
    return "velmo_display_file" + Hex("00 3200") + OldText("v2.C") + Hex("0a00") // header
           + Hex("0000 0000 0000") + OldText("C:\\Panel\\RH20\\RH700")           // model
           + OldText("C:\\Device\\modbus_rtu\\a.ini")                            // PLC port
           + OldText("D:\\modbus_rtu\\a.ini") + OldText("")                      // download and expansion port
           + Hex("01000000") + QByteArray("peer").leftJustified(17, 0) + QByteArray("id").leftJustified(128, 0)
           + OldText("D:\\modbus_tcp\\a.ini") + Hex("0100000a f7010000")                    // peer-to-peer
           + Hex("ecffffff") + QByteArray(24, 0) + QByteArray("Arial").leftJustified(32, 0) // font
           + Hex("0700 80250000 07000000 01000000 02000000 05000000 00000000 01000000 04000000 01000000") + Hex("0100")
           + QByteArray(36, 0)                                             // serial settings
           + Hex("02000000 00040000 00080000 01000000 00020000 aaaa bbbb") // memory, old values
           + Hex("07000000") + QByteArray(32, 0) + Hex("2a000000")         // start screen, passwords
           + Hex("0500 0600 00000000 00000000 00000000 01000000 14000000") // saver, options
           + Hex("01000000 02000000")                                      // printer
           + Hex("00c20100 08000000 00000000 00000000 0300 0900 01000000 00000000 02000000 00000000") // PLC port
           + Hex("01 4e 01 41") + OldText("R") + QByteArray(8, 0)                                     // names
           + kOldListOfOne + OldScreen("07000000", OldWindowAction("05000000"))                       // user screens
           + kOldEmptyList.repeated(3) // three further lists
           + kOldListOfOne + Hex("0000 0000 00 49ee0000 40000000 20000000 00 ffffff00 0000")
           + OldScreen("00000000", alarmBackground)                                     // alarm windows
           + kOldEmptyList + OldScreen("00000000")                                      // print windows
           + OldScreen("00000000", OldWindowAction("06000000")) + OldScreen("00000000") // common, global
           + Hex("01000000 2c010000 2d010000 0100 0200")                                // PFW
           + Hex("01000000") + OldText("2,3") + "macros" + Hex("e8030000");
}

class OldProject : public testing::Test
{
protected:
    bool Load(CHstyProject& target, const QByteArray& bytes)
    {
        PutFile(path, bytes);
        return target.LoadFromFile(path);
    }

    CMessageLog messages;
    QTemporaryDir folder;
    const QString path = folder.filePath("old.plx");
    CHstyProject project;
};

} // namespace

TEST_F(OldProject, TheLastLayoutIsReadWholeAndSavedInThePresentFormat)
{
    CHstyProject old;
    ASSERT_TRUE(Load(old, OldProjectOfVersion50())) << messages.texts.join('|').toStdString();
    EXPECT_EQ(messages.Take(), QStringList{"The macro functions of this old project, if it has any, were left out."});
    EXPECT_TRUE(old.IsModified());
    ASSERT_TRUE(old.Save(path) && project.Open(path));

    EXPECT_TRUE(project.GetPanel().IsModel("RH20", "RH700"));
    EXPECT_EQ(project.GetName() + project.GetAuthor() + project.GetRemarks(), "NAR");
    EXPECT_EQ(project.GetDefaultFont().FaceName(), "Arial");
    EXPECT_TRUE((project.GetMemorySizes() == MemorySizes{2, 1024, 2048, 1, 512}));
    EXPECT_EQ(project.GetStartScreen(), 7);
    EXPECT_EQ(project.GetUserPasswords()[8], 42u);
    EXPECT_EQ(project.GetPrinterPoints(), 2);
    EXPECT_EQ(project.GetStationTimeout(), 1000);
    EXPECT_TRUE(project.GetPfw().HasRange(1, 300, 301));

    const CComList& ports = project.GetComList();
    ASSERT_EQ(ports.GetChildCount(), 5);
    EXPECT_TRUE((ports.GetPort(0)->GetSerialPara()
                 == SerialPara{9600, Parity::Odd, StopBits::Two, 7, 5, 7, false, true, 4, true}));
    EXPECT_TRUE((ports.GetPort(1)->GetSerialPara()
                 == SerialPara{115200, Parity::None, StopBits::One, 8, 3, 9, true, false, 2, false}));
    EXPECT_EQ(ports.GetPort(1)->GetDeviceFile(), "modbus_rtu");
    EXPECT_TRUE(ports.GetPort(2)->IsEmpty());
    EXPECT_EQ(ports.GetPort(4)->GetP2PUser().id, "id");
    EXPECT_TRUE((ports.GetP2PServer() == ServerAddress{0x0A000001, 503}));
    EXPECT_EQ(ports.GetMultiMainSlaveStaID(), "2,3");

    EXPECT_EQ(project.GetUserScreens().GetChildCount(), 2);
    EXPECT_EQ(project.GetScreen(7)->GetChildCount(), 1);
    EXPECT_EQ(project.GetScreen(kCommonScreenNumber)->GetChildCount(), 1);
    EXPECT_TRUE(project.GetAlarmWindows().Children<CBackWindow>().at(0)->GetBackgroundPart());
}

TEST_F(OldProject, AnEarlyLayoutTakesWhatItLacksFromThePanelModel)
{
    ASSERT_TRUE(Load(project, "velmo_display_file" + Hex("00 0400") + OldText("v1") + Hex("0000")
                                  + OldText("C:\\Panel\\KM412\\km412") + OldText("D:\\modbus_rtu\\a.ini")
                                  + Hex("02000000 01000000 02000000 03000000 0500 0600 00000000")
                                  + Hex("c0120000 07000000 01000000 00000000 01 4e 00") + OldText("")
                                  + kOldEmptyList.repeated(4)));
    EXPECT_EQ(project.GetPanel().GetSeriesName() + project.GetPanel().GetModelName(), "KM410km410");
    EXPECT_TRUE(project.GetMemorySizes() == project.GetPanel().GetMemorySizes());
    EXPECT_TRUE((project.GetUserPasswords() == UserPasswords{1, 2, 3}));
    EXPECT_TRUE(project.GetOptimize());
    EXPECT_EQ(project.GetPort(1)->GetSerialPara().baudRate, 4800u);
    EXPECT_EQ(project.GetName(), "N");
    EXPECT_EQ(messages.Take(), QStringList());
}

TEST_F(OldProject, AShortStreamIsAnError)
{
    const QByteArray whole = OldProjectOfVersion50();
    for (qsizetype size = 19; size < whole.indexOf("macros"); size += 7) {
        CHstyProject cut;
        EXPECT_FALSE(Load(cut, whole.first(size))) << size;
        EXPECT_EQ(messages.Take().size(), 1) << size;
    }
}
