#pragma once

#include <QString>

#include <chrono>
#include <optional>

/// The files of a data folder that keep its retentive registers: the words, the journal of their last change and the
/// checksum of the words. Without them the runtime starts from the project's values.
inline constexpr char kRetainedRegistersFile[] = "PFW.dat";
inline constexpr char kRetainedJournalFile[] = "PFW.jnl";
inline constexpr char kRetainedChecksumFile[] = "PFW.sum";
/// A copy of the last PFW.dat that a start refused, as it was before the start wrote the project's values over it.
inline constexpr char kRefusedRegistersFile[] = "PFW.dat.refused";

/// Marks this process as the one runtime of a data folder, for as long as the object lives. The mark goes with the
/// process, however that ends.
class CRuntimeInstance
{
public:
    explicit CRuntimeInstance(const QString& dataFolder);
    ~CRuntimeInstance();
    Q_DISABLE_COPY_MOVE(CRuntimeInstance)

    /// Another process had the mark already.
    bool IsSecond() const { return m_isSecond; }

private:
    int m_file;
    bool m_isSecond = false;
};

/// Whether another process is the runtime of the data folder.
bool IsRuntimeRunning(const QString& dataFolder);

/// The number of the process that is the runtime of the data folder: nothing when there is none, 0 when it runs where
/// its number can't be seen (in another container).
std::optional<qint64> FindRuntimeProcess(const QString& dataFolder);

/// Asks the runtime of the data folder, if there is one, to exit; true when none is left within that time.
bool AskRuntimeToExit(const QString& dataFolder, std::chrono::milliseconds patience);
