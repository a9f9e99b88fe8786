#pragma once

#include <QString>

#include <sys/resource.h>

/// A folder on which writes fail for want of room between Fill and MakeRoom: a small file system mounted on it, which
/// a file fills, where the test may mount one; else a limit on the length of every file that the program writes, so
/// that a write fails where the file is written. The folder is made when it is missing.
class CFullStorage
{
public:
    explicit CFullStorage(const QString& folder);
    ~CFullStorage();
    CFullStorage(const CFullStorage&) = delete;
    CFullStorage& operator=(const CFullStorage&) = delete;

    bool IsMounted() const { return m_mounted; }
    /// From now on, writes go through until `room` bytes more are in the folder, or until a file is that long.
    void Fill(qint64 room);
    void MakeRoom();
    /// What a failed write says.
    QString Cause() const;

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
};
