/*
 * Writes rows into one data base through Qt's SQL module. A row goes through Insert, which opens
 * the connection when it isn't open, makes the row's table if the data base lacks it, and runs an
 * INSERT with bound values. The settings from SoftWare.ini choose the driver and can take the
 * place of the project's host and password. m_ready holds for each table whether it was found or
 * made since the connection was last closed. After a failed statement a probe decides between a
 * refused row and a lost server, and a lost server's connection is closed so that the next Insert
 * opens it anew.
 */
#include "HmiExecute/core/DataBaseConnection.h"

#include "Platform/Paths.h"
#include "Platform/Profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

namespace kestrum {

namespace {

/// A name from the project as one step of a path: nothing in it can part folders or go up.
QString AsFileName(const QString& name)
{
    // Excluding the blank keeps it readable, and including the dot encodes it too, which percent
    // encoding otherwise leaves alone. So "a/b.c" becomes "a%2Fb%2Ec" and ".." becomes "%2E%2E".
    // An empty name would leave out a step of the path, hence the "_".
    return name.isEmpty() ? QString("_") : QString::fromLatin1(QUrl::toPercentEncoding(name, " ", "."));
}

/// A value of an ODBC connection string, which no character in it can end. Other values stay as they are, since
/// not every driver takes braces everywhere.
QString Braced(const QString& value)
{
    // Plain means no ';' or brace inside and no white space at either end. An empty value is plain
    // too.
    static const QRegularExpression plain("^(?!\\s)[^;{}]*(?<!\\s)$");
    if (plain.match(value).hasMatch())
        return value;
    // A closing brace inside is doubled, so that only the last one ends the value: "a;b}c" becomes
    // "{a;b}}c}".
    return '{' + QString(value).replace('}', "}}") + '}';
}

QString FaultOf(const QSqlError& error)
{
    // Line breaks and runs of white space in the driver's text become single blanks, so a fault
    // stays on one line.
    return error.text().simplified();
}

} // namespace

// Password and options aren't trimmed here, unlike the other texts, since a blank at their ends
// may belong to them. A driver left blank falls back to SQLite.
DataBaseSettings DataBaseSettings::Read(const QString& runtimeFolder, const QString& dataFolder)
{
    const CProfile profile(ResolvePath(runtimeFolder, "SoftWare.ini"));
    DataBaseSettings settings;
    settings.driver = profile.String("DataBase", "Driver", settings.driver).trimmed();
    if (settings.driver.isEmpty())
        settings.driver = "QSQLITE";
    settings.host = profile.String("DataBase", "Host").trimmed();
    // Zero, a negative number or no entry leaves the port at -1, and Open then sets none, so the
    // driver's own default holds.
    if (const int port = profile.Int("DataBase", "Port", -1); port > 0)
        settings.port = port;
    settings.options = profile.String("DataBase", "Options");
    settings.password = profile.String("DataBase", "Password");
    settings.odbcDriver = profile.String("DataBase", "OdbcDriver").trimmed();
    settings.sqliteFolder = dataFolder + "/Storage/DataBase";
    return settings;
}

// The object's address in the connection name keeps two living objects apart in Qt's list of
// connections, which the whole process shares. Definition and settings are held by reference, so
// both must outlive this object.
CDataBaseConnection::CDataBaseConnection(const DataBaseDefinition& definition, const DataBaseSettings& settings)
    : m_definition(definition), m_settings(settings),
      m_connectionName(QString("Kestrum data base %1").arg(quintptr(this))), m_ready(definition.tables.size())
{}

CDataBaseConnection::~CDataBaseConnection()
{
    // The connection is registered only by the first Open, so there may be nothing to remove.
    // Close works on a temporary handle that is gone before removeDatabase, which wants none left
    // in use.
    if (QSqlDatabase::contains(m_connectionName)) {
        Close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString CDataBaseConnection::Name() const
{
    return QString("%1/%2").arg(m_definition.server, m_definition.dataBase);
}

QSqlDatabase CDataBaseConnection::Connection() const
{
    // The false keeps Qt from opening the connection during the lookup. Opening is left to Open,
    // which first makes the SQLite folder and reports the fault.
    return QSqlDatabase::database(m_connectionName, false);
}

// The first call registers the connection and sets it up. Later calls find it by name and only
// open it again if it was closed, with the same parameters.
bool CDataBaseConnection::Open(QString& fault)
{
    if (!QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_settings.driver, m_connectionName);
        if (!db.isValid()) {
            fault = tr("The SQL driver \"%1\" isn't installed.").arg(m_settings.driver);
            return false;
        }
        if (db.driverName() == "QSQLITE") {
            // Each server gets a folder of its own, so data bases of the same name on two servers
            // don't meet: server "A" and data base "Log" give "A/Log.sqlite" below the SQLite
            // folder.
            const QString folder = m_settings.sqliteFolder + '/' + AsFileName(m_definition.server);
            db.setDatabaseName(folder + '/' + AsFileName(m_definition.dataBase) + ".sqlite");
        } else if (db.driverName() == "QODBC") {
            // Qt would add the user and the password as they are, so that a ';' in either could add attributes.
            if (m_settings.odbcDriver.isEmpty()) {
                fault = tr("The ODBC driver isn't named: [DataBase] OdbcDriver in SoftWare.ini.");
                QSqlDatabase::removeDatabase(m_connectionName);
                return false;
            }
            // QODBC takes a data base name that contains "DRIVER=" as a whole connection string
            // instead of the name of a data source.
            QStringList attributes{
                "DRIVER=" + Braced(m_settings.odbcDriver),
                "SERVER=" + Braced(m_settings.host.isEmpty() ? m_definition.server : m_settings.host),
                "DATABASE=" + Braced(m_definition.dataBase), "UID=" + Braced(m_definition.user),
                "PWD=" + Braced(m_settings.password.isEmpty() ? m_definition.password : m_settings.password)};
            if (m_settings.port > 0)
                attributes.append(QString("PORT=%1").arg(m_settings.port));
            db.setDatabaseName(attributes.join(';'));
            db.setConnectOptions(m_settings.options);
        } else {
            // Host and password of SoftWare.ini win over the project's when they are set, while
            // the user is always the project's.
            db.setHostName(m_settings.host.isEmpty() ? m_definition.server : m_settings.host);
            db.setDatabaseName(m_definition.dataBase);
            db.setUserName(m_definition.user);
            db.setPassword(m_settings.password.isEmpty() ? m_definition.password : m_settings.password);
            if (m_settings.port > 0)
                db.setPort(m_settings.port);
            db.setConnectOptions(m_settings.options);
        }
    }
    QSqlDatabase db = Connection();
    // This tells only that the connection was opened and not closed since. A server that went away
    // meanwhile shows up when a statement fails in Insert.
    if (db.isOpen())
        return true;
    // Each time, since the folder may have been taken away meanwhile.
    if (db.driverName() == "QSQLITE")
        QDir().mkpath(QFileInfo(db.databaseName()).path());
    if (db.open())
        return true;
    fault = FaultOf(db.lastError());
    return false;
}

// The connection stays registered, so Open can use it again. The tables have to be looked up anew
// after that, since the data base may have changed in between.
void CDataBaseConnection::Close()
{
    Connection().close();
    std::fill(m_ready.begin(), m_ready.end(), false);
}

// The statement names no table, so its failure speaks of the connection and not of the project's
// tables.
bool CDataBaseConnection::IsAlive() const
{
    QSqlDatabase db = Connection();
    QSqlQuery probe(db);
    return db.isOpen() && probe.exec("SELECT 1");
}

QString CDataBaseConnection::Quoted(const QString& name, bool isTable) const
{
    const QSqlDriver& driver = *Connection().driver();
    const QSqlDriver::IdentifierType type = isTable ? QSqlDriver::TableName : QSqlDriver::FieldName;
    // Learns the driver's quote from what it puts before a harmless name. A driver that adds
    // nothing returns the "a" itself, and then the standard double quote is used.
    QString quote = driver.escapeIdentifier("a", type).left(1);
    if (quote == "a")
        quote = "\"";
    // The drivers take a name that begins or ends with a quote as one that is quoted already, and part a name at its
    // dots. Such a name is quoted here as a whole, so that it stays one name; a table's dots still name its schema.
    if (name.startsWith(quote) || name.endsWith(quote) || (!isTable && name.contains('.')))
        return quote + QString(name).replace(quote, quote + quote) + quote;
    // With double quotes, a table "dbo.Log" becomes "dbo"."Log" here, while a field "a.b" was
    // already returned above as the single name "a.b".
    return driver.escapeIdentifier(name, type);
}

// The types are wide enough for unsigned values: 65535 is beyond a signed smallint, which ends at
// 32767, and 4294967295 is beyond a 32-bit integer. SQLite's INTEGER holds up to 64 bits, so one
// type does for all of them.
QString CDataBaseConnection::ColumnType(DataBaseTable::FieldType type) const
{
    const bool isSqlite = Connection().driver()->dbmsType() == QSqlDriver::SQLite;
    switch (type) {
    case DataBaseTable::FieldType::Bit:
    case DataBaseTable::FieldType::Byte: return isSqlite ? "INTEGER" : "smallint";
    case DataBaseTable::FieldType::Word: return isSqlite ? "INTEGER" : "integer";
    case DataBaseTable::FieldType::DWord: return isSqlite ? "INTEGER" : "bigint";
    case DataBaseTable::FieldType::Float: return isSqlite ? "REAL" : "real";
    }
    return "integer";
}

bool CDataBaseConnection::PrepareTable(const DataBaseTable& table, QString& fault)
{
    QSqlDatabase db = Connection();
    // A table that exists is taken as it is. Its columns aren't compared with the project's, so a
    // difference shows only when the INSERT fails.
    if (db.tables(QSql::Tables).contains(table.name))
        return true;

    // These defaults are in the dialect of SQL Server. SQLite and PostgreSQL replace them below,
    // and any other server gets them unchanged.
    QString identity = "numeric(10,0) IDENTITY (1, 1) NOT NULL";
    QString time = "datetime NOT NULL";
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::SQLite:
        // SQLite accepts AUTOINCREMENT only on a column declared exactly as INTEGER PRIMARY KEY.
        identity = "INTEGER PRIMARY KEY AUTOINCREMENT";
        time = "TEXT NOT NULL";
        break;
    case QSqlDriver::PostgreSQL:
        identity = "integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
        time = "timestamp NOT NULL";
        break;
    default: break;
    }
    QStringList columns;
    if (table.autoId)
        columns.append(Quoted("UID", false) + ' ' + identity);
    for (const DataBaseTable::Field& field : table.fields)
        columns.append(Quoted(field.name, false) + ' ' + ColumnType(field.type));
    if (table.withTime)
        columns.append(Quoted("uDateTime", false) + ' ' + time);
    // CREATE TABLE needs at least one column; the identity or the time alone is enough.
    if (columns.isEmpty()) {
        fault = tr("The table \"%1\" of the data base \"%2\" has no fields.").arg(table.name, Name());
        return false;
    }
    QSqlQuery create(db);
    if (create.exec(QString("CREATE TABLE %1 (%2)").arg(Quoted(table.name, true), columns.join(", "))))
        return true;
    fault = tr("The table \"%1\" can't be made in the data base \"%2\": %3")
                .arg(table.name, Name(), FaultOf(create.lastError()));
    return false;
}

CDataBaseConnection::Result CDataBaseConnection::Insert(const DataBaseRow& row, QString& fault)
{
    // Checked before opening, since no server could take such a row and trying again wouldn't
    // help.
    if (row.table >= m_definition.tables.size()) {
        fault = tr("The data base \"%1\" has no table %2.").arg(Name()).arg(row.table);
        return Result::Refused;
    }
    if (!Open(fault))
        return Result::Down;
    const DataBaseTable& table = m_definition.tables[row.table];
    // After a fault, a server that doesn't answer at all is taken for one that is down, and the row waits.
    const auto failed = [this] {
        if (IsAlive())
            return Result::Refused;
        Close();
        return Result::Down;
    };
    if (!m_ready[row.table]) {
        // PrepareTable has set the fault by now, and the probe in failed() leaves it as it is.
        if (!PrepareTable(table, fault))
            return failed();
        m_ready[row.table] = true;
    }

    // The identity column UID is left out, so that the server numbers the row itself. The order
    // here, fields and then time, must match the order of the bound values below.
    QStringList columns;
    for (const DataBaseTable::Field& field : table.fields)
        columns.append(Quoted(field.name, false));
    if (table.withTime)
        columns.append(Quoted("uDateTime", false));
    QStringList places;
    places.fill("?", columns.size());
    QSqlQuery insert(Connection());
    // A table with only an identity column has nothing to list, hence DEFAULT VALUES. Otherwise
    // two fields and the time give three names and "?, ?, ?". The names go into one arg call,
    // which doesn't look for place marks in what it has put in.
    const QString sql = columns.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(table.name, true))
                                          : QString("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(Quoted(table.name, true), columns.join(", "), places.join(", "));
    if (insert.prepare(sql)) {
        // A row with too few values gets 0 for the rest, and surplus values are ignored: with
        // three fields and two values, the third field is written as 0.
        for (size_t field = 0; field < table.fields.size(); ++field)
            insert.addBindValue(field < row.values.size() ? row.values[field] : QVariant(0));
        if (table.withTime)
            insert.addBindValue(row.time);
        if (insert.exec())
            return Result::Written;
    }
    // Reached when either prepare or exec failed. The text is taken before failed() runs its
    // probe, so it tells of the INSERT.
    fault = tr("A row can't be written into the table \"%1\" of the data base \"%2\": %3")
                .arg(table.name, Name(), FaultOf(insert.lastError()));
    return failed();
}

} // namespace kestrum
