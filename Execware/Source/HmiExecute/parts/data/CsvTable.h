#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

/// One column of a CSV file, and the registers of a record that it shows.
struct CsvColumn
{
    enum class Type : uint8_t { Bool, Byte, Word, DWord, String };
    enum class Format : uint8_t { Dec, Hex, Float, Unsigned };

    QByteArray title; ///< In the project's code page.
    Type type = Type::Word;
    Format format = Format::Dec;
    uint8_t length = 0; ///< The registers of a string; the type sets the width of the others.
    uint8_t decimals = 0;

    int Words() const;
};

/// How records of registers become rows of a CSV file and back. A record holds its columns' registers in order, and
/// then, when the file has date and time, the six clock words (year to second, in BCD) that were copied with it.
struct CsvTable
{
    static constexpr int kClockWords = 6;

    std::vector<CsvColumn> columns;
    bool hasDateTime = false;
    int dateFormat = 0;
    int timeFormat = 0;
    char separator = ',';

    int RecordWords() const;

    /// Date and time come first. Rows end with CR LF.
    QByteArray TitleRow(const QByteArray& dateTitle, const QByteArray& timeTitle) const;
    QByteArray Row(std::span<const uint16_t> record) const;
    /// The same, at the end of `out`.
    void AppendRow(QByteArray& out, std::span<const uint16_t> record) const;

    /// Nothing for a row whose fields don't fit the columns.
    std::optional<std::vector<uint16_t>> Parse(const QList<QByteArray>& fields) const;
    std::optional<std::vector<uint16_t>> ParseFields(std::span<const QByteArrayView> fields) const;

    /// The longest row that an import takes, line ends in quotes included, and the largest file. The longest row
    /// that an export writes, of 255 texts of 255 words whose every character is a quote, is about 261,000 bytes; the
    /// largest file that one export writes, of the largest register area in floats, is about 1.75 GB.
    static constexpr qsizetype kLongestRow = qsizetype{1} << 20;
    static constexpr qint64 kLargestFile = qint64{1} << 32;

    /// What an import reads of a file.
    struct Records
    {
        enum class Fault : uint8_t { None, RowDoesNotFit, RowTooLong, FileTooLarge, Unreadable };

        std::vector<uint16_t> words; ///< The records, one after the other; none after a fault.
        Fault fault = Fault::None;
        qsizetype badRow = 0; ///< The row, counted from 1, that doesn't fit its columns or is too long; else 0.
    };
    /// The records of the rows after the title row, from the row `firstRow` on (counting from 0 after the titles), at
    /// most `most`. A later row that equals the title row is the titles repeated. Nothing is read after a row that
    /// doesn't fit. See CsvReader.
    Records Read(QByteArrayView file, qsizetype firstRow, size_t most) const;
};

/// Reads a file as CsvTable::Read does, as its bytes come: besides the records that it takes it holds no more than
/// a row, and it wants nothing more after the last of them.
class CsvReader
{
public:
    CsvReader(const CsvTable& table, qsizetype firstRow, size_t most);
    ~CsvReader();

    /// The next bytes of the file. False once nothing more is wanted: the records are all taken, or there is a fault.
    bool Feed(QByteArrayView bytes);
    /// At the end of the file, or when nothing more is wanted. After a fault there are no records.
    CsvTable::Records Finish();
    /// A fault of the file's own, such as one that can't be read to its end: nothing more is wanted.
    void Fail(CsvTable::Records::Fault fault);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The rows of a file in fields, quotes taken off. Texts in quotes may hold separators, quotes doubled and line ends.
QList<QList<QByteArray>> SplitCsv(QByteArrayView file, char separator);

} // namespace kestrum
