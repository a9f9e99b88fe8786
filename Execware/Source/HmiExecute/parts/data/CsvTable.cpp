/*
 * Turns records of 16-bit words into rows of separated text and back, as a table's columns lay
 * them out. Writing goes from TitleRow or AppendRow through a RowWriter, which quotes fields where
 * needed. Reading goes the other way: CsvReader feeds bytes to a RowSplitter, each finished row
 * goes to State::Take, and ParseFields makes a record of it. The date and time stand first in a
 * row but last in a record. A reader is fed until Feed gives false or the bytes run out, and
 * Finish then hands over the records or the fault.
 */
#include "HmiExecute/parts/data/CsvTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrum {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each four bits are one decimal digit, so 0x2024 gives 2024. A digit above 9 is not refused: 0x1A
// gives 1 * 10 + 10 = 20.
int FromBcd(uint16_t word)
{
    return (word >> 12 & 15) * 1000 + (word >> 8 & 15) * 100 + (word >> 4 & 15) * 10 + (word & 15);
}

// The reverse of FromBcd for 0 to 9999: 59 gives 9 | 5 << 4, which is 0x59. Digits above the
// fourth are dropped, so callers check their ranges first.
uint16_t ToBcd(int value)
{
    return static_cast<uint16_t>(value % 10 | value / 10 % 10 << 4 | value / 100 % 10 << 8 | value / 1000 % 10 << 12);
}

/// The date formats in their order: which separator, whether the year has two digits, and whether the month and
/// day have two. The last two put the month's name first.
struct DateFormat
{
    char separator;
    bool shortYear;
    bool padded;
};
constexpr std::array<DateFormat, 12> kDateFormats{{{'-', false, false},
                                                   {'-', true, false},
                                                   {'-', true, true},
                                                   {'-', false, true},
                                                   {'/', false, false},
                                                   {'/', true, false},
                                                   {'/', true, true},
                                                   {'/', false, true},
                                                   {'.', false, false},
                                                   {'.', true, false},
                                                   {'.', true, true},
                                                   {'.', false, true}}};

/// The number, with zeros before it up to `width` characters.
void AppendDigits(QByteArray& out, int64_t value, int width = 0)
{
    // An int64_t takes at most 20 characters with its sign, so to_chars has room for every value
    // and its error code is not needed.
    std::array<char, 24> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    const qsizetype length = end - text.data();
    if (length < width)
        out.append(width - length, '0');
    out.append(text.data(), length);
}

/// A format that is none of them is read and written as the first, so that a file that was written reads back.
const DateFormat& NumberedDate(int format)
{
    return kDateFormats[format >= 0 && format < int(kDateFormats.size()) ? format : 0];
}

// These two numbers follow directly on the indices of kDateFormats. They must be tested before
// NumberedDate is asked, which would turn them into the first format.
bool IsNamedDate(int format)
{
    return format == 12 || format == 13;
}

void AppendDate(QByteArray& out, int format, int year, int month, int day)
{
    if (IsNamedDate(format)) {
        // ParseDate reads the question mark back as month 0. 5 January 2024 gives Jan.05,2024 in
        // format 12 and Jan 05,2024 in format 13; where the comma is also the separator, RowWriter
        // puts the field in quotes.
        out += month >= 1 && month <= 12 ? kMonths[month - 1] : "?";
        out += format == 12 ? '.' : ' ';
        AppendDigits(out, day, 2);
        out += ',';
        AppendDigits(out, year);
        return;
    }
    const DateFormat& look = NumberedDate(format);
    const int width = look.padded ? 2 : 1;
    if (look.shortYear)
        AppendDigits(out, year >= 2000 ? year - 2000 : year - 1900, 2);
    else
        AppendDigits(out, year);
    out += look.separator;
    AppendDigits(out, month, width);
    out += look.separator;
    AppendDigits(out, day, width);
}

void AppendTime(QByteArray& out, int format, int hour, int minute, int second)
{
    // Formats 1 and 3 pad the hour, 2 and 3 use twelve hours; any other number gives the plain
    // 24-hour form.
    const bool twelveHours = format == 2 || format == 3;
    const int width = format == 1 || format == 3 ? 2 : 1;
    if (twelveHours) {
        out += hour >= 12 ? "PM " : "AM ";
        // Noon stays 12 and midnight stays 0: in format 2, 13:05:09 is PM 1:05:09 and 00:05:09 is
        // AM 0:05:09. ParseTime counts on this.
        if (hour > 12)
            hour -= 12;
    }
    AppendDigits(out, hour, width);
    out += ':';
    AppendDigits(out, minute, 2);
    out += ':';
    AppendDigits(out, second, 2);
}

/// The numbers in a text, and whether it holds any letters; nothing for a text that is more than that.
std::vector<int> NumbersIn(QByteArrayView text)
{
    std::vector<int> numbers;
    // -1 means that no number is open, which keeps a number of 0 apart from a gap between numbers.
    int value = -1;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // Tested at every digit, so a long run of digits can't overflow the int. The empty
            // list then fails the callers' check of how many numbers there are.
            if (value > 99999)
                return {};
        } else if (value >= 0) {
            // Any other character ends a number, a minus sign too, so no number is negative:
            // 2024-01-05 gives 2024, 1 and 5.
            numbers.push_back(std::exchange(value, -1));
        }
    }
    if (value >= 0)
        numbers.push_back(value);
    return numbers;
}

bool ParseDate(int format, QByteArrayView text, uint16_t* words)
{
    const std::vector<int> numbers = NumbersIn(text);
    // A month's name adds no number, so a named date has only its day and year, in that order.
    if (numbers.size() != (IsNamedDate(format) ? 2u : 3u))
        return false;
    int year = 0, month = 0, day = 0;
    if (IsNamedDate(format)) {
        const QByteArrayView name = text.trimmed().first(std::min<qsizetype>(3, text.trimmed().size()));
        const auto found = std::ranges::find_if(kMonths, [&](const char* m) { return name == QByteArrayView(m); });
        // What the export writes for a month of none: the clock words of a record that was never filled are 0.
        if (found == kMonths.end() && !name.startsWith('?'))
            return false;
        month = found == kMonths.end() ? 0 : static_cast<int>(found - kMonths.begin()) + 1;
        day = numbers[0];
        year = numbers[1];
    } else {
        year = numbers[0] + (NumberedDate(format).shortYear ? 2000 : 0);
        month = numbers[1];
        day = numbers[2];
    }
    // No lower bounds: NumbersIn gives nothing below 0, and zeros have to pass for an unfilled
    // clock to be read back. The day is not checked against its month.
    if (month > 12 || day > 31 || year > 9999)
        return false;
    // The words are touched only after every check has passed, in the order that AppendRow takes
    // them from the clock.
    words[0] = ToBcd(year);
    words[1] = ToBcd(month);
    words[2] = ToBcd(day);
    return true;
}

// Needs no format, as AM or PM in the text tells the twelve-hour form and padding makes no
// difference to the numbers.
bool ParseTime(QByteArrayView text, uint16_t* words)
{
    text = text.trimmed();
    const bool afternoon = text.startsWith("PM");
    const bool morning = text.startsWith("AM");
    const std::vector<int> numbers = NumbersIn(text);
    if (numbers.size() != 3)
        return false;
    int hour = numbers[0];
    // Mirrors AppendTime: the morning runs from 0 to 11 and the afternoon from 12 through 1 to 11.
    // AM 12 is refused.
    if ((morning && hour > 11) || (afternoon && (hour < 1 || hour > 12)))
        return false;
    // PM 3 becomes 15, while PM 12 is noon already.
    if (afternoon && hour < 12)
        hour += 12;
    if (hour > 23 || numbers[1] > 59 || numbers[2] > 59)
        return false;
    words[0] = ToBcd(hour);
    words[1] = ToBcd(numbers[1]);
    words[2] = ToBcd(numbers[2]);
    return true;
}

/// A whole number with its point put in front of the last `decimals` digits.
void AppendScaled(QByteArray& out, int64_t value, int decimals)
{
    if (decimals <= 0) {
        AppendDigits(out, value);
        return;
    }
    decimals = std::min(decimals, 9);
    int64_t scale = 1;
    for (int digit = 0; digit < decimals; ++digit)
        scale *= 10;
    // Negated as unsigned, since the lowest int64_t has no positive counterpart and negating it as
    // signed would overflow.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (value < 0)
        out += '-';
    // The sign is written apart because the whole part may be 0 and would lose it: -5 with two
    // decimals gives 0 and 5, written as -0.05. The rest is padded to `decimals` digits, or it
    // would read as -0.5.
    AppendDigits(out, int64_t(magnitude / uint64_t(scale)));
    out += '.';
    AppendDigits(out, int64_t(magnitude % uint64_t(scale)), decimals);
}

/// Writes a row field by field into the end of a text. A field that holds the separator, a quote or a line end is
/// put in quotes. An empty field still gets its separator, and a row of one empty field is written as a pair of
/// quotes, since an empty line is no row.
class RowWriter
{
public:
    RowWriter(QByteArray& out, char separator) : m_out(out), m_separator(separator), m_rowStart(out.size()) {}

    /// Begins a field, which the caller appends to the text.
    QByteArray& Field()
    {
        // The field before is closed only now, as its end is not known until the caller has
        // stopped appending. The caller may only add to the end of the returned text, and must be
        // done before the next Field or End.
        EndField();
        if (m_fields++ > 0)
            m_out += m_separator;
        m_fieldStart = m_out.size();
        return m_out;
    }

    void Add(QByteArrayView text) { Field().append(text); }

    void End()
    {
        EndField();
        if (m_fields == 1 && m_out.size() == m_rowStart)
            m_out += "\"\"";
        m_out += "\r\n";
    }

private:
    // Quotes the open field in place if it needs it, so a"b becomes "a""b". A start of -1 means
    // that no field is open, which makes the call harmless before the first field.
    void EndField()
    {
        if (m_fieldStart < 0)
            return;
        const QByteArrayView field = QByteArrayView(m_out).sliced(m_fieldStart);
        const bool quoted = std::ranges::any_of(
            field, [this](char c) { return c == m_separator || c == '"' || c == '\n' || c == '\r'; });
        if (quoted) {
            // A copy is needed because `field` is a view into m_out, which is cut back on the next
            // line.
            const QByteArray text = field.toByteArray();
            m_out.truncate(m_fieldStart);
            m_out += '"' + QByteArray(text).replace("\"", "\"\"") + '"';
        }
        m_fieldStart = -1;
    }

    QByteArray& m_out;
    char m_separator;
    qsizetype m_rowStart;
    qsizetype m_fieldStart = -1;
    int m_fields = 0;
};

/// A float that its decimals round to zero is written without a sign, so that what is read back is written the same.
QByteArray FloatText(float value, int decimals)
{
    QByteArray text = QByteArray::number(value, 'f', decimals);
    // With two decimals, -0.004 comes out as -0.00 and loses its sign; -0.01 holds a 1 and keeps
    // it.
    if (text.startsWith('-') && !std::ranges::any_of(text, [](char c) { return c >= '1' && c <= '9'; }))
        text.remove(0, 1);
    return text;
}

void AppendValue(QByteArray& out, const CsvColumn& column, std::span<const uint16_t> words)
{
    using Type = CsvColumn::Type;
    using Format = CsvColumn::Format;
    if (column.type == Type::String) {
        // Two characters to a word, the low byte first, so 0x4241 is AB. The first zero byte ends
        // the text; a text that fills all its words has none.
        for (const uint16_t word : words) {
            if ((word & 0xff) == 0)
                return;
            out += static_cast<char>(word & 0xff);
            if ((word >> 8) == 0)
                return;
            out += static_cast<char>(word >> 8);
        }
        return;
    }
    // A double word has its low half first: words 0x0001 and 0x0002 give 0x00020001. A byte or
    // bool ignores the upper bits of its word.
    const uint32_t bits = column.type == Type::DWord  ? words[0] | uint32_t{words[1]} << 16
                          : column.type == Type::Byte ? words[0] & 0xffu
                          : column.type == Type::Bool ? words[0] & 1u
                                                      : words[0];
    if (column.type == Type::Bool) {
        out += bits ? '1' : '0';
    } else if (column.format == Format::Hex) {
        std::array<char, 8> text;
        const auto end = std::to_chars(text.data(), text.data() + text.size(), bits, 16).ptr;
        for (char* digit = text.data(); digit != end; ++digit)
            out += *digit >= 'a' ? char(*digit - 'a' + 'A') : *digit;
    } else if (column.format == Format::Float && column.type == Type::DWord) {
        // The 32 bits are taken as a float as they are, not converted. A Float format on a
        // narrower type falls through to the signed whole number below.
        out += FloatText(std::bit_cast<float>(bits), std::min<int>(column.decimals, 9));
    } else if (column.format == Format::Unsigned) {
        AppendScaled(out, bits, column.decimals);
    } else {
        // The cast to the column's own width brings the sign back: a Word of 0xFFFE is -2, and
        // with one decimal is written as -0.2.
        const int64_t signedValue = column.type == Type::DWord  ? static_cast<int32_t>(bits)
                                    : column.type == Type::Word ? static_cast<int16_t>(bits)
                                                                : static_cast<int8_t>(bits);
        AppendScaled(out, signedValue, column.decimals);
    }
}

bool ParseValue(const CsvColumn& column, QByteArrayView text, std::span<uint16_t> words)
{
    using Type = CsvColumn::Type;
    using Format = CsvColumn::Format;
    if (column.type == Type::String) {
        // Cuts or pads with zeros to exactly two bytes a word, so the loop stays within the bytes
        // and a shorter text leaves nothing old behind it.
        const QByteArray bytes = text.toByteArray().leftJustified(words.size() * 2, '\0', true);
        for (size_t word = 0; word < words.size(); ++word)
            words[word] = static_cast<uint8_t>(bytes[2 * word]) | static_cast<uint8_t>(bytes[2 * word + 1]) << 8;
        return true;
    }
    const QByteArray trimmed = text.trimmed().toByteArray();
    bool ok = false;
    uint32_t bits = 0;
    if (column.type == Type::Bool) {
        // Any whole number but 0 is true; a text that is no number fails.
        bits = trimmed.toLongLong(&ok) != 0;
    } else if (column.format == Format::Hex) {
        bits = static_cast<uint32_t>(trimmed.toULongLong(&ok, 16));
    } else if (column.format == Format::Float && column.type == Type::DWord) {
        bits = std::bit_cast<uint32_t>(trimmed.toFloat(&ok));
    } else {
        // Undoes AppendScaled, with the same limit of 9 decimals: 1.25 with two decimals is stored
        // as 125. Rounding matters, since 1.15 * 100 comes out just below 115 and cutting it off
        // would store 114.
        const double value = trimmed.toDouble(&ok) * std::pow(10, std::min<int>(column.decimals, 9));
        ok = ok && std::isfinite(value);
        bits = static_cast<uint32_t>(static_cast<int64_t>(std::llround(ok ? value : 0)));
    }
    if (!ok)
        return false;
    words[0] = static_cast<uint16_t>(column.type == Type::Byte ? bits & 0xff : bits);
    if (column.type == Type::DWord)
        words[1] = static_cast<uint16_t>(bits >> 16);
    return true;
}

/// One row of a file as it is split: the text of its fields one after the other, and where each ends.
struct SplitRow
{
    QByteArray text;
    // The fields ab, an empty one and c are held as abc with the ends 2, 2 and 3.
    std::vector<int> ends;

    qsizetype Fields() const { return std::ssize(ends); }
    // A view into `text`, valid only until the row is changed or cleared.
    QByteArrayView Field(qsizetype field) const
    {
        const int start = field > 0 ? ends[field - 1] : 0;
        return QByteArrayView(text).sliced(start, ends[field] - start);
    }
    void Clear()
    {
        text.truncate(0);
        ends.clear();
    }
    // Compares the ends as well as the text, so the fields ab, c differ from a, bc.
    friend bool operator==(const SplitRow&, const SplitRow&) = default;
};

/// Splits a file into rows as its bytes come, holding only the row that it is in. Quotes are taken off; texts in
/// quotes may hold separators, quotes doubled and line ends. Lines that hold nothing are no rows.
class RowSplitter
{
public:
    explicit RowSplitter(char separator) : m_separator(separator) {}

    /// Hands each row that ends in `bytes` to `take`, which gives false to stop. False when a row, without its line
    /// end, gets longer than `longest` bytes, or `take` stopped.
    template <class Take>
    bool Feed(QByteArrayView bytes, qsizetype longest, Take&& take)
    {
        // The state is kept in members, so the bytes may be cut anywhere between calls, even
        // between two doubled quotes. In "a""b" the second quote sets m_quoteEnds, the third
        // clears it and adds a quote, and the last is settled by whatever follows.
        for (const char c : bytes) {
            if (m_quoted && !m_quoteEnds) {
                if (c == '"')
                    m_quoteEnds = true;
                else
                    m_row.text += c;
            } else if (m_quoted && c == '"') {
                m_quoteEnds = false;
                m_row.text += c;
            } else {
                m_quoted = m_quoteEnds = false;
                if (c == '"') {
                    m_quoted = m_rowHasText = true;
                } else if (c == m_separator) {
                    EndField();
                    m_rowHasText = true;
                } else if (c == '\n' || c == '\r') {
                    m_rowBytes = 0;
                    // Of \r\n, the \r ends the row and the \n then finds no text, so the pair does
                    // not give an empty row.
                    if (m_rowHasText && !TakeRow(take))
                        return false;
                    continue;
                } else {
                    m_row.text += c;
                    m_rowHasText = true;
                }
            }
            // Counts quotes, separators and line ends in quotes too. This bounds what is held when
            // a quote is never closed.
            if (++m_rowBytes > longest)
                return false;
        }
        return true;
    }

    /// The row that the file ends in, if it has one.
    template <class Take>
    void Finish(Take&& take)
    {
        // A quote still open at the end of the file is taken as closed, and what it held stays in
        // the last field.
        m_quoted = m_quoteEnds = false;
        if (m_rowHasText)
            TakeRow(take);
    }

private:
    void EndField() { m_row.ends.push_back(int(m_row.text.size())); }

    template <class Take>
    bool TakeRow(Take&& take)
    {
        // The last field has no separator after it, so it is closed here.
        EndField();
        const bool goesOn = take(m_row);
        // Cleared after `take` returns, so views of the fields must not be kept beyond that call.
        m_row.Clear();
        m_rowHasText = false;
        return goesOn;
    }

    char m_separator;
    SplitRow m_row;
    qsizetype m_rowBytes = 0;
    bool m_quoted = false;
    bool m_quoteEnds = false;  ///< A quote came in quotes: a second makes it a character, anything else ends them.
    bool m_rowHasText = false; ///< Every row that has a field has it, even an empty one.
};

} // namespace

// Narrow types still fill a whole word each, and a String's length counts words, not characters.
int CsvColumn::Words() const
{
    switch (type) {
    case Type::DWord: return 2;
    case Type::String: return length;
    default: return 1;
    }
}

int CsvTable::RecordWords() const
{
    int words = hasDateTime ? kClockWords : 0;
    for (const CsvColumn& column : columns)
        words += column.Words();
    return words;
}

QByteArray CsvTable::TitleRow(const QByteArray& dateTitle, const QByteArray& timeTitle) const
{
    QByteArray text;
    RowWriter row(text, separator);
    if (hasDateTime) {
        row.Add(dateTitle);
        row.Add(timeTitle);
    }
    for (const CsvColumn& column : columns)
        row.Add(column.title);
    row.End();
    return text;
}

QByteArray CsvTable::Row(std::span<const uint16_t> record) const
{
    QByteArray text;
    AppendRow(text, record);
    return text;
}

void CsvTable::AppendRow(QByteArray& out, std::span<const uint16_t> record) const
{
    RowWriter row(out, separator);
    size_t at = 0;
    if (hasDateTime) {
        // The clock is taken from the end, so the record must be exactly RecordWords() long: a
        // longer one would put the wrong words here, and a shorter one would run past its end.
        const std::span<const uint16_t> clock = record.last(kClockWords);
        AppendDate(row.Field(), dateFormat, FromBcd(clock[0]), FromBcd(clock[1]), FromBcd(clock[2]));
        AppendTime(row.Field(), timeFormat, FromBcd(clock[3]), FromBcd(clock[4]), FromBcd(clock[5]));
    }
    for (const CsvColumn& column : columns) {
        AppendValue(row.Field(), column, record.subspan(at, column.Words()));
        at += column.Words();
    }
    row.End();
}

// The views borrow from `fields`, which outlives the call; the record holds its own words.
std::optional<std::vector<uint16_t>> CsvTable::Parse(const QList<QByteArray>& fields) const
{
    std::vector<QByteArrayView> views(fields.begin(), fields.end());
    return ParseFields(views);
}

std::optional<std::vector<uint16_t>> CsvTable::ParseFields(std::span<const QByteArrayView> fields) const
{
    const qsizetype first = hasDateTime ? 2 : 0;
    // No missing or extra fields are allowed. Later code indexes `fields` on the strength of this
    // check.
    if (std::ssize(fields) != first + std::ssize(columns))
        return {};
    std::vector<uint16_t> record(RecordWords());
    if (hasDateTime) {
        uint16_t* clock = record.data() + record.size() - kClockWords;
        if (!ParseDate(dateFormat, fields[0], clock) || !ParseTime(fields[1], clock + 3))
            return {};
    }
    size_t at = 0;
    for (qsizetype column = 0; column < std::ssize(columns); ++column) {
        const CsvColumn& info = columns[column];
        if (!ParseValue(info, fields[first + column], std::span(record).subspan(at, info.Words())))
            return {};
        at += info.Words();
    }
    return record;
}

// The result of Feed can be ignored, because Finish reports any fault that stopped it.
CsvTable::Records CsvTable::Read(QByteArrayView file, qsizetype firstRow, size_t most) const
{
    CsvReader reader(*this, firstRow, most);
    reader.Feed(file);
    return reader.Finish();
}

// What a reader keeps between calls. It refers to the table rather than copying it, so the table
// must outlive the reader and keep its columns unchanged.
struct CsvReader::State
{
    const CsvTable& table;
    qsizetype firstRow;
    size_t mostWords;
    RowSplitter splitter;
    SplitRow titles;
    std::vector<QByteArrayView> fields;
    // Counts every row from the splitter, titles included, while `skipped` counts only data rows
    // up to and just past firstRow.
    qsizetype rows = 0;
    qsizetype skipped = 0;
    qint64 fed = 0;
    bool wantsMore;
    CsvTable::Records read;

    /// False once nothing more is wanted.
    bool Take(const SplitRow& row)
    {
        if (rows++ == 0) {
            titles = row;
            return true;
        }
        // Titles that come again further down are passed over and don't count towards firstRow.
        // The order of the two tests matters for that.
        if (row == titles || skipped++ < firstRow)
            return true;
        fields.clear();
        for (qsizetype field = 0; field < row.Fields(); ++field)
            fields.push_back(row.Field(field));
        const auto record = table.ParseFields(fields);
        if (!record) {
            read.fault = CsvTable::Records::Fault::RowDoesNotFit;
            // Counted from 1 with the title row, so a fault in the first data row gives 2. Empty
            // lines are not counted.
            read.badRow = rows;
            return false;
        }
        read.words.insert(read.words.end(), record->begin(), record->end());
        // Each record adds RecordWords() words, so the total meets mostWords exactly after `most`
        // records.
        return read.words.size() < mostWords;
    }
};

CsvReader::CsvReader(const CsvTable& table, qsizetype firstRow, size_t most)
    : m_state(new State{table, firstRow, most * size_t(table.RecordWords()), RowSplitter(table.separator)})
{
    // With no records wanted, or a table of no words, nothing is read at all.
    m_state->wantsMore = m_state->mostWords > 0;
}

CsvReader::~CsvReader() = default;

bool CsvReader::Feed(QByteArrayView bytes)
{
    State& state = *m_state;
    if (!state.wantsMore)
        return false;
    state.fed += bytes.size();
    // The sum over all calls is tested before the bytes are split, so nothing of the block that
    // crosses the limit is read.
    if (state.fed > CsvTable::kLargestFile) {
        Fail(CsvTable::Records::Fault::FileTooLarge);
        return false;
    }
    const auto take = [&state](const SplitRow& row) { return state.Take(row); };
    if (!state.splitter.Feed(bytes, CsvTable::kLongestRow, take)) {
        state.wantsMore = false;
        // The splitter stops for three reasons. A row that does not fit has set its fault already,
        // and enough records have filled mostWords; what remains is a row that is too long.
        if (state.read.fault == CsvTable::Records::Fault::None && state.read.words.size() < state.mostWords) {
            // The long row never reached Take, so it is one more than the rows counted.
            state.read.badRow = state.rows + 1;
            Fail(CsvTable::Records::Fault::RowTooLong);
        }
    }
    return state.wantsMore;
}

CsvTable::Records CsvReader::Finish()
{
    State& state = *m_state;
    // Skipped after a fault or once there are enough records, so that a leftover row can't add to
    // the result.
    if (state.wantsMore)
        state.splitter.Finish([&state](const SplitRow& row) { return state.Take(row); });
    state.wantsMore = false;
    // All or nothing: records read before the fault are not handed out, but the fault and its row
    // are.
    if (state.read.fault != CsvTable::Records::Fault::None)
        state.read.words.clear();
    // Moves the result out, so this is to be called once; a later Feed gives false.
    return std::move(state.read);
}

// Keeps the first fault if there is one and ends the reading either way.
void CsvReader::Fail(CsvTable::Records::Fault fault)
{
    m_state->wantsMore = false;
    if (m_state->read.fault == CsvTable::Records::Fault::None)
        m_state->read.fault = fault;
}

// Gives every row as it stands, the first one included, without any table. The fields are copied,
// since the splitter clears its row after each call of `take`.
QList<QList<QByteArray>> SplitCsv(QByteArrayView file, char separator)
{
    QList<QList<QByteArray>> rows;
    const auto take = [&rows](const SplitRow& row) {
        QList<QByteArray>& fields = rows.emplace_back();
        for (qsizetype field = 0; field < row.Fields(); ++field)
            fields.append(row.Field(field).toByteArray());
        return true;
    };
    RowSplitter splitter(separator);
    // With no limit on length and a `take` that goes on every time, this can't stop early.
    splitter.Feed(file, std::numeric_limits<qsizetype>::max(), take);
    splitter.Finish(take);
    return rows;
}

} // namespace kestrum
