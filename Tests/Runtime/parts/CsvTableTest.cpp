/*
 * Checks that a CsvTable reads back what it writes, and that a CsvReader finds the same records
 * however its input is cut. A test describes a table by its columns, makes or spells out a file,
 * and reads it whole with Read or in pieces with Feed and Finish. Records are flat lists of 16-bit
 * registers, RecordWords() to a record, and Text and Bits pack values as the registers hold them,
 * low part first.
 */
#include "HmiExecute/parts/data/CsvTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <tuple>

namespace kestrum {
namespace {

using Type = CsvColumn::Type;
using Format = CsvColumn::Format;

struct RoundTrip
{
    const char* name;
    CsvColumn column;
    std::vector<uint16_t> words; ///< The column's registers of one record.
    /// A float keeps only its decimals, so only its text comes back.
    bool sameWords = true;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const RoundTrip& trip, std::ostream* out)
{
    *out << trip.name;
}

std::vector<uint16_t> Text(QByteArray text, int words)
{
    // The text is padded with zeros, or cut, to two bytes a word. "ab" gives 0x6261, the first
    // character low. The cast to uint8_t keeps a byte above 0x7F from spreading its sign into the
    // high byte.
    text = text.leftJustified(words * 2, '\0', true);
    std::vector<uint16_t> packed;
    for (int word = 0; word < words; ++word)
        packed.push_back(uint16_t(uint8_t(text[2 * word]) | uint8_t(text[2 * word + 1]) << 8));
    return packed;
}

std::vector<uint16_t> Bits(float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    // The low word comes first: -2.5 is 0xC0200000 and gives 0x0000, 0xC020.
    return {uint16_t(bits), uint16_t(bits >> 16)};
}

// The values sit at the edges of their types: 0x80 is the byte -128, and 0x0000, 0x8000 the double
// word -2147483648. The longest text holds a comma, a quote and a line end, which would break the
// row if written bare.
const RoundTrip kRoundTrips[] = {
    {"empty text", {"S", Type::String, Format::Dec, 4}, Text("", 4)},
    {"longest text", {"S", Type::String, Format::Dec, 4}, Text("a,\"b\r\nc", 4)},
    {"text of blanks", {"S", Type::String, Format::Dec, 2}, Text(" ; ", 2)},
    {"no registers of text", {"S", Type::String, Format::Dec, 0}, {}},
    {"bool off", {"B", Type::Bool}, {0}},
    {"bool on", {"B", Type::Bool}, {1}},
    {"byte, lowest", {"B", Type::Byte, Format::Dec}, {0x80}},
    {"byte, unsigned", {"B", Type::Byte, Format::Unsigned, 0, 2}, {0xFF}},
    {"word zero", {"W", Type::Word, Format::Dec}, {0}},
    {"word, lowest with decimals", {"W", Type::Word, Format::Dec, 0, 9}, {0x8000}},
    {"word, hex", {"W", Type::Word, Format::Hex}, {0xFFFF}},
    {"word, float format", {"W", Type::Word, Format::Float, 0, 1}, {0xFFFF}},
    {"double word, lowest", {"D", Type::DWord, Format::Dec, 0, 3}, {0x0000, 0x8000}},
    {"double word, highest unsigned", {"D", Type::DWord, Format::Unsigned, 0, 9}, {0xFFFF, 0xFFFF}},
    {"double word, hex", {"D", Type::DWord, Format::Hex}, {0xFFFF, 0xFFFF}},
    {"float, negative", {"F", Type::DWord, Format::Float, 0, 2}, Bits(-2.5f)},
    {"float, highest", {"F", Type::DWord, Format::Float, 0, 9}, Bits(-3.4028235e38f)},
    {"float that rounds to zero", {"F", Type::DWord, Format::Float, 0, 6}, Bits(-1e-9f), false},
};

class CsvRoundTripTest : public testing::TestWithParam<RoundTrip>
{};

/// The column alone, and first before a word, as a new panel's empty texts are exported: three records, the
/// column's values in the first and last.
TEST_P(CsvRoundTripTest, WhatAnExportWritesTheImportReadsBack)
{
    const RoundTrip& trip = GetParam();
    for (const bool alone : {true, false}) {
        CsvTable table;
        table.columns = {trip.column};
        std::vector<uint16_t> records;
        // The middle record is blank but of the same length, so a blank row that got lost would
        // show in the number of words.
        const std::vector<uint16_t> other(trip.words.size(), 0);
        for (const auto* words : {&trip.words, &other, &trip.words}) {
            records.insert(records.end(), words->begin(), words->end());
            if (!alone)
                records.push_back(uint16_t(-7));
        }
        if (!alone)
            table.columns.push_back({"Level", Type::Word, Format::Dec});
        // Text without registers, standing alone, leaves `records` empty, so the loop ends before
        // a record length of 0 could keep it from advancing.
        const auto exportOf = [&](const std::vector<uint16_t>& words) {
            QByteArray file = table.TitleRow({}, {});
            for (size_t at = 0; at < words.size(); at += size_t(table.RecordWords()))
                file += table.Row(std::span(words).subspan(at, size_t(table.RecordWords())));
            return file;
        };
        const QByteArray file = exportOf(records);
        const CsvTable::Records read = table.Read(file, 0, 10);
        ASSERT_EQ(read.badRow, 0) << file.toStdString();
        ASSERT_EQ(read.words.size(), records.size()) << file.toStdString();
        if (trip.sameWords) {
            EXPECT_EQ(read.words, records) << file.toStdString();
        }
        // This holds for the rounded float too: its words come back changed, but they must give
        // the same text again.
        EXPECT_EQ(exportOf(read.words), file);
    }
}

// GoogleTest allows letters, digits and underscores in these names, so "bool off" becomes
// bool_off. The names must still differ after that, or the suite is refused.
INSTANTIATE_TEST_SUITE_P(, CsvRoundTripTest, testing::ValuesIn(kRoundTrips), [](const auto& info) {
    std::string name = info.param.name;
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
    return name;
});

TEST(CsvTable, ARecordWhoseClockWasNeverSetReadsBack)
{
    // The formats of four-digit years: a two-digit year is one of this century.
    for (const int dateFormat : {0, 7, 12, 13}) {
        CsvTable table;
        table.columns = {{"W", Type::Word, Format::Dec}};
        table.hasDateTime = true;
        table.dateFormat = dateFormat;
        table.timeFormat = 3;
        // The length is asked for once the columns and the clock are set, so the record of zeros
        // has room for both. Its date has month 0 and day 0, which the import has to accept.
        const std::vector<uint16_t> record(size_t(table.RecordWords()), 0);
        const QByteArray file = table.TitleRow("Date", "Time") + table.Row(record);
        EXPECT_EQ(table.Read(file, 0, 10).words, record) << file.toStdString();
    }
}

TEST(CsvTable, AFloatThatRoundsToZeroIsWrittenWithoutASign)
{
    CsvTable table;
    table.columns = {{"F", Type::DWord, Format::Float, 0, 6}};
    // -1e-9 rounds to zero at six decimals, and plain formatting would leave "-0.000000".
    // -0.0000006 rounds to -0.000001 and must keep its sign.
    EXPECT_EQ(table.Row(Bits(-1e-9f)), "0.000000\r\n");
    EXPECT_EQ(table.Row(Bits(-0.0000006f)), "-0.000001\r\n");
}

TEST(CsvTable, AnEmptyTitleAloneIsStillARow)
{
    CsvTable table;
    table.columns = {{"", Type::Word, Format::Dec}};
    // Empty lines between rows are skipped, so an empty title has to be written in a way that
    // still counts as a row; otherwise the 5 would be taken for the title.
    const QByteArray file = table.TitleRow({}, {}) + "5\r\n";
    EXPECT_EQ(table.Read(file, 0, 10).words, std::vector<uint16_t>{5});
}

TEST(CsvTable, AFileFedInPiecesReadsAsAWholeOne)
{
    // Quotes doubled and line ends in quotes, rows ended by CR LF, LF and CR alone, empty lines, the titles repeated,
    // and a last row without its line end: any of them may be cut between two pieces.
    CsvTable table;
    table.columns = {{"S", Type::String, Format::Dec, 4}, {"W", Type::Word, Format::Dec}};
    // After the first row, which is skipped, the texts are two quotes, then x,y with the blank
    // that follows its closing quote, then z. The repeated titles give no record.
    const QByteArray file = "S,W\r\n\"a\"\"\r\nb\",1\n\r\n\"\"\"\"\"\",2\rS,W\r\n\"x,y\" ,3\r\n\n\"z\",4";
    const CsvTable::Records whole = table.Read(file, 1, 10);
    ASSERT_EQ(whole.fault, CsvTable::Records::Fault::None);
    const auto texts = [](std::initializer_list<QByteArray> list) {
        std::vector<uint16_t> words;
        // The numbers start at 2 because the row with 1 is skipped.
        int number = 2;
        for (const QByteArray& text : list) {
            std::ranges::copy(Text(text, 4), std::back_inserter(words));
            words.push_back(uint16_t(number++));
        }
        return words;
    };
    EXPECT_EQ(whole.words, texts({"\"\"", "x,y ", "z"})) << "the first row is skipped";
    // Pieces of one byte cut the file at each possible place, the longer ones at varying places.
    // The last piece may be shorter, and Finish completes the row that has no line end.
    for (const qsizetype piece : {1, 2, 3, 5, 7}) {
        CsvReader reader(table, 1, 10);
        for (qsizetype at = 0; at < file.size(); at += piece)
            ASSERT_TRUE(reader.Feed(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at))));
        EXPECT_EQ(reader.Finish().words, whole.words) << piece;
    }
}

TEST(CsvTable, AnImportWantsNothingAfterItsRecordsAndRefusesARowPastItsBound)
{
    using enum CsvTable::Records::Fault;
    CsvTable table;
    table.columns = {{"W", Type::Word, Format::Dec}};
    const QByteArray titles = "W\r\n";
    {
        // Two records are all it may take: what follows is never looked at.
        CsvReader reader(table, 0, 2);
        // Feed returns whether more is wanted. The 2 may still go on, so the answer is yes; the
        // line end completes the second record, and the bad row behind it raises no fault.
        EXPECT_TRUE(reader.Feed(titles + "1\r\n2"));
        EXPECT_FALSE(reader.Feed("\r\nnot, a row"));
        const CsvTable::Records read = reader.Finish();
        EXPECT_EQ(read.fault, None);
        EXPECT_EQ(read.words, (std::vector<uint16_t>{1, 2}));
    }
    // A row of the bound is still read, if only to be found too large a number.
    const QByteArray longest(CsvTable::kLongestRow, '1');
    const std::tuple<QByteArray, CsvTable::Records::Fault> rows[] = {
        {longest, RowDoesNotFit},
        {longest + '1', RowTooLong},
        {QByteArray(50'000'000, ','), RowTooLong},
        {'"' + QByteArray(CsvTable::kLongestRow, '\n'), RowTooLong},
    };
    // The row at the bound is too large a number for a word, while one byte more is refused for
    // its length. In the last row the quote is never closed, so its line ends do not end the row
    // and it grows past the bound.
    for (const auto& [row, fault] : rows) {
        SCOPED_TRACE(testing::Message() << row.size() << " bytes");
        CsvReader reader(table, 0, 10);
        // Fed as a file is read: nothing past the piece that crosses the bound is wanted.
        constexpr qsizetype kPiece = 65536;
        bool wanted = reader.Feed(titles + "1\r\n");
        qsizetype fed = 0;
        for (; wanted && fed < row.size(); fed += kPiece)
            wanted = reader.Feed(QByteArrayView(row).sliced(fed, std::min(kPiece, row.size() - fed)));
        // `fed` grows by a full piece even when the last one is shorter, hence the allowance of
        // one piece.
        EXPECT_LE(fed, CsvTable::kLongestRow + kPiece);
        const CsvTable::Records read = reader.Finish();
        EXPECT_EQ(read.fault, fault);
        // Rows count from 1 with the titles: the titles, the good record, then this one. The good
        // record is dropped with the rest.
        EXPECT_EQ(read.badRow, 3);
        EXPECT_TRUE(read.words.empty()) << "no record of a file with a fault";
    }
}

} // namespace
} // namespace kestrum
