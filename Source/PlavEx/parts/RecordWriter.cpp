/*
 * Writes the binary panel records of a part and the units below it. WriteTree makes a writer for
 * the top part, SubRecords one for each unit below, and the unit's WriteDownload calls back into
 * its writer, starting with Begin. Links refer to units by number, and a target may come later in
 * the archive, so their slots are reserved and patched once the whole tree is written. When the
 * context keeps a list of written fields, the writers also note there what the bytes mean.
 */
#include "PlavEx/parts/RecordWriter.h"

#include "Platform/CodePage.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/UnitNumbers.h"

#include <unordered_set>

// Shared by all writers of one WriteTree call.
struct CRecordWriter::Tree
{
    struct Reference
    {
        CTArchive::Placeholder<uint16_t> slot;
        const CUnit* unit;
        /// The unit whose record holds the link.
        const CUnit* holder;
    };

    // In the order in which Begin was called: a part with the children A and C, where A holds B,
    // gives part, A, B, C. A unit that never calls Begin is missing here.
    std::vector<const CUnit*> units;
    std::vector<Reference> references;
};

void CRecordWriter::WriteTree(CUnit& part, CTArchive& ar, CDownContext& context)
{
    part.MarkMovingPlaces();
    part.PrepareDownload();
    Tree tree;
    CRecordWriter out(part, ar, context, tree);
    part.WriteDownload(out);
    // With at most kNoUnitNumber units the highest number is one below it, so that value never
    // stands for a real unit.
    out.Checked(qint64(tree.units.size()), kNoUnitNumber);
    PatchUnitNumbers(ar, tree.units, tree.references);
    // A group that publishes nothing goes to the panel as its members apart, and a link from one to another can't
    // follow.
    const std::unordered_set<const CUnit*> written(tree.units.begin(), tree.units.end());
    for (const Tree::Reference& reference : tree.references) {
        if (reference.unit && !written.contains(reference.unit)) {
            context.notices << tr("%1: the link to %2 was left out, since the group that holds both publishes nothing "
                                  "and goes to the panel as its parts apart.")
                                   .arg(DisplayName(tree, *reference.holder), reference.unit->GetDisplayName());
        }
    }
}

CRecordWriter::CRecordWriter(const CUnit& unit, CTArchive& ar, CDownContext& context, Tree& tree)
    : m_unit(unit), m_archive(ar), m_context(context), m_tree(tree)
{}

void CRecordWriter::Begin(PanelCode code, bool dynamic)
{
    constexpr uint8_t kDynamicFlag = 255;
    m_dynamic = dynamic;
    // The unit is entered before its sub-records are written, which gives it a lower number than
    // theirs.
    m_tree.units.push_back(&m_unit);
    U8(code, dynamic ? kDynamicFlag : 0);
    SubRecords(m_unit.children);
    SubRecords(m_unit.contained);
}

void CRecordWriter::SubRecords(const UnitList& units)
{
    Count16(qint64(units.size()));
    for (const UnitPtr& unit : units) {
        CRecordWriter out(*unit, m_archive, m_context, m_tree);
        unit->WriteDownload(out);
    }
}

// The address of this parameter matches no field of the unit, so Fitted only clamps the value and
// doesn't cut it as part of a box.
void CRecordWriter::Coord(int value)
{
    CoordOf(value);
}

void CRecordWriter::Coord(const Linked<int32_t>& value)
{
    CoordOf(value.value);
    Link(value.link);
}

// Takes a reference because Fitted recognises x, y, width and height by their address; a copy on
// the way would lose that.
void CRecordWriter::CoordOf(const int32_t& value)
{
    const qsizetype begin = m_archive.Position();
    const int fitted = Fitted(value);
    m_unit.GetPanel().WriteCoord(m_archive, fitted);
    Note(WrittenField::Kind::Coordinate, begin, fitted, &value);
}

int CRecordWriter::Fitted(const int32_t& value) const
{
    const auto range = m_unit.GetPanel().GetCoordRange();
    const auto fit = [least = range.first, most = range.second](int64_t coordinate) {
        return std::clamp<int64_t>(coordinate, least, most);
    };
    // A box that reaches past the range is cut to it at both ends, so that what lies on the page stays in its place
    // and what lies beyond stays off it: the rows of a tall grid, and the lines down it. Nor does the size of a line
    // reach past the range, where it would read as negative.
    const auto cut = [&](const Linked<int32_t>& place, const Linked<int32_t>& size) {
        int64_t start = fit(place.value);
        // The sum is made in 64 bits, as a place and a size near the 32-bit limit would overflow.
        int64_t end = fit(int64_t(place.value) + size.value);
        // With a range of -32768 to 32767, a line at -30000 of width 50000 ends at 20000 and is
        // too long. Its start moves to -1, and the width becomes 20001, so the end stays where it
        // was. The other branch does the same for a negative size.
        if (m_isLine && end - start > range.second) {
            start = std::max<int64_t>(start, -1);
            end = std::min<int64_t>(end, start + range.second);
        } else if (m_isLine && start - end > range.second) {
            end = std::max<int64_t>(end, -1);
            start = std::min<int64_t>(start, end + range.second);
        }
        // Place and size are always worked out together, whichever is asked for, so the two
        // separate writes agree. With the same range, a box at 30000 of width 5000 is written as
        // 30000 and 2767.
        return int(&value == &place.value ? start : end - start);
    };
    if (&value == &m_unit.x.value || &value == &m_unit.width.value)
        return cut(m_unit.x, m_unit.width);
    if (&value == &m_unit.y.value || &value == &m_unit.height.value)
        return cut(m_unit.y, m_unit.height);
    return int(fit(value));
}

void CRecordWriter::Color(ColorRef color)
{
    ColorOf(color);
}

void CRecordWriter::Color(const Linked<ColorRef>& color)
{
    ColorOf(color.value);
    Link(color.link);
}

void CRecordWriter::ColorOf(const ColorRef& color)
{
    const qsizetype begin = m_archive.Position();
    m_unit.GetPanel().WriteColor(m_archive, color);
    Note(WrittenField::Kind::Color, begin, color, &color);
}

void CRecordWriter::Position()
{
    Coord(m_unit.x);
    Coord(m_unit.y);
}

void CRecordWriter::Size()
{
    Coord(m_unit.height);
    Coord(m_unit.width);
}

void CRecordWriter::Geometry()
{
    Position();
    Size();
}

void CRecordWriter::LineGeometry()
{
    // Reaches Fitted through Coord, and is cleared again so that later coordinates of the record
    // are cut as boxes.
    m_isLine = true;
    Geometry();
    m_isLine = false;
}

void CRecordWriter::Link(const EXPROPERTY& link)
{
    if (m_dynamic)
        LinkAlways(link);
}

// The record is one byte for the kind, then a 16-bit unit number unless the kind is None, then the
// property index if it is Linked: 1, 3 or 4 bytes.
void CRecordWriter::LinkAlways(const EXPROPERTY& link)
{
    const qsizetype begin = m_archive.Position();
    const LinkRecordKind kind = LinkRecordKindOf(link);
    U8(kind);
    if (kind != LinkRecordKind::None)
        m_tree.references.push_back({m_archive.Reserve<uint16_t>(), LinkSourceOf(link), &m_unit});
    if (kind == LinkRecordKind::Linked)
        U8(link.GetPropertyIndex());
    Note(WrittenField::Kind::Link, begin, int64_t(kind), &link);
}

void CRecordWriter::Text(const QString& text)
{
    const qsizetype begin = m_archive.Position();
    m_archive.DownString(text);
    Note(WrittenField::Kind::Text, begin, m_archive.Position() - begin);
}

void CRecordWriter::Text(const QString& text, int width)
{
    const qsizetype begin = m_archive.Position();
    m_archive.DownString(text, width);
    Note(WrittenField::Kind::Text, begin, m_archive.Position() - begin);
}

void CRecordWriter::Note(WrittenField::Kind kind, qsizetype begin, int64_t value, const void* field) const
{
    if (!m_context.writtenFields)
        return;
    // The fields that made up the value give way to what they meant.
    std::vector<WrittenField>& fields = *m_context.writtenFields;
    // Relies on the list being in archive order. Text8 of "ABC" first notes a number for the
    // length byte and a text for the four bytes after it; its own note begins at the length byte,
    // so both are dropped and one text of five bytes remains.
    while (!fields.empty() && fields.back().begin >= begin)
        fields.pop_back();
    fields.push_back({begin, m_archive.Position(), kind, value, field});
}

void CRecordWriter::Text8(const QString& text)
{
    const qsizetype begin = m_archive.Position();
    // Counted in bytes of the code page, since one character can take more than one there. With
    // the NUL included, the longest text that fits is 254 bytes.
    const int length = int(ToCodePage(text).size()) + 1;
    Count8(length);
    Text(text, length);
    Note(WrittenField::Kind::Text, begin, length);
}

void CRecordWriter::Text8(const Linked<QString>& text)
{
    Text8(text.value);
    Link(text.link);
}

void CRecordWriter::Text16(const QString& text)
{
    const qsizetype begin = m_archive.Position();
    const int length = int(ToCodePage(text).size()) + 1;
    Count16(length);
    Text(text, length);
    Note(WrittenField::Kind::Text, begin, length);
}

qint64 CRecordWriter::Checked(qint64 count, qint64 limit) const
{
    // Checked before the value is cut to its field: a count of 256 would otherwise be written into
    // one byte as 0.
    if (count < 0 || count > limit)
        Refuse(tr("a text or a list has the length %1, but the panel takes at most %2.").arg(count).arg(limit));
    return count;
}

void CRecordWriter::Refuse(const QString& reason) const
{
    // WriteTree doesn't catch this, so the archive is left with a partial tree whose link slots
    // are unpatched, and is of no use to the caller.
    throw CArchiveException(CArchiveException::Cause::None, DisplayName(m_tree, m_unit) + ": " + reason);
}

QString CRecordWriter::DisplayName(const Tree& tree, const CUnit& unit)
{
    // A sub-unit is seen nowhere on the screen, so the part that holds it is named too.
    QString name = unit.GetDisplayName();
    if (!tree.units.empty() && tree.units.front() != &unit)
        name = tree.units.front()->GetDisplayName() + " / " + name;
    return name;
}
