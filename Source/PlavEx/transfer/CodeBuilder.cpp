/*
 * Wraps a code part in a C++ frame, compiles it with g++ in the builder's temporary folder, and
 * links the results into one shared library. Check and Add both go through Compile, which saves
 * the source and calls RunCompiler. Add also remembers the object file for Link, which therefore
 * has to come after the Adds. Failures are told by the return value, with the reason left in
 * m_messages, which the next compiler run overwrites.
 */
#include "PlavEx/transfer/CodeBuilder.h"

#include "Platform/Paths.h"
#include "Platform/SafeSave.h"

#include <QProcess>
#include <QRegularExpression>

#include <mutex>

namespace {

const QString kCodeCompiler = "g++";
constexpr int kCompilerPatienceMs = 120'000;

/// Takes the number and the user's text, which the compiler knows as the file "UserCode".
const char* const kCodeFrame = R"(#include "Register.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned;
#define TRUE 1
#define FALSE 0

#define PSB(a) psb(a)
#define wPSB(a) psb[(a) >> 4]
#define dPSB(a) psb[double((a) >> 5)]
#define bPSW(a, b) psw(((a) << 4) + (b))
#define PSW(a) psw[a]
#define dPSW(a) psw[(a) / 2.0]
#define bPFW(a, b) pfw(((a) << 4) + (b))
#define PFW(a) pfw[a]
#define dPFW(a) pfw[(a) / 2.0]

extern "C" void f%1(CRegister& psb, CRegister& psw, CRegister& pfw)
{
#line 1 "UserCode"
%2

}
)";

QString CodeObjectName(int number)
{
    return QString("f%1.o").arg(number);
}

/// What the compiler says of the user's lines, and the errors that those caused elsewhere; else all that it says.
QString MessagesForUser(const QString& output)
{
    // "UserCode:3:5: error: x" gives 3 and ": error: x", so the user reads "Line3: error: x"; the
    // column is dropped.
    static const QRegularExpression userLine(R"(^UserCode:(\d+)(?::\d+)?(:.*))");
    QStringList messages;
    for (const QString& line : output.split('\n')) {
        if (const QRegularExpressionMatch match = userLine.match(line); match.hasMatch())
            messages += "Line" + match.captured(1) + match.captured(2);
        else if (const qsizetype error = line.indexOf(": error: "); error >= 0)
            messages += line.mid(error + 2);
    }
    return messages.isEmpty() ? output : messages.join('\n');
}

} // namespace

std::optional<int> CCodeBuilder::Add(const QString& code)
{
    static std::mutex mutex;
    static int lastNumber = 0;

    // The lock is held through the whole compilation, so builders on several threads take turns
    // and can't get the same number. The counter moves only after success: a part that fails as
    // number 5 leaves 5 for the next.
    const std::lock_guard lock(mutex);
    if (!Compile(lastNumber + 1, code))
        return std::nullopt;
    m_objects += CodeObjectName(++lastNumber);
    return lastNumber;
}

bool CCodeBuilder::Compile(int number, const QString& code)
{
    if (!m_folder.isValid()) {
        m_messages = m_folder.errorString();
        return false;
    }
    const QString source = QString("f%1.cpp").arg(number);
    // Both arguments go in with one pass, which doesn't look for markers in inserted text, so a %1
    // in the user's code stays as typed.
    const QByteArray text = QString(kCodeFrame).arg(QString::number(number), code).toUtf8();
    if (!SafeSave(m_folder.filePath(source), text, &m_messages))
        return false;

    // Code for controllers counts on numbers that wrap, and reads floats through pointers to words.
    const QStringList language{"-std=c++17", "-O2", "-fPIC", "-fwrapv", "-fno-strict-aliasing"};
    const QStringList reporting{"-w", "-fmax-errors=10", "-ftrack-macro-expansion=0", "-fno-diagnostics-show-caret"};
    if (RunCompiler(language + reporting
                    + QStringList{"-I", ProgramPath("Code"), "-c", source, "-o", CodeObjectName(number)}))
        return true;
    m_messages = MessagesForUser(m_messages);
    return false;
}

std::optional<QByteArray> CCodeBuilder::Link()
{
    const QString library = "StdMacro.so";
    // Without -z defs, a function that doesn't exist would be missed only when the runtime calls it.
    if (!RunCompiler(QStringList{"-shared", "-Wl,-z,defs", "-o", library} + m_objects))
        return std::nullopt;
    return ReadWholeFile(m_folder.filePath(library), &m_messages);
}

bool CCodeBuilder::RunCompiler(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // MessagesForUser looks for the English word "error", which a localized compiler would
    // translate.
    environment.insert("LC_ALL", "C");
    QProcess compiler;
    compiler.setProcessEnvironment(environment);
    compiler.setWorkingDirectory(m_folder.path());
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(kCodeCompiler, arguments, QIODevice::ReadOnly);

    if (!compiler.waitForStarted()) {
        m_messages = tr("Code parts need the C++ compiler %1, which could not be started.").arg(kCodeCompiler);
        return false;
    }
    if (!compiler.waitForFinished(kCompilerPatienceMs)) {
        compiler.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        compiler.waitForFinished();
        m_messages = tr("The compiler did not finish.");
        return false;
    }
    m_messages = QString::fromUtf8(compiler.readAll()).trimmed();
    // The exit code means something only after a normal exit, so a compiler that crashed counts as
    // failed.
    return compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0;
}
