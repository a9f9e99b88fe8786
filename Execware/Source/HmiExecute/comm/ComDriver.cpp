#include "HmiExecute/comm/ComDriver.h"

#include "HmiExecute/comm/Frame.h"
#include "HmiExecute/core/OperateLog.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace kestrum {
namespace {

constexpr std::chrono::milliseconds kFirstReadWait{100};
/// Polling faster than the screen is drawn would only load the device.
constexpr std::chrono::milliseconds kShortestRound{20};
constexpr std::chrono::milliseconds kRoundInOutage{200};
/// An item outlives the last question by two rounds, and by this long where rounds are faster than drawing passes.
constexpr uint64_t kItemRounds = 2;
constexpr std::chrono::milliseconds kItemLife{500};
/// An answer to a joined read that was spoiled on each attempt looks like a refusal, so the reads that were set apart,
/// and the frames that were read as their parts' registers, are joined again after a while; a station that does refuse
/// them costs one refused request this often.
constexpr std::chrono::seconds kJoinAgainAfter{10};
/// With more writes waiting than this, the parts write faster than the line carries.
constexpr size_t kWriteBacklog = 32;
constexpr size_t kMostQueuedWrites = 4096;

} // namespace

bool CComDriver::ItemOrder::operator()(const tagCOM_REQUEST& a, const tagCOM_REQUEST& b) const
{
    const auto key = [](const tagCOM_REQUEST& request) {
        return std::tuple(request.station, request.objectType, request.address, request.subAddress, request.dataType,
                          request.dataType == DataType::Block ? request.count : 0);
    };
    return key(a) < key(b);
}

CComDriver::CComDriver(std::unique_ptr<CDeviceBase> device, COperateLog& log, std::function<void(bool)> failureChanged)
    : m_device(std::move(device)), m_limits{[this](int objectType) { return m_device->ElementBits(objectType); },
                                            [this](int objectType) { return m_device->MostElements(objectType); }},
      m_log(log), m_failureChanged(std::move(failureChanged)), m_worker(QThread::create(&CComDriver::Work, this))
{
    m_worker->start();
}

CComDriver::~CComDriver()
{
    BeginStop();
    FinishStop(Clock::now());
}

void CComDriver::BeginStop()
{
    const Lock lock(m_mutex);
    m_stopping = true;
    m_wakeWorker.notify_one();
    m_progress.notify_all();
}

void CComDriver::FinishStop(Clock::time_point deadline)
{
    Lock lock(m_mutex);
    m_progress.wait_until(lock, deadline, [this] { return m_stopped; });
    m_device->Cancel();
    m_progress.wait(lock, [this] { return m_stopped; });
    lock.unlock();
    m_worker->wait();
}

void CComDriver::ShowFrames(std::vector<CFrame*> frames)
{
    const Lock lock(m_mutex);
    m_frames = std::move(frames);
    m_apart.clear();
    m_roundWanted = true;
    m_wakeWorker.notify_one();
}

void CComDriver::MarkPoll(uint64_t mark)
{
    const Lock lock(m_mutex);
    m_mark = std::max(m_mark, mark);
}

bool CComDriver::HasPolledSince(uint64_t mark)
{
    const Lock lock(m_mutex);
    return m_polledMark >= mark || (m_frames.empty() && m_items.empty());
}

Reading CComDriver::TakeValue(CComItem& item, CHmiDigital& value) const
{
    item.lastAsked = Clock::now();
    item.lastAskedRound = m_round;
    if (item.value.IsEmpty())
        return Reading::None;
    value = item.value;
    return item.answered ? Reading::Latest : Reading::Kept;
}

Reading CComDriver::ReadKnown(const tagCOM_REQUEST& request, CHmiDigital& value)
{
    const Lock lock(m_mutex);
    const auto found = m_items.find(request);
    return found == m_items.end() ? Reading::None : TakeValue(found->second, value);
}

CComDriver::CComItem& CComDriver::ItemOf(const tagCOM_REQUEST& request, bool queued)
{
    const auto [entry, isNew] = m_items.try_emplace(request);
    if (isNew) {
        entry->second.created = entry->second.lastAsked = Clock::now();
        entry->second.lastAskedRound = m_round;
        if (queued) {
            m_firstReads.push_back(request);
            m_wakeWorker.notify_one();
        }
    }
    return entry->second;
}

RequestSet CComDriver::Apart() const
{
    RequestSet apart;
    for (const auto& [request, since] : m_apart)
        apart.insert(apart.end(), request);
    return apart;
}

std::vector<CFrame*> CComDriver::FramesReadWhole() const
{
    std::vector<CFrame*> frames;
    std::ranges::copy_if(m_frames, std::back_inserter(frames), [this, now = Clock::now()](const CFrame* frame) {
        const auto found = m_readByParts.find(frame);
        return found == m_readByParts.end() || now >= found->second + kJoinAgainAfter;
    });
    return frames;
}

Reading CComDriver::Read(const tagCOM_REQUEST& request, CHmiDigital& value)
{
    Lock lock(m_mutex);
    CComItem& item = ItemOf(request);
    if (const Reading reading = TakeValue(item, value); reading != Reading::None)
        return reading;

    // The item is looked up afresh, since the worker may drop it while this waits.
    const auto find = [&] {
        const auto found = m_items.find(request);
        return found == m_items.end() ? nullptr : &found->second;
    };
    const Clock::time_point deadline = item.created + kFirstReadWait;
    if (!m_stalled && Clock::now() < deadline)
        m_stalled = !m_progress.wait_until(lock, deadline, [&] { return m_stopping || !find() || find()->tried; });
    return find() ? TakeValue(*find(), value) : Reading::None;
}

Reading CComDriver::ReadFrame(const tagCOM_REQUEST& request, const CFrame& frame, int offset, CHmiDigital& value)
{
    const Lock lock(m_mutex);
    const int bits = m_device->ElementBits(request.objectType);
    const std::vector<CFrame::Piece> pieces = frame.Pieces(request, offset, bits);
    if (pieces.size() == 1)
        return ReadPiece(pieces.front(), value);
    // A block is as fresh as the oldest of its pieces, and has no value while any of them has none. Each piece is
    // asked for, so that each frame knows its part of the block.
    Reading block = Reading::Latest;
    std::vector<uint8_t> bytes;
    for (const CFrame::Piece& piece : pieces) {
        CHmiDigital part;
        const Reading reading = ReadPiece(piece, part);
        if (reading == Reading::None || part.GetData().size() != ValueSize(piece.request, bits))
            block = Reading::None;
        else if (block == Reading::Latest)
            block = reading;
        if (block != Reading::None)
            std::ranges::copy(part.GetData(), std::back_inserter(bytes));
    }
    if (block != Reading::None)
        value.SetBuffer(bytes);
    return block;
}

Reading CComDriver::ReadPiece(const CFrame::Piece& piece, CHmiDigital& value)
{
    m_frameParts[piece.frame].insert(piece.request);
    // Until the register's first answer, the part gets what the frame kept.
    if (m_readByParts.contains(piece.frame)) {
        if (const Reading reading = TakeValue(ItemOf(piece.request), value); reading != Reading::None)
            return reading;
    }
    return m_device->SetReadResult(piece.request, value, *piece.frame, piece.offset);
}

void CComDriver::Write(const tagCOM_REQUEST& request, const CHmiDigital& value)
{
    const Lock lock(m_mutex);
    if (m_writes.size() >= kWriteBacklog)
        std::erase_if(m_writes, [&](const QueuedWrite& older) { return older.request == request; });
    if (m_writes.size() >= kMostQueuedWrites) {
        m_log.WriteOnce(QString("%1: too many writes are waiting; some are dropped").arg(m_device->Describe()));
        return;
    }
    m_writes.push_back({request, value});
    m_wakeWorker.notify_one();
}

void CComDriver::Work()
{
    Lock lock(m_mutex);
    while (!m_stopping) {
        const Clock::time_point start = Clock::now();
        RunRound(lock);
        const auto hasWork = [this] {
            return m_stopping || m_roundWanted || !m_writes.empty() || !m_firstReads.empty();
        };
        const bool inOutage = m_roundFailed && !m_roundSucceeded;
        if (m_frames.empty() && m_items.empty())
            m_wakeWorker.wait(lock, hasWork);
        else
            m_wakeWorker.wait_until(lock, start + (inOutage ? kRoundInOutage : kShortestRound), hasWork);
    }
    SendWrites(lock);
    lock.unlock();
    m_device->Close();
    lock.lock();
    m_stopped = true;
    m_progress.notify_all();
}

void CComDriver::RunRound(Lock& lock)
{
    ++m_round;
    m_roundWanted = m_roundFailed = m_roundSucceeded = false;
    // The registers of a frame that is read as its parts' are read in every round, as the frame would be, for parts
    // that take from it now and then too.
    for (const CFrame* frame : m_frames) {
        const auto parts = m_frameParts.find(frame);
        if (!m_readByParts.contains(frame) || parts == m_frameParts.end())
            continue;
        for (const tagCOM_REQUEST& part : parts->second) {
            CComItem& item = ItemOf(part);
            item.lastAsked = Clock::now();
            item.lastAskedRound = m_round;
        }
    }
    m_silentStations.clear();
    m_failedInRound.clear();
    m_answeredInRound.clear();
    std::erase_if(m_items, [this, now = Clock::now()](const auto& entry) {
        return m_round > entry.second.lastAskedRound + kItemRounds && now > entry.second.lastAsked + kItemLife;
    });
    const auto isOver = [now = Clock::now()](const auto& entry) { return now >= entry.second + kJoinAgainAfter; };
    std::erase_if(m_apart, isOver);
    const uint64_t mark = m_mark;
    const std::vector<CFrame*> frames = FramesReadWhole();
    std::vector<tagCOM_REQUEST> items;
    for (const auto& [request, item] : m_items) {
        if (item.tried)
            items.push_back(request);
    }

    ServeUrgent(lock);
    for (const PollRequest& poll : PlanPolls(frames, items, m_limits, Apart())) {
        // A page that is no longer shown mustn't keep the new one waiting.
        const auto isShown = [this](const CFrame* frame) {
            return std::ranges::find(m_frames, frame) != m_frames.end();
        };
        if (m_roundWanted && !poll.alone && poll.items.empty() && !isShown(poll.carrier)
            && std::ranges::none_of(poll.riders, [&](const auto& rider) { return isShown(rider.first); }))
            continue;
        RunPoll(lock, poll);
        ServeUrgent(lock);
    }
    m_polledMark = mark;
    // A round that the end broke off, whose last requests went unsent or unheeded, is no round without a failure.
    if (m_stopping)
        return;
    // A station that refuses one register but answers the others is still out: it is back once a whole round of it
    // went without a failure, as the failure bit clears for the port.
    std::erase_if(m_stationsOut, [this](int station) {
        if (m_failedInRound.contains(station) || !m_answeredInRound.contains(station))
            return false;
        m_log.Write(DescribeStation(station) + ": communication is restored");
        return true;
    });
    if (m_roundSucceeded && !m_roundFailed)
        SetFailing(false);
}

void CComDriver::ServeUrgent(Lock& lock)
{
    SendWrites(lock);
    if (m_firstReads.empty())
        return;
    // A register that a shown frame holds is answered from it; the others are read together where they can be.
    std::vector<tagCOM_REQUEST> unread;
    std::vector<CFrame*> answered;
    std::ranges::copy_if(m_frames, std::back_inserter(answered),
                         [this](const CFrame* frame) { return !m_readByParts.contains(frame); });
    for (const tagCOM_REQUEST& request : std::exchange(m_firstReads, {})) {
        if (const auto cover = FindCover(answered, request, m_limits))
            TakeFromFrame(request, *cover->first, cover->second);
        else
            unread.push_back(request);
    }
    m_progress.notify_all();
    for (const PollRequest& poll : PlanPolls({}, unread, m_limits, Apart())) {
        RunPoll(lock, poll);
        SendWrites(lock);
    }
}

void CComDriver::SendWrites(Lock& lock)
{
    // Only those that are waiting now, so that a part which writes in every pass can't starve the reads.
    for (size_t left = m_writes.size(); left > 0 && !m_writes.empty(); --left) {
        const QueuedWrite write = std::move(m_writes.front());
        m_writes.pop_front();
        CHmiDigital unused;
        const Outcome outcome = Execute(lock, write.request, write.value, unused);
        // Commands that were given during an outage must not reach the machine when it is over.
        if (outcome == Outcome::Silent)
            std::erase_if(m_writes, [&](const auto& other) { return other.request.station == write.request.station; });
    }
}

void CComDriver::ReadItem(Lock& lock, const tagCOM_REQUEST& request)
{
    CHmiDigital result;
    const bool done = Poll(lock, request, result) == Outcome::Done;
    if (const auto found = m_items.find(request); found != m_items.end()) {
        found->second.tried = true;
        found->second.answered = done && !result.IsEmpty();
        if (found->second.answered)
            SetRegisterValue(found->second.value, request.dataType, result.GetData());
    }
    m_progress.notify_all();
}

void CComDriver::RunPoll(Lock& lock, const PollRequest& poll)
{
    if (poll.alone) {
        ReadItem(lock, *poll.alone);
        return;
    }
    // A station may refuse one register of those that were joined, which mustn't take the others down with it: they
    // are then read as they were asked for, in this round and from now on. The same holds for the registers of a
    // frame that the page planned, which is then read as the registers that its parts take from it.
    const bool joined = poll.own || !poll.riders.empty() || !poll.items.empty();
    CHmiDigital result;
    const Outcome outcome = Poll(lock, poll.request, result, true);
    if (!joined && outcome == Outcome::Rejected && !m_stopping) {
        poll.carrier->Store({});
        // A frame that no part has taken from yet is read whole again in the next round.
        std::vector<tagCOM_REQUEST> parts;
        if (const auto known = m_frameParts.find(poll.carrier); known != m_frameParts.end())
            parts.assign(known->second.begin(), known->second.end());
        if (!parts.empty())
            m_readByParts[poll.carrier] = Clock::now();
        for (const tagCOM_REQUEST& part : parts)
            ItemOf(part, false);
        for (const PollRequest& part : PlanPolls({}, parts, m_limits, Apart()))
            RunPoll(lock, part);
        m_progress.notify_all();
        return;
    }
    if (joined && outcome == Outcome::Rejected && !m_stopping) {
        std::vector<CFrame*> frames;
        if (!poll.own)
            frames.push_back(poll.carrier);
        std::vector<tagCOM_REQUEST> items;
        for (const auto& [frame, offset] : poll.riders)
            frames.push_back(frame);
        for (const auto& [request, offset] : poll.items)
            items.push_back(request);
        const Clock::time_point now = Clock::now();
        for (const CFrame* frame : frames)
            m_apart[frame->Request()] = now;
        for (const tagCOM_REQUEST& item : items)
            m_apart[item] = now;
        for (const PollRequest& apart : PlanPolls(frames, items, m_limits, Apart()))
            RunPoll(lock, apart);
        return;
    }
    // A frame that was read as its parts' registers holds what it had before; its parts take from it again once it
    // has brought a whole answer.
    const std::span<const uint8_t> answer = outcome == Outcome::Done ? result.GetData() : std::span<const uint8_t>();
    const auto store = [this](CFrame& frame, std::span<const uint8_t> bytes) {
        frame.Store(bytes);
        if (std::ssize(bytes) == frame.Request().byteLength)
            m_readByParts.erase(&frame);
    };
    store(*poll.carrier, answer);
    for (const auto& [frame, offset] : poll.riders) {
        const auto length = static_cast<size_t>(frame->Request().byteLength);
        const bool fits = answer.size() >= static_cast<size_t>(offset) + length;
        store(*frame, fits ? answer.subspan(static_cast<size_t>(offset), length) : std::span<const uint8_t>());
    }
    for (const auto& [request, offset] : poll.items)
        TakeFromFrame(request, *poll.carrier, offset);
    m_progress.notify_all();
}

void CComDriver::TakeFromFrame(const tagCOM_REQUEST& request, const CFrame& frame, int offset)
{
    const auto found = m_items.find(request);
    if (found == m_items.end())
        return;
    CComItem& item = found->second;
    CHmiDigital value;
    const Reading reading = m_device->SetReadResult(request, value, frame, offset);
    item.tried = true;
    item.answered = reading == Reading::Latest;
    // A frame keeps what its last good answer brought, which was read for this register too.
    if (item.answered || (reading == Reading::Kept && item.value.IsEmpty()))
        item.value = value;
}

Outcome CComDriver::Poll(Lock& lock, const tagCOM_REQUEST& request, CHmiDigital& result, bool mayBeRefused)
{
    if (m_stopping || m_silentStations.contains(request.station))
        return Outcome::Silent;
    return Execute(lock, request, {}, result, mayBeRefused);
}

Outcome CComDriver::Execute(Lock& lock, const tagCOM_REQUEST& request, const CHmiDigital& value, CHmiDigital& result,
                            bool mayBeRefused)
{
    lock.unlock();
    const Outcome outcome = m_device->Execute(request, value, result);
    lock.lock();
    if (outcome == Outcome::Done) {
        m_roundSucceeded = true;
        m_stalled = false;
        m_answeredInRound.insert(request.station);
        return outcome;
    }
    if (outcome == Outcome::Rejected && mayBeRefused)
        return outcome;
    m_roundFailed = true;
    if (outcome == Outcome::Silent)
        m_silentStations.insert(request.station);
    if (!m_stopping) {
        LogFailure(request, outcome);
        SetFailing(true);
    }
    return outcome;
}

QString CComDriver::DescribeStation(int station) const
{
    return QString("%1, station %2").arg(m_device->Describe()).arg(station);
}

void CComDriver::LogFailure(const tagCOM_REQUEST& request, Outcome outcome)
{
    // As at the start, a line that refuses the project's settings is said once, and no station is counted out.
    if (const QString unusable = m_device->Unusable(); !unusable.isEmpty()) {
        m_log.WriteOnce(unusable);
        return;
    }
    if (outcome == Outcome::Rejected && m_device->LastResult() == ComResult::CannotBuild) {
        // The rules can't make the request: the station never heard it, so it isn't out.
        const char* action = request.kind == RequestKind::Write ? "write to" : "read of";
        m_log.WriteOnce(DescribeStation(request.station)
                        + QString(": a %1 object type %2 failed").arg(action).arg(request.objectType));
        return;
    }
    m_failedInRound.insert(request.station);
    // An outage is said when it begins, whatever its cause, and not again while it goes on.
    if (!m_stationsOut.insert(request.station).second)
        return;
    const char* cause = outcome == Outcome::Silent ? "no answer" : "a wrong or cut answer, or a refusal";
    m_log.Write(DescribeStation(request.station) + ": " + cause);
}

void CComDriver::SetFailing(bool failing)
{
    if (std::exchange(m_failing, failing) != failing)
        m_failureChanged(failing);
}

} // namespace kestrum
