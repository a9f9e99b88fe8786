#pragma once

#include "HmiExecute/comm/DeviceBase.h"
#include "HmiExecute/comm/PollPlan.h"
#include "HmiExecute/core/Communication.h"

#include <condition_variable>
#include <deque>
#include <set>

class QThread;

namespace kestrum {

class COperateLog;

/// One port with a real device, and the worker that serves it. The worker goes round the frames of the shown pages
/// and the cyclic items, and lets writes and first reads in between. Each round reads them with the fewest requests
/// that the device allows (PlanPolls). Any thread may call.
class CComDriver
{
public:
    /// `failureChanged` runs on the worker whenever the port starts or stops failing.
    CComDriver(std::unique_ptr<CDeviceBase> device, COperateLog& log, std::function<void(bool)> failureChanged);
    ~CComDriver();

    CDeviceBase& Device() { return *m_device; }

    /// Stopping has two halves, so that all ports can send their last writes at the same time.
    void BeginStop();
    void FinishStop(std::chrono::steady_clock::time_point deadline);

    /// The frames must outlive the worker.
    void ShowFrames(std::vector<CFrame*> frames);
    void MarkPoll(uint64_t mark);
    bool HasPolledSince(uint64_t mark);

    Reading ReadKnown(const tagCOM_REQUEST& request, CHmiDigital& value);
    Reading Read(const tagCOM_REQUEST& request, CHmiDigital& value);
    /// A frame that its station refused is read as the registers that parts take from it, and this answers the part
    /// from its register then.
    Reading ReadFrame(const tagCOM_REQUEST& request, const CFrame& frame, int offset, CHmiDigital& value);
    void Write(const tagCOM_REQUEST& request, const CHmiDigital& value);

private:
    using Clock = std::chrono::steady_clock;
    using Lock = std::unique_lock<std::mutex>;

    /// A register without a frame, which is read in every round for as long as parts ask for it.
    struct CComItem
    {
        CHmiDigital value; ///< Empty until the first answer.
        bool tried = false;
        bool answered = false; ///< At its latest read.
        Clock::time_point created;
        Clock::time_point lastAsked;
        uint64_t lastAskedRound = 0;
    };

    struct ItemOrder
    {
        bool operator()(const tagCOM_REQUEST& a, const tagCOM_REQUEST& b) const;
    };

    struct QueuedWrite
    {
        tagCOM_REQUEST request;
        CHmiDigital value;
    };

    Reading TakeValue(CComItem& item, CHmiDigital& value) const;
    /// The item of a register, made (and queued for its first read) if there was none.
    CComItem& ItemOf(const tagCOM_REQUEST& request, bool queued = true);
    /// The reads that are read as they were asked for now, and the frames that are read as their parts' registers.
    RequestSet Apart() const;
    std::vector<CFrame*> FramesReadWhole() const;

    // The worker's side. Each of these holds the lock, except while the device is at work.
    void Work();
    void RunRound(Lock& lock);
    void ServeUrgent(Lock& lock);
    void SendWrites(Lock& lock);
    void ReadItem(Lock& lock, const tagCOM_REQUEST& request);
    /// Reads the frames and items of a poll at once.
    void RunPoll(Lock& lock, const PollRequest& poll);
    /// What a frame, or the register that is read in its place, gives of the piece.
    Reading ReadPiece(const CFrame::Piece& piece, CHmiDigital& value);
    /// Gives an item what a frame holds of it.
    void TakeFromFrame(const tagCOM_REQUEST& request, const CFrame& frame, int offset);
    /// A refusal of a request that may be refused, as one of joined reads, isn't counted as the station's failure.
    Outcome Poll(Lock& lock, const tagCOM_REQUEST& request, CHmiDigital& result, bool mayBeRefused = false);
    Outcome Execute(Lock& lock, const tagCOM_REQUEST& request, const CHmiDigital& value, CHmiDigital& result,
                    bool mayBeRefused = false);
    QString DescribeStation(int station) const;
    void LogFailure(const tagCOM_REQUEST& request, Outcome outcome);
    void SetFailing(bool failing);

    const std::unique_ptr<CDeviceBase> m_device;
    const AreaLimits m_limits;
    COperateLog& m_log;
    const std::function<void(bool)> m_failureChanged;

    std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_progress;
    std::vector<CFrame*> m_frames;
    std::map<tagCOM_REQUEST, CComItem, ItemOrder> m_items;
    std::deque<tagCOM_REQUEST> m_firstReads;
    /// The frames and items of the shown pages that are read as they were asked for, since a station refused them
    /// joined, each with when it last did.
    std::map<tagCOM_REQUEST, Clock::time_point, RequestOrder> m_apart;
    /// The frames that a station refused alone, each with when it last did: the registers that parts take from them
    /// are read instead, as the items of those parts, until a frame is read whole again after a while and answered.
    std::map<const CFrame*, Clock::time_point> m_readByParts;
    /// The registers that parts have taken from each frame.
    std::map<const CFrame*, RequestSet> m_frameParts;
    std::deque<QueuedWrite> m_writes;
    uint64_t m_round = 0;
    uint64_t m_mark = 0;
    uint64_t m_polledMark = 0;
    bool m_roundWanted = false;
    /// A caller has waited in vain, and nothing has succeeded since: the next one needn't wait.
    bool m_stalled = false;
    bool m_failing = false;
    /// The stations whose outage the log has said, until they have answered a whole round without a failure.
    std::set<int> m_stationsOut;
    /// The stations that failed, and those that answered, in this round.
    std::set<int> m_failedInRound;
    std::set<int> m_answeredInRound;
    bool m_roundFailed = false;
    bool m_roundSucceeded = false;
    /// Not asked again in this round, so that one dead station costs the others a single time-out.
    std::set<int> m_silentStations;
    bool m_stopping = false;
    bool m_stopped = false;
    /// A thread of Qt's, which a serial port needs.
    const std::unique_ptr<QThread> m_worker;
};

} // namespace kestrum
