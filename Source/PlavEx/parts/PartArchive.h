#pragma once

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/Unit.h"

#include <unordered_map>

/// Stores or loads one tree of parts, so that a class states its stored form once:
///
///     CUnit::Serialize(ar);
///     ar.OldClassVersion();
///     ar.U8(touch, keyState, keyCode);
///     if (ar.Since(115))
///         ar.I32(delay);
///
/// The function gives the stored width, whatever the type of the field. A Linked field is its value, then its link.
class CPartArchive
{
    Q_DECLARE_TR_FUNCTIONS(CPartArchive)

public:
    /// Files before this version have the old layouts.
    static constexpr uint32_t kFirstModernVersion = 100;

    CPartArchive(CTArchive& ar, CUnitOwner& owner) : m_archive(ar), m_owner(owner) {}
    Q_DISABLE_COPY_MOVE(CPartArchive)

    /// For fonts, resource references, raw bytes, Require() and the like.
    CTArchive& Raw() const { return m_archive; }
    bool IsLoading() const { return m_archive.IsLoading(); }
    bool IsStoring() const { return m_archive.IsStoring(); }
    uint32_t Version() const { return m_archive.Version(); }
    bool Since(uint32_t version) const { return Version() >= version; }
    /// True only while loading.
    bool IsOld() const { return !Since(kFirstModernVersion); }
    /// True for a copy that stays in memory, which keeps the fields that files cut whole.
    bool IsExact() const { return m_archive.Context().Has(SerialFlags::Exact); }
    /// The u16 with which each class level begins in an old file. In any other there is none, and this answers 0xFFFF.
    int OldClassVersion();
    /// The layout version of the old common record that was read last; 0xFFFF in a newer file.
    int OldLayoutVersion() const { return m_oldLayout; }

    void U8(auto&... fields) { (Field<uint8_t>(fields), ...); }
    void I8(auto&... fields) { (Field<int8_t>(fields), ...); }
    void U16(auto&... fields) { (Field<uint16_t>(fields), ...); }
    void I16(auto&... fields) { (Field<int16_t>(fields), ...); }
    void U32(auto&... fields) { (Field<uint32_t>(fields), ...); }
    void I32(auto&... fields) { (Field<int32_t>(fields), ...); }
    void Float(auto&... fields) { (Field<float>(fields), ...); }
    void Double(auto&... fields) { (Field<double>(fields), ...); }
    void Text(auto&... fields) { (Field<QString>(fields), ...); }
    /// A text that old files hold as an i32 length and 8-bit characters.
    void TextOnce8Bit(QString& text);
    void TextOnce8Bit(Linked<QString>& text);
    /// The same with a length of another width.
    template <ArchiveScalar Length>
    void TextOnce8BitOf(QString& text)
    {
        if (IsOld())
            m_archive.ReadOldStringA(m_archive.Read<Length>(), text);
        else
            Text(text);
    }
    /// A u32 that, when loaded, is brought to a colour that the panel can show.
    void Color(ColorRef& color);
    void Color(Linked<ColorRef>& color);
    /// What Color does to a colour once it is read, for one that was read as part of a record.
    void FitColor(ColorRef& color) const;
    /// A record that is loaded is filled in when the whole tree is there: until then it must not move, and has no link.
    void Link(EXPROPERTY& link);
    /// Reads a link of an old layout that has no use any more.
    void SkipLink();

    /// A count, then each item through `serializeItem(item)`. The items keep their place while loading, so they may
    /// hold links. `itemBytes` is the least that one takes; a count too large for `Stored` is refused.
    template <ArchiveScalar Stored = int32_t, class Item, class Function>
    void Items(std::vector<Item>& items, qsizetype itemBytes, Function serializeItem)
    {
        items.resize(Count<Stored>(items.size(), itemBytes));
        for (Item& item : items)
            serializeItem(item);
    }
    /// Stores `count`, or loads a count and checks that so many items can follow.
    template <ArchiveScalar Stored = int32_t>
    int Count(size_t count, qsizetype itemBytes = 1)
    {
        if (IsStoring() && !std::in_range<Stored>(count))
            RefuseCount(std::numeric_limits<Stored>::max());
        return m_archive.Count<Stored>(count, itemBytes);
    }

    // The tree itself.

    void StoreUnit(const CUnit& unit);
    UnitPtr LoadUnit();
    /// A count, then the parts.
    template <ArchiveScalar Stored>
    void Units(UnitList& units)
    {
        Items<Stored>(units, sizeof(TypeId), [this](UnitPtr& unit) { Unit(unit); });
    }
    /// The same with the short count: a u16, as in every file before, or past 65534 a u16 0xFFFF and a u32.
    void ShortCountedUnits(UnitList& units)
    {
        if (IsLoading())
            units.resize(m_archive.CheckCount(m_archive.ReadCount(), sizeof(TypeId)));
        else
            m_archive.WriteCount(uint32_t(units.size()));
        for (UnitPtr& unit : units)
            Unit(unit);
    }
    void Member(MEMPROPERTY& member);
    int LoadOldLayoutVersion();
    /// The link of a published property of `unit` in an old file.
    void OldPublishedLink(EXPROPERTY& link, const CUnit& unit);
    /// Fills in the references between the parts.
    void Finish();

private:
    struct WrittenReference
    {
        CTArchive::Placeholder<uint32_t> slot;
        const CUnit* unit;
    };
    struct ReadReference
    {
        std::variant<EXPROPERTY*, MEMPROPERTY*> record;
        uint32_t unit;
        ExPropType type; // None for a container
        int index;
    };

    template <class Stored, class T>
    void Field(T& field)
    {
        if constexpr (std::is_same_v<Stored, T>)
            m_archive.Fields(field);
        else
            m_archive.As<Stored>(field);
    }
    template <class Stored, class T>
    void Field(Linked<T>& field)
    {
        Field<Stored>(field.value);
        Link(field.link);
    }
    void LoadOldLink(EXPROPERTY& link, int firstPublished);
    void Unit(UnitPtr& unit)
    {
        if (IsLoading())
            unit = LoadUnit();
        else
            StoreUnit(*unit);
    }
    [[noreturn]] void RefuseCount(qint64 limit) const;

    CTArchive& m_archive;
    CUnitOwner& m_owner;
    std::vector<CUnit*> m_units;
    /// The place of each in m_units, since a grid's members are found among tens of thousands.
    std::unordered_map<const CUnit*, int32_t> m_numbers;
    const CUnit* m_current = nullptr;
    std::vector<WrittenReference> m_written;
    std::vector<ReadReference> m_read;
    int m_oldLayout = 0xFFFF;
};
