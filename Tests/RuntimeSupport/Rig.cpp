/*
 * Drives a runtime by hand: passes, clock moves and presses happen when the caller asks for them.
 * Start or Load comes first, since there is no runtime before. The rig itself serves the runtime
 * as clock and host, so time stands still between calls to Advance.
 */
#include "RuntimeSupport/Rig.h"

#include "HmiExecute/core/SystemRegisters.h"
#include "HmiExecute/parts/AllParts.h"
#include "Platform/Folders.h"
#include "Platform/SafeSave.h"
#include "Support/Test.h"

#include <QDir>

namespace kestrum {

QString CRig::RuntimeFolder()
{
    return ProgramFolder() + "/Runtime";
}

CRig::CRig() : m_log(m_folder.path()) {}

CRig::~CRig()
{
    // The runtime calls back into this object and holds its log, so it ends while both are whole.
    m_runtime.reset();
}

void CRig::Start(const QByteArray& runData)
{
    PutFile(DataFolder() + "/RunData.vom", runData);
    Load();
    Step();
}

void CRig::Load()
{
    // The old run ends before its clock goes back to zero and before a new one opens the same
    // folder.
    m_runtime.reset();
    m_elapsed = Milliseconds(0);
    m_runtime = std::make_unique<CRuntime>(
        CRuntime::Setup{{DataFolder(), runtimeFolder}, AllParts(), makePorts, *this, *this, m_log});
}

void CRig::UseSoftwareIni(const QByteArray& text)
{
    const QString folder = DataFolder() + "/OwnRuntime";
    QDir().mkpath(folder);
    for (const QFileInfo& entry : QDir(RuntimeFolder()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Left out in any letter case, so that no link to the installed file competes with the
        // text written below.
        if (entry.fileName().compare("SoftWare.ini", Qt::CaseInsensitive) != 0)
            QFile::link(entry.absoluteFilePath(), folder + '/' + entry.fileName());
    }
    PutFile(folder + "/SoftWare.ini", text);
    runtimeFolder = folder;
}

void CRig::Advance(Milliseconds time)
{
    constexpr Milliseconds kPassPeriod(20);
    // The last step is cut short to end on time: from 0, 50 ms gives passes at 20, 40 and 50.
    for (const Milliseconds end = Elapsed() + time; Elapsed() < end; Step())
        m_elapsed = std::min(Elapsed() + kPassPeriod, end);
}

void CRig::Press(QPoint point)
{
    m_runtime->Press(point);
    Step();
    Step();
}

void CRig::Release()
{
    m_runtime->Release();
    Step();
    Step();
}

void CRig::Tap(QPoint point)
{
    Press(point);
    Release();
}

int CRig::CurrentScreen()
{
    return Psw().GetWord(psw::kCurrentScreen);
}

QImage CRig::Picture() const
{
    QImage copy;
    m_runtime->WithPicture([&](const QImage& picture) { copy = picture.copy(); });
    return copy;
}

ColorRef CRig::Pixel(int x, int y) const
{
    ColorRef color = kBlack;
    m_runtime->WithPicture([&](const QImage& picture) { color = FromQRgb(picture.pixel(x, y)); });
    return color;
}

QString CRig::LogText() const
{
    return QString::fromUtf8(ReadWholeFile(DataFolder() + "/Operate.log").value_or(QByteArray()));
}

} // namespace kestrum
