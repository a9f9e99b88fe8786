/*
 * Loads project files in old layouts, put together byte by byte, and checks what the present
 * project makes of them. Load writes the bytes to one shared path and reads them into the project
 * it is given, while the message log collects what the user would be told. The tests cover the
 * last old layout in full, an early one that lacks many fields, the versions from 36 to 50, and
 * files that end too soon.
 */
#include "Support/Test.h"

#include "PlavEx/project/BackWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "ProjectSupport/OldProjectFile.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

class OldProject : public testing::Test
{
protected:
    // The file at the shared path is replaced by these bytes before loading, so what an earlier
    // load or save left there does not matter.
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
    // The project in memory differs from its file as soon as it is converted, so it must count as
    // changed.
    EXPECT_TRUE(old.IsModified());
    // Saving over the same path and opening it in a second project makes the checks below cover
    // both the old reader and the present writer.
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
    // The checks below use port numbers up to 4, so the test stops here if there are fewer than
    // five ports.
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
    // The version is 4, stored in 2 bytes after the name and a zero byte. The four numbers 2, 1,
    // 2, 3 further on include the first three passwords, and c0120000 is 4800, the speed of port
    // 1.
    ASSERT_TRUE(Load(project, "velmo_display_file" + Hex("00 0400") + OldText("v1") + Hex("0000")
                                  + OldText("C:\\Panel\\KM412\\km412") + OldText("D:\\modbus_rtu\\a.ini")
                                  + Hex("02000000 01000000 02000000 03000000 0500 0600 00000000")
                                  + Hex("c0120000 07000000 01000000 00000000 01 4e 00") + OldText("")
                                  + OldEmptyList().repeated(4)));
    // The model KM412 named in the file is taken over as KM410.
    EXPECT_EQ(project.GetPanel().GetSeriesName() + project.GetPanel().GetModelName(), "KM410km410");
    // This layout holds no memory sizes, so those of the panel model are used.
    EXPECT_TRUE(project.GetMemorySizes() == project.GetPanel().GetMemorySizes());
    EXPECT_TRUE((project.GetUserPasswords() == UserPasswords{1, 2, 3}));
    EXPECT_TRUE(project.GetOptimize());
    EXPECT_EQ(project.GetPort(1)->GetSerialPara().baudRate, 4800u);
    EXPECT_EQ(project.GetName(), "N");
    EXPECT_EQ(messages.Take(), QStringList());
}

TEST_F(OldProject, EveryLayoutThatOpenAcceptsIsReadInStep)
{
    const QByteArray screen = Hex("0100 53 0000 00 00000000 00000000 00000000 00 01020300 0000");
    // A field read in the wrong version shifts all that follows it. The values checked below
    // therefore lie far apart in the file: the start screen, the PLC port, the name, and a text
    // near the very end.
    for (int version = 36; version <= 50; ++version) {
        SCOPED_TRACE(version);
        // Gives the zero bytes of fields that were added in version `since`: words(43, 3) is 12
        // bytes from version 43 on and nothing before it.
        const auto words = [version](int since, int count) { return QByteArray(version >= since ? 4 * count : 0, 0); };
        // The version fits in the low byte, and the zero byte after it is the high one.
        QByteArray file = "velmo_display_file" + Hex("00") + char(version) + Hex("00") + OldText("v2.C");
        file += QByteArray(8, 0) + OldText("C:\\Panel\\RH20\\RH700") + OldText("D:\\modbus_rtu\\a.ini") + OldText("");
        file += words(45, 1) + words(43, 3) + QByteArray(60, 0);                       // further ports, font
        file += QByteArray(34, 0) + words(37, 1);                                      // download port
        file += QByteArray(version >= 45 ? 38 : 0, 0);                                 // expansion port
        // Memory sizes 0, 1024, 2048, 1 and 512, then 7 as the start screen that is checked below.
        file += Hex("00000000 00040000 00080000 01000000 00020000 07000000");          // memory, start screen
        file += QByteArray(52, 0) + words(38, 2) + words(46, 2);                       // passwords, options, printer
        file += Hex("c0120000") + QByteArray(28, 0) + words(37, 1);                    // PLC port
        // Here the layout shrinks: from version 46 on, 8 bytes follow the names where there were
        // 12.
        file += Hex("01 4e 00") + OldText("") + QByteArray(version >= 46 ? 8 : 12, 0); // names
        file += OldEmptyList().repeated(5) + screen + OldEmptyList() + screen.repeated(3);
        file += Hex("00000000 01000000") + OldText("2,3") + words(50, 1);

        CHstyProject old;
        ASSERT_TRUE(Load(old, file)) << messages.texts.join('|').toStdString();
        EXPECT_EQ(old.GetStartScreen(), 7);
        EXPECT_EQ(old.GetPort(1)->GetSerialPara().baudRate, 4800u);
        EXPECT_EQ(old.GetName(), "N");
        EXPECT_EQ(old.GetComList().GetMultiMainSlaveStaID(), "2,3");
        // Taking the messages in each round also empties the log, so the count belongs to this
        // version alone.
        EXPECT_EQ(messages.Take().size(), version >= 44 ? 1 : 0) << "only these have macro functions";
    }
}

TEST_F(OldProject, AShortStreamIsAnError)
{
    const QByteArray whole = OldProjectOfVersion50();
    // The name has 18 characters, so 19 bytes keep it with its zero byte and drop all the rest.
    // Steps of 7 make the cuts fall at changing places within fields of 4 bytes.
    for (qsizetype size = 19; size < whole.indexOf("macros"); size += 7) {
        CHstyProject cut;
        EXPECT_FALSE(Load(cut, whole.first(size))) << size;
        // One message for a cut file, however far the reading got.
        EXPECT_EQ(messages.Take().size(), 1) << size;
    }
}
