#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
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

    /// What an import reads of a file.
    struct Records
    {
        std::vector<uint16_t> words; ///< The records, one after the other.
        qsizetype badRow = 0;        ///< The row, counted from 1, that doesn't fit its columns; 0 when all fit.
    };
    /// The records of the rows after the title row, from the row `firstRow` on (counting from 0 after the titles), at
    /// most `most`. A later row that equals the title row is the titles repeated. Nothing is read after a row that
    /// doesn't fit.
    Records Read(QByteArrayView file, qsizetype firstRow, size_t most) const;
};

/// The rows of a file in fields, quotes taken off. Texts in quotes may hold separators, quotes doubled and line ends.
QList<QList<QByteArray>> SplitCsv(QByteArrayView file, char separator);

} // namespace kestrum
