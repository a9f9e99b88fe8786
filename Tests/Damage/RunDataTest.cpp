// What the runtime and the editor read when they start: the compiled project, and the catalogue.

#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/ArchiveException.h"
#include "Fuzz/Targets/TargetKit.h"
#include "HmiExecute/core/ByteReader.h"
#include "Platform/Folders.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "RuntimeSupport/HandProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/MessageLog.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QtEndian>

namespace {

constexpr qsizetype kRunDataImage = 15;

/// Empty when the project is refused.
QByteArray TryCompile(CTestProject& project, RunMode mode)
{
    try {
        return project.Compile(mode);
    } catch (const CArchiveException&) {
        return {};
    }
}

/// Mostly in the pages, which are small beside the fonts and the padding.
QByteArray DamageRunData(QByteArray bytes, CMutator& mutator)
{
    constexpr qsizetype kHead = kRunDataImage + 72;
    constexpr qsizetype kFontsOffset = kHead + 22;
    const auto number = [&](qsizetype at) { return qsizetype(qFromLittleEndian<uint32_t>(bytes.constData() + at)); };
    const qsizetype imageEnd = kRunDataImage + 8 + number(kRunDataImage);
    const qsizetype pagesEnd = kRunDataImage + number(kFontsOffset);
    qsizetype contentEnd = imageEnd;
    while (bytes.at(contentEnd - 1) == 0)
        --contentEnd;

    switch (mutator.Below(12)) {
    case 0: return mutator.Damage(bytes);
    case 1: mutator.Alter(bytes, imageEnd, bytes.size()); break;
    case 2: mutator.Alter(bytes, pagesEnd, pagesEnd + 64); break;
    case 3:
    case 4: mutator.Alter(bytes, pagesEnd, contentEnd); break;
    default: mutator.Alter(bytes, kHead, pagesEnd);
    }
    kestrum::MendChecksum(bytes);
    return bytes;
}

/// Loads the data and, unless they are refused, runs a few passes with a touch and with odd values in the registers.
bool RunBriefly(const QByteArray& runData, CMutator& mutator)
{
    kestrum::CRig rig;
    // Without drivers the ports are loaded, but no damaged address is ever called.
    rig.makePorts = [&rig](kestrum::CommunicationSetup setup) {
        setup.runtimeFolder = rig.DataFolder();
        return kestrum::CreateCommunication(setup);
    };
    PutQuickly(rig.DataFolder() + "/RunData.vom", runData);
    try {
        rig.Load();
    } catch (const kestrum::CLoadError& error) {
        EXPECT_STRNE(error.what(), "");
        return false;
    }

    constexpr int kRegisters = 32;
    for (int address = kFirstSampleRegister; address < kFirstSampleRegister + kRegisters; ++address)
        rig.Psw().SetWord(address, uint16_t(mutator.OneIn(8) ? mutator.Number() : mutator.Below(50)));
    rig.Step();
    rig.Runtime().Press(kSampleRect.TopLeft() + QPoint(15, 15));
    rig.Step();
    rig.Runtime().Release();
    rig.Advance(kestrum::Milliseconds(20));
    return true;
}

TEST(DamagedStart, RunData)
{
    CSamples samples([](int index) {
        constexpr int kOnlineEvery = 32;
        const RunMode mode = index % kOnlineEvery == 0 ? RunMode::Online : RunMode::Offline;
        // Some classes refuse to be compiled as they are made.
        const QByteArray runData = TryCompile(*MakeSampleProject(index, "RH430"), mode);
        return runData.isEmpty() ? MakeSampleProject(CountSamples() - 1)->Compile(mode) : runData;
    });
    RunTrials(80,
              [&](CMutator& mutator) { return RunBriefly(DamageRunData(samples.Draw(mutator), mutator), mutator); });
}

TEST(DamagedStart, RetainedRegisters)
{
    // The folders that commits, cuts, backups and runtimes of other journal heads leave, and then their files mixed
    // and damaged: each start takes one whole state that a checksum vouches for, or the start values with its line.
    SetFuzzFaultHandler([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
    const FuzzTarget* target = FindFuzzTarget("retained-file");
    ASSERT_TRUE(target);
    std::vector<fuzz::RetainedFolder> folders;
    for (const QByteArray& seed : target->seeds()) {
        target->feed(seed);
        folders.push_back(fuzz::ReadRetainedFolder(seed));
    }
    ASSERT_FALSE(testing::Test::HasFailure());
    RunTrials(120, [&](CMutator& mutator) {
        fuzz::RetainedFolder folder{mutator.OneOf(folders).file, mutator.OneOf(folders).checksum,
                                    mutator.OneOf(folders).journal};
        for (std::optional<QByteArray>* file : {&folder.file, &folder.checksum, &folder.journal}) {
            if (*file && mutator.OneIn(4))
                **file = mutator.Damage(**file);
        }
        target->feed(fuzz::RetainedFolderInput(folder));
        return true;
    });
}

TEST(DamagedStart, Catalogue)
{
    // An installation of links to the real one, in which one file at a time is replaced.
    const QTemporaryDir folder;
    const QString installed = ProgramFolder();
    for (QDirIterator entry(installed, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QFileInfo link(folder.path() + entry.next().sliced(installed.size()));
        ASSERT_TRUE(QDir().mkpath(link.path()) && QFile::link(entry.filePath(), link.filePath()));
    }
    SetProgramFolder(folder.path());
    const auto restore = qScopeGuard([&] { SetProgramFolder(installed); });

    const QStringList files{"/software.ini",
                            "/Panel/common.ini",
                            "/Panel/RH20/RH20.ini",
                            "/Panel/RH20/RH570/RH570.ini",
                            "/Device/Device.ini",
                            "/Device/modbus_rtu/modbus_rtu.ini",
                            "/Device/modbus_tcp/modbus_tcp.ini",
                            "/Runtime/Panel/RH20_RH570.ini"};
    const CMessageLog messages;
    RunTrials(16, [&](CMutator& mutator) {
        const QString& file = mutator.OneOf(files);
        const QByteArray whole = FileBytes(installed + file);
        PutQuickly(folder.path() + file, mutator.DamageText(whole));
        const auto mend = qScopeGuard([&] { PutQuickly(folder.path() + file, whole); });

        for (const DeviceEntry& device : ReadSerialDevices())
            ReadDeviceConnection(device.file);
        const std::unique_ptr<CTestProject> project = MakeSampleProject(0);
        project->Add<CUnitActVarRead>(project->Screen()).SetMultiWordObject(kPlcLink);
        UseProject(*project, mutator);
        return RunBriefly(TryCompile(*project, RunMode::Offline), mutator);
    });
}

} // namespace
