#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/core/SystemRegisters.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/kit/SlotRing.h"
#include "HmiExecute/parts/kit/StorageFile.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <deque>
#include <optional>

namespace kestrum {

namespace {

/// The words of a record of an event history, as its recorder writes them: the event's number, whether its opposite
/// edge came, and the times of both edges, year to second in BCD.
enum HistoryWord { kEventWord = 0, kClearedWord = 1, kStartStamp = 2, kEndStamp = 8, kRecordWords = 14 };
constexpr int kStampWords = 6;

constexpr int kPfwArea = 2;

int DecodeBcd(uint16_t value)
{
    int number = 0;
    for (int shift = 12; shift >= 0; shift -= 4)
        number = number * 10 + ((value >> shift) & 0xF);
    return number;
}

QByteArray FormatStamp(std::span<const uint16_t> clock, bool withYear)
{
    const auto two = [](uint16_t value) { return QByteArray::number(DecodeBcd(value)).rightJustified(2, '0'); };
    QByteArray text;
    if (withYear)
        text = QByteArray::number(DecodeBcd(clock[0])).rightJustified(4, '0') + '-';
    return text + two(clock[1]) + '-' + two(clock[2]) + ' ' + two(clock[3]) + ':' + two(clock[4]) + ':' + two(clock[5]);
}

/// Writes the ring of an event history into a CSV file of the storage, the oldest event first. The file is written on
/// a thread of the part's own. The exports of one history, and those into one file, take their turns in the order in
/// which they were asked for, whichever part asked; one that doesn't clear copies the records when the part runs, and
/// one that clears copies them at its turn, so that it writes what the one before left.
class CEventExport final : public CActUnit
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

    enum class Naming : uint8_t { Fixed, Increasing, Numbered, ByDate };

    struct Event
    {
        QByteArray object;
        QByteArray message;
        QByteArray trigger;
    };

    struct Export
    {
        QString file;
        bool numbered = false; ///< The file takes the first free number as it is made.
        CBlockExports::Turn turn;
        bool copied = false;
        std::vector<uint16_t> records; ///< Those that go into the file.
        /// Of an export that clears: every record that it copied, as it stood, and the slot where it stood. Those
        /// that still stand so when the file is written are marked as written.
        std::vector<uint16_t> seen;
        std::vector<int32_t> seenSlots;
        int32_t clearsTo = 0; ///< Where the tail goes when the export clears: before the oldest record still open.
        int32_t tail = 0;     ///< The tail and the head when the records were copied.
        int32_t head = 0;
        uint64_t taken = 0;   ///< The records that the ring's recorder had taken by then.
        uint64_t refills = 0; ///< And the times that another part had filled it.
    };

    void LoadFields(CRecordReader& in) override
    {
        constexpr int kHeadings = 6;
        CByteReader& raw = in.Raw();
        m_naming = in.Code<Naming>();
        m_path = UpToZero(in.Blob()).toByteArray();
        m_number = raw.U16();
        m_clears = in.RawFlag();
        m_withYear = in.RawFlag();
        for (int heading = 0; heading < kHeadings; ++heading)
            m_headings.push_back(UpToZero(in.Blob()).toByteArray());
        for (uint32_t events = raw.U32(); events > 0; --events) {
            Event event;
            event.object = UpToZero(in.Blob()).toByteArray();
            event.message = UpToZero(in.Blob()).toByteArray();
            event.trigger = UpToZero(in.Blob()).toByteArray();
            m_events.push_back(std::move(event));
        }
        m_area = raw.U8();
        m_base = static_cast<int32_t>(raw.U32());
        m_capacity = std::clamp(raw.I32(), 0, 65535);
        m_repeatsTitle = in.RawFlag();
        m_device = raw.U8();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        QString addition;
        if (m_naming == Naming::Numbered || m_naming == Naming::ByDate) {
            if (m_naming == Naming::Numbered && m_number > UINT8_MAX) {
                run.Log().WriteOnce(
                    tr("The file number %1 is refused: it must lie from 0 to %2.").arg(m_number).arg(UINT8_MAX));
                return Done(result);
            }
            addition =
                m_naming == Naming::Numbered ? QString::number(m_number) : run.Clock().LocalTime().toString("yyyyMMdd");
        }
        const StorageFile file = FindStorageFile(run.Envir().GetFolders().data, m_device, m_path, addition);
        if (file.IsRefused()) {
            run.Log().WriteOnce(file.refusal);
            return Done(result);
        }
        Export work{file.path, m_naming == Naming::Increasing};
        // In the first pass the history's recorder may not have set up its ring yet: the copy then waits for it.
        if (!m_clears && !CopyRecords(run, work) && !IsFirstPass(run)) {
            SayNoHistory(run);
            return Done(result);
        }
        Queue(run, std::move(work));
        return Done(result);
    }

    static std::span<uint8_t> WordBytes(std::array<uint16_t, kRecordWords>& words)
    {
        return {reinterpret_cast<uint8_t*>(words.data()), sizeof words};
    }

    static bool IsFirstPass(CRunContext& run) { return run.Regs().psb.GetBit(psb::kFirstPass); }

    CRegister& Area(CRunContext& run) const { return m_area == kPfwArea ? run.Regs().pfw : run.Regs().psw; }

    void SayNoHistory(CRunContext& run)
    {
        const QString failure =
            tr("An event export finds no history at %1%2: its head and tail are no slots of its ring.")
                .arg(m_area == kPfwArea ? "PFW" : "PSW")
                .arg(m_base);
        if (m_failures.IsNew(failure))
            run.Log().Write(failure);
    }

    /// The records of a closed record that an export which clears has written have this bit in their word that says
    /// so; those of an open record have the words of its first time inverted where the second time goes.
    static constexpr uint16_t kWrittenBit = 2;

    static bool IsWrittenOpen(std::span<const uint16_t> words)
    {
        for (int word = 0; word < kStampWords; ++word) {
            if (words[kEndStamp + word] != uint16_t(~words[kStartStamp + word]))
                return false;
        }
        return true;
    }

    static bool IsWritten(std::span<const uint16_t> words)
    {
        return words[kClearedWord] != 0 ? (words[kClearedWord] & kWrittenBit) != 0 : IsWrittenOpen(words);
    }

    /// The ring that the history's recorder fills from the register, of as many slots as it has; without one, a
    /// ring of the export's own count.
    SlotRing Ring(CRunContext& run) const
    {
        return run.Envir()
            .Exports()
            .FilledRing(m_base, kRecordWords)
            .value_or(SlotRing{m_base, m_capacity + 1, kRecordWords});
    }

    /// False when there is no ring at the register. An export that clears takes only what no export that cleared
    /// has written yet: a closed record once, and an open one once open. At most the export's count of records go
    /// into the file: the newest of them, or with the clear the oldest, the others staying for the next export.
    bool CopyRecords(CRunContext& run, Export& work) const
    {
        const CRegister& area = Area(run);
        const SlotRing ring = Ring(run);
        const int64_t head = static_cast<int32_t>(area.GetDWord(ring.base));
        const int64_t tail = static_cast<int32_t>(area.GetDWord(ring.base + 2));
        if (!ring.IsValidPosition(head) || !ring.IsValidPosition(tail))
            return false;
        work.copied = true;
        // An event that is still on gets its second time in a later export.
        std::optional<int64_t> beforeOpen;
        std::array<uint16_t, kRecordWords> words{};
        for (int64_t slot = tail; slot != head;) {
            const int64_t before = std::exchange(slot, ring.StepForward(slot));
            area.Read(slot, WordBytes(words));
            if (!beforeOpen && words[kClearedWord] == 0)
                beforeOpen = before;
            if (m_clears) {
                const bool written = IsWritten(words);
                if (!written && work.records.size() >= size_t(m_capacity) * kRecordWords) {
                    // The tail stops before the first record that this export leaves.
                    beforeOpen = std::min(beforeOpen.value_or(before), before, [&](int64_t one, int64_t other) {
                        return ring.Distance(tail, one) < ring.Distance(tail, other);
                    });
                    break;
                }
                work.seen.insert(work.seen.end(), words.begin(), words.end());
                work.seenSlots.push_back(static_cast<int32_t>(slot));
                if (written)
                    continue;
            }
            work.records.insert(work.records.end(), words.begin(), words.end());
        }
        if (const size_t most = size_t(m_capacity) * kRecordWords; work.records.size() > most)
            work.records.erase(work.records.begin(), work.records.end() - static_cast<ptrdiff_t>(most));
        work.clearsTo = static_cast<int32_t>(beforeOpen.value_or(head));
        work.tail = static_cast<int32_t>(tail);
        work.head = static_cast<int32_t>(head);
        work.taken = run.Envir().Exports().Taken(area, m_base).value_or(0);
        work.refills = run.Envir().Exports().Refills(area, m_base);
        return true;
    }

    void Queue(CRunContext& run, Export work)
    {
        constexpr size_t kMostWaiting = 8;
        if (m_waiting.size() >= kMostWaiting) {
            run.Log().WriteOnce(tr("An event export was dropped: %1 are waiting.").arg(kMostWaiting));
            return;
        }
        work.turn = run.Envir().Exports().Take(work.file, &Area(run), m_base);
        m_waiting.push_back(std::move(work));
        if (!std::exchange(m_hasWorker, true))
            run.Spawn([this, &run] { WorkerProc(run); });
    }

    void WorkerProc(CRunContext& run)
    {
        CBlockExports& exports = run.Envir().Exports();
        while (run.Wait([this] { return !m_waiting.empty(); })) {
            const CBlockExports::Turn turn = m_waiting.front().turn;
            // Behind an export that its file holds, it is said at the end as that one is.
            exports.Hold(this, Undone(m_waiting.front()));
            if (!run.Wait([&] { return exports.IsTurnOf(turn) && !IsFirstPass(run); }))
                return;
            Export work = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (work.copied || CopyRecords(run, work))
                Write(run, work);
            else
                SayNoHistory(run);
            exports.Release(this);
            exports.Done(turn);
            if (run.IsStopping())
                return;
        }
    }

    /// A field that holds a comma, a quote or a line end is quoted, its quotes doubled.
    static QByteArray Quoted(const QByteArray& text)
    {
        const bool quotes = text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r');
        return quotes ? '"' + QByteArray(text).replace("\"", "\"\"") + '"' : text;
    }

    QByteArray Rows(const Export& work) const
    {
        QByteArray rows;
        const auto field = [&rows](const QByteArray& text, bool last = false) {
            rows += Quoted(text) + (last ? QByteArray("\r\n") : QByteArray(","));
        };
        for (size_t record = 0; record * kRecordWords < work.records.size(); ++record) {
            const auto words = std::span(work.records).subspan(record * kRecordWords, kRecordWords);
            const size_t number = words[kEventWord];
            const Event event = number < m_events.size() ? m_events[number] : Event();
            field(QByteArray::number(qulonglong(record + 1)));
            field(FormatStamp(words.subspan(kStartStamp, kStampWords), m_withYear));
            field(event.message);
            field(words[kClearedWord] != 0 ? FormatStamp(words.subspan(kEndStamp, kStampWords), m_withYear)
                                           : QByteArray());
            field(event.object);
            field(event.trigger, true);
        }
        return rows;
    }

    QByteArray Titles() const
    {
        QByteArray row;
        for (size_t heading = 0; heading < m_headings.size(); ++heading)
            row += Quoted(m_headings[heading]) + (heading + 1 < m_headings.size() ? "," : "\r\n");
        return row;
    }

    /// What the end leaves undone of an export that waits for its file, as a line of the log. One that clears copies
    /// its records at its turn, and doesn't know them before.
    QString Undone(const Export& work) const
    {
        const size_t count = work.records.size() / kRecordWords;
        if (!m_clears)
            return tr("The event export to \"%1\" was still waiting for its file at the end: its %2 records weren't "
                      "written.")
                .arg(work.file)
                .arg(count);
        if (!work.copied)
            return tr("The event export to \"%1\" was still waiting for its file at the end: its records weren't "
                      "written, and stay in the history.")
                .arg(work.file);
        return tr("The event export to \"%1\" was still waiting for its file at the end: its %2 records weren't "
                  "written, and stay in the history.")
            .arg(work.file)
            .arg(count);
    }

    /// With the turn, which it gives up for the file: a file that never opens, such as a share that stalls, may
    /// hold it to the end, which then says so.
    void Write(CRunContext& run, const Export& work)
    {
        CStorageFileWriter file;
        const QByteArray rows = Rows(work);
        CBlockExports& exports = run.Envir().Exports();
        exports.Hold(this, Undone(work));
        const bool written = run.OutsideAtServer([&] {
            // The number of a new file is taken as it is made, here rather than on the pass.
            if (!file.Open(work.file, work.numbered))
                return false;
            // The titles and the rows are one write, so that no other writer's rows come between them.
            file.Write(file.IsNew() || m_repeatsTitle ? Titles() + rows : rows);
            // What the export clears from the ring is on the disk first.
            return m_clears ? file.Sync() : file.Finish();
        });
        exports.Release(this);
        if (!written) {
            const QString failure =
                tr("The event file \"%1\" can't be written: %2").arg(file.FileName(), file.Failure());
            if (m_failures.IsNew(failure))
                run.Log().Write(failure);
            return;
        }
        m_failures.Succeeded();
        if (!m_clears)
            return;
        if (!work.seenSlots.empty())
            Clear(run, work);
        FinishOnceKept(run, file);
    }

    /// Marks what the file now holds, and lets go of what no later export needs: the events that came since the
    /// records were copied stay, and so do those from the oldest that was open. A ring that another part filled
    /// meanwhile, such as a CSV import, holds none of what was copied, whatever its slots hold: it keeps every record
    /// unmarked, for the next export.
    void Clear(CRunContext& run, const Export& work) const
    {
        CRegister& area = Area(run);
        if (run.Envir().Exports().Refills(area, m_base) != work.refills)
            return;
        // Records that came meanwhile into a full ring have pushed its tail on, maybe past the slot before the oldest
        // open record: the tail never goes back over them, and the slots that they took are theirs.
        const SlotRing ring = Ring(run);
        const int64_t span = int64_t{ring.count} * kRecordWords;
        const auto sinceCopied = [&](int64_t slot) { return ((slot - work.tail) % span + span) % span; };
        const int64_t now = static_cast<int32_t>(area.GetDWord(m_base + 2));
        // How far the tail went, in words: the records that the recorder took meanwhile tell the laps of a ring that
        // went round once or more, whose tail may stand where it stood.
        const std::optional<uint64_t> taken = run.Envir().Exports().Taken(area, m_base);
        const std::optional<int64_t> steps = taken ? ring.TailSteps(work.head, work.tail, *taken - work.taken,
                                                                    static_cast<int32_t>(area.GetDWord(m_base)), now)
                                                   : std::nullopt;
        const int64_t moved = steps ? *steps * kRecordWords : sinceCopied(now);
        std::array<uint16_t, kRecordWords> words{};
        for (size_t record = 0; record < work.seenSlots.size(); ++record) {
            const int32_t slot = work.seenSlots[record];
            const auto seen = std::span(work.seen).subspan(record * kRecordWords, kRecordWords);
            area.Read(slot, WordBytes(words));
            // A record that closed meanwhile was written open, and goes again closed.
            if (sinceCopied(slot) <= moved || !std::ranges::equal(words, seen) || IsWritten(seen))
                continue;
            if (seen[kClearedWord] != 0) {
                area.SetWord(slot + kClearedWord, seen[kClearedWord] | kWrittenBit);
                continue;
            }
            for (int word = 0; word < kStampWords; ++word)
                area.SetWord(slot + kEndStamp + word, uint16_t(~seen[kStartStamp + word]));
        }
        if (moved <= sinceCopied(work.clearsTo))
            area.SetDWord(m_base + 2, static_cast<uint32_t>(work.clearsTo));
    }

    Naming m_naming = Naming::Fixed;
    QByteArray m_path;
    int m_number = 0;
    bool m_clears = false;
    bool m_withYear = true;
    std::vector<QByteArray> m_headings;
    std::vector<Event> m_events;
    int m_area = 0;
    int32_t m_base = 0;
    int m_capacity = 0;
    bool m_repeatsTitle = false;
    int m_device = 0;

    CRepeatedFailures m_failures;
    std::deque<Export> m_waiting;
    bool m_hasWorker = false;
};

} // namespace

void AddEventExportParts(CUnitFactory& factory)
{
    factory.Add<CEventExport>(PanelCode::EventDump);
}

} // namespace kestrum
