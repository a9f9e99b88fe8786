// What the runtime reads when it starts: the compiled project.

#include "Fuzz/Targets/TargetKit.h"

#include "HmiExecute/core/ByteReader.h"
#include "RuntimeSupport/Rig.h"

#include <QFile>
#include <QtEndian>

namespace fuzz {
namespace {

/// Where the first part of a page is apt to be, and so where a touch may do something.
constexpr QPoint kTouch(25, 25);
constexpr int kRegisters = 32;
constexpr int kFirstRegister = 300;

/// Makes the image's checksum agree with its bytes, where the image's length lies within them.
void MendChecksum(QByteArray& runData)
{
    constexpr qsizetype kImageStart = 15;
    constexpr qsizetype kImageHead = 8;
    if (runData.size() < kImageStart + kImageHead)
        return;
    char* image = runData.data() + kImageStart;
    const qsizetype length = qFromLittleEndian<uint32_t>(image);
    if (length > runData.size() - kImageStart - kImageHead - 3)
        return;
    uint32_t sum = 0;
    for (qsizetype offset = 0; offset < length; offset += 4)
        sum += qFromLittleEndian<uint32_t>(image + kImageHead + offset);
    qToLittleEndian(~sum, image + 4);
}

} // namespace

void FeedRunData(const QByteArray& bytes)
{
    // With a checksum that agrees, so that the damage reaches what lies behind it.
    QByteArray runData = bytes;
    MendChecksum(runData);

    kestrum::CRig rig;
    // Without drivers the ports are loaded, but no address that was read is ever called.
    rig.makePorts = [&rig](kestrum::CommunicationSetup setup) {
        setup.runtimeFolder = rig.DataFolder();
        return kestrum::CreateCommunication(setup);
    };
    QFile file(rig.DataFolder() + "/RunData.vom");
    if (!file.open(QIODevice::WriteOnly) || file.write(runData) != runData.size())
        qFatal("Can't write the run data");
    file.close();
    try {
        rig.Load();
    } catch (const kestrum::CLoadError& error) {
        FuzzCheck(*error.what() != 0, "Run data refused without a word");
        return;
    }
    // Odd values in the registers that the parts are apt to follow, a pass, a touch and time.
    for (int address = kFirstRegister; address < kFirstRegister + kRegisters; ++address)
        rig.Psw().SetWord(address, uint16_t(address % 3 == 0 ? 0xFFFF : address * 37));
    rig.Step();
    rig.Runtime().Press(kTouch);
    rig.Step();
    rig.Runtime().Release();
    rig.Advance(kestrum::Milliseconds(20));
}

QByteArrayList RunDataSeeds()
{
    QByteArrayList seeds;
    for (const auto& example : OpenExamples()) {
        for (const RunMode mode : {RunMode::Offline, RunMode::Online})
            seeds.append(BuildRunData(*example, mode));
    }
    return seeds;
}

} // namespace fuzz
