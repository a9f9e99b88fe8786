#include "RuntimeSupport/KestrumProcess.h"

#include "Platform/SafeSave.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

#include <QDir>
#include <QFile>

namespace kestrum {

CKestrumProcess::CKestrumProcess(const QByteArray& runData) : m_dataHome(m_folder.path())
{
    if (!runData.isEmpty())
        PutFile(DataFolder() + "/RunData.vom", runData);
    SetUp();
}

CKestrumProcess::CKestrumProcess(const CKestrumProcess* first) : m_dataHome(first->m_dataHome)
{
    SetUp();
}

CKestrumProcess::~CKestrumProcess()
{
    kill();
    waitForFinished();
}

void CKestrumProcess::SetUp()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", m_dataHome);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    setProcessEnvironment(environment);
    setProgram(CRig::RuntimeFolder() + "/Kestrum");
}

void CKestrumProcess::MakePackage(const QByteArray& runData)
{
    // The program's folder is found from its file, which therefore can't be a link.
    const QString installed = CRig::RuntimeFolder();
    QDir().mkpath(PackageFolder());
    for (const QFileInfo& entry : QDir(installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString copy = PackageFolder() + '/' + entry.fileName();
        EXPECT_TRUE(entry.fileName() == "Kestrum" ? QFile::copy(entry.filePath(), copy)
                                                  : QFile::link(entry.filePath(), copy));
    }
    PutFile(PackageFolder() + "/RunData.vom", runData);
    setProgram(PackageFolder() + "/Kestrum");
}

uint16_t CKestrumProcess::PfwWord(const QString& folder, int word)
{
    uint16_t value = 0;
    QFile file(folder + "/PFW.dat");
    if (file.open(QIODevice::ReadOnly) && file.seek(word * sizeof value))
        file.read(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

QString CKestrumProcess::LogText() const
{
    return QString::fromUtf8(ReadWholeFile(DataFolder() + "/Operate.log").value_or(QByteArray()));
}

} // namespace kestrum
