#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <vector>

namespace kestrum {

/// The installed program, without a display and with a data folder of its own. It is killed with the object.
class CKestrumProcess : public QProcess
{
public:
    /// No run data are written when they are empty.
    explicit CKestrumProcess(const QByteArray& runData);
    ~CKestrumProcess() override;

    /// A second program for the data folder of the first.
    explicit CKestrumProcess(const CKestrumProcess* first);

    QString DataFolder() const { return m_dataHome + "/velmo/Plavenor"; }

    /// From now on the program is a copy of the installed one in a folder of its own, with these run data beside it,
    /// as Build SCADA leaves it.
    void MakePackage(const QByteArray& runData);
    QString PackageFolder() const { return m_dataHome + "/Package"; }

    /// What the running program has in a retentive word; 0 while there is no PFW.dat.
    uint16_t PfwWord(int word) const { return PfwWord(DataFolder(), word); }
    static uint16_t PfwWord(const QString& folder, int word);
    QString LogText() const;

    /// From now on the program runs under strace, which notes into `trace` its writes and syncs of files.
    void TraceFileWrites(const QString& trace);

    /// Ends the program at once; under strace, the program and then strace, with all that it noted.
    void kill();

private:
    void SetUp();
    /// A program of the data folder that is still running fails the test, and is ended.
    void ExpectNoneLeft() const;

    QTemporaryDir m_folder;
    QString m_dataHome;
    bool m_ownsFolder = true;
    bool m_traced = false;
};

/// What writers put into the named pipe `fifo` from now on, read until `enough` says so or the time is over. The pipe
/// is held open all the while, so that a writer never finds it without its reader.
QByteArray ReadPipeUntil(const QString& fifo, const std::function<bool(const QByteArray&)>& enough,
                         std::chrono::milliseconds patience);

/// A write or sync of a file that a trace noted: the call, and the file's path.
struct TracedCall
{
    QString call;
    QString path;
    bool operator==(const TracedCall&) const = default;
};

/// The calls that TraceFileWrites noted, in their order.
std::vector<TracedCall> TracedFileWrites(const QString& trace);

/// Whether, between the first write of `file` after `from` and the first later write of `until`, `file` and then
/// the entry of `file` in its folder were put on the disk. Without `until`, up to the end of the trace.
bool SyncedBefore(const std::vector<TracedCall>& calls, const QString& file, const QString& until = {});

} // namespace kestrum
