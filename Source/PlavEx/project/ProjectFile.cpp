/*
 * Turns a project into the bytes of a block file and back, and also exports it as XML and backs up
 * its file. Store writes the project's blocks, then the catalogue that describes them, then the
 * header. Load reads the catalogue and hands it with the file to a CCatalogLoader, which counts
 * the items that fail. Errors in loading and export are shown to the user here, so callers only
 * get a success flag.
 */
#include "PlavEx/project/ProjectFile.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/CatalogLoader.h"
#include "PlavEx/tree/HstyRoot.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QXmlStreamWriter>
#include <QtEndian>

namespace {

constexpr char kProjectMagic[] = "velmo_display_file";
constexpr uint32_t kProjectHeaderValue = 10;
constexpr uint32_t kFirstVersionWithHeaderValue = 4;
constexpr uint32_t kFirstVersionWithCatalogChecksum = 104;

uint32_t ComputeFileChecksum(const QByteArray& file)
{
    uint32_t sum = 0;
    const char* const end = file.constEnd();
    // Starts behind the header, because the header itself stores this sum. The end is tested once
    // per word, so the length must be a multiple of four. The sum wraps at 32 bits.
    for (const char* word = file.constData() + CBlockFile::kHeaderBytes; word < end; word += sizeof sum)
        sum += qFromLittleEndian<uint32_t>(word);
    return sum;
}

void WriteProjectCatalog(CBlockFile& file, CCatalogCell& catalog)
{
    CTArchive cells;
    catalog.SerializeTree(cells);
    CTArchive chain;
    // The length counts the checksum as well as the cells: 100 bytes of cells give a length of 104
    // and a chain of 108 bytes.
    chain << uint32_t(cells.GetBufferLength() + sizeof(uint32_t)) << cells.GetCheckSum();
    chain.Write(cells.View());
    file.WriteChain(CBlockFile::kCatalogBlock, chain.View());
}

void WriteProjectHeader(CBlockFile& file)
{
    CTArchive header;
    header.Write(kProjectMagic, sizeof kProjectMagic);
    header << uint16_t(kSchemaVersion);
    header.DownString(kVersionText);
    // The sum covers the blocks as they are now, so the header has to be written after all of
    // them. The C locale keeps the time text independent of the user's language.
    header << kProjectHeaderValue << ComputeFileChecksum(file.GetBytes())
           << "Modify Time " + QLocale::c().toString(QDateTime::currentDateTime(), u"yyyy:MM:dd HH:mm:ss");
    file.WriteHeader(header.View());
}

/// Nothing when the chain is short or its checksum is wrong.
std::optional<CCatalogCell> ReadProjectCatalog(const CBlockFile& file, uint32_t version)
{
    constexpr qint64 kLengthBytes = sizeof(uint32_t);
    // The length is read on its own first, as it tells how much of the chain the second read must
    // ask for.
    const QByteArray start = file.ReadChain(CBlockFile::kCatalogBlock, kLengthBytes);
    if (start.size() < kLengthBytes)
        return std::nullopt;
    const auto length = qFromLittleEndian<uint32_t>(start.constData());
    CCatalogCell catalog;
    // A length of zero is a valid, empty catalogue, unlike a chain that is too short.
    if (length == 0)
        return catalog;

    CTArchive in(file.ReadChain(CBlockFile::kCatalogBlock, kLengthBytes + length), kPlainContext.OfVersion(version));
    in.Skip(kLengthBytes);
    // Fewer bytes than announced mean that the chain ended early.
    if (in.BytesLeft() != length)
        return std::nullopt;
    // In older versions the cells follow the length directly. Reading a checksum there would
    // swallow the first four bytes of the cells.
    if (version >= kFirstVersionWithCatalogChecksum) {
        const auto checksum = in.Read<uint32_t>();
        if (checksum != CTArchive::CheckSumOf(in.View().sliced(in.Position())))
            return std::nullopt;
    }
    catalog.SerializeTree(in);
    return catalog;
}

} // namespace

std::optional<ProjectHeader> ProjectHeader::Read(CTArchive& ar)
{
    constexpr QByteArrayView kMagic(kProjectMagic, sizeof kProjectMagic);
    // The magic is compared without reading, so `ar` doesn't move when it is absent. It must stand
    // at its start, because the skip below counts from there.
    if (!ar.View().startsWith(kMagic))
        return std::nullopt;
    ar.Skip(kMagic.size());

    ProjectHeader header;
    header.version = ar.Read<uint16_t>();
    ar.ReadOldStringA(header.versionText);
    // Nothing uses the header value; nor the sum and the time that follow it in a block file.
    if (header.version >= kFirstVersionWithHeaderValue && header.version < kFirstBlockFileVersion)
        ar.Skip(sizeof(uint16_t));
    return header;
}

QByteArray CProjectFile::Store(CHstyRoot& project)
{
    // The guard also resets the usage when saving raises an exception.
    const auto resetUsage = qScopeGuard([&project] { project.ResetResourceUsage(); });
    CBlockFile file;
    project.SaveToBlockFile(file, kProjectSaveContext);
    WriteProjectCatalog(file, *project.BuildCatalogCell());
    WriteProjectHeader(file);
    return file.GetBytes();
}

bool CProjectFile::Load(CHstyRoot& project, QByteArray bytes, uint32_t version)
{
    const CBlockFile file(std::move(bytes));
    std::optional<CCatalogCell> catalog;
    // Damaged cells can raise an exception, while a wrong length or checksum gives no catalogue;
    // both end the load before the project is touched.
    try {
        catalog = ReadProjectCatalog(file, version);
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(project.GetTypeName()));
        return false;
    }
    if (!catalog) {
        ShowError(CCatalogLoader::GetValidationError());
        return false;
    }

    CCatalogLoader loader(file, version);
    if (!project.LoadFromCatalog(loader, *catalog)) {
        ShowError(loader.GetFirstFailure());
        return false;
    }
    // Single items that failed don't fail the load: the user is warned with the first failure and
    // the count, and the result is true.
    if (loader.GetFailureCount() > 0) {
        ShowWarning(
            loader.GetFirstFailure() + '\n'
            + tr("The project is incomplete. Items that could not be loaded: %1").arg(loader.GetFailureCount()));
    }
    return true;
}

bool CProjectFile::ExportXml(CHstyRoot& project, const QString& path)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeProcessingInstruction("xml", R"(version = "1.0"   encoding= "UTF-8" )");
    // Only now: formatting would put a line break before the declaration, which has to come first.
    xml.setAutoFormatting(true);
    xml.writeStartElement("Root");
    xml.writeStartElement(project.GetTypeName());
    project.WriteXml(xml);
    // Also closes the two elements that are still open.
    xml.writeEndDocument();

    QString failure;
    // The text is complete in memory before the file is written.
    if (SafeSave(path, text, &failure))
        return true;
    ShowError(failure);
    return false;
}

std::optional<QString> BackupProjectFile(const QString& path, const QString& versionText, BackupPlace place)
{
    const QFileInfo file(path);
    const QDir folder(place == BackupPlace::BackFolder ? WritableProgramPath("Back") : file.path());
    // The version text comes from the file.
    const QString backup = folder.filePath(
        QStringLiteral("%1_%2.%3.bk").arg(file.completeBaseName(), ToPlainName(versionText), file.suffix()));
    if (!folder.mkpath(".") || !SafeCopy(path, backup))
        return std::nullopt;
    return backup;
}
