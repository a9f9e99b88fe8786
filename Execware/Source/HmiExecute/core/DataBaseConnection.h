#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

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

/// The SQL of one kind of server, which the statements are made in.
struct SqlDialect
{
    QSqlDriver::DbmsType server = QSqlDriver::UnknownDbms;
    QChar quote = '"';

    /// A name as one identifier; a table's dots part it into its schema and its name.
    QString Quoted(const QString& name, bool isTable) const;

    /// Whether the table lies where the server drops it with the connection.
    bool IsTemporary(const QString& table) const;

    /// The statement that makes the table; a field whose first value is a text gets a text column.
    QString CreateTable(const DataBaseTable& table, const std::vector<bool>& isText) const;

    /// The statement that adds a row, with a place for each field and then the time.
    QString Insert(const DataBaseTable& table) const;
};

/// One connection to one data base, for one thread. It is opened when first needed, and opened again after the
/// server went away. Tables are created with the first row that they get, if the data base lacks them. Names are
/// quoted and values are bound, so nothing of a project or of the registers becomes SQL. Neither the faults nor
/// anything else that it says hold the password.
class CDataBaseConnection
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

public:
    enum class Result { Written, Down, Refused };

    /// Why a row wasn't written. Rows that a server refuses for one reason share their cause.
    struct Fault
    {
        QString text;
        QString cause;
    };

    /// What became of rows from the first on.
    struct Outcome
    {
        size_t done = 0; ///< Written or refused; those after them wait.
        std::vector<std::pair<size_t, Fault>> refused;
        std::optional<Fault> down; ///< Why the data base can't be reached, when it stopped there.
    };

    CDataBaseConnection(const DataBaseDefinition& definition, const DataBaseSettings& settings);
    ~CDataBaseConnection();
    Q_DISABLE_COPY_MOVE(CDataBaseConnection)

    /// Down: the row can be tried again later. Refused: the data base is there, but won't take it.
    Result Insert(const DataBaseRow& row, Fault& fault);

    /// The rows in order, until the data base can't be reached. Into SQLite they go in one transaction, so that they
    /// are all there or none is; when SQLite ends it by itself over a row, they all wait. `written`, when given,
    /// counts the rows that are in the data base as soon as they are, for one who can't wait for the outcome.
    Outcome Write(std::span<const DataBaseRow> rows, std::atomic<size_t>* written = nullptr);

    /// What the log names the data base by.
    QString Name() const;

private:
    QSqlDatabase Connection() const;
    bool Open(Fault& fault);
    void Close();
    void Forget();
    bool IsAlive() const;
    bool IsSqlite() const;
    Result Failed(const QSqlError& error, const QString& text, Fault& fault);
    Result PrepareTable(const DataBaseRow& row, Fault& fault);

    const DataBaseDefinition& m_definition;
    const DataBaseSettings& m_settings;
    const QString m_connectionName;
    SqlDialect m_dialect;
    std::vector<bool> m_ready;
    std::vector<std::unique_ptr<QSqlQuery>> m_inserts; ///< Prepared once a connection.
};

} // namespace kestrum
