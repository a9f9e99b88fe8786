/*
 * Reads text files of several encodings line by line and writes them in one go.
 * CStdioFileEx::Open() decodes the whole file into m_text, choosing by the byte order mark, and
 * ReadString() then moves m_position through it. CStdioFileT wraps that reader and strips the line
 * ends; for writing, its Close() encodes m_written and saves it.
 */
#include "Platform/StdioFileEx.h"

#include "Platform/CodePage.h"
#include "Platform/Messages.h"
#include "Platform/SafeSave.h"

#include <QFileInfo>
#include <QStringConverter>

bool CStdioFileEx::Open(const QString& path, std::optional<qint64> most)
{
    *this = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // What the file holds is what is read: one that grows, or a pipe, says another size beforehand.
    const QByteArray bytes = most ? file.read(*most + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowError(QStringLiteral("操作文件%1时发生异常!").arg(path));
        return false;
    }
    // The read asked for one byte more than allowed: with a limit of 100, a file of 100 bytes
    // passes and 101 bytes show that it is too large.
    if (most && bytes.size() > *most) {
        m_tooLarge = true;
        return false;
    }

    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8;
        m_text = QStringDecoder(QStringDecoder::Utf8)(bytes);
    } else if (bytes.startsWith("\xFF\xFE")) {
        m_encoding = Encoding::Utf16LittleEndian;
        m_text = QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_encoding = Encoding::Utf16BigEndian;
        m_text = QStringDecoder(QStringDecoder::Utf16BE)(bytes);
    } else {
        m_encoding = Encoding::CodePage;
        m_text = FromCodePage(bytes).replace("\r\n", "\n");
    }
    return true;
}

bool CStdioFileEx::ReadString(QString& line)
{
    const qsizetype lineFeed = m_text.indexOf('\n', m_position);
    qsizetype end = lineFeed < 0 ? m_text.size() : lineFeed + 1;

    // UTF-8 files may also end their lines with LF CR.
    const QStringView rest = QStringView(m_text).mid(end);
    // In "a\r\n\r\n" the second CR begins the next line's own end, so it isn't taken as the CR of
    // an LF CR pair.
    const bool afterReturn = lineFeed > m_position && m_text[lineFeed - 1] == '\r';
    if (m_encoding == Encoding::Utf8 && !afterReturn && rest.startsWith('\r'))
        ++end;

    line = m_text.mid(m_position, end - m_position);
    m_position = end;
    // The line still has its line end, so a blank line isn't empty here and can't be mistaken for
    // the end of the text.
    return !line.isEmpty();
}

bool CStdioFileT::Open(const QString& path, Mode mode)
{
    m_path = path;
    m_mode = mode;
    m_written.clear();
    // Opening for writing creates nothing. The folder is what must be writable, as SafeSave() puts
    // a new file in place of the old one.
    return mode == Mode::Read ? m_reader.Open(path) : QFileInfo(QFileInfo(path).absolutePath()).isWritable();
}

bool CStdioFileT::ReadString(QString& line)
{
    if (!m_reader.ReadString(line))
        return false;
    if (line.endsWith("\r\n") || line.endsWith("\n\r"))
        line.chop(2);
    else if (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool CStdioFileT::Close(QString* error)
{
    if (m_mode == Mode::Read)
        return true;
    if (m_mode == Mode::WriteCodePage)
        return SafeSave(m_path, ToCodePage(m_written, '#'), error);
    const QByteArray units = QStringEncoder(QStringEncoder::Utf16LE)(m_written);
    // The encoder writes no byte order mark by default, so it is put in front by hand.
    return SafeSave(m_path, QByteArray("\xFF\xFE" + units), error);
}
