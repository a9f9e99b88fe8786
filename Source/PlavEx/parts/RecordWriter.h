#pragma once

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/Unit.h"
#include "PlavEx/transfer/DownContext.h"

#include <bit>

/// Writes the panel record of one part:
///
///     out.Begin(PanelCode::Block);
///     out.Geometry();
///     out.Color(barColor);
///     out.U8(direction);
///
/// The function gives the width, to which a value is cut. A Linked field is its stored value and, when the part is
/// dynamic, its link record. What the record can't hold raises CArchiveException with a message that names the part.
class CRecordWriter
{
    Q_DECLARE_TR_FUNCTIONS(CRecordWriter)

public:
    /// PrepareDownload, then the records of `part` and all below it, numbered from 0. No count goes before them.
    static void WriteTree(CUnit& part, CTArchive& ar, CDownContext& context);

    CTArchive& Raw() const { return m_archive; }
    CDownContext& Context() const { return m_context; }
    bool IsDynamic() const { return m_dynamic; }

    /// The code, the dynamic flag and the records of the children and the contained units.
    void Begin(PanelCode code) { Begin(code, m_unit.IsDynamic()); }
    /// For a form of the record that has its own rule for the flag.
    void Begin(PanelCode code, bool dynamic);

    void U8(const auto&... fields) { (Field<uint8_t>(fields), ...); }
    void U16(const auto&... fields) { (Field<uint16_t>(fields), ...); }
    void U32(const auto&... fields) { (Field<uint32_t>(fields), ...); }
    void I32(const auto&... fields) { (Field<int32_t>(fields), ...); }
    void Float(const auto&... fields) { (Field<float>(fields), ...); }
    /// In the panel's coordinate width.
    void Coord(int value);
    void Coord(const Linked<int32_t>& value);
    /// In the panel's colour format.
    void Color(ColorRef color);
    void Color(const Linked<ColorRef>& color);
    /// x and y.
    void Position();
    /// Height, then width.
    void Size();
    /// Position, then size.
    void Geometry();
    /// The same of a line, which shows nothing at its start: one longer than the panel can say starts no earlier than
    /// just before the page, which it then covers.
    void LineGeometry();

    /// The link record, when the part is dynamic.
    void Link(const EXPROPERTY& link);
    void LinkAlways(const EXPROPERTY& link);

    /// 8-bit text: an i32 length that counts the NUL, the text and the NUL.
    void Text(const QString& text);
    /// 8-bit text, cut or padded to `width` bytes.
    void Text(const QString& text, int width);
    /// As Text, with the length in one byte or two; a text too long for it is refused.
    void Text8(const QString& text);
    void Text8(const Linked<QString>& text);
    void Text16(const QString& text);
    /// A count or a length; one that doesn't fit is refused.
    void Count8(qint64 count) { U8(Checked(count, UINT8_MAX)); }
    void Count16(qint64 count) { U16(Checked(count, UINT16_MAX)); }
    /// Ends the download with "<the part's name>: <reason>".
    [[noreturn]] void Refuse(const QString& reason) const;

private:
    struct Tree;
    /// The unit's name, after that of the part which holds it.
    static QString DisplayName(const Tree& tree, const CUnit& unit);

    CRecordWriter(const CUnit& unit, CTArchive& ar, CDownContext& context, Tree& tree);

    template <class Stored, class T>
    void Field(const T& field)
    {
        const qsizetype begin = m_archive.Position();
        m_archive << static_cast<Stored>(field);
        if constexpr (std::is_floating_point_v<Stored>)
            Note(WrittenField::Kind::Number, begin, std::bit_cast<uint32_t>(static_cast<float>(field)), &field);
        else
            Note(WrittenField::Kind::Number, begin, static_cast<int64_t>(static_cast<Stored>(field)), &field);
    }
    template <class Stored, class T>
    void Field(const Linked<T>& field)
    {
        Field<Stored>(field.value);
        Link(field.link);
    }
    void SubRecords(const UnitList& units);
    void CoordOf(const int32_t& value);
    /// The value as the panel can place it.
    int Fitted(const int32_t& value) const;
    void ColorOf(const ColorRef& color);
    /// Tells the context's list, when it keeps one, what the bytes from `begin` are.
    void Note(WrittenField::Kind kind, qsizetype begin, int64_t value, const void* field = nullptr) const;
    qint64 Checked(qint64 count, qint64 limit) const;

    const CUnit& m_unit;
    CTArchive& m_archive;
    CDownContext& m_context;
    Tree& m_tree;
    bool m_dynamic = false;
    bool m_isLine = false;
};
