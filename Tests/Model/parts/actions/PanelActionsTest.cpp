/*
 * Compares the records of input, panel and file actions with hex text. A test sets fields on a
 * part in the shared project and calls Record; Refusal gives the message for a part that can't be
 * sent, and Stored and Load cover the file side. The second header byte is ff in records whose
 * values are followed by link bytes and 00 in the others. A bound variable is counted in the
 * header and written between it and the part's own fields.
 */
#include "Model/parts/PartTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/macros/MacroFunc.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/parts/actions/files/UnitActDelFile.h"
#include "PlavEx/parts/actions/files/UnitActDownFile.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/files/UnitLog.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/panel/UnitActComsend.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "PlavEx/transfer/DownContext.h"

namespace {

using PanelActions = PartTest;

TEST_F(PanelActions, AnInputSendsItsConversionOnlyForNumbers)
{
    CUnitActInputdata input(m_project);
    input.source = InputSource::Spell;
    input.SetConversionOn(true);
    Bind(input, input.GetConversion().sourceUp.link);
    // Without numeric mode the conversion isn't sent, yet the variable bound to it is still
    // counted and written.
    EXPECT_EQ(Record(input), Hex("25 00 0000 0100") + kPsw300Record + Hex("00 04 01"));

    input.mode = InputMode::Numeric;
    input.floatLength.value = 2;
    // Numeric mode changes the record number from 25 to 26 and appends the conversion. In it the
    // bound upper source limit, 100 (0x64), is followed by 01 0100, and the unbound limits by 00.
    EXPECT_EQ(Record(input), Hex("26 ff 0000 0100") + kPsw300Record
                                 + Hex("00 00  00  04 00  02 00  01 00  01"
                                       "00 64000000 01 0100 00000000 00 64000000 00 00000000 00  00 00"));
    // Switching the conversion off also drops the variable bound in it: the count falls to 0 and
    // the link bytes go.
    input.SetConversionOn(false);
    EXPECT_EQ(Record(input), Hex("26 00 0000 0000  00 00 04 02 01  00  00"));

    CUnitActInputdataDDW wide(m_project);
    wide.mode = InputMode::Numeric;
    EXPECT_EQ(Record(wide), Hex("69 00 0000 0000  00 00 04 00 01  00  00"));

    CUnitActInputchar characters(m_project);
    characters.SetStoredRect(Rect::FromSize(1, 2, 3, 4));
    characters.bufferSize.value = 9;
    EXPECT_EQ(OwnStoredFields(characters), Hex("09 00"));
    // The buffer size takes two bytes in the file but one here, and the height precedes the width.
    EXPECT_EQ(Record(characters), Hex("4a 00 0000 0000  0100 0200 0400 0300 09"));
}

TEST_F(PanelActions, OlderInputsLackTheirLaterFields)
{
    CUnitActInputdata input(m_project);
    EXPECT_EQ(OwnStoredFields(input), Hex("00000000 00  01 00 01 04 00 00 00 00 00  000000000000  00000000  00 00"));
    // The last two bytes are fields that a file of version 109 doesn't have, so loading has to
    // succeed without them.
    EXPECT_NO_THROW(Load(Stored(input).chopped(2), 109));

    // A link to nothing is eight bytes of 0xFF. The old input below has seven of them, one after
    // its first number and six at the end.
    const QByteArray noLink(8, '\xFF');
    const UnitPtr old = Load(OldCommonForm(InsertCommand::ActInputdata) + Hex("0100 00000000") + noLink
                                 + Hex("0100  01 00 01 06 00 00 00 00") + noLink.repeated(6),
                             99);
    EXPECT_EQ(Record(*old), Hex("25 00 0000 0000  00 06 00"));
}

TEST_F(PanelActions, BeepCallAndBenchmarkWriteTheirRecords)
{
    CUnitActBeep beep(m_project);
    beep.mode = BeepMode::Continuous;
    EXPECT_EQ(Record(beep), Hex("44 ff 0000 0000  01 00 00"));

    CUnitActCall call(m_project);
    call.MoveTo({10, 20});
    call.operand.value = 3;
    EXPECT_EQ(Record(call), Hex("19 00 0000 0000  0a00 1400 0300 01"));
    // The record holds the opposite of this value: its last byte is 01 before popUp is set and 0
    // once it is 1.
    call.popUp.value = 1;
    EXPECT_EQ(Record(call).back(), 0);

    CUnitActBenchmark axes(m_project);
    axes.vertical.minimum.value = 5;
    axes.functionId.value = 7;
    // Both axes take the same 14 bytes with the vertical one second, so its minimum of 5 lies in
    // the second group, behind the 100.
    EXPECT_EQ(Record(axes), Hex("50 00 0000 0000  00 64000000 00000000 01 64000000  00 64000000 05000000 01 64000000"
                                "0700 64000000 00000000"));
}

TEST_F(PanelActions, AMacroIsCalledByItsPlaceInTheList)
{
    auto& functions = dynamic_cast<CHstyList&>(*m_project.GetFixedChild(ResourceType::Macros));
    for (const char* name : {"Fill", "Stir"}) {
        const auto function = MakeNode<CMacroFunc>(&m_project);
        function->SetName(name);
        functions.AddChild(function);
    }
    CUnitActInvokeMacroFunc call(m_project);
    call.execMode = MacroExecMode::Serial;
    call.functionName = "Stir";
    // Stir was added second, and places count from 0, so it is sent as 1.
    EXPECT_EQ(Record(call), Hex("5e 00 0000 0000  01 01000000"));
    // Names are compared with their case, and a name that isn't found goes out as -1 instead of
    // being refused.
    call.functionName = "stir";
    EXPECT_EQ(Record(call), Hex("5e 00 0000 0000  01 ffffffff"));
}

TEST_F(PanelActions, ComSendMixesNumbersAndCharactersUpTo255Bytes)
{
    CUnitActComsend send(m_project);
    // Commas separate the pieces and aren't sent. 0x41 gives 41, 0X42 gives 42, AB its two
    // characters, 0x1FF gives ff, a bare 0x gives 00 and the empty last piece nothing, which makes
    // the six bytes that the count states.
    send.content.value = "0x41,0X42,AB,0x1FF,0x,";
    EXPECT_EQ(Record(send), Hex("4c 00 0000 0000  01 06 4142 4142 ff 00"));
    // The count is a single byte, so the content stops at 255 and the number after the long text
    // is lost.
    send.content.value = QString(300, 'x') + ",0x1";
    EXPECT_EQ(send.BuildContent(), QByteArray(255, 'x'));
}

TEST_F(PanelActions, FileActionsAlwaysCarryLinksAndRefuseLongTexts)
{
    CUnitActDelFile deletion(m_project);
    deletion.fileName.value = "a";
    deletion.outRegister = 1;
    deletion.statusOffset = 2;
    deletion.progressRegister = 3;
    // The header says ff although nothing is bound. A text's length counts its terminator: the
    // empty path is 01 00 and the name 02 6100, each with a link byte behind it.
    EXPECT_EQ(Record(deletion), Hex("61 ff 0000 0000  01 00 00  02 6100 00  01000000 0200 03000000"));
    // With its terminator this text takes 256 bytes, one more than the length byte can state.
    deletion.filePath.value = QString(255, 'p');
    EXPECT_TRUE(Refusal(deletion).startsWith("Delete File: "));

    CUnitActDownFile download(m_project);
    // Written without Record because the context is needed afterwards: writing a download has to
    // set its flag.
    CDownContext context(DownKind::Panel);
    CTArchive ar;
    CRecordWriter::WriteTree(download, ar, context);
    EXPECT_EQ(ar.GetBufferBytes(), Hex("62 ff 0000 0000  01 00 00  01 00 00  00000000 0000"));
    EXPECT_TRUE(context.hasFileDownload);

    CUnitActEnumerate list(m_project);
    list.filter = "*";
    // 70000 is 0x11170, and the record has two bytes for it, so 0x1170 goes out as 7011.
    list.rows = 70000;
    list.outputFormat = EnumerateFormat::Comments;
    list.statusOffset = 4;
    list.fileMessageRegister = 9;
    EXPECT_EQ(Record(list), Hex("5f ff 0000 0000  01 00 00  02 2a00  7011 0000 00000000 02 00000000 0400"
                                "00000000 00000000 09000000"));

    CUnitLog log(m_project);
    log.text.value = "ab";
    EXPECT_EQ(Record(log), Hex("4b 00 0000 0000  0300 616200"));
}

TEST_F(PanelActions, ACsvRecordFollowsItsNamingModeAndDateColumns)
{
    CUnitActIOExport part(m_project);
    part.columns = {{"T"}};
    part.path.value = "f";
    part.separator = ";;";
    part.naming = ExportNaming::Numbered;
    part.fileNumber.value = 7;
    part.timeFormat = 2;
    const QByteArray head = Hex("59 00 0000 0000  00 00 00000000 0000  01 02 5400 02 00 04 00");
    // Of the separator just the first character is sent, 3b. The numbered mode is followed by the
    // file number 7, and the two texts behind it are the headings Date and Time.
    EXPECT_EQ(Record(*part.Clone()),
              head + Hex("01 00 02  00  0200 6600 3b 01  02 07 01  05 4461746500 05 54696d6500  00"));
    part.naming = ExportNaming::Automatic;
    part.withDateTime = false;
    part.separator.clear();
    // An empty separator becomes a comma, 2c. Automatic naming sends no file number, and without
    // date and time their format and headings are left out.
    EXPECT_EQ(Record(part), head + Hex("00  00  0200 6600 2c 01  01  00"));
    part.columns.resize(256);
    EXPECT_TRUE(Refusal(part).startsWith("Export unit: "));

    CUnitActIOImport import(m_project);
    import.withDateTime = false;
    import.path.value = "long name";
    import.naming = ImportNaming::Numbered;
    // Binding a variable cuts the path to the returned length: just its first two characters,
    // 6c6f, are sent.
    EXPECT_EQ(import.SetPathVariable(Psw(300).get()), 2);
    EXPECT_EQ(Record(import), Hex("5a ff 0000 0100") + kPsw300Record
                                  + Hex("00 00 00000000 00 0000  00  00  00 00  0200 6c6f 01 0100  2c 01 00"
                                        "01 0000 00  00000000 00"));
}

TEST_F(PanelActions, ADataLoggerKeepsTheVariablesOfTheFieldsThatStay)
{
    CUnitActDataBase logger(m_project);
    logger.SetFields({{"a", FieldType::Bit}, {"b", FieldType::Word}});
    Bind(logger, logger.fields[0].value.link, 301);
    Bind(logger, logger.fields[1].value.link);
    // Fields are matched by name and type, not by position: b moves to the front and keeps its
    // variable, while a turns from Bit to Float and loses the one at 301.
    logger.SetFields({{"b", FieldType::Word}, {"a", FieldType::Float}});
    logger.fields[0].value.value = 65535;
    logger.operand.value = 300;
    EXPECT_EQ(Record(*logger.Clone()), Hex("c9 ff 0000 0100") + kPsw300Record
                                           + Hex("2c 00  00000000 02000000  0200 ffff 01 0100  0400 00000000 00"));

    logger.fields.resize(256);
    // 256 fields are too many for the file as well as for the record; the file side reports it by
    // an exception.
    EXPECT_THROW(Stored(logger), CArchiveException);
    EXPECT_TRUE(Refusal(logger).startsWith("DataBase: "));
}

} // namespace
