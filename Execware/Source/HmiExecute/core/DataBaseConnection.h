#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QSqlDatabase;

namespace kestrum {

/// A table that the project's data loggers write into, as the image defines it.
struct DataBaseTable
{
    enum class FieldType : uint16_t { Bit, Byte, Word, DWord, Float };

    struct Field
    {
        QString name;
        FieldType type = FieldType::Word;
        uint16_t length = 0;
    };

    QString name;
    bool autoId = false;   ///< A new table gets the identity column UID.
    bool withTime = false; ///< Each row gets the time at which it was written, in uDateTime.
    std::vector<Field> fields;
};

/// A data base of the image: where the project says it is, how it is entered, and its tables.
struct DataBaseDefinition
{
    QString server;
    QString dataBase;
    QString user;
    QString password;
    std::vector<DataBaseTable> tables;
};

/// How the runtime reaches the data bases: [DataBase] of SoftWare.ini beside the program.
struct DataBaseSettings
{
    QString driver = "QSQLITE";
    QString host; ///< In place of the project's server; empty keeps it.
    int port = -1;
    QString options;
    QString password;   ///< In place of the project's; empty keeps it.
    QString odbcDriver; ///< The ODBC driver that QODBC names.
    QString sqliteFolder;

    static DataBaseSettings Read(const QString& runtimeFolder, const QString& dataFolder);
};

/// One row for a table, with a value for each of its fields in order: a number, or a text.
struct DataBaseRow
{
    size_t table = 0;
    std::vector<QVariant> values;
    QDateTime time;
};

/// One connection to one data base, for one thread. It is opened when first needed, and opened again after the
/// server went away. Tables are created with the first row that they get, if the data base lacks them. Names are
/// quoted by the driver and values are bound, so nothing of a project or of the registers becomes SQL. Neither the
/// faults nor anything else that it says hold the password.
class CDataBaseConnection
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

public:
    enum class Result { Written, Down, Refused };

    CDataBaseConnection(const DataBaseDefinition& definition, const DataBaseSettings& settings);
    ~CDataBaseConnection();
    Q_DISABLE_COPY_MOVE(CDataBaseConnection)

    /// Down: the row can be tried again later. Refused: the data base is there, but won't take it.
    Result Insert(const DataBaseRow& row, QString& fault);

    /// What the log names the data base by.
    QString Name() const;

private:
    QSqlDatabase Connection() const;
    bool Open(QString& fault);
    void Close();
    bool IsAlive() const;
    bool PrepareTable(const DataBaseTable& table, QString& fault);
    QString Quoted(const QString& name, bool isTable) const;
    QString ColumnType(DataBaseTable::FieldType type) const;

    const DataBaseDefinition& m_definition;
    const DataBaseSettings& m_settings;
    const QString m_connectionName;
    std::vector<bool> m_ready;
};

} // namespace kestrum
