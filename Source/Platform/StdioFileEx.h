#pragma once

#include <QStringList>

#include <optional>

/// Reads a text file line by line, in the encoding that its first bytes announce.
class CStdioFileEx
{
public:
    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, CodePage, Unreadable };

    /// False if the file can't be opened. A file that opens but can't be read is also reported to the user. With
    /// `most`, no more than that and one byte are read, and a file that holds more is refused too: IsTooLarge().
    bool Open(const QString& path, std::optional<qint64> most = std::nullopt);
    bool IsTooLarge() const { return m_tooLarge; }
    Encoding GetEncoding() const { return m_encoding; }

    /// The next line with its line end, however long; false at the end of the file.
    bool ReadString(QString& line);

private:
    Encoding m_encoding = Encoding::Unreadable;
    QString m_text;
    qsizetype m_position = 0;
    bool m_tooLarge = false;
};

/// Reads lines without their ends, or writes a text file as UTF-16 or in the 8-bit code page.
class CStdioFileT
{
public:
    enum class Mode { Read, WriteCodePage, WriteUnicode };

    /// When writing, nothing touches the file before Close.
    bool Open(const QString& path, Mode mode);

    bool ReadString(QString& line);

    /// In the code page, a character that it lacks becomes "#".
    void WriteString(const QString& text) { m_written += text; }

    /// Replaces the file with what was written.
    [[nodiscard]] bool Close(QString* error = nullptr);

private:
    QString m_path;
    Mode m_mode = Mode::Read;
    CStdioFileEx m_reader;
    QString m_written;
};
