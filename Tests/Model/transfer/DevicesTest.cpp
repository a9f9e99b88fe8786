/*
 * Checks how devices and ports are described, edited and turned into download bytes. Device
 * descriptions fit, validate, format and parse addresses; a port list holds the ports, records
 * their changes for undo and writes them with their devices. A frame list takes the reads for such
 * ports, plans the frames once all reads are in, and then answers where a value lies. The last
 * test compiles small rule files and compares either the bytes or the error text.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"
#include "PlavEx/transfer/FramePlanner.h"
#include "PlavEx/transfer/LinkSettings.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"

#include "Dll/PlavExLib/SourceOptionDat.h"

#include <QTemporaryDir>

namespace {

CHstyPtr<CComInfo> PortWithDevice(LinkKind kind, const QString& device)
{
    CHstyPtr<CComInfo> port = CreateComInfo(kind, nullptr);
    port->SetDeviceFile(device, true);
    return port;
}

RegisterAddress HoldingRead(int address, DataType type = DataType::Word)
{
    return {.station = 1, .kind = ObjectKind::Register, .objectType = 3, .dataType = type, .address = address};
}

TEST(Devices, AVariableIsFittedToWhatTheDeviceHas)
{
    const CDeviceInfo modbus(nullptr, "modbus_rtu");
    RegisterAddress variable = HoldingRead(70000);
    variable.objectType = 2;
    variable.station = 248;
    variable.network = 4;
    ASSERT_TRUE(modbus.FitVariable(variable, FitFlags::None));
    // Values out of range are not all treated alike: address 70000 is cut to the highest, 65535,
    // while station 248 goes back to 1.
    EXPECT_THAT(variable, testing::FieldsAre(1, 0, 1, ObjectKind::Register, 2, DataType::Word, 1, 65535, 0, 1));

    variable = {.station = 9, .kind = ObjectKind::Block, .objectType = 2, .dataType = DataType::Word, .address = 7};
    // ResetAll also replaces values that would pass: station 9 becomes 1 here but stays 9 in the
    // next case, while the address 7 is kept.
    ASSERT_TRUE(modbus.FitVariable(variable, FitFlags::ResetAll));
    EXPECT_THAT(variable, testing::FieldsAre(1, 0, 1, ObjectKind::Block, 3, DataType::Regs, 1, 7, 0, 1));

    variable = {.station = 9, .objectType = 3, .subAddress = 20};
    ASSERT_TRUE(modbus.FitVariable(variable, FitFlags::None));
    EXPECT_THAT(variable, testing::FieldsAre(1, 0, 9, ObjectKind::Bit, 3, DataType::Bit, 2, 0, 15, 1));

    EXPECT_FALSE(CDeviceInfo(nullptr, "../Device/modbus_rtu").FitVariable(variable, FitFlags::None));
}

TEST(Devices, ThePanelsSystemRegistersSurviveFitting)
{
    const CDeviceInfo own(nullptr, CPanel("RH20", "RH700"));
    // The address 20000 lies above the 16383 that the input field below allows, yet fitting leaves
    // it alone, even with ResetAll.
    for (const auto& [type, address] : {std::pair(kObjectPfw, 101), {kObjectPsw, 30}, {kObjectPsw, 20000}}) {
        RegisterAddress variable = HoldingRead(address);
        variable.objectType = type;
        ASSERT_TRUE(own.FitVariable(variable, FitFlags::ResetAll));
        EXPECT_EQ(std::pair(variable.objectType, variable.address), std::pair(type, address));
    }

    const CDeviceField& field = *own.FindObject(ObjectKind::Register, kObjectPsw)->GetFirstField();
    EXPECT_EQ(field.Validate("16383"), QString());
    EXPECT_EQ(field.Validate("36", SystemAddresses::Words), QString());
    EXPECT_EQ(field.Validate("15", SystemAddresses::Bits), QString());
    for (const char* text : {"16384", "-1", "", "x"})
        EXPECT_EQ(field.Validate(text, SystemAddresses::Bits), "Invalid field value![0 - 16383]") << text;
    EXPECT_EQ(own.FindObject(ObjectKind::Bit, kObjectPfw)->FormatAddress(300, 4), "PFW300.4");
    EXPECT_THAT(own.ParseAddress("psb[300]", ObjectKind::Bit), testing::Optional(testing::FieldsAre(kObjectPsb, 300)));
    EXPECT_FALSE(own.ParseAddress("PSB300", ObjectKind::Bit));
}

TEST(Devices, ThePortsOfASettingsPageAreAppliedAsOneUndoableChange)
{
    CHstyRoot root;
    const auto list = MakeNode<CComList>(&root);
    root.AddChild(list);
    list->SetPort(4, *PortWithDevice(LinkKind::Network, "modbus_tcp"));
    list->SetPort(5, *PortWithDevice(LinkKind::Network, "velmo_nq2"));
    // The history starts only after both ports are set, so that the setup is not a step to undo.
    root.CreateUndoManager();
    const QByteArray before = list->GetStoredForm(kPlainContext, true);

    std::vector<CHstyPtr<CComInfo>> ports = list->CopyPorts();
    {
        CUndoScope scope(&root);
        EXPECT_THAT(list->SetPorts(ports), testing::IsEmpty());
    }
    EXPECT_FALSE(root.GetUndoManager()->CanUndo());
    ports[4] = nullptr;
    ports[1] = PortWithDevice(LinkKind::Serial, "modbus_rtu");
    {
        CUndoScope scope(&root);
        // The result lists the changed port numbers: 1 got a device, 4 was cleared by null, and 5
        // was left as it was.
        EXPECT_THAT(list->SetPorts(ports), testing::ElementsAre(1, 4));
    }
    EXPECT_EQ(list->GetPortDevice(4), nullptr);
    EXPECT_EQ(list->GetPortDevice(5)->GetName(), "velmo_nq2");

    root.GetUndoManager()->Undo();
    EXPECT_EQ(list->GetStoredForm(kPlainContext, true), before);
    EXPECT_EQ(list->GetPortDevice(4)->GetName(), "modbus_tcp");
}

TEST(Devices, RemotePasswordsAreNotStoredInTheClear)
{
    CComList list(nullptr);
    list.SetRemotePara({.password = "20481024", .command = "sesame"});
    CComList copy(nullptr);
    copy.Assign(list);
    EXPECT_EQ(copy.GetRemotePara().password, "20481024");
    // Zero bytes are taken out first so that the text would also be found if it were stored as
    // UTF-16, where each of these characters has a zero byte beside it.
    EXPECT_FALSE(list.GetStoredForm().replace('\0', "").contains("20481024"));
    EXPECT_FALSE(list.GetStoredForm().replace('\0', "").contains("sesame"));
    copy.SetRemotePara(copy.GetRemotePara());
    EXPECT_TRUE(copy.IsSameAs(list));

    CLinkSettings link;
    link.GetRemoteSettings().password = "20481024";
    ASSERT_TRUE(link.Save());
    EXPECT_EQ(CLinkSettings().GetRemoteSettings().password, "20481024");
    EXPECT_FALSE(FileBytes(CSourceOptionDat::Instance().GetOptionPath()).contains("20481024"));
}

TEST(Devices, TheCommunicationSectionHasItsDocumentedBytes)
{
    CComList list(nullptr);
    list.SetPort(1, *PortWithDevice(LinkKind::Serial, "modbus_rtu"));
    list.SetPort(2, *PortWithDevice(LinkKind::Network, "modbus_tcp"));
    CDownContext context(DownKind::OfflineSimulation);
    // Offsets count from this base. The header takes 11 bytes, so the first port record is at
    // 0x10b; it is 50 bytes long, which puts the second at 0x13d.
    context.SetPanelParam(0x100);
    CTArchive ar;
    list.WriteDownload(ar, context);
    context.WritePortsWithOffsets(ar);
    const QByteArray areas = Hex("0400 0001 0101 0210 0310");
    EXPECT_EQ(ar.GetBufferBytes(),
              Hex("fe  00 0b010000  01 3d010000") + Hex("0a00") + "modbus_rtu" + areas
                  + Hex("00  004b0000 02 00 0800 0000 0000 01 00 03 00 00 000000  00 0000  00000000") + Hex("0a00")
                  + "modbus_tcp" + areas
                  + Hex("0100a8c0 f6010000 00000000 00000000 dc050000 03000000 00000000 00000000 00000000 00000000"
                        "00000000"));
}

TEST(Devices, ReadsAreMergedIntoFramesThatKeepEachValueWhole)
{
    CComList list(nullptr);
    list.SetPort(kPlcLink, *PortWithDevice(LinkKind::Network, "modbus_tcp"));
    CFrameList frames(list);
    // The reads at 0, 5 and so on to 120 leave gaps of four words, which are read along: one frame
    // covers 121 words.
    for (int address = 0; address < 123; address += 5)
        frames.AddPart(HoldingRead(address));
    const RegisterAddress highBit{.station = 1, .objectType = 3, .addressMode = 2, .address = 5, .subAddress = 8};
    const RegisterAddress coil{.station = 1, .address = 21};
    // Taking in words 122 and 123 would stretch that frame to 124 words, so the pair gets a frame
    // of its own and is not split.
    const RegisterAddress acrossTheLimit = HoldingRead(122, DataType::DWord);
    const RegisterAddress beyondTheTable = HoldingRead(65535, DataType::DWord);
    for (const RegisterAddress& read : {highBit, coil, acrossTheLimit, HoldingRead(129), beyondTheTable})
        frames.AddPart(read);
    frames.PlanFrames(CDownContext(DownKind::OnlineSimulation));

    CTArchive ar;
    frames.Write(ar);
    // Each frame ends with its start, count and reply bytes: 121 words make 242 bytes. Coil 21 is
    // read from 16 on, so 6 bits fill 1 byte, and 129 stands alone because five unread words
    // separate it from 123.
    EXPECT_EQ(ar.GetBufferBytes(), Hex("0400"
                                       "01 0100 00 10000000 0600 0100"
                                       "01 0100 03 00000000 7900 f200"
                                       "01 0100 03 7a000000 0200 0400"
                                       "01 0100 03 81000000 0100 0200"));
    EXPECT_EQ(frames.FindPosition(coil), 0x0000'0000u);
    // The high half is the byte offset and the low half the frame index: word 5 starts at byte 10
    // and bit 8 is in the next byte, hence 0x0B in frame 1.
    EXPECT_EQ(frames.FindPosition(highBit), 0x000B'0001u);
    EXPECT_EQ(frames.FindPosition(acrossTheLimit), 0x0000'0002u);
    EXPECT_EQ(frames.FindPosition(beyondTheTable), std::nullopt);
    EXPECT_EQ(frames.FindPosition(HoldingRead(129, DataType::DWord)), std::nullopt) << "it was never registered";
}

TEST(Devices, FaultyRulesAreNamedRatherThanWritten)
{
    const QTemporaryDir folder;
    int files = 0;
    const auto compile = [&](const QByteArray& frame, const QByteArray& rule = "R") {
        const QString path = folder.filePath(QString::number(++files));
        PutFile(path, "[Device]\nPlanningDll=FramePlanner\n[rule R]\n" + frame
                          + "\n[area 0]\nBitLength=16\nBitPosition=M\nReadWord=" + rule + "\n");
        try {
            return QString(CFramePlanner::Load(path)->DownRules().toHex());
        } catch (const CArchiveException& error) {
            return error.GetErrorMessage().section(": ", 1);
        }
    };
    // The leading 0x2f counts the 47 bytes after it. The postfix expression N 1 + is stored as
    // three tokens: 01 with N, 00 with the 32-bit number 1, and 02 with the plus sign.
    EXPECT_EQ(compile("send station, address size=2 : N 1 +"),
              Hex("2f000000 01 00 000000  01 00 02 0400 070000 000102 03 014e 0001000000 022b"
                  "01 000001000000000000000000 10 00 0100  01 01014d")
                  .toHex());
    EXPECT_EQ(compile("send station", "S"), "there is no rule \"S\"");
    EXPECT_EQ(compile("send statoin"), "there is no block \"statoin\"");
    EXPECT_EQ(compile("send fix value=256"), "256 doesn't fit into a byte");
    EXPECT_EQ(compile("send address size=3 : N"), "\"address\" needs size=1|2|4");
    // In postfix order the plus sign needs two operands before it, and N is only one.
    EXPECT_EQ(compile("send address size=1 : N +"), "\"+\" is out of place in \"N +\"");
}

} // namespace
