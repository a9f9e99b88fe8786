#pragma once

#include "HmiExecute/core/Clock.h"
#include "HmiExecute/core/Register.h"
#include "HmiExecute/core/RunData.h"

#include <condition_variable>
#include <deque>
#include <span>
#include <thread>

namespace kestrum {

class COperateLog;

/// The CRC-32 of zip files, which PFW.sum and PFW.jnl hold of PFW.dat and of themselves.
uint32_t RetainedCrc(QByteArrayView bytes);

/// PFW.dat, the retentive words. The area lives in memory; once a second, between two passes, what changed goes to the
/// disk through the journal PFW.jnl, so that a power cut leaves the words as they were at one moment of the last
/// second or two, never halfway through a part's work. PFW.sum holds the checksum of the whole file, which each change
/// brings up to date, so that a file that was damaged meanwhile isn't used.
class CRetentiveFile
{
public:
    /// Replays a journal that a power cut left whole onto the file that its commit was written over. What the file
    /// lacks, which is everything when there is none, takes the start values, and so does every word of a file that is
    /// longer than the area or fails its checksum; such a file is kept beside as it was. A journal that isn't
    /// replayed and a file that isn't used are said in the log. Throws CLoadError.
    CRetentiveFile(const QString& dataFolder, size_t words, const std::vector<CRunData::PfwRange>& startValues,
                   COperateLog& log);
    ~CRetentiveFile();

    /// The area takes the words, and its changes go to the file from now on.
    void Serve(CRegister& area);

    /// The words hold their start values: nothing was retained, or what was is refused.
    bool IsFresh() const { return m_isFresh; }

    /// After each pass, with the turn. After the first and then once a second, what changed is handed to the writer.
    void Keep(Milliseconds now);

    /// Hands over what changed and waits until it is on the disk, or the disk refused it.
    void Flush();

    /// With the turn: what changed goes to the writer at the end of this pass rather than within the second, for a
    /// change that the disk is to hold as soon as it can, such as the marks of an export once its file holds what they
    /// mark. Gives the number of that hand-over, for IsHandedOver and WaitKept.
    uint64_t KeepSoon();
    /// With the turn.
    bool IsHandedOver(uint64_t handOver) const { return m_handedOver >= handOver; }
    /// Without the turn: waits until what changed up to that hand-over is on the disk, or the disk refused it.
    void WaitKept(uint64_t handOver);

private:
    void WriteProc(const std::stop_token& stop);
    bool Commit(const std::deque<CRegister::Changes>& batch, QString& error);
    /// Takes the blocks of a run, from the start of its first, into the checksum of the file.
    void Apply(size_t offset, std::span<const uint8_t> bytes);

    const QString m_path;
    const QString m_journalPath;
    const QString m_checksumPath;
    COperateLog& m_log;
    std::vector<uint8_t> m_memory;
    bool m_isFresh = false;
    CRegister* m_area = nullptr;
    /// None before the first pass, whose changes go to the disk at once.
    std::optional<Milliseconds> m_lastKept;

    int m_file = -1;
    int m_journal = -1;
    int m_checksum = -1;
    /// Of each block of the file as the writer's last commit leaves it: the CRC register of its bytes alone, from 0,
    /// which is all that a change of the block needs of what it held. The writer's own.
    std::vector<uint32_t> m_blockCrcs;
    /// The CRC-32 of the file once the writer's last commit is done.
    uint32_t m_writtenCrc = 0;
    /// The CRC-32 of the file as the last commit that was done left it: what the next one is written over.
    uint32_t m_committedCrc = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    /// Oldest first; written together as one journal.
    std::deque<CRegister::Changes> m_pending;
    bool m_writing = false;
    bool m_failed = false;
    /// Hand-overs, counted as Keep makes them and as what they handed over is on the disk.
    uint64_t m_handedOver = 0;
    uint64_t m_kept = 0;
    std::jthread m_writer;
};

} // namespace kestrum
