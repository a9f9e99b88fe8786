/*
 * Turns values into a byte buffer and back, with CTFArchive tying the buffer to a whole file.
 * Stored values go through Append, which calls Grow when the capacity runs out; loaded values come
 * out through Take, which raises at the end of the data. Both advance the same position, so fields
 * must be loaded in the order in which they were stored. Counts and text lengths start narrow and
 * announce a wider form with an escape value. A file is read completely before loading starts, and
 * stored content goes to disk in one step in Close().
 */
#include "Dll/PlavExLib/TArchive.h"

#include "Platform/CodePage.h"
#include "Platform/SafeSave.h"

#include <limits>

namespace {

constexpr qsizetype kFirstArchiveCapacity = 1024;

// Each of these stands where a length would, and announces a wider one.
constexpr uint8_t kLengthEscape8 = 0xFF;
constexpr uint16_t kLengthEscape16 = 0xFFFF;
constexpr uint32_t kLengthEscape32 = 0xFFFFFFFF;
constexpr uint16_t kWideTextMarker = 0xFFFE;

constexpr qsizetype kOldFaceNameBytes = 32;

} // namespace

CTArchive::CNesting::CNesting(CTArchive& ar) : m_archive(ar)
{
    // Checked before the increment, because the destructor doesn't run for a constructor that
    // throws, and the depth would stay raised. The 129th nested level raises BadFormat; while
    // storing, Require lets any depth pass.
    ar.Require(ar.m_depth < kMaxDepth);
    ++ar.m_depth;
}

// The buffer is read in place, since constData() doesn't detach shared bytes. Append and Overwrite
// raise while loading, so nothing is written through m_bytes.
CTArchive::CTArchive(QByteArray bytes, SerialContext context)
    : m_buffer(std::move(bytes)), m_bytes(const_cast<char*>(m_buffer.constData())), m_readEnd(m_buffer.size()),
      m_loading(true), m_context(context)
{}

void CTArchive::Raise(CArchiveException::Cause cause) const
{
    throw CArchiveException(cause, m_name);
}

void CTArchive::Grow(qsizetype size)
{
    if (m_loading)
        Raise(CArchiveException::Cause::ReadOnly);
    // At least doubles, so that many small writes cost few moves. With 1024 bytes full, a write of
    // 3000 gives max(1024, 2048, 4024) = 4024. Bytes past m_position are spare room, not content.
    m_writeEnd = std::max({kFirstArchiveCapacity, m_writeEnd * 2, m_position + size});
    m_buffer.resize(m_writeEnd);
    m_bytes = m_buffer.data();
}

void CTArchive::Bytes(QByteArray& bytes, qint64 size)
{
    if (m_loading) {
        bytes = ReadBytes(size);
        return;
    }
    const qsizetype present = std::min<qint64>(bytes.size(), size);
    Write(bytes.constData(), present);
    WriteZeros(size - present);
}

// A text of 300 units becomes FF, FE FF, FF, 2C 01 and then 600 bytes. Lengths from 0xFFFE on take
// the u32 form, since the two highest u16 values are signals.
CTArchive& CTArchive::operator<<(const QString& text)
{
    *this << kLengthEscape8 << kWideTextMarker;
    const qsizetype length = text.size();
    if (length < kLengthEscape8)
        *this << uint8_t(length);
    else if (length < kWideTextMarker)
        *this << kLengthEscape8 << uint16_t(length);
    else
        *this << kLengthEscape8 << kLengthEscape16 << uint32_t(length);
    WriteString(text);
    return *this;
}

CTArchive& CTArchive::operator<<(const Guid& guid)
{
    Write(&guid, sizeof guid);
    return *this;
}

CTArchive& CTArchive::operator<<(const Rect& rect)
{
    return *this << rect.left << rect.top << rect.right << rect.bottom;
}

CTArchive& CTArchive::operator<<(const FontRecord& font)
{
    Write(&font, sizeof font);
    return *this;
}

void CTArchive::Write(const void* data, qsizetype size)
{
    if (size > 0)
        std::memcpy(Append(size), data, size_t(size));
}

void CTArchive::WriteZeros(qsizetype size)
{
    if (size > 0)
        std::memset(Append(size), 0, size_t(size));
}

void CTArchive::WriteCount(uint32_t count)
{
    if (count < kLengthEscape16)
        *this << uint16_t(count);
    else
        *this << kLengthEscape16 << count;
}

void CTArchive::DownString(const QString& text, int width)
{
    QByteArray bytes = ToCodePage(text);
    if (width == kCountedWidth) {
        // Counts the NUL too: a text of three bytes is stored as the length 4, the bytes and one
        // zero.
        width = int(bytes.size()) + 1;
        *this << int32_t(width);
    }
    bytes.truncate(width);
    Write(bytes);
    WriteZeros(width - bytes.size());
}

void CTArchive::Overwrite(qsizetype position, QByteArrayView bytes)
{
    if (m_loading)
        Raise(CArchiveException::Cause::ReadOnly);
    if (position < 0 || bytes.size() > m_position - position)
        Raise(CArchiveException::Cause::Generic);
    std::copy(bytes.begin(), bytes.end(), m_bytes + position);
}

CTArchive& CTArchive::operator>>(QString& text)
{
    bool wide = false;
    uint64_t length = Read<uint8_t>();
    if (length == kLengthEscape8) {
        length = Read<uint16_t>();
        if (length == kWideTextMarker) {
            wide = true;
            length = Read<uint8_t>();
            if (length == kLengthEscape8)
                length = Read<uint16_t>();
        }
        if (length == kLengthEscape16)
            length = Read<uint32_t>();
        if (length == kLengthEscape32) {
            length = Read<uint64_t>();
            if (length > uint64_t(std::numeric_limits<int32_t>::max()))
                Raise(CArchiveException::Cause::Generic);
        }
    }

    const auto units = qsizetype(length);
    if (units == 0) {
        text.clear();
    } else if (wide) {
        // Take comes before resize, so a length beyond the data raises before memory is allocated
        // for it.
        const char* payload = Take(units * 2);
        text.resize(units);
        std::memcpy(static_cast<void*>(text.data()), payload, size_t(units) * 2);
        if (const qsizetype end = text.indexOf(QChar(0)); end >= 0)
            text.truncate(end);
    } else {
        text = FromCodePageField({Take(units), units});
    }
    return *this;
}

CTArchive& CTArchive::operator>>(Guid& guid)
{
    Read(&guid, sizeof guid);
    return *this;
}

CTArchive& CTArchive::operator>>(Rect& rect)
{
    return *this >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

CTArchive& CTArchive::operator>>(FontRecord& font)
{
    Read(&font, sizeof font);
    return *this;
}

void CTArchive::Read(void* data, qsizetype size)
{
    if (size != 0)
        std::memcpy(data, Take(size), size_t(size));
}

QByteArray CTArchive::ReadBytes(qint64 size)
{
    return {Take(size), size};
}

uint32_t CTArchive::ReadCount()
{
    const auto count = Read<uint16_t>();
    return count == kLengthEscape16 ? Read<uint32_t>() : count;
}

int CTArchive::CheckCount(qint64 count, qsizetype itemBytes) const
{
    Require(count >= 0 && count <= (itemBytes > 0 ? std::numeric_limits<int>::max() : kMaxCountWithoutData));
    // Divided rather than multiplied, so that a huge count can't overflow: with 100 bytes left and
    // items of 8, at most 12 pass.
    if (itemBytes > 0 && count > BytesLeft() / itemBytes)
        Raise(CArchiveException::Cause::EndOfFile);
    return int(count);
}

std::optional<QString> CTArchive::ReadString()
{
    const auto hasUnit = [this] { return BytesLeft() >= qsizetype(sizeof(char16_t)); };
    if (!hasUnit())
        return std::nullopt;

    QString line;
    while (hasUnit()) {
        const auto unit = Read<char16_t>();
        // A CR takes the unit after it along, so that CR LF ends one line and not two; a CR at the
        // very end stands alone.
        if (unit == u'\r' && hasUnit())
            Skip(sizeof unit);
        if (unit == u'\r' || unit == u'\n')
            break;
        line += QChar(unit);
    }
    return line;
}

void CTArchive::ReadOldStringA(int length, QString& text)
{
    if (length > 0)
        text = FromCodePageField({Take(length), length});
}

void CTArchive::ReadLogfontA(FontRecord& font)
{
    Read(&font, offsetof(FontRecord, faceName));
    font.SetFaceName(FromCodePageField({Take(kOldFaceNameBytes), kOldFaceNameBytes}));
}

bool CTArchive::SeekTo(qsizetype position)
{
    // The end itself is refused, and so is every offset in a storing or an empty archive, whose
    // m_readEnd is 0.
    if (position < 0 || position >= m_readEnd)
        return false;
    m_position = position;
    return true;
}

uint32_t CTArchive::CheckSumOf(QByteArrayView bytes)
{
    uint32_t sum = 0;
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed. The bytes
    // 01 02 FF add up to 0x102 and give 0xFFFFFEFD; no bytes give 0xFFFFFFFF.
    for (const char *byte = bytes.data(), *end = byte + bytes.size(); byte != end; ++byte)
        sum += uint8_t(*byte);
    return ~sum;
}

CTFArchive::CTFArchive(const QString& path, SerialContext context) : CTArchive(context)
{
    SetName(path);
}

CTFArchive::CTFArchive(const QString& path, QByteArray bytes, SerialContext context)
    : CTArchive(std::move(bytes), context)
{
    SetName(path);
}

std::unique_ptr<CTFArchive> CTFArchive::Open(const QString& path, SerialContext context)
{
    std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    return std::unique_ptr<CTFArchive>(new CTFArchive(path, std::move(*bytes), context));
}

bool CTFArchive::Close(QString* error)
{
    // A loading archive has nothing to save and answers true without touching the file or `error`.
    return IsLoading() || SafeSave(GetName(), View(), error);
}
