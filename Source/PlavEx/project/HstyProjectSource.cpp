#include "PlavEx/project/HstyProjectSource.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/ProjectCipher.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/tree/HstyRoot.h"

#include <zip.h>

namespace {

void RequireZipStep(bool done, zip_error_t* error)
{
    if (!done)
        throw CArchiveException(CArchiveException::Cause::None, QString::fromUtf8(zip_error_strerror(error)));
}

QByteArray ZipProjectFile(const QByteArray& file)
{
    using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
    zip_error_t error;
    zip_error_init(&error);
    const Source target(zip_source_buffer_create(nullptr, 0, 0, &error), zip_source_free);
    RequireZipStep(bool(target), &error);

    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, &error),
                                                           zip_discard);
    RequireZipStep(bool(archive), &error);
    zip_source_keep(target.get()); // the archive has taken it over, but it is read after the archive is closed

    // On success, each of these steps takes over what it was given.
    Source entry(zip_source_buffer(archive.get(), file.constData(), zip_uint64_t(file.size()), 0), zip_source_free);
    RequireZipStep(entry && zip_file_add(archive.get(), "project.plx", entry.get(), 0) >= 0,
                   zip_get_error(archive.get()));
    entry.release();
    zip_error_t* archiveError = zip_get_error(archive.get());
    RequireZipStep(zip_close(archive.get()) == 0, archiveError);
    archive.release();

    zip_stat_t status;
    zip_error_t* targetError = zip_source_error(target.get());
    RequireZipStep(zip_source_stat(target.get(), &status) == 0 && zip_source_open(target.get()) == 0, targetError);
    QByteArray zipped(qsizetype(status.size), 0);
    RequireZipStep(zip_source_read(target.get(), zipped.data(), status.size) == zipped.size(), targetError);
    return zipped;
}

} // namespace

bool CHstyProjectSource::WriteDownload(CTArchive& ar, CDownContext& /*context*/)
{
    const QByteArray file = CProjectFile::Store(*GetOwner());
    const QByteArray zipped = ZipProjectFile(GetOwner()->WasEncrypted() ? EncryptProject(file) : file);
    ar << uint32_t(zipped.size());
    ar.Write(zipped);
    return true;
}
