#include "PlavEx/transfer/XDataManager.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/CodePage.h"

namespace {

constexpr int kDataBaseNameBytes = 32;

} // namespace

uint32_t CXDataManager::AddField(const DataBaseLogin& login, const CXDataTable& table)
{
    // Cut short, a login would reach another server or none. The message leaves out the text, which may be a password.
    for (const QString& text : {login.server, login.dataBase, login.user, login.password, table.name}) {
        if (ToCodePage(text).size() > kDataBaseNameBytes) {
            throw CArchiveException(CArchiveException::Cause::None,
                                    tr("The server, data base, user, password and name of table \"%1\" can have %2 "
                                       "bytes each at most.")
                                        .arg(table.name, QString::number(kDataBaseNameBytes)));
        }
    }

    auto dataBase = std::ranges::find_if(m_dataBases, [&login](const CXDataBase& known) {
        return known.login.server == login.server && known.login.dataBase == login.dataBase;
    });
    if (dataBase == m_dataBases.end())
        dataBase = m_dataBases.insert(dataBase, {login, {}});
    std::vector<CXDataTable>& tables = dataBase->tables;
    auto known = std::ranges::find(tables, table.name, &CXDataTable::name);
    if (known == tables.end())
        known = tables.insert(known, table);
    return uint32_t(dataBase - m_dataBases.begin()) << 16 | uint16_t(known - tables.begin());
}

void CXDataManager::WriteDownload(CTArchive& ar) const
{
    // The image counts a data base's tables, and each handle names its table, in 16 bits.
    for (const auto& [login, tables] : m_dataBases) {
        if (tables.size() > UINT16_MAX) {
            throw CArchiveException(CArchiveException::Cause::None,
                                    tr("The project writes %1 tables of the data base \"%2\" on %3, but the panel "
                                       "takes at most %4.")
                                        .arg(tables.size())
                                        .arg(login.dataBase, login.server)
                                        .arg(UINT16_MAX));
        }
    }
    for (const auto& [login, tables] : m_dataBases) {
        ar << uint16_t(tables.size());
        for (const QString& text : {login.server, login.dataBase, login.user, login.password})
            ar.DownString(text, kDataBaseNameBytes);
        for (const CXDataTable& table : tables) {
            ar.DownString(table.name, kDataBaseNameBytes);
            ar << table.autoId << table.withTime << uint8_t(table.fields.size());
            for (const CXDataTable::Field& field : table.fields) {
                const auto nameBytes = uint16_t(std::min<qsizetype>(ToCodePage(field.name).size() + 1, UINT16_MAX));
                ar << nameBytes;
                ar.DownString(field.name, nameBytes);
                ar << field.type << field.length;
            }
        }
    }
}
