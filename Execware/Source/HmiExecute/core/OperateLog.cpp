#include "HmiExecute/core/OperateLog.h"

#include <QDateTime>
#include <QFile>

namespace kestrum {

COperateLog::COperateLog(const QString& dataFolder) : m_path(dataFolder + "/Operate.log") {}

void COperateLog::Write(const QString& line)
{
    const std::lock_guard lock(m_mutex);
    Append(line);
}

void COperateLog::WriteOnce(const QString& line)
{
    const std::lock_guard lock(m_mutex);
    if (m_said.contains(line))
        return;
    m_said.insert(line);
    Append(line);
}

void COperateLog::Append(const QString& line)
{
    const QString dated = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss ") + line.simplified();
    QFile file(m_path);
    if (file.open(QIODevice::Append))
        file.write(dated.toUtf8() + '\n');
    else
        qWarning("%s", qUtf8Printable(dated));
}

} // namespace kestrum
