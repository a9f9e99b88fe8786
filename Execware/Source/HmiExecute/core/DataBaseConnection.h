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
        /// Of the rows that wait, the first ones whose commit went to the server and was never answered: they may be
        /// in the data base already.
        size_t unsure = 0;
    };

    /// How far a call of Write has come, for one who can't wait for it to return: of the rows given, those that are
    /// in the data base, and those after them that are on their way, in a statement of their own or a commit that
    /// the server hasn't answered. Aligned as a whole word, so that an atomic one needs no lock (nor, with clang,
    /// the atomic library).
    struct alignas(8) Progress
    {
        uint32_t written = 0;
        uint32_t onItsWay = 0;
    };
    static_assert(std::atomic<Progress>::is_always_lock_free);

    CDataBaseConnection(const DataBaseDefinition& definition, const DataBaseSettings& settings);
    ~CDataBaseConnection();
    Q_DISABLE_COPY_MOVE(CDataBaseConnection)

    /// Down: the row can be tried again later. Refused: the data base is there, but won't take it.
    Result Insert(const DataBaseRow& row, Fault& fault);

    /// The rows in order, until the data base can't be reached. Into SQLite they go in one transaction, so that they
    /// are all there or none is; when SQLite ends it by itself over a row, they all wait. Into PostgreSQL, rows that
    /// come more than one at a time go in transactions whose id is read before their commit: when the answer to a
    /// commit is lost, the next call asks the server what became of it before it writes those rows again, so it must
    /// begin with the rows that wait. Elsewhere each row goes by itself. `progress`, when given, follows the call.
    Outcome Write(std::span<const DataBaseRow> rows, std::atomic<Progress>* progress = nullptr);

    /// What the log names the data base by.
    QString Name() const;

private:
    /// A commit whose answer was lost, of the first rows that wait: the id of its transaction, where the server
    /// can tell what became of it, and how many rows it held.
    struct Unsure
    {
        std::optional<qint64> transaction;
        size_t rows = 0;
    };

    /// What became of a transaction, as the server tells it.
    enum class Verdict { Committed, NotCommitted, Open, Unknown };

    struct Call;

    QSqlDatabase Connection() const;
    bool IsPostgres() const;
    Verdict StatusOf(qint64 transaction, Fault& fault);
    Verdict HoldsRowsOf(qint64 transaction, const DataBaseRow& row, Fault& fault);
    void ResolveUnsure(Call& call);
    void WriteInOneGo(Call& call);
    void WriteInTransactions(Call& call);
    void WriteEach(Call& call);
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
    std::optional<Unsure> m_unsure;
    bool m_inTransaction = false; ///< Of PostgreSQL, which a failed statement aborts.
    bool m_wasSent = false;       ///< The last insert went to the server.
};

} // namespace kestrum
