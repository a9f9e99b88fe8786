/*
 * Exports a project together with firmware made up by the fixture, and compares the resulting file
 * byte by byte. The fixture redirects the program folder to a temporary one, writes the ini and
 * sys files there, and then creates the project for that model. One test reads the exported file
 * from start to end; the other breaks one input at a time and expects a message and no file.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Folders.h"
#include "Platform/Profile.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "ProjectSupport/TestProject.h"
#include "Support/MessageLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

/// An installation of one model with made-up firmware.
class ExportProject : public testing::Test
{
protected:
    // The folder must be set and filled before the project is created for model M, which is why
    // the project is an optional and not a plain member.
    ExportProject()
    {
        SetProgramFolder(folder.path());
        Install();
        project.emplace("S", "M");
    }
    ~ExportProject() override { SetProgramFolder(installation); }

    // Writes all files anew, so a later call also undoes what Set or Put changed in them.
    void Install()
    {
        Put("Panel/common.ini", "[Ver]\nHMISystemVer=3\nDriverCommonVer=4\n");
        Put("Panel/S/M/M.ini", "[generate]\nWidth=80\nHeight=48\ncoordlength=16\ncolorlength=24\n"
                               "[panel]\nPanelModelCode=9\n"
                               "[Info]\nDriverCodeLength=12\nHMICodeLength=544\n"
                               "[Ver]\nMin_Driver_ID=1\nMax_Driver_ID=2\nDriver1Ver=7\n"
                               "[HMIInfo]\noffset=4096\nProjectMaxsize=65536\nPFW_PerSector=1024\npexo_config_len=3\n");
        Put("Panel/S/M/M_Driver_1.sys", Hex("01000000 02"));
        Put("Panel/S/M/M_Driver_2.sys", Hex("10"));
        // 528 bytes of firmware in a code length of 544 leave 16 for the port's driver and what
        // follows it.
        Put("Panel/S/M/M.sys", Hex("01") + QByteArray(527, 0));
        Put("Device/modbus_rtu/modbus_rtu.ini", "");
        Put("Device/modbus_rtu/modbus_rtu.sys", Hex("20000000"));
    }
    void Put(const QString& name, const QByteArray& bytes) { PutFile(folder.filePath(name), bytes); }
    void Set(const char* section, const char* key, const char* value)
    {
        CProfile(folder.filePath("Panel/S/M/M.ini")).SetString(section, key, value);
    }

    // Read during member initialisation, before the constructor body changes the folder, so that
    // the destructor can put the old one back.
    const QString installation = ProgramFolder();
    CMessageLog messages;
    QTemporaryDir folder;
    const QString path = folder.filePath("a.dat");
    std::optional<CTestProject> project;
};

} // namespace

TEST_F(ExportProject, HoldsTheFirmwareTheImageAndTheRegisters)
{
    project->SetStartScreen(0x0102);
    project->GetPfw().AddRange(300, 301);
    ASSERT_TRUE(project->ExportProject(path)) << messages.texts.join('|').toStdString();

    CTArchive file(FileBytes(path));
    // Reads as many bytes as are expected and moves on, so the calls below have to follow the
    // order of the file.
    const auto expectNext = [&file](const QByteArray& bytes) { EXPECT_EQ(file.ReadBytes(bytes.size()), bytes); };
    expectNext(Hex("78563412 09 76322e452e36 000000000000000000 01000000 000000000000000000000000"));
    expectNext(Hex("03000000 04000000 0c000000 01000000 02000000"));
    // Driver 1 has version 7, and its 5 bytes are filled up to the words 1 and 2, followed by the
    // checksum ~(1 + 2) = fffffffc. Driver 2 has no version in M.ini, which is written as
    // ffffffff.
    expectNext(Hex("07000000 01000000 02000000 fcffffff  ffffffff 10000000 00000000 efffffff"));
    // The driver of port 1 starts at 528; the checksum is ~(1 + 528 + 0x20).
    expectNext(Hex("20020000 01") + QByteArray(523, 0) + Hex("10020000 20000000 00000000 cefdffff 00000000"));
    // No macros; an image of one sector less the system block, which counts itself without its first 8 bytes.
    expectNext(Hex("00000000 03020000 f8010000"));
    // The size 0x203 is 515: a sector of 1024 less 512, plus the 3 bytes of pexo_config_len. The
    // count just read is part of the first 512, hence 508 to skip.
    file.Skip(508);
    expectNext(Hex("ffffff 00000000 ff000000 0000 0201"));
    file.Skip(508);
    // The register range 300 to 301, then its two values of 16 bits.
    expectNext(Hex("2c010000 2d010000 0000 0000"));
    EXPECT_TRUE(file.IsBufferEmpty());
}

TEST_F(ExportProject, WhatIsMissingOrDoesNotFitFailsAndLeavesNoFile)
{
    // The faults run in this order on one project. The last one changes the project itself, which
    // Install does not undo, so it has to stay at the end.
    const std::pair<std::function<void()>, const char*> faults[] = {
        {[this] { Set("Ver", "Max_Driver_ID", ""); }, "max and min error!"},
        {[this] { Set("Ver", "Max_Driver_ID", "3"); }, "M_Driver_3.sys cannot be read"},
        {[this] { Set("Info", "DriverCodeLength", ""); }, "DriverCodeLength"},
        {[this] { Set("Info", "HMICodeLength", ""); }, "HMICodeLength"},
        {[this] { Set("Info", "HMICodeLength", "536"); }, "modbus_rtu.sys does not fit"},
        {[this] { Put("Panel/S/M/M.sys", "short"); }, "M.sys is too short"},
        {[this] { Set("HMIInfo", "PFW_PerSector", ""); }, "PFW_PerSector"},
        {[this] { Set("HMIInfo", "ProjectMaxsize", "100"); }, "project does not fit"},
        {[this] { project->GetMacros().OnTreeCommand(TreeCommand::AddFunction); }, "macro functions"},
    };
    for (const auto& [cause, message] : faults) {
        Install();
        cause();
        EXPECT_FALSE(project->ExportProject(path));
        // Taking the messages also clears them, so a message from one fault cannot satisfy the
        // next.
        EXPECT_THAT(messages.Take().join('|').toStdString(), testing::HasSubstr(message));
        EXPECT_FALSE(QFile::exists(path));
    }
}
