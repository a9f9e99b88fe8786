/*
 * Writes real log files into a temporary folder and reads them back to see how the log behaves at
 * two limits, its own size bound and a full disk. The first test fills the log until it is moved
 * aside, twice, and follows the numbered lines to see which file each went to. The second lets one
 * write fail for want of room and then writes again.
 */
#include "Support/Test.h"

#include "HmiExecute/core/OperateLog.h"
#include "Platform/SafeSave.h"
#include "Support/FullStorage.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace kestrum {
namespace {

TEST(OperateLog, PastItsBoundALogIsBegunAnewWithOneOldFileKept)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("Operate.log");
    const QString old = path + ".1";
    COperateLog log(folder.path());
    const auto lines = [](const QString& file) {
        QByteArrayList lines = ReadWholeFile(file).value_or("").split('\n');
        lines.removeAll(QByteArray());
        return lines;
    };
    // Each line is 20 characters of date and 80 of its own, and numbered.
    int written = 0;
    // 101 is a line's 100 characters and its newline. The cap ends the loop when the awaited state
    // never comes, and the expectations after it then fail.
    const auto writeUntil = [&](const std::function<bool()>& done) {
        // Three times the bound, at most.
        while (!done() && written < 3 * COperateLog::kLongestLog / 101)
            log.Write(QString("%1").arg(written++, 80, 10, QChar('0')));
    };
    writeUntil([&] { return QFileInfo::exists(old); });
    EXPECT_LE(QFileInfo(old).size(), COperateLog::kLongestLog);
    EXPECT_GT(QFileInfo(old).size(), COperateLog::kLongestLog - 101);
    EXPECT_EQ(lines(path).size(), 1);
    // The single line in the new file makes up the sum, so the change of files lost none.
    EXPECT_EQ(lines(old).size() + 1, written);

    // The second time, the first old file goes.
    const int firstNew = written - 1;
    // Under 202 bytes the file holds one line. That is already so on entry, hence the second
    // condition, which asks for a later line than firstNew.
    writeUntil([&] { return QFileInfo(path).size() < 2 * 101 && written - 1 != firstNew; });
    EXPECT_FALSE(QFileInfo::exists(path + ".2"));
    EXPECT_LE(QFileInfo(path).size(), COperateLog::kLongestLog);
    EXPECT_TRUE(lines(old).first().endsWith(QByteArray::number(firstNew))) << lines(old).first().toStdString();
    EXPECT_TRUE(lines(path).first().endsWith(QByteArray::number(written - 1)));
}

TEST(OperateLog, ALineThatFindsNoRoomLeavesNoPieceOfItselfBeforeTheNext)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("Operate.log");
    COperateLog log(folder.path());
    log.Write("first");
    const QByteArray first = ReadWholeFile(path).value_or("");
    ASSERT_FALSE(first.isEmpty());

    {
        // Room for a part of the next line only.
        CFullStorage storage(folder.path(), true);
        storage.Fill(first.size() + 10);
        log.Write(QString(80, 'x'));
        EXPECT_EQ(ReadWholeFile(path), first);
    }
    log.Write("third");
    QByteArrayList lines = ReadWholeFile(path).value_or("").split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[1].endsWith(" third")) << lines[1].toStdString();
}

} // namespace
} // namespace kestrum
