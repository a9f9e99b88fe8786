/*
 * Carries whole part trees through an archive into a buffer, a template file or a direct copy, and
 * back. All forms share StoreWithContext and ReadUnits and differ in the header before the tree
 * and in the archive's context. A reader has to consume the header and set the context from it
 * before it calls ReadUnits, since the tree is read under that context. Bad data travels as
 * CArchiveException, which the template file functions catch and turn into a message and a false
 * or null result.
 */
#include "PlavEx/parts/PartStorage.h"

#include "Platform/Messages.h"
#include "Platform/SafeSave.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/UnitOwner.h"

namespace {

constexpr QByteArrayView kTemplateMagic = "VO_TEMP_FG";
constexpr QByteArrayView kOldTemplateMagic = "VOSHOWTEMP";

UnitPtr ReadTemplate(const QByteArray& bytes, CUnitOwner& owner)
{
    CTArchive ar(bytes);
    // Both magics are ten bytes long, so one skip serves either.
    ar.Skip(kTemplateMagic.size());
    // A file with the old magic has no version field: the tree follows at once and is read as
    // version 0.
    ar.SetContext(kPortableContext.OfVersion(bytes.startsWith(kTemplateMagic) ? ar.Read<uint32_t>() : 0));
    UnitPtr part = ReadUnits(ar, owner);
    part->OnDevicesChanged(FitFlags::ResetAll);
    return part;
}

} // namespace

void StoreWithContext(CTArchive& ar, const CUnit& part)
{
    CPartArchive tree(ar, part.GetOwner());
    tree.StoreUnit(part);
    tree.Finish();
}

UnitPtr ReadUnits(CTArchive& ar, CUnitOwner& owner)
{
    CPartArchive tree(ar, owner);
    UnitPtr part = tree.LoadUnit();
    tree.Finish();
    // Files of that one version hold no usable relative geometry.
    if (ar.Version() == CPartArchive::kFirstModernVersion)
        part->BeginScale();
    return part;
}

UnitPtr CopyThroughArchive(const CUnit& part, CUnitOwner& owner, SerialContext context)
{
    CTArchive out(context);
    StoreWithContext(out, part);
    // Both ends get the same context, so no version has to be stored before the tree.
    CTArchive in(out.GetBufferBytes(), context);
    return ReadUnits(in, owner);
}

QByteArray SaveToBuffer(const CUnit& part)
{
    CTArchive ar(kPartBufferContext);
    ar << kSchemaVersion;
    StoreWithContext(ar, part);
    return ar.GetBufferBytes();
}

UnitPtr LoadFromBuffer(const QByteArray& bytes, CUnitOwner& owner)
{
    CTArchive ar(bytes);
    ar.SetContext(kPartBufferContext.OfVersion(ar.Read<uint32_t>()));
    return ReadUnits(ar, owner);
}

void ReadPartList(const QByteArray& bytes, CUnitOwner& owner, UnitList& parts)
{
    CTArchive ar(bytes, kPortableContext);
    uint32_t version = 0;
    int32_t count = 0;
    ar >> version >> count;
    // The trees are read under the version from the data, while the flags stay those of
    // kPortableContext. A count of zero or less reads no tree.
    const CTArchive::CContextScope context(ar, {version, kPortableContext.flags});
    for (int32_t read = 0; read < count; ++read)
        parts.push_back(ReadUnits(ar, owner));
}

bool SaveTemplateFile(const CUnit& part, const QString& path)
{
    QString reason;
    try {
        CTArchive ar(kPortableContext);
        ar.Write(kTemplateMagic);
        ar << kSchemaVersion;
        StoreWithContext(ar, part);
        // The archive is complete in memory before the file is touched, so a tree that fails to
        // store never reaches the disk.
        if (SafeSave(path, ar.View(), &reason))
            return true;
    } catch (const CArchiveException& error) {
        reason = error.GetErrorMessage(path);
    }
    ShowError(QCoreApplication::translate("CUnit", "The template %1 could not be saved: %2").arg(path, reason));
    return false;
}

UnitPtr LoadUnitTemplate(const QString& path, CUnitOwner& owner)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return nullptr;
    if (!bytes->startsWith(kTemplateMagic) && !bytes->startsWith(kOldTemplateMagic)) {
        ShowWarning(QCoreApplication::translate("CUnit", "UnFormat File !"));
        return nullptr;
    }
    try {
        return ReadTemplate(*bytes, owner);
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(path));
        return nullptr;
    }
}

UnitPtr LoadUnitTemplate(int number, CUnitOwner& owner)
{
    const QString path = owner.GetPanel().GetUnitTemplate(QString("TempName%1").arg(number));
    return path.isEmpty() ? nullptr : LoadUnitTemplate(path, owner);
}
