#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>

#include <optional>

/// Compiles the code parts of one image with this machine's C++ compiler, and links them into the library that the
/// runtime loads. It works in a new folder of its own, so that nothing of an earlier build can pass for a result.
class CCodeBuilder
{
    Q_DECLARE_TR_FUNCTIONS(CCodeBuilder)

public:
    /// Whether `code` compiles as the body of a code part's function.
    bool Check(const QString& code) { return Compile(0, code); }
    /// Compiles it for the library. Answers the number by which the runtime finds it, which is given out only once
    /// while the editor runs.
    std::optional<int> Add(const QString& code);
    /// The content of the library.
    std::optional<QByteArray> Link();

    /// Why the last operation failed. Line numbers are those of the user's text.
    const QString& GetMessages() const { return m_messages; }

private:
    bool Compile(int number, const QString& code);
    bool RunCompiler(const QStringList& arguments);

    QTemporaryDir m_folder;
    QStringList m_objects;
    QString m_messages;
};
