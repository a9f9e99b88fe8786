/*
 * Reads and writes the files of tests, and checks pictures against stored references. The file
 * functions record a failure with EXPECT and go on, so a failed read gives the caller empty bytes.
 * MatchesReference instead returns its verdict for the caller to assert, and leaves the shown
 * picture behind through SaveScreenshot when that verdict is a failure.
 */
#include "Support/Test.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QFile::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

void PutFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A write that takes fewer bytes than given fails too.
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(path);
}

void SaveScreenshot(const QImage& image, const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(image.save(path)) << qPrintable(path);
}

void SaveScreenshot(QWidget& widget, const QString& name)
{
    SaveScreenshot(widget.grab().toImage(), name);
}

testing::AssertionResult MatchesReference(const QImage& picture, const QString& name)
{
    const QString path = QString(PLAVENOR_TEST_PICTURES) + "/" + name + ".png";
    const QImage reference(path);
    // Both sides are compared as RGB32, so a different pixel format alone is no difference.
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    if (reference.isNull()) {
        SaveScreenshot(shown, name);
        return testing::AssertionFailure() << "There is no reference picture " << name.toStdString();
    }
    if (reference.convertToFormat(QImage::Format_RGB32) == shown)
        return testing::AssertionSuccess();
    SaveScreenshot(shown, name);
    return testing::AssertionFailure() << "The picture differs from the reference " << name.toStdString();
}
