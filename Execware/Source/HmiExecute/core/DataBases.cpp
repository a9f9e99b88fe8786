/*
 * Reads the data bases that the image defines and carries the data loggers' rows to them. Queue
 * puts a row into the queue of its data base and starts that data base's thread with the first
 * one. WriterProc takes what waits, writes it outside the turn and then removes the rows that are
 * done, while the rest stay at the front for the next try. The queues and counters are changed
 * with the turn; only the atomic progress is handed to the write that runs outside it. Refused and
 * dropped rows are counted rather than logged one by one, and End reports what is left.
 */
#include "HmiExecute/core/DataBases.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RunContext.h"
#include "Platform/CodePage.h"

#include <QCoreApplication>

#include <algorithm>

namespace kestrum {

namespace {

// The width of the fixed text fields: the four of a data base and the name of a table. A field's
// name carries its own length instead.
constexpr size_t kNameBytes = 32;

} // namespace

// The reads must follow the order of the image exactly, as each one moves the reader on. The count
// of tables, for example, stands before the four texts but is used after them. The reader is a
// copy, so the caller's stays where it was.
std::vector<DataBaseDefinition> ReadDataBaseSection(CByteReader table, int count)
{
    std::vector<DataBaseDefinition> dataBases;
    for (; count > 0; --count) {
        DataBaseDefinition& dataBase = dataBases.emplace_back();
        int tables = table.U16();
        for (QString* text : {&dataBase.server, &dataBase.dataBase, &dataBase.user, &dataBase.password})
            *text = FromCodePageField(table.Text(kNameBytes));
        for (; tables > 0; --tables) {
            DataBaseTable& entry = dataBase.tables.emplace_back();
            entry.name = FromCodePageField(table.Text(kNameBytes));
            entry.autoId = table.U8() != 0;
            entry.withTime = table.U8() != 0;
            for (int fields = table.U8(); fields > 0; --fields) {
                DataBaseTable::Field& field = entry.fields.emplace_back();
                field.name = FromCodePageField(table.Text(table.U16()));
                field.type = static_cast<DataBaseTable::FieldType>(table.U16());
                // The enum is based on uint16_t, so the cast can hold any number read. Anything
                // above Float, which is 4, is taken as damage here, before ColumnType would have
                // to choose a type for it.
                if (field.type > DataBaseTable::FieldType::Float)
                    ThrowDamaged();
                field.length = table.U16();
            }
        }
    }
    return dataBases;
}

// The writers are made in their final number and the vector never grows. Their threads keep
// references into it, and an atomic member couldn't be moved anyway.
CDataBases::CDataBases(std::vector<DataBaseDefinition> definitions, DataBaseSettings settings)
    : m_definitions(std::move(definitions)), m_settings(std::move(settings)), m_writers(m_definitions.size())
{
    // One list for each table, so that Account can use a row's table as the index.
    for (size_t dataBase = 0; dataBase < m_definitions.size(); ++dataBase)
        m_writers[dataBase].refused.resize(m_definitions[dataBase].tables.size());
}

CDataBases::~CDataBases() = default;

QString CDataBases::NameOf(size_t dataBase) const
{
    return QString("%1/%2").arg(m_definitions[dataBase].server, m_definitions[dataBase].dataBase);
}

void CDataBases::Queue(CRunContext& run, uint32_t handle, std::vector<QVariant> values)
{
    // The handle 0x00020005 means data base 2 and table 5, both counted from 0.
    const size_t dataBase = handle >> 16;
    const size_t table = handle & 0xffff;
    if (dataBase >= m_definitions.size() || table >= m_definitions[dataBase].tables.size()) {
        run.Log().WriteOnce(tr("A data logger names a table that the project doesn't define."));
        return;
    }
    Writer& writer = m_writers[dataBase];
    // The new row is the one that is lost; those that wait already keep their places. Rows that
    // are just being written still count as waiting.
    if (writer.waiting.size() >= kMostWaiting) {
        if (writer.dropped++ == 0)
            run.Log().Write(tr("Rows for the data base \"%1\" are dropped: %2 are waiting already.")
                                .arg(NameOf(dataBase))
                                .arg(kMostWaiting));
        return;
    }
    // The time is taken here and not when the row is written, so a row that waited for a server
    // keeps the time at which it was logged.
    writer.waiting.push_back({table, std::move(values), run.Clock().LocalTime()});
    // A data base that never gets a row has neither a thread nor a connection.
    if (!writer.hasThread) {
        writer.hasThread = true;
        run.Spawn([this, &run, dataBase] { WriterProc(run, dataBase); });
    }
}

// Runs until Wait returns false. A server that is down doesn't end it: the rows stay in the queue
// and the loop comes back to them.
void CDataBases::WriterProc(CRunContext& run, size_t dataBase)
{
    Writer& writer = m_writers[dataBase];
    // Made, used and ended on this thread, as Qt asks of a connection.
    std::optional<CDataBaseConnection> connection;
    run.Outside([&] { connection.emplace(m_definitions[dataBase], m_settings); });
    while (run.Wait([&writer] { return !writer.waiting.empty(); })) {
        // Those that wait now go together, which SQLite and PostgreSQL write in transactions.
        const std::vector<DataBaseRow> rows(writer.waiting.begin(), writer.waiting.end());
        // Write works on a copy, because Queue may add to the deque meanwhile. The originals stay
        // in the queue until their outcome is known, so End can still count them.
        const auto outcome = run.OutsideAtServer([&] { return connection->Write(rows, &writer.progress); });
        // Progress counts from the front of the queue, so it is set back together with the removal
        // of the done rows below. With 10 rows, 4 done and 2 unsure, 6 stay, and the first 2 of
        // them are still marked as on their way.
        writer.progress = {0, uint32_t(outcome.unsure)};
        if (outcome.done > 0 && std::exchange(writer.isDown, false))
            run.Log().Write(tr("The data base \"%1\" can be reached again, with %2 rows waiting.")
                                .arg(NameOf(dataBase))
                                .arg(writer.waiting.size()));
        Account(run.Log(), dataBase, rows, outcome);
        // Queue adds only at the back, so the first rows are still those that were handed to
        // Write.
        writer.waiting.erase(writer.waiting.begin(), writer.waiting.begin() + outcome.done);
        if (outcome.done > 0)
            CountDropped(run.Log(), dataBase);
        if (outcome.down) {
            // Only the first failure of an outage is logged; the flag is cleared when a row gets
            // done again.
            if (!std::exchange(writer.isDown, true))
                run.Log().Write(tr("The data base \"%1\" can't be reached, so its %2 rows wait: %3")
                                    .arg(NameOf(dataBase))
                                    .arg(writer.waiting.size())
                                    .arg(outcome.down->text));
            // The condition is never true, so new rows don't cut the pause short. Its result isn't
            // needed, since the Wait of the loop decides whether to go on.
            run.Wait([] { return false; }, kRetry);
        }
    }
    run.Outside([&] { connection.reset(); });
}

// Goes through the done rows and the refusals side by side, which needs the refusals in the order
// of their rows. A row without one was written, and closes the count of its table. With 4 done
// rows of one table and rows 1 and 2 refused for one cause, the first text is logged at row 1 and
// "2 rows" at row 3.
void CDataBases::Account(COperateLog& log, size_t dataBase, const std::vector<DataBaseRow>& rows,
                         const CDataBaseConnection::Outcome& outcome)
{
    auto refusal = outcome.refused.begin();
    for (size_t row = 0; row < outcome.done; ++row) {
        std::vector<Refusals>& refused = m_writers[dataBase].refused[rows[row].table];
        if (refusal == outcome.refused.end() || refusal->first != row) {
            CountRefused(log, dataBase, rows[row].table);
            continue;
        }
        // The server's text may quote the row's values, so the first row of a cause stands for the others.
        const CDataBaseConnection::Fault& fault = refusal++->second;
        auto known = std::ranges::find(refused, fault.cause, &Refusals::cause);
        if (known == refused.end()) {
            log.Write(fault.text);
            // Inserting may move the list's elements, so the iterator is taken anew. The entry
            // starts at 0 and is counted just below.
            known = refused.insert(known, {fault.cause});
        }
        ++known->count;
    }
}

void CDataBases::CountRefused(COperateLog& log, size_t dataBase, size_t table)
{
    // The list is emptied as it is taken, so no refusal is reported twice. An empty one logs
    // nothing.
    for (const Refusals& refusals : std::exchange(m_writers[dataBase].refused[table], {}))
        log.Write(tr("%1 rows for the table \"%2\" of the data base \"%3\" were refused (%4), and dropped.")
                      .arg(refusals.count)
                      .arg(m_definitions[dataBase].tables[table].name, NameOf(dataBase), refusals.cause));
}

void CDataBases::CountDropped(COperateLog& log, size_t dataBase)
{
    if (const size_t dropped = std::exchange(m_writers[dataBase].dropped, 0); dropped > 0)
        log.Write(tr("%1 rows for the data base \"%2\" were dropped while %3 were waiting.")
                      .arg(dropped)
                      .arg(NameOf(dataBase))
                      .arg(kMostWaiting));
}

void CDataBases::End(COperateLog& log)
{
    if (std::exchange(m_hasEnded, true))
        return;
    for (size_t dataBase = 0; dataBase < m_writers.size(); ++dataBase) {
        for (size_t table = 0; table < m_definitions[dataBase].tables.size(); ++table)
            CountRefused(log, dataBase, table);
        CountDropped(log, dataBase);
        // The call that writes rows may never end: those that it wrote are in the data base, and those of a commit
        // that the server hasn't answered may be.
        const Writer& writer = m_writers[dataBase];
        // Read once as a whole, so that both numbers belong to the same moment even if the thread
        // is still writing.
        const CDataBaseConnection::Progress progress = writer.progress;
        // With 10 rows in the queue, 3 written and 1 on its way, 6 are reported as not written and
        // 1 as uncertain.
        const size_t waiting = writer.waiting.size() - progress.written - progress.onItsWay;
        if (progress.onItsWay == 1)
            log.Write(tr("%1 rows for the data base \"%2\" weren't written before the end; one more was on its way "
                         "and may have been.")
                          .arg(waiting)
                          .arg(NameOf(dataBase)));
        else if (progress.onItsWay > 1)
            log.Write(tr("%1 rows for the data base \"%2\" weren't written before the end; %3 more were on their "
                         "way and may have been.")
                          .arg(waiting)
                          .arg(NameOf(dataBase))
                          .arg(progress.onItsWay));
        else if (waiting > 0)
            log.Write(tr("%1 rows for the data base \"%2\" weren't written before the end.")
                          .arg(waiting)
                          .arg(NameOf(dataBase)));
    }
}

} // namespace kestrum
