#pragma once

#include "Dll/PlavExLib/ArchiveException.h"
#include "Dll/PlavExLib/SerialContext.h"
#include "Platform/FontRecord.h"
#include "Platform/Guid.h"
#include "Platform/Rect.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from archives as they stand");

class CTArchive;

/// A number or an enumeration: stored little-endian, at the width of its type. A bool is one byte.
template <class T>
concept ArchiveScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// A type that states its own stored form.
template <class T>
concept ArchiveRecord = requires(T& value, CTArchive& ar)
{
    value.Serialize(ar);
};

/// The binary encoding of everything that is stored or transferred. An archive either stores or loads; a stored form
/// is written once for both directions:
///
///     ar.Fields(m_bounds, m_name, m_color);
///     ar.As<int32_t>(m_visible);
///     if (ar.Version() >= 105)
///         ar.Items(m_points);
///
/// Short or senseless data raises CArchiveException, and nothing is allocated for data that isn't there.
class CTArchive
{
public:
    /// A value that was left open, to be filled in with Patch() once it is known.
    template <ArchiveScalar T>
    struct Placeholder
    {
        qsizetype position;
    };

    /// Counts one level of a recursive form while it lives, so that no file can exhaust the stack.
    class CNesting
    {
    public:
        explicit CNesting(CTArchive& ar);
        ~CNesting() { --m_archive.m_depth; }
        Q_DISABLE_COPY_MOVE(CNesting)

    private:
        CTArchive& m_archive;
    };

    /// Gives the archive another context while it lives.
    class CContextScope
    {
    public:
        CContextScope(CTArchive& ar, SerialContext context) : m_archive(ar), m_outer(ar.m_context)
        {
            ar.m_context = context;
        }
        ~CContextScope() { m_archive.m_context = m_outer; }
        Q_DISABLE_COPY_MOVE(CContextScope)

    private:
        CTArchive& m_archive;
        SerialContext m_outer;
    };

    static constexpr int kMaxDepth = 128;
    /// The most items that a count may announce when an item can take no bytes at all.
    static constexpr qsizetype kMaxCountWithoutData = 0x10000;
    /// For DownString: a length, the text and a NUL.
    static constexpr int kCountedWidth = -1;

    /// A storing archive.
    explicit CTArchive(SerialContext context = {}) : m_context(context) {}
    /// A loading archive.
    explicit CTArchive(QByteArray bytes, SerialContext context = {});
    Q_DISABLE_COPY_MOVE(CTArchive)

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    SerialContext Context() const { return m_context; }
    void SetContext(SerialContext context) { m_context = context; }
    uint32_t Version() const { return m_context.version; }
    bool Has(SerialFlags flag) const { return m_context.Has(flag); }

    // Both directions.

    /// Stores or loads each field: scalars, QString, Guid, Rect, QPoint, QSize, FontRecord, arrays of these, and
    /// anything with a Serialize(CTArchive&).
    template <class... T>
    void Fields(T&... fields)
    {
        (Field(fields), ...);
    }

    /// Fields whose stored type isn't their own, such as a bool or an enumeration kept as an i32.
    template <ArchiveScalar Stored, class... T>
    void As(T&... fields)
    {
        if (m_loading)
            ((fields = static_cast<T>(Read<Stored>())), ...);
        else
            (*this << ... << static_cast<Stored>(fields));
    }

    /// Stores `count`, or loads a count and checks that so many items of at least `itemBytes` can follow.
    template <ArchiveScalar Stored = int32_t>
    int Count(size_t count, qsizetype itemBytes = 1)
    {
        if (m_loading)
            return CheckCount(Read<Stored>(), itemBytes);
        *this << static_cast<Stored>(count);
        return int(count);
    }

    /// A count, then each item through `serializeItem(item)`. Loading replaces the content.
    template <ArchiveScalar Stored = int32_t, class Container, class Function>
    void Items(Container& items, Function serializeItem)
    {
        const int count = Count<Stored>(size_t(items.size()));
        if (m_loading) {
            // Grown item by item: an item in memory may be far larger than its stored form.
            items.clear();
            for (int i = 0; i < count; ++i)
                serializeItem(items.emplace_back());
        } else {
            for (auto& item : items)
                serializeItem(item);
        }
    }

    /// A count, then each item as a field.
    template <ArchiveScalar Stored = int32_t, class Container>
    void Items(Container& items)
    {
        Items<Stored>(items, [&](auto& item) { Field(item); });
    }

    /// Exactly `size` raw bytes, without a length. Storing cuts `bytes` or pads them with zeros.
    void Bytes(QByteArray& bytes, qint64 size);

    /// Raises the archive error unless what was loaded makes sense.
    void Require(bool valid) const
    {
        if (!valid && m_loading)
            Raise(CArchiveException::Cause::BadFormat);
    }

    // Storing.

    template <ArchiveScalar T>
    CTArchive& operator<<(T value)
    {
        std::memcpy(Append(sizeof value), &value, sizeof value);
        return *this;
    }
    CTArchive& operator<<(const QString& text);
    CTArchive& operator<<(const Guid& guid);
    CTArchive& operator<<(const Rect& rect);
    CTArchive& operator<<(const FontRecord& font);
    CTArchive& operator<<(QPoint point) { return *this << point.x() << point.y(); }
    CTArchive& operator<<(QSize size) { return *this << size.width() << size.height(); }

    void Write(const void* data, qsizetype size);
    void Write(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }
    void WriteZeros(qsizetype size);
    /// The short count form: a u16, or 0xFFFF and a u32.
    void WriteCount(uint32_t count);
    /// The text's UTF-16 units alone.
    void WriteString(QStringView text) { Write(text.utf16(), text.size() * 2); }
    /// A text as the panel reads it: 8-bit, and cut or padded to `width` bytes.
    void DownString(const QString& text, int width = kCountedWidth);

    /// Leaves room for a value, which reads as zero until it is patched.
    template <ArchiveScalar T>
    Placeholder<T> Reserve()
    {
        *this << T{};
        return {m_position - qsizetype(sizeof(T))};
    }
    template <ArchiveScalar T, ArchiveScalar Value>
    void Patch(Placeholder<T> placeholder, Value value)
    {
        const T stored = static_cast<T>(value);
        Overwrite(placeholder.position, QByteArrayView(reinterpret_cast<const char*>(&stored), sizeof stored));
    }
    /// Replaces bytes that were written earlier.
    void Overwrite(qsizetype position, QByteArrayView bytes);

    // Loading.

    template <ArchiveScalar T>
    CTArchive& operator>>(T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            value = *Take(1) != 0;
        else
            std::memcpy(&value, Take(sizeof value), sizeof value);
        return *this;
    }
    CTArchive& operator>>(QString& text);
    CTArchive& operator>>(Guid& guid);
    CTArchive& operator>>(Rect& rect);
    CTArchive& operator>>(FontRecord& font);
    CTArchive& operator>>(QPoint& point) { return *this >> point.rx() >> point.ry(); }
    CTArchive& operator>>(QSize& size) { return *this >> size.rwidth() >> size.rheight(); }

    template <class T>
    T Read()
    {
        T value{};
        *this >> value;
        return value;
    }
    void Read(void* data, qsizetype size);
    QByteArray ReadBytes(qint64 size);
    void Skip(qint64 size) { Take(size); }
    uint32_t ReadCount();
    /// Answers `count` if so many items of at least `itemBytes` can follow, and raises the archive error otherwise.
    int CheckCount(qint64 count, qsizetype itemBytes = 1) const;
    /// One line of UTF-16 text without its line end; nothing at the end of the data.
    std::optional<QString> ReadString();
    /// An i32 length and 8-bit text. An empty one leaves `text` as it is.
    void ReadOldStringA(QString& text) { ReadOldStringA(Read<int32_t>(), text); }
    void ReadOldStringA(int length, QString& text);
    /// The 60-byte font record of old files, whose face name is 8-bit.
    void ReadLogfontA(FontRecord& font);
    /// Moves to an offset inside the data; false, and no move, for any other.
    bool SeekTo(qsizetype position);

    /// Notes that an object could not be loaded and was left out, so that whoever started the load can say so.
    void NoteLoss() { m_hasLoss = true; }
    bool HasLoss() const { return m_hasLoss; }

    // The content.

    /// The count of bytes written or read so far.
    qsizetype Position() const { return m_position; }
    qsizetype BytesLeft() const { return m_readEnd > m_position ? m_readEnd - m_position : 0; }
    bool IsBufferEmpty() const { return BytesLeft() == 0; }
    qsizetype GetBufferLength() const { return m_loading ? m_readEnd : m_position; }
    /// Everything written so far, or everything there is to read.
    QByteArray GetBufferBytes() const { return View().toByteArray(); }
    /// The same without a copy; valid until the next write.
    QByteArrayView View() const { return {m_buffer.constData(), GetBufferLength()}; }
    /// The complement of the 32-bit sum of the content's bytes.
    uint32_t GetCheckSum() const { return CheckSumOf(View()); }
    static uint32_t CheckSumOf(QByteArrayView bytes);

protected:
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

private:
    template <class T>
    void Field(T& field)
    {
        if constexpr (ArchiveRecord<T>)
            field.Serialize(*this);
        else if (m_loading)
            *this >> field;
        else
            *this << field;
    }
    template <class T, size_t N>
    void Field(std::array<T, N>& fields)
    {
        for (T& field : fields)
            Field(field);
    }

    // The end that doesn't belong to the direction stays 0, so one comparison also catches the wrong direction.
    char* Append(qsizetype size)
    {
        if (size > m_writeEnd - m_position)
            Grow(size);
        m_position += size;
        return m_bytes + m_position - size;
    }
    const char* Take(qint64 size)
    {
        if (size < 0 || size > m_readEnd - m_position)
            Raise(m_loading ? CArchiveException::Cause::EndOfFile : CArchiveException::Cause::WriteOnly);
        m_position += size;
        return m_bytes + m_position - size;
    }
    void Grow(qsizetype size);
    [[noreturn]] void Raise(CArchiveException::Cause cause) const;

    QByteArray m_buffer;
    char* m_bytes = nullptr;
    qsizetype m_position = 0;
    qsizetype m_writeEnd = 0;
    qsizetype m_readEnd = 0;
    bool m_loading = false;
    bool m_hasLoss = false;
    int m_depth = 0;
    SerialContext m_context;
    QString m_name;
};

/// An archive whose content is a whole file.
class CTFArchive : public CTArchive
{
public:
    /// A storing archive. Nothing reaches the file before Close().
    explicit CTFArchive(const QString& path, SerialContext context = {});

    /// A loading archive; none when the file cannot be read.
    static std::unique_ptr<CTFArchive> Open(const QString& path, SerialContext context = {});

    /// Replaces the file by what was stored. After a failure the old file is as it was.
    [[nodiscard]] bool Close(QString* error = nullptr);

private:
    CTFArchive(const QString& path, QByteArray bytes, SerialContext context);
};
