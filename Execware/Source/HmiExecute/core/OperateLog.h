#pragma once

#include <QSet>
#include <QString>

#include <mutex>

namespace kestrum {

/// Operate.log in the data folder: one dated line for each thing that went wrong. Any thread may use it.
class COperateLog
{
public:
    explicit COperateLog(const QString& dataFolder);

    void Write(const QString& line);

    /// For what would be said again at every pass.
    void WriteOnce(const QString& line);

private:
    void Append(const QString& line);

    const QString m_path;
    QSet<QString> m_said;
    std::mutex m_mutex;
};

} // namespace kestrum
