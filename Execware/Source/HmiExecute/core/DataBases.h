#pragma once

#include "HmiExecute/core/DataBaseConnection.h"

#include <atomic>
#include <deque>
#include <memory>

namespace kestrum {

class CByteReader;
class COperateLog;
class CRunContext;

/// The image's data bases, `count` of them from the reader's place. Throws CLoadError when they don't fit.
std::vector<DataBaseDefinition> ReadDataBaseSection(CByteReader table, int count);

/// The data bases into which the project's data loggers write. Rows are queued with the turn, and each data base
/// writes its own on a thread of its own, so a pass never waits for a server. While a server is down its rows wait,
/// up to a bound, and the thread tries again every few seconds.
class CDataBases
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

public:
    static constexpr size_t kMostWaiting = 1000;
    static constexpr std::chrono::milliseconds kRetry{5000};

    CDataBases(std::vector<DataBaseDefinition> definitions, DataBaseSettings settings);
    ~CDataBases();

    const std::vector<DataBaseDefinition>& Definitions() const { return m_definitions; }

    /// With the turn. The handle names the data base in its high word and the table in its low one; one that names
    /// none is dropped with a line in the log. Rows that find the queue full are dropped, said with the first of them
    /// and counted once rows are written again, or at the end.
    void Queue(CRunContext& run, uint32_t handle, std::vector<QVariant> values);

    /// With the turn, once the run has stopped: counts in the log the rows that still wait, and those refused since
    /// their table last took one. Only the first call says anything.
    void End(COperateLog& log);

private:
    /// Rows of one table that were refused for one cause since the table last took one.
    struct Refusals
    {
        QString cause;
        size_t count = 0;
    };

    struct Writer
    {
        std::deque<DataBaseRow> waiting;
        /// Of the waiting rows that the thread took, those that are in the data base before it is done with them,
        /// and those after them that may be.
        std::atomic<CDataBaseConnection::Progress> progress{};
        std::vector<std::vector<Refusals>> refused; ///< For each table.
        size_t dropped = 0;                         ///< Since the queue was last full.
        bool hasThread = false;
        bool isDown = false;
    };

    void WriterProc(CRunContext& run, size_t dataBase);
    void Account(COperateLog& log, size_t dataBase, const std::vector<DataBaseRow>& rows,
                 const CDataBaseConnection::Outcome& outcome);
    void CountRefused(COperateLog& log, size_t dataBase, size_t table);
    void CountDropped(COperateLog& log, size_t dataBase);
    QString NameOf(size_t dataBase) const;

    const std::vector<DataBaseDefinition> m_definitions;
    const DataBaseSettings m_settings;
    std::vector<Writer> m_writers;
    bool m_hasEnded = false;
};

} // namespace kestrum
