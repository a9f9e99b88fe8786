#include "HmiExecute/core/RecordReader.h"

#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/TreeLoader.h"

namespace kestrum {

int CRecordReader::RawCoordinate()
{
    return Envir().Panel().ReadCoordinate(m_bytes);
}

ColorRef CRecordReader::RawColor()
{
    return Envir().Panel().ReadColor(m_bytes);
}

QByteArrayView CRecordReader::ShortText()
{
    return UpToZero(m_bytes.Text(m_bytes.U8()));
}

CUnitLink CRecordReader::AlwaysLink()
{
    const auto kind = Code<LinkKind>();
    if (kind != LinkKind::Output && kind != LinkKind::Parameter)
        return {};
    const uint16_t unit = m_bytes.U16();
    return m_tree.AddLink(kind, unit, kind == LinkKind::Parameter ? m_bytes.U8() : 0);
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
