#include "ProjectSupport/OldProjectFile.h"

#include "Support/Bytes.h"

namespace {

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

const QByteArray kOldListOfOne = Hex("0100 4c 0000 00 0100");

} // namespace

QByteArray OldText(const QByteArray& text)
{
    return char(text.size()) + Hex("000000") + text;
}

QByteArray OldEmptyList()
{
    return Hex("0100 4c 0000 01");
}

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
           + OldEmptyList().repeated(3) // three further lists
           + kOldListOfOne + Hex("0000 0000 00 49ee0000 40000000 20000000 00 ffffff00 0000")
           + OldScreen("00000000", alarmBackground)                                     // alarm windows
           + OldEmptyList() + OldScreen("00000000")                                     // print windows
           + OldScreen("00000000", OldWindowAction("06000000")) + OldScreen("00000000") // common, global
           + Hex("01000000 2c010000 2d010000 0100 0200")                                // PFW
           + Hex("01000000") + OldText("2,3") + "macros" + Hex("e8030000");
}
