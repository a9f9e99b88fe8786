#pragma once

#include "HmiExecute/core/DataBaseConnection.h"

#include <deque>
#include <memory>

namespace kestrum {

class CByteReader;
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
    /// none, or a row that finds the queue full, is dropped with a line in the log.
    void Queue(CRunContext& run, uint32_t handle, std::vector<QVariant> values);

private:
    struct Writer
    {
        std::deque<DataBaseRow> waiting;
        bool hasThread = false;
        bool isDown = false;
    };

    void WriterProc(CRunContext& run, size_t dataBase);

    const std::vector<DataBaseDefinition> m_definitions;
    const DataBaseSettings m_settings;
    std::vector<Writer> m_writers;
};

} // namespace kestrum
