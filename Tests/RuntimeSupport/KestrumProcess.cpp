#include "RuntimeSupport/KestrumProcess.h"

#include "Platform/SafeSave.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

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

uint16_t CKestrumProcess::PfwWord(int word) const
{
    uint16_t value = 0;
    QFile file(DataFolder() + "/PFW.dat");
    if (file.open(QIODevice::ReadOnly) && file.seek(word * sizeof value))
        file.read(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

QString CKestrumProcess::LogText() const
{
    return QString::fromUtf8(ReadWholeFile(DataFolder() + "/Operate.log").value_or(QByteArray()));
}

} // namespace kestrum
