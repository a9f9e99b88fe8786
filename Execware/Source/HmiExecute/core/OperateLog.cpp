#include "HmiExecute/core/OperateLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace kestrum {

COperateLog::COperateLog(const QString& dataFolder) : m_path(dataFolder + "/Operate.log"), m_oldPath(m_path + ".1") {}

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
    const QByteArray bytes = dated.toUtf8() + '\n';
    // A station that keeps failing and coming back mustn't fill the disk.
    if (QFileInfo(m_path).size() + bytes.size() > kLongestLog) {
        QFile::remove(m_oldPath);
        QFile::rename(m_path, m_oldPath);
    }
    QFile file(m_path);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        const qint64 before = file.size();
        if (file.write(bytes) == bytes.size())
            return;
        // A piece of a line, where the disk is full, would run into the next one.
        file.resize(before);
    }
    qWarning("%s", qUtf8Printable(dated));
}

} // namespace kestrum
