/*
 * Reads coordinates and colours through the panel, cuts texts at their first zero, and adds links
 * to the tree.
 */
#include "HmiExecute/core/RecordReader.h"

#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/TreeLoader.h"

namespace kestrum {

int CRecordReader::RawCoordinate()
{
    return Noted(Kind::Coordinate, [this] { return Envir().Panel().ReadCoordinate(m_bytes); });
}

ColorRef CRecordReader::RawColor()
{
    return Noted(Kind::Color, [this] { return Envir().Panel().ReadColor(m_bytes); });
}

QByteArrayView CRecordReader::ShortText()
{
    // The cut comes after the read, so the reader still moves past the bytes behind a zero, and
    // the trace gets the full length.
    return UpToZero(Noted(Kind::Text, [this] { return m_bytes.Text(m_bytes.U8()); }));
}

CUnitLink CRecordReader::AlwaysLink()
{
    return Noted(Kind::Link, [this] {
        const auto kind = static_cast<LinkKind>(m_bytes.U8());
        // Any other kind takes up its one byte only: no unit is read after it.
        if (kind != LinkKind::Output && kind != LinkKind::Parameter)
            return CUnitLink();
        const uint16_t unit = m_bytes.U16();
        return m_tree.AddLink(kind, unit, kind == LinkKind::Parameter ? m_bytes.U8() : 0);
    });
}

void CRecordReader::Note(Kind kind, size_t begin, int64_t value)
{
    // The raw reads that made up the value give way to what they meant.
    ReadFields& trace = *m_bytes.Trace();
    // A text of 5 bytes whose length stands at 10 ends as one field from 10 to 16.
    while (!trace.empty() && trace.back().begin >= begin)
        trace.pop_back();
    trace.push_back({begin, m_bytes.Position(), kind, value});
}

CHmiEnvir& CRecordReader::Envir() const
{
    return m_tree.Envir();
}

QByteArrayView UpToZero(QByteArrayView bytes)
{
    return bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
}

} // namespace kestrum
