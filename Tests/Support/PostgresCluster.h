#pragma once

#include <QString>
#include <QTemporaryDir>

/// A PostgreSQL server of its own for a test: a new cluster in a temporary folder, listening on a free loopback port,
/// with one user who logs in with a password. It is stopped and removed with the object. Run as root, the server runs
/// as the user "postgres", which refuses root.
class CPostgresCluster
{
public:
    static constexpr const char* kUser = "kestrum";
    static constexpr const char* kPassword = "pump-house 7";

    CPostgresCluster();
    ~CPostgresCluster();
    Q_DISABLE_COPY_MOVE(CPostgresCluster)

    /// Empty once the server runs; else why it doesn't.
    QString Fault() const { return m_fault; }
    int Port() const { return m_port; }

    bool Stop();
    bool Start();
    /// Stops the server at once, as a crash would (an immediate shutdown, SIGQUIT): it answers nothing more, and
    /// recovers at its next start what it had committed.
    bool Crash();
    /// Stops every process of the server with SIGSTOP, so that it hangs with its connections open, or lets it go on.
    bool Hang(bool hangs);

    /// Runs SQL with psql in a data base, and gives its rows as lines of fields joined by '|', or the error.
    QString Query(const QString& dataBase, const QString& sql) const;

private:
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    bool RunHere(const QString& program, const QStringList& arguments, QString* output) const;
    QString RunPsql(const QString& dataBase, const QString& sql) const;

    QTemporaryDir m_folder;
    QString m_binaries;
    QString m_runAs;
    int m_port = 0;
    QString m_fault;
};
