/*
 * Gives tree nodes their default ways of being copied, compared, exported, imported and kept in
 * the project file, all built on the virtual Serialize() and SerializeDeep(). A copy is the
 * source's stored form read back into another node. CopyFrom() and ImportFromFile() put
 * RecordState() before the change and NoteChange() after it, while LoadFromCatalog() records no
 * state and stamps the node as saved once its data has been read.
 */
#include "PlavEx/tree/Hsty.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/CatalogLoader.h"

namespace {

const QString kSubtreeFileTag = QStringLiteral("VO_HSTY_FLAG");

bool ReadSubtreeTag(CTArchive& ar)
{
    // Data that can't be read as a string counts as a wrong tag, so the caller has one case to
    // handle instead of two.
    try {
        return ar.Read<QString>().compare(kSubtreeFileTag, Qt::CaseInsensitive) == 0;
    } catch (const CArchiveException&) {
        return false;
    }
}

} // namespace

CHsty::CHsty(CHstyRoot* owner) : m_owner(owner)
{
    m_cell.guid = Guid::Create();
}

CHsty::~CHsty() = default;

QByteArray CHsty::GetStoredForm(SerialContext context, bool deep) const
{
    // Serialize() serves both directions; storing changes nothing.
    auto* node = const_cast<CHsty*>(this);
    CTArchive out(context);
    deep ? node->SerializeDeep(out) : node->Serialize(out);
    return out.GetBufferBytes();
}

bool CHsty::CopyFrom(const CHsty& source, SerialContext context, bool deep)
{
    RecordState();
    try {
        // The source is stored in full before the first field is read. Both sides use the same
        // context, because it decides which fields the stored form has.
        CTArchive in(source.GetStoredForm(context, deep), context);
        deep ? SerializeDeep(in) : Serialize(in);
        NoteChange();
        return true;
    } catch (const CArchiveException& error) {
        // The failed read may have replaced some fields already, so this counts as a change too.
        NoteChange();
        ShowError(error.GetErrorMessage(GetTypeName()));
        return false;
    }
}

CHstyPtr<> CHsty::Clone(CHstyRoot* owner) const
{
    CHstyPtr<> clone = CreateNew(owner);
    clone->CopyFrom(*this, owner == m_owner ? kSameProjectContext : kPortableContext, true);
    return clone;
}

void CHsty::Assign(const CHsty& source)
{
    CopyFrom(source);
}

bool CHsty::IsSameAs(const CHsty& other) const
{
    return GetStoredForm() == other.GetStoredForm();
}

bool CHsty::SerializeWithCell(CTArchive& ar)
{
    if (ar.Has(SerialFlags::WithCell))
        m_cell.Serialize(ar);
    return Serialize(ar);
}

bool CHsty::ExportToFile(const QString& path)
{
    QString failure;
    try {
        CTFArchive out(path, kPortableContext);
        out << kSubtreeFileTag << kSchemaVersion;
        SerializeDeep(out);
        // Closing can still fail after every field was written, so success is reported only from
        // here.
        if (out.Close(&failure))
            return true;
    } catch (const CArchiveException& error) {
        failure = error.GetErrorMessage(GetTypeName());
    }
    ShowError(failure);
    return false;
}

bool CHsty::ImportFromFile(const QString& path)
{
    const std::unique_ptr<CTFArchive> in = CTFArchive::Open(path);
    if (!in)
        return false;
    if (!ReadSubtreeTag(*in)) {
        ShowError(tr("UnFormat File !"));
        return false;
    }

    // A trial on a spare node comes first, so that a damaged file can't leave this one half replaced.
    const qsizetype start = in->Position();
    // Besides testing the data, this leaves the archive's context set to the file's schema
    // version, which the second pass relies on.
    if (!CreateNew(m_owner)->LoadPortable(*in))
        return false;
    RecordState();
    // The second pass starts behind the version number, since SerializeDeep() doesn't read it.
    in->SeekTo(start + qsizetype(sizeof kSchemaVersion));
    const bool loaded = SerializeDeep(*in);
    NoteChange();
    return loaded;
}

bool CHsty::LoadPortable(CTArchive& ar, const QString& source)
{
    try {
        ar.SetContext(kPortableContext.OfVersion(ar.Read<uint32_t>()));
        ar.Require(SerializeDeep(ar));
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(source.isEmpty() ? GetTypeName() : source));
        return false;
    }
    if (ar.HasLoss())
        ShowWarning(tr("Some items could not be loaded and were left out."));
    return true;
}

void CHsty::WriteXml(QXmlStreamWriter& xml)
{
    m_cell.WriteXmlAttributes(xml);
}

std::unique_ptr<CCatalogCell> CHsty::BuildCatalogCell()
{
    return std::make_unique<CCatalogCell>(m_cell.CloneFields());
}

bool CHsty::LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell)
{
    // Comes first, so that the node has its identity from the file even when its data turns out to
    // be damaged.
    SetCatalogCell(cell);
    const std::optional<QByteArray> data = loader.ReadNodeData(cell);
    if (!data)
        return false;

    try {
        CTArchive in(*data, loader.GetContext());
        // An empty record is valid and leaves the fields as the constructor set them.
        in.Require(data->isEmpty() || Serialize(in));
        if (in.HasLoss())
            loader.NoteFailure(CArchiveException(CArchiveException::Cause::BadFormat).GetErrorMessage(GetTypeName()));
    } catch (const CArchiveException& error) {
        NoteChange();
        loader.NoteFailure(error.GetErrorMessage(GetTypeName()));
        return false;
    }
    NoteChange();
    MarkSaved();
    return true;
}

void CHsty::SaveToBlockFile(CBlockFile& file, SerialContext context)
{
    CTArchive out(context);
    Serialize(out);
    m_cell.fileAddress = file.FindFreeBlock(CBlockFile::kFirstNodeBlock);
    file.WriteChain(m_cell.fileAddress, out.View());
    // BuildCatalogCell() copies these fields, so the catalog has to be built after the nodes are
    // written. A cell built earlier would still name the previous chain.
    ++m_cell.saveId;
    m_cell.fileLength = uint32_t(out.GetBufferLength());
    m_cell.checksum = out.GetCheckSum();
}
