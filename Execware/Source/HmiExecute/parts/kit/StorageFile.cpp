#include "HmiExecute/parts/kit/StorageFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace kestrum {

StorageFile FindStorageFile(const QString& dataFolder, int deviceId, const QString& name)
{
    const auto refuse = [&](const char* why) {
        return StorageFile{{},
                           QCoreApplication::translate("Kestrum", "The file name \"%1\" is refused: %2.")
                               .arg(QString(name).replace(QRegularExpression("[\\x00-\\x1f\\x7f]"), "?"),
                                    QCoreApplication::translate("Kestrum", why))};
    };
    if (name.isEmpty())
        return refuse("it is empty");
    if (std::ranges::any_of(name, [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return refuse("it holds a control character");
    if (name.front() == '/' || name.front() == '\\')
        return refuse("it is absolute");
    if (name.contains(':'))
        return refuse("it names a drive");
    QStringList steps;
    for (const QString& step : name.split(QRegularExpression("[/\\\\]"), Qt::SkipEmptyParts)) {
        if (step == "..")
            return refuse("it leaves its folder");
        if (step != ".")
            steps.append(step);
    }
    if (steps.isEmpty())
        return refuse("it names no file");
    return {QString("%1/Storage/%2/%3").arg(dataFolder).arg(deviceId).arg(steps.join('/')), {}};
}

namespace {

QString Numbered(const QString& file, int number)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
    return info.path() + '/' + info.completeBaseName() + QString::number(number) + suffix;
}

} // namespace

bool CreateNextFreeStorageFile(QFile& file, const QString& name)
{
    for (int number = 1;; ++number) {
        file.setFileName(Numbered(name, number));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
}

} // namespace kestrum
