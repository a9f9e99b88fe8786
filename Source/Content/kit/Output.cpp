/*
 * Writes finished parts and pictures to disk. The save functions pass their path through
 * WithFolder, which makes the folder first, and report every failure through RequireWritten, so a
 * caller sees an exception and no result code.
 */
#include "Content/kit/Output.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitOwner.h"

#include <QDir>
#include <QImage>

namespace content {

QString WithFolder(const QString& path)
{
    RequireWritten(!path.isEmpty() && QDir().mkpath(QFileInfo(path).path()), path);
    return path;
}

void RequireWritten(bool written, const QString& path)
{
    if (!written)
        throw std::runtime_error(QString("Can't write \"%1\".").arg(path).toStdString());
}

void SavePart(Part part, const QString& path)
{
    RequireWritten(SaveTemplateFile(*std::move(part).Finish(), WithFolder(path)), path);
}

void SaveTemplate(int number, Part part)
{
    const QString key = QString("TempName%1").arg(number);
    // Number 7 is looked up as "TempName7". An empty answer is reported with this key, as there is
    // no path to name.
    const QString path = Owner().GetPanel().GetUnitTemplate(key);
    RequireWritten(!path.isEmpty(), key);
    SavePart(std::move(part), path);
}

void SavePicture(const QImage& picture, const QString& path)
{
    RequireWritten(picture.save(WithFolder(path)), path);
}

} // namespace content
