#include "HmiExecute/core/DataBases.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RunContext.h"
#include "Platform/CodePage.h"

#include <QCoreApplication>

namespace kestrum {

namespace {

constexpr size_t kNameBytes = 32;

} // namespace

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
                if (field.type > DataBaseTable::FieldType::Float)
                    ThrowDamaged();
                field.length = table.U16();
            }
        }
    }
    return dataBases;
}

CDataBases::CDataBases(std::vector<DataBaseDefinition> definitions, DataBaseSettings settings)
    : m_definitions(std::move(definitions)), m_settings(std::move(settings)), m_writers(m_definitions.size())
{}

CDataBases::~CDataBases() = default;

void CDataBases::Queue(CRunContext& run, uint32_t handle, std::vector<QVariant> values)
{
    const size_t dataBase = handle >> 16;
    const size_t table = handle & 0xffff;
    if (dataBase >= m_definitions.size() || table >= m_definitions[dataBase].tables.size()) {
        run.Log().WriteOnce(tr("A data logger names a table that the project doesn't define."));
        return;
    }
    Writer& writer = m_writers[dataBase];
    const DataBaseDefinition& definition = m_definitions[dataBase];
    if (writer.waiting.size() >= kMostWaiting) {
        run.Log().WriteOnce(tr("Rows for the data base \"%1/%2\" are dropped: %3 are waiting already.")
                                .arg(definition.server, definition.dataBase)
                                .arg(kMostWaiting));
        return;
    }
    writer.waiting.push_back({table, std::move(values), run.Clock().LocalTime()});
    if (!writer.hasThread) {
        writer.hasThread = true;
        run.Spawn([this, &run, dataBase] { WriterProc(run, dataBase); });
    }
}

void CDataBases::WriterProc(CRunContext& run, size_t dataBase)
{
    Writer& writer = m_writers[dataBase];
    // Made, used and ended on this thread, as Qt asks of a connection.
    std::optional<CDataBaseConnection> connection;
    run.Outside([&] { connection.emplace(m_definitions[dataBase], m_settings); });
    while (run.Wait([&writer] { return !writer.waiting.empty(); })) {
        const DataBaseRow row = writer.waiting.front();
        QString fault;
        const auto result = run.Outside([&] { return connection->Insert(row, fault); });
        if (result == CDataBaseConnection::Result::Down) {
            if (!std::exchange(writer.isDown, true))
                run.Log().Write(
                    tr("The data base \"%1\" can't be reached, so its rows wait: %2").arg(connection->Name(), fault));
            run.Wait([] { return false; }, kRetry);
            continue;
        }
        writer.isDown = false;
        if (result == CDataBaseConnection::Result::Refused)
            run.Log().WriteOnce(fault);
        writer.waiting.pop_front();
    }
    if (!writer.waiting.empty())
        run.Log().Write(tr("%1 rows for the data base \"%2\" weren't written before the end.")
                            .arg(writer.waiting.size())
                            .arg(connection->Name()));
    run.Outside([&] { connection.reset(); });
}

} // namespace kestrum
