#pragma once

#include <QSet>
#include <QString>

#include <mutex>

namespace kestrum {

/// Operate.log in the data folder: one dated line for each thing that went wrong. Any thread may use it. Past
/// kLongestLog bytes it becomes Operate.log.1, in place of the one before, and a new one is begun.
class COperateLog
{
public:
    static constexpr qint64 kLongestLog = 1 << 20;

    explicit COperateLog(const QString& dataFolder);

    void Write(const QString& line);

    /// For what would be said again at every pass.
    void WriteOnce(const QString& line);

private:
    void Append(const QString& line);

    const QString m_path;
    const QString m_oldPath;
    QSet<QString> m_said;
    std::mutex m_mutex;
};

} // namespace kestrum
