#pragma once

#include <QString>

#include <sys/resource.h>

/// A folder on which writes fail for want of room between Fill and MakeRoom: a small file system mounted on it, which
/// a file fills, where the test may mount one; else a limit on the length of every file that the program writes (this
/// one, or another that it started after this was made), so that a write fails where the file is written. The folder
/// is made when it is missing.
class CFullStorage
{
public:
    /// `limitFiles` takes the limit on files also where a file system could be mounted, for the faults that it gives.
    explicit CFullStorage(const QString& folder, bool limitFiles = false);
    ~CFullStorage();
    CFullStorage(const CFullStorage&) = delete;
    CFullStorage& operator=(const CFullStorage&) = delete;

    bool IsMounted() const { return m_mounted; }
    /// From now on, writes go through until `room` bytes more are in the folder, or until a file is that long; in the
    /// program `process` when it is given.
    void Fill(qint64 room, qint64 process = 0);
    void MakeRoom();
    /// What a failed write says.
    QString Cause() const;

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    qint64 m_process = 0;
    rlimit m_oldLimit{};
};
