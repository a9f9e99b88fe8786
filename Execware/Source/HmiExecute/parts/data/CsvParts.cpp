#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/data/CsvTable.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/kit/SlotRing.h"
#include "HmiExecute/parts/kit/StorageFile.h"
#include "Platform/CodePage.h"

#include <QDateTime>
#include <QFile>

#include <deque>
#include <optional>
#include <sys/stat.h>

namespace kestrum {

namespace {

/// What tells that an open file changed: its size and the time that it was last written, as finely as its file
/// system keeps it (a FAT stick to 2 s).
struct FileStamp
{
    qint64 size = 0;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;

    /// Of the file that is open, wherever its name now leads; nothing when it can't be told.
    static std::optional<FileStamp> Of(const QFile& file)
    {
        struct stat status;
        if (!file.isOpen() || ::fstat(file.handle(), &status) != 0)
            return {};
        return FileStamp{status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    }
};

/// The file and the registers of one export or import, as they were when it was asked for.
struct Transfer
{
    QString file;
    std::vector<uint16_t> records; ///< An export's, one after the other.
    int32_t ringHead = 0;          ///< Where a ring's newest record was, for the reset.
    int32_t ringTail = 0;          ///< And its tail.
    uint64_t taken = 0;            ///< The records that the ring's recorder had taken by then.
    uint64_t refills = 0;          ///< And the times that another part had filled it.
    std::vector<uint16_t> atHead;  ///< What the slot at the head then held.
    bool copied = false;           ///< An export that resets copies the block at its turn.
    int32_t firstRow = 0;          ///< An import's, counting from 0 after the titles.
    /// An export's place among the others, taken as it is queued.
    std::optional<CBlockExports::Turn> turn;
};

/// Moves a block of registers to or from a CSV file in the data folder's storage. The block is copied with the turn,
/// and the file is written or read on a thread of the part's own, so a pass never waits for it. Progress, running and
/// success are parameters; the write variables that are the first three children run whenever they change.
class CCsvTransfer : public CActUnit
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

protected:
    enum class Mode : uint8_t { Loop, Line };
    enum Status { kProgress, kRunning, kSuccess };

    void LoadFields(CRecordReader& in) override
    {
        CByteReader& raw = in.Raw();
        m_area = raw.U8();
        m_mode = in.Code<Mode>();
        m_base = in.I32();
        m_capacity = raw.U16();
        for (int columns = raw.U8(); columns > 0; --columns) {
            CsvColumn column;
            column.title = in.ShortText().toByteArray();
            column.type = static_cast<CsvColumn::Type>(raw.U8());
            column.format = static_cast<CsvColumn::Format>(raw.U8());
            column.length = raw.U8();
            column.decimals = raw.U8();
            if (column.type > CsvColumn::Type::String || column.format > CsvColumn::Format::Unsigned)
                ThrowDamaged();
            m_table.columns.push_back(column);
        }
        m_table.hasDateTime = in.RawFlag();
        if (m_table.hasDateTime) {
            m_table.dateFormat = raw.U8();
            m_table.timeFormat = raw.U8();
        }
        m_device = in.U8();
        m_path = UpToZero(raw.Text(raw.U16())).toByteArray();
        m_pathLink = in.Link();
        m_table.separator = static_cast<char>(raw.U8());
        m_operand = in.U8();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_operand, m_device, m_base, m_fileNumber);
    }

    /// Of the project's name, without the part that the naming mode adds. Empty, with a line in the log and no
    /// success, when it is refused.
    QString FindFile(CRunContext& run, const QString& addition)
    {
        QByteArray name = m_path;
        CHmiDigital linked;
        if (m_pathLink.GetValue(run, linked)) {
            // A name that fills its registers may have lost its end.
            if (!linked.GetText().contains('\0'))
                return Refuse(run, tr("The file name \"%1\" from registers is refused: it doesn't end before they do.")
                                       .arg(FromCodePage(linked.GetText())));
            name = UpToZero(linked.GetText()).toByteArray();
        }
        const StorageFile file = FindStorageFile(run.Envir().GetFolders().data, m_device(run) & 0xff, name, addition);
        return file.IsRefused() ? Refuse(run, file.refusal) : file.path;
    }

    /// Nothing is read or written; the log says why once.
    QString Refuse(CRunContext& run, const QString& why)
    {
        run.Log().WriteOnce(why);
        SetStatus(run, kSuccess, 0);
        return {};
    }

    /// The number that the naming mode adds, as far as it fits `most`; else the file is refused.
    std::optional<QString> FileNumber(CRunContext& run, int32_t most)
    {
        const int32_t number = m_fileNumber(run);
        if (number >= 0 && number <= most)
            return QString::number(number);
        Refuse(run, tr("The file number %1 is refused: it must lie from 0 to %2.").arg(number).arg(most));
        return {};
    }

    CRegister& Block(CRunContext& run) const { return m_area == 1 ? run.Regs().pfw : run.Regs().psw; }

    /// In a ring, the capacity counts records, which lie behind the head and tail words; in a line it counts words.
    SlotRing Ring() const { return {m_base.stored, m_capacity + 1, m_table.RecordWords()}; }
    int LineRecords() const { return m_table.RecordWords() > 0 ? m_capacity / m_table.RecordWords() : 0; }

    /// Queues the work, which runs after what is queued before it. In a list that an action worker runs, such as a
    /// key's, the list goes on once the work has ended and its success is set, so that the next part sees what it
    /// read or wrote; a pass never waits. False when the run ends meanwhile.
    bool Queue(CRunContext& run, Transfer transfer)
    {
        constexpr size_t kMostWaiting = 8;
        if (m_waiting.size() >= kMostWaiting) {
            run.Log().WriteOnce(tr("A CSV transfer was dropped: %1 are waiting.").arg(kMostWaiting));
            return true;
        }
        transfer.turn = TakeTurn(run, transfer);
        m_waiting.push_back(std::move(transfer));
        const uint64_t ticket = ++m_queued;
        SetStatus(run, kRunning, 1);
        if (!m_hasWorker) {
            m_hasWorker = true;
            run.Spawn([this, &run] { WorkerProc(run); });
        }
        return !CActionWorkers::IsWorkerThread() || run.Wait([this, ticket] { return m_ended >= ticket; });
    }

    void SetStatus(CRunContext& run, Status status, int32_t value)
    {
        int32_t& kept = m_status[status];
        if (std::exchange(kept, value) == value)
            return;
        if (CHmiUnit* output = Child(status))
            output->Execute(run, run.NoCanvas(), nullptr);
    }

    /// An export's place among the exports into its file, and of its block, taken with the others' as the part runs.
    virtual std::optional<CBlockExports::Turn> TakeTurn(CRunContext& /*run*/, const Transfer& /*transfer*/)
    {
        return {};
    }

    /// With the turn, which it gives up for the file: a file that never opens or answers, such as one on a share
    /// that stalls, may hold it to the end, which then leaves it and says what it didn't do. Gives whether it
    /// succeeded.
    virtual bool Run(CRunContext& run, const Transfer& transfer) = 0;
    /// What the end leaves undone while the transfer waits for its file, as a line of the log.
    virtual QString Undone(const Transfer& transfer) const = 0;

    /// A failure that comes again at every transfer is said once, until one succeeds.
    void Failed(CRunContext& run, const QString& failure)
    {
        if (m_failures.IsNew(failure))
            run.Log().Write(failure);
    }
    CRepeatedFailures m_failures;

    CsvTable m_table;
    /// Below 0 until first set, so that the outputs get even a first 0.
    std::array<int32_t, 3> m_status{-1, -1, -1};

    /// For the parameter table.
    auto Shown(Status status) const
    {
        return [this, status] { return std::max(0, m_status[status]); };
    }
    LinkedInt m_fileNumber;

private:
    void WorkerProc(CRunContext& run)
    {
        while (run.Wait([this] { return !m_waiting.empty(); })) {
            const Transfer transfer = std::move(m_waiting.front());
            m_waiting.pop_front();
            SetStatus(run, kProgress, 0);
            SetStatus(run, kSuccess, 0);
            CBlockExports& held = run.Envir().Exports();
            held.Hold(this, Undone(transfer));
            const bool succeeded = Run(run, transfer);
            // One that the end broke off, such as an export behind another that its file holds, is said then.
            if (succeeded || !run.IsStopping())
                held.Release(this);
            if (run.IsStopping())
                return;
            if (succeeded)
                SetStatus(run, kProgress, 100);
            SetStatus(run, kSuccess, succeeded);
            SetStatus(run, kRunning, !m_waiting.empty());
            ++m_ended;
        }
    }

    int m_area = 0;
    Mode m_mode = Mode::Loop;
    LinkedInt m_base;
    int m_capacity = 0;
    LinkedInt m_device;
    QByteArray m_path;
    CUnitLink m_pathLink;
    std::deque<Transfer> m_waiting;
    uint64_t m_queued = 0; ///< Transfers, counted as they are queued and as they end.
    uint64_t m_ended = 0;
    bool m_hasWorker = false;

protected:
    bool IsRing() const { return m_mode == Mode::Loop; }
    int32_t Base(CRunContext& run) const { return m_base(run); }
};

/// Writes the block as rows of a CSV file.
class CCsvExport final : public CCsvTransfer
{
    enum class Naming : uint8_t { Fixed, Automatic, Numbered, ByDate };

    void LoadFields(CRecordReader& in) override
    {
        CCsvTransfer::LoadFields(in);
        m_naming = in.Code<Naming>();
        if (m_naming == Naming::Numbered)
            m_fileNumber = in.U8();
        if (m_naming != Naming::Automatic)
            m_repeatsTitles = in.RawFlag();
        if (m_table.hasDateTime) {
            m_dateTitle = in.ShortText().toByteArray();
            m_timeTitle = in.ShortText().toByteArray();
        }
        m_resets = in.RawFlag();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CCsvTransfer::GetParam(number, value)
               || AnswerParam(number - 4, value, Shown(kProgress), Shown(kRunning), Shown(kSuccess));
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (m_operand(run) == 0)
            return Done(result);
        QString addition;
        if (m_naming == Naming::Numbered) {
            const std::optional<QString> number = FileNumber(run, UINT8_MAX);
            if (!number)
                return Done(result);
            addition = *number;
        } else if (m_naming == Naming::ByDate)
            addition = run.Clock().LocalTime().toString("yyyyMMdd");
        Transfer transfer{FindFile(run, addition)};
        if (transfer.file.isEmpty())
            return Done(result);
        if (!m_resets)
            CopyRecords(run, transfer);
        return Queue(run, std::move(transfer)) && Done(result);
    }

    void CopyRecords(CRunContext& run, Transfer& transfer) const
    {
        transfer.copied = true;
        const int recordWords = m_table.RecordWords();
        const CRegister& area = Block(run);
        const auto copy = [&](int64_t address, int64_t records) {
            const size_t at = transfer.records.size();
            transfer.records.resize(at + records * recordWords);
            area.Read(address, std::span(reinterpret_cast<uint8_t*>(transfer.records.data() + at),
                                         records * recordWords * sizeof(uint16_t)));
        };
        if (recordWords == 0)
            return;
        if (!IsRing()) {
            copy(Base(run), LineRecords());
            return;
        }
        SlotRing ring = Ring();
        ring.base = Base(run);
        const int64_t head = static_cast<int32_t>(area.GetDWord(ring.base));
        const int64_t tail = static_cast<int32_t>(area.GetDWord(ring.base + 2));
        if (!ring.IsValidPosition(head) || !ring.IsValidPosition(tail))
            return;
        transfer.ringHead = static_cast<int32_t>(head);
        transfer.ringTail = static_cast<int32_t>(tail);
        transfer.taken = run.Envir().Exports().Taken(area, ring.base).value_or(0);
        transfer.refills = run.Envir().Exports().Refills(area, ring.base);
        transfer.atHead.resize(recordWords);
        area.Read(head, std::span(reinterpret_cast<uint8_t*>(transfer.atHead.data()), recordWords * sizeof(uint16_t)));
        for (int64_t slot = tail; slot != head;) {
            slot = ring.StepForward(slot);
            copy(slot, 1);
        }
    }

    /// The exports into one file, of this part or another, take their turns, so that each one's rows land whole and
    /// in the order in which they were asked for. An export that resets lets go of what it wrote, so it takes its turn
    /// among the exports that reset its block too: each copies the block once the one before it has reset it, and
    /// writes what that one left.
    std::optional<CBlockExports::Turn> TakeTurn(CRunContext& run, const Transfer& transfer) override
    {
        return run.Envir().Exports().Take(transfer.file, m_resets ? &Block(run) : nullptr, Base(run));
    }

    bool Run(CRunContext& run, const Transfer& asked) override
    {
        CBlockExports& exports = run.Envir().Exports();
        if (!run.Wait([&] { return exports.IsTurnOf(*asked.turn); }))
            return false;
        const auto copy = [&] {
            Transfer transfer = asked;
            CopyRecords(run, transfer);
            return transfer;
        };
        const bool written = asked.copied ? Write(run, asked) : Write(run, copy());
        exports.Done(*asked.turn);
        return written;
    }

    bool Write(CRunContext& run, const Transfer& transfer)
    {
        constexpr size_t kRowsAtOnce = 1024;
        const size_t recordWords = m_table.RecordWords();
        const size_t records = recordWords ? transfer.records.size() / recordWords : 0;
        CStorageFileWriter file;
        bool written = run.OutsideAtServer([&] {
            // The number of a new file is taken as it is made, here rather than on the pass.
            return file.Open(transfer.file, m_naming == Naming::Automatic);
        });
        // The titles go in one write with the first rows, so that no other writer's rows come between them.
        bool titled = !(file.IsNew() || m_repeatsTitles);
        QByteArray rows;
        for (size_t first = 0; written && (first < records || !titled); first += kRowsAtOnce) {
            const size_t last = std::min(records, first + kRowsAtOnce);
            written = run.OutsideAtServer([&] {
                rows = std::exchange(titled, true) ? QByteArray() : m_table.TitleRow(m_dateTitle, m_timeTitle);
                for (size_t record = first; record < last; ++record)
                    m_table.AppendRow(rows, std::span(transfer.records).subspan(record * recordWords, recordWords));
                return file.Write(rows);
            });
            if (written && records > 0)
                SetStatus(run, kProgress, static_cast<int32_t>(last * 100 / records));
        }
        // What the reset takes out of the registers is on the disk first.
        const bool succeeded =
            run.OutsideAtServer([&] { return m_resets && written ? file.Sync() : file.Finish(); }) && written;
        if (!succeeded) {
            Failed(run, tr("The CSV file \"%1\" can't be written: %2").arg(file.FileName(), file.Failure()));
            return false;
        }
        m_failures.Succeeded();
        if (m_resets) {
            Reset(run, transfer);
            FinishOnceKept(run, file);
        }
        return true;
    }

    QString Undone(const Transfer& transfer) const override
    {
        const size_t recordWords = m_table.RecordWords();
        return tr("The CSV export to \"%1\" was still waiting for its file at the end: its %2 records weren't written.")
            .arg(transfer.file)
            .arg(recordWords ? transfer.records.size() / recordWords : 0);
    }

    /// A line is cleared; a ring loses the records that were written, and keeps those that came since. A ring to
    /// which none came starts again from its first slot, as it does at start-up, so that one which stops when it is
    /// full takes records again.
    void Reset(CRunContext& run, const Transfer& transfer) const
    {
        CRegister& area = Block(run);
        if (!IsRing()) {
            const std::vector<uint8_t> zeros(size_t(LineRecords()) * m_table.RecordWords() * sizeof(uint16_t));
            area.Write(Base(run), zeros);
            return;
        }
        if (transfer.ringHead == 0)
            return;
        SlotRing ring = Ring();
        ring.base = Base(run);
        const int64_t head = static_cast<int32_t>(area.GetDWord(ring.base));
        const int64_t tail = static_cast<int32_t>(area.GetDWord(ring.base + 2));
        const auto startAgain = [&] {
            area.SetDWord(ring.base, static_cast<uint32_t>(ring.First()));
            area.SetDWord(ring.base + 2, static_cast<uint32_t>(ring.First()));
        };
        // A ring that another part filled meanwhile, such as an import, holds none of the records written, whatever
        // its slots hold, and keeps all that it holds.
        const CBlockExports& exports = run.Envir().Exports();
        if (exports.Refills(area, ring.base) != transfer.refills)
            return;
        std::vector<uint16_t> atHead(transfer.atHead.size());
        area.Read(transfer.ringHead,
                  std::span(reinterpret_cast<uint8_t*>(atHead.data()), atHead.size() * sizeof(uint16_t)));
        // The records that the ring's recorder took since the copy tell how far its tail went, laps and all, which
        // the ring's words alone can't: up to the newest record written, the tail moves there; past it, every record
        // that the ring holds came since. One that took none but whose newest slot changed keeps what it holds.
        const std::optional<uint64_t> taken = exports.Taken(area, ring.base);
        if (const std::optional<int64_t> steps =
                taken ? ring.TailSteps(transfer.ringHead, transfer.ringTail, *taken - transfer.taken, head, tail)
                      : std::nullopt) {
            if (*taken == transfer.taken) {
                if (atHead == transfer.atHead)
                    startAgain();
            } else if (*steps <= ring.Distance(transfer.ringTail, transfer.ringHead))
                area.SetDWord(ring.base + 2, static_cast<uint32_t>(transfer.ringHead));
            return;
        }
        // A ring that no recorder fills, such as one that the PLC keeps, and that took as many records as it has slots
        // since the copy, has written over the slot of the newest record that went into the file: the tail has passed
        // it, and every record that the ring holds came since.
        if (atHead != transfer.atHead)
            return;
        if (head != transfer.ringHead)
            area.SetDWord(ring.base + 2, static_cast<uint32_t>(transfer.ringHead));
        else
            startAgain();
    }

    Naming m_naming = Naming::Fixed;
    bool m_repeatsTitles = false;
    bool m_resets = false;
    QByteArray m_dateTitle;
    QByteArray m_timeTitle;
};

/// Reads the rows of a CSV file into the block.
class CCsvImport final : public CCsvTransfer
{
    enum class Naming : uint8_t { Fixed, Numbered };

    void LoadFields(CRecordReader& in) override
    {
        CCsvTransfer::LoadFields(in);
        m_naming = in.Code<Naming>();
        if (m_naming == Naming::Numbered)
            m_fileNumber = in.U16();
        m_firstRow = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CCsvTransfer::GetParam(number, value)
               || AnswerParam(number - 4, value, m_firstRow, Shown(kProgress), Shown(kRunning), Shown(kSuccess));
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (m_operand(run) == 0)
            return Done(result);
        const std::optional<QString> number = m_naming == Naming::Numbered ? FileNumber(run, UINT16_MAX) : "";
        if (!number)
            return Done(result);
        Transfer transfer{FindFile(run, *number)};
        transfer.firstRow = std::max(0, m_firstRow(run));
        if (!transfer.file.isEmpty() && !Queue(run, std::move(transfer)))
            return false;
        return Done(result);
    }

    bool Run(CRunContext& run, const Transfer& transfer) override
    {
        using Fault = CsvTable::Records::Fault;
        constexpr qint64 kReadAtOnce = 256 * 1024;
        QFile file(transfer.file);
        CsvReader reader(m_table, transfer.firstRow, MostRecords(run));
        std::optional<FileStamp> opened;
        QString fault = run.OutsideAtServer([&] {
            QString refusal = Open(file);
            opened = FileStamp::Of(file);
            return refusal;
        });
        QByteArray bytes;
        bool noMemory = false;
        // The turn is taken between reads, so that the end never waits for a large file.
        for (bool wanted = fault.isEmpty(); wanted && !run.IsStopping();) {
            wanted = run.OutsideAtServer([&] {
                try {
                    bytes.resize(kReadAtOnce);
                    const qint64 length = file.read(bytes.data(), kReadAtOnce);
                    if (length <= 0) {
                        if (length < 0)
                            reader.Fail(Fault::Unreadable);
                        return false;
                    }
                    return reader.Feed(QByteArrayView(bytes).first(length));
                } catch (const std::bad_alloc&) {
                    noMemory = true;
                    reader.Fail(Fault::Unreadable);
                    return false;
                }
            });
        }
        if (run.IsStopping())
            return false;
        // A file that is cut or written while it is read would give rows of two moments, or a row cut short; one
        // renamed over it leaves the open one whole.
        if (fault.isEmpty() && opened != run.OutsideAtServer([&] { return FileStamp::Of(file); })) {
            Failed(run,
                   tr("The CSV file \"%1\" changed while it was read, so nothing of it was taken.").arg(transfer.file));
            return false;
        }
        const CsvTable::Records read = reader.Finish();
        switch (read.fault) {
        case Fault::None: break;
        case Fault::RowDoesNotFit:
            fault = tr("Row %1 of the CSV file \"%2\" doesn't fit its columns.").arg(read.badRow).arg(transfer.file);
            break;
        case Fault::RowTooLong:
            fault = tr("Row %1 of the CSV file \"%2\" is refused: it is longer than %3 bytes.")
                        .arg(read.badRow)
                        .arg(transfer.file)
                        .arg(CsvTable::kLongestRow);
            break;
        case Fault::FileTooLarge: fault = TooLarge(transfer.file); break;
        case Fault::Unreadable:
            fault = tr("The CSV file \"%1\" can't be read: %2")
                        .arg(transfer.file, noMemory ? tr("there is no memory for it") : file.errorString());
            break;
        }
        if (!fault.isEmpty()) {
            Failed(run, fault);
            return false;
        }
        m_failures.Succeeded();
        Fill(run, read.words);
        return true;
    }

    QString Undone(const Transfer& transfer) const override
    {
        return tr("The CSV import of \"%1\" was still waiting for its file at the end: nothing of it was taken.")
            .arg(transfer.file);
    }

    /// Without the turn. Says why when the file can't be read.
    static QString Open(QFile& file)
    {
        if (!file.open(QIODevice::ReadOnly))
            return tr("The CSV file \"%1\" can't be read: %2").arg(file.fileName(), file.errorString());
        if (file.size() > CsvTable::kLargestFile)
            return TooLarge(file.fileName());
        return {};
    }

    static QString TooLarge(const QString& file)
    {
        return tr("The CSV file \"%1\" is refused: it is larger than %2 bytes.").arg(file).arg(CsvTable::kLargestFile);
    }

    /// As many as the block holds, and as fit in the area from where they go: no more are kept of a file.
    size_t MostRecords(CRunContext& run) const
    {
        const int64_t recordWords = m_table.RecordWords();
        if (recordWords == 0)
            return 0;
        SlotRing ring = Ring();
        ring.base = Base(run);
        const int64_t first = IsRing() ? ring.First() + ring.slotLength : Base(run);
        const int64_t room = first < 0 ? 0 : std::max<int64_t>(0, int64_t(Block(run).ByteCount() / 2) - first);
        return size_t(std::min<int64_t>(IsRing() ? ring.count - 1 : LineRecords(), room / recordWords));
    }

    /// A ring gets its records from the first slot on, behind a tail at the start. Without a row, as from a start ID
    /// past the file's last one, the registers keep what they held.
    void Fill(CRunContext& run, const std::vector<uint16_t>& records) const
    {
        if (records.empty())
            return;
        CRegister& area = Block(run);
        const std::span bytes(reinterpret_cast<const uint8_t*>(records.data()), records.size() * sizeof(uint16_t));
        if (!IsRing()) {
            area.Write(Base(run), bytes);
            return;
        }
        SlotRing ring = Ring();
        ring.base = Base(run);
        area.Write(ring.First() + ring.slotLength, bytes);
        const int64_t count = ring.slotLength ? std::ssize(records) / ring.slotLength : 0;
        area.SetDWord(ring.base, static_cast<uint32_t>(ring.First() + count * ring.slotLength));
        area.SetDWord(ring.base + 2, static_cast<uint32_t>(ring.First()));
        run.Envir().Exports().Refilled(area, ring.base);
    }

    Naming m_naming = Naming::Fixed;
    LinkedInt m_firstRow;
};

/// Writes its text, or the text of its link, as a line of the log.
class CLog final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_text = UpToZero(in.Raw().Text(in.Raw().U16())).toByteArray();
        m_textLink = in.Link();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        CHmiDigital linked;
        run.Log().Write(FromCodePage(m_textLink.GetValue(run, linked) ? UpToZero(linked.GetText()) : m_text));
        return Done(result);
    }

    QByteArray m_text;
    CUnitLink m_textLink;
};

} // namespace

void AddCsvParts(CUnitFactory& factory)
{
    factory.Add<CCsvExport>(PanelCode::CsvExport);
    factory.Add<CCsvImport>(PanelCode::CsvImport);
    factory.Add<CLog>(PanelCode::Log);
}

} // namespace kestrum
