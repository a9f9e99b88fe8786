#include "Support/Test.h"

#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/PartKind.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"
#include "Support/PythonCsv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;

constexpr int kHistoryBase = 2000;
constexpr int kHistoryRecords = 20;
constexpr int kHistoryEvents = 3;
constexpr int kHistoryRows = 10;
constexpr int kHistoryRowTemplate = 76;
constexpr int kExportCoil = 10;
constexpr int kImportCoil = 11;
constexpr int kFirstPanelBit = 300;
constexpr int kHistoryPatienceMs = 20'000;

int HistorySlot(int slot)
{
    return kHistoryBase + ring::kRecordsOffset + slot * history::kRecordWords;
}

/// How the history of HistoryOfCoils is exported.
struct HistoryExports
{
    bool clears = false;
    int parts = 1; ///< All of one trigger and file, one after the other in the pass; several repeat their titles.
    std::optional<int> atStart =
        std::nullopt;                 ///< The register that they export, in the first pass, before the history.
    std::vector<int> eventSizes = {}; ///< Of each part; without, the history's capacity.
    /// A CSV import of Storage/0/in.csv into the ring at each rise of coil 11, a record of 14 words a row.
    bool imports = false;
};

/// A history of three events, the PLC's coils 0 to 2 or panel bits that copy them, whose ring of 20 records is at
/// PFW2000, and an export of it into Storage/0/events.csv at each rise of coil 10, or as `exports` says.
QByteArray HistoryOfCoils(uint16_t port, bool panelBits, const HistoryExports& exports = {})
{
    CTestProject project;
    project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(port));
    UnitPtr list = LoadUnitTemplate(int(PartKind::HistoryEventEx), project);
    UnitPtr recorder = LoadUnitTemplate(int(PartKind::HistoryEventExPick), project);
    if (!list || !recorder)
        throw std::runtime_error("the templates of the history of events are missing");
    list->children.resize(history::kFixedChildren);
    for (int index = 0; index < kHistoryRows; ++index) {
        UnitPtr pair = LoadUnitTemplate(kHistoryRowTemplate, project);
        if (!pair)
            throw std::runtime_error("the template of a row of the history of events is missing");
        for (UnitPtr& child : pair->children)
            list->children.push_back(std::move(child));
    }
    const history::CHistoryList shown(*list);
    shown.SetCapacity(kHistoryRecords);
    shown.SetRowsPerPage(kHistoryRows);
    for (int index = 0; index < kHistoryRows; ++index)
        shown.JoinRow(index);
    shown.Texts().Resize(kHistoryEvents, PROPERTYTYPE::Text);

    std::vector<std::unique_ptr<CUnitActVarRead>> bits;
    std::vector<history::Watched> watched;
    for (int event = 0; event < kHistoryEvents; ++event) {
        shown.Texts().SetElementText(event, QString("Event %1").arg(event + 1));
        auto coil = project.Make<CUnitActVarRead>();
        RegisterAddress address = PlcBit(kCoils, event);
        address.linkIndex = kFirstNetLink;
        coil->SetRegister(address);
        if (panelBits) {
            // The panel's bit is a copy of the coil, made in every pass.
            auto& copy = project.Add<CUnitActVarWrite>(project.Screen(1));
            copy.SetBitObject(kLocalLink);
            copy.address.value = kFirstPanelBit + event;
            copy.AttachContained(copy.data.link, std::move(coil));
            bits.push_back(project.Psb(kFirstPanelBit + event));
        } else {
            bits.push_back(std::move(coil));
        }
        watched.push_back({bits.back().get(), false});
    }
    auto gate = project.Make<CUnitAlterIf>();
    if (exports.atStart) {
        gate->AttachContained(gate->current.link, project.Psb(31));
    } else {
        auto rise = project.Make<CUnitActEdge>();
        auto exportCoil = project.Make<CUnitActVarRead>();
        RegisterAddress coil = PlcBit(kCoils, kExportCoil);
        coil.linkIndex = kFirstNetLink;
        exportCoil->SetRegister(coil);
        rise->AttachContained(rise->operand.link, std::move(exportCoil));
        gate->AttachContained(gate->current.link, std::move(rise));
    }
    std::vector<UnitPtr> exporters;
    for (int part = 0; part < exports.parts; ++part) {
        auto exporter = project.Make<CUnitHstyEventDump>();
        exporter->registerKind = kObjectPfw;
        exporter->registerAddress = uint32_t(exports.atStart.value_or(kHistoryBase));
        exporter->eventCount = exports.eventSizes.empty() ? kHistoryRecords : exports.eventSizes.at(size_t(part));
        exporter->filePath = "events.csv";
        exporter->columnTitles = {"Came", "Event", "Went"};
        exporter->clearAfterExport = exports.clears;
        // So that each export's block can be told from the others.
        exporter->repeatTitle = exports.parts > 1;
        for (int event = 0; event < kHistoryEvents; ++event)
            exporter->AddMessage(*bits[event], QString("Event %1").arg(event + 1), false);
        exporters.push_back(std::move(exporter));
    }
    gate->AddChild(Together(project, std::move(exporters)));
    project.Screen(1).AddNewUnit(std::move(gate));
    if (exports.imports) {
        auto& branch = project.Add<CUnitAlterIf>(project.Screen(1));
        auto rise = project.Make<CUnitActEdge>();
        auto importCoil = project.Make<CUnitActVarRead>();
        RegisterAddress coil = PlcBit(kCoils, kImportCoil);
        coil.linkIndex = kFirstNetLink;
        importCoil->SetRegister(coil);
        rise->AttachContained(rise->operand.link, std::move(importCoil));
        branch.AttachContained(branch.current.link, std::move(rise));
        auto& import = branch.AddChild(project.Make<CUnitActIOImport>());
        import.registerArea = 1;
        import.registerMode = RegisterMode::Loop;
        import.baseAddress.value = kHistoryBase;
        import.capacity = kHistoryRecords;
        for (int word = 0; word < history::kRecordWords; ++word)
            import.columns.push_back({QString("W%1").arg(word), ItemType::Word, OperandFormat::Dec, 5, 0});
        import.withDateTime = false;
        import.path.value = "in.csv";
    }

    history::SettleRing(*list, *recorder);
    const history::CRecorder events(*recorder);
    events.SetEvents(watched);
    events.SetCapacity(kHistoryRecords);
    list->visible = true;
    recorder->visible = true;
    list->AddAttached(std::move(recorder));
    project.Screen(1).AddNewUnit(std::move(list));
    return project.Compile(RunMode::Online);
}

/// What the ring holds of each record from the tail to the head, its words read with `word`: its event, and whether it
/// was closed.
std::vector<std::pair<int, bool>> RecordsOf(const std::function<int(int)>& word)
{
    const auto dword = [&](int at) { return word(at) | word(at + 1) << 16; };
    std::vector<std::pair<int, bool>> records;
    const int head = dword(kHistoryBase);
    for (int slot = dword(kHistoryBase + ring::kTailOffset); slot != head && records.size() <= kHistoryRecords;) {
        slot = slot == HistorySlot(kHistoryRecords) ? HistorySlot(0) : slot + history::kRecordWords;
        records.emplace_back(word(slot + history::kEventWord), word(slot + history::kClearedWord) != 0);
    }
    return records;
}

/// What the retentive file holds of the records.
std::vector<std::pair<int, bool>> RecordsOnDisk(const QString& folder)
{
    return RecordsOf([&](int word) { return int(kestrum::CKestrumProcess::PfwWord(folder, word)); });
}

/// The export's file in the data folder, made a pipe in place of what was there: an export waits for it until the test
/// reads it.
QString EventsPipe(const QString& folder)
{
    const QString file = folder + "/Storage/0/events.csv";
    QFile::remove(file);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    EXPECT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    return file;
}

/// What the pipe gives until its writer closes it.
QByteArray ReadToTheEnd(const QString& pipe)
{
    QProcess reader;
    reader.start("cat", {pipe});
    EXPECT_TRUE(reader.waitForFinished(kHistoryPatienceMs));
    return reader.readAllStandardOutput();
}

/// The installed runtime on that history against a PLC of ours: events come while it runs, it ends with events open,
/// and it starts again on the same data folder while the PLC doesn't answer yet.
class EventHistory : public testing::Test
{
protected:
    void SetCoils(const std::vector<int>& on)
    {
        for (int event = 0; event < kHistoryEvents; ++event)
            m_plc.Set(kCoils, event, {uint16_t(std::ranges::find(on, event) != on.end())});
    }

    /// Starts the runtime on the history and waits until the PLC has answered it.
    void Start(kestrum::CKestrumProcess& runtime)
    {
        const int requests = m_plc.RequestCount();
        runtime.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return kestrum::CKestrumProcess::PfwWord(runtime.DataFolder(), kHistoryBase) == HistorySlot(0); },
            kHistoryPatienceMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 2; }, kHistoryPatienceMs));
        QThread::msleep(200);
    }

    CModbusServer m_plc;
};

TEST_F(EventHistory, AStartClosesTheRecordOfEachEventThatWentOffOnceItsBitHasAnsweredAndMakesNoneAnew)
{
    const struct
    {
        std::vector<int> came; ///< In this order.
        std::vector<int> stayOn;
        bool killed;  ///< Else the runtime was asked to end, as its window's close does.
        int silentMs; ///< How long the PLC gives no answer after the second start.
        /// The events are panel bits, which a start finds off: every record is closed at the first pass, and an
        /// event that is still on comes again when its copy has the coil's answer.
        bool panelBits = false;
    } cases[] = {
        {{0, 1}, {1}, false, 1000},  {{0, 1}, {0}, true, 1000},        {{1, 0}, {1}, true, 5000},
        {{1, 0}, {0}, false, 5000},  {{2, 0, 1}, {0}, true, 1000},     {{1, 2, 0}, {2, 1}, false, 1000},
        {{2, 1, 0}, {}, true, 1000}, {{0, 1}, {1}, false, 1000, true}, {{1, 2, 0}, {2, 0}, true, 5000, true},
    };
    for (const auto& [came, stayOn, killed, silentMs, panelBits] : cases) {
        SCOPED_TRACE(testing::PrintToString(came) + " came, " + testing::PrintToString(stayOn) + " stay on, "
                     + (killed ? "killed" : "closed") + ", no answer for " + std::to_string(silentMs) + " ms"
                     + (panelBits ? ", panel bits" : ""));
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        const QByteArray project = HistoryOfCoils(m_plc.Port(), panelBits);
        kestrum::CKestrumProcess first(project);
        const int requests = m_plc.RequestCount();
        first.start();
        const QString folder = first.DataFolder();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return kestrum::CKestrumProcess::PfwWord(folder, kHistoryBase) == HistorySlot(0); },
                            kHistoryPatienceMs));
        // An event that is on at the PLC's first answer came while the panel was off, and gets no record.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 2; }, kHistoryPatienceMs));
        QThread::msleep(200);
        std::vector<int> on;
        for (const int event : came) {
            on.push_back(event);
            SetCoils(on);
            ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).size() == on.size(); }, kHistoryPatienceMs))
                << testing::PrintToString(RecordsOnDisk(folder)) << " head "
                << kestrum::CKestrumProcess::PfwWord(folder, kHistoryBase)
                << ", the log: " << first.LogText().toStdString();
        }
        if (killed) {
            first.kill();
        } else {
            ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        }
        first.waitForFinished();

        // The events that go off do so while the runtime is off, and the PLC first answers after its first passes.
        SetCoils(stayOn);
        m_plc.Stop();
        kestrum::CKestrumProcess second(&first);
        second.start();
        QThread::msleep(silentMs);
        m_plc.Start();
        QThread::msleep(3000);

        std::vector<std::pair<int, bool>> expected;
        for (const int event : came)
            expected.emplace_back(event, panelBits || std::ranges::find(stayOn, event) == stayOn.end());
        for (int event = 0; panelBits && event < kHistoryEvents; ++event) {
            if (std::ranges::find(stayOn, event) != stayOn.end())
                expected.emplace_back(event, false);
        }
        // The export file, as Python's csv reads it: the titles, and a row of each record, the oldest first.
        const QString file = folder + "/Storage/0/events.csv";
        m_plc.Set(kCoils, kExportCoil, {1});
        ASSERT_TRUE(QTest::qWaitFor([&] { return ReadCsvWithPython(file).count('\n') > int(expected.size()); },
                                    kHistoryPatienceMs));
        m_plc.Set(kCoils, kExportCoil, {0});
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        second.waitForFinished();

        EXPECT_EQ(RecordsOnDisk(folder), expected);
        const QStringList rows = ReadCsvWithPython(file).trimmed().split('\n');
        ASSERT_EQ(rows.size(), qsizetype(expected.size()) + 1) << rows.join('\n').toStdString();
        EXPECT_EQ(rows[0], "NO|Came|Event|Went|Alarm Object|Trigger condition");
        for (size_t record = 0; record < expected.size(); ++record) {
            const QStringList fields = rows[qsizetype(record) + 1].split('|');
            ASSERT_EQ(fields.size(), 6) << rows[qsizetype(record) + 1].toStdString();
            EXPECT_EQ(fields[0], QString::number(record + 1));
            EXPECT_EQ(fields[2], QString("Event %1").arg(expected[record].first + 1));
            EXPECT_EQ(fields[3].isEmpty(), !expected[record].second) << rows[qsizetype(record) + 1].toStdString();
        }
    }
}

// A history that an earlier version wrote may hold two open records of one event: the start closes the older, and the
// newest too once the event's coil has answered off.
TEST_F(EventHistory, AStartClosesTheOlderOpenRecordsOfAnEventAndItsNewestOnlyIfItWentOff)
{
    for (const bool staysOn : {true, false}) {
        SCOPED_TRACE(staysOn ? "event 2 stays on" : "event 2 went off");
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        kestrum::CKestrumProcess first(HistoryOfCoils(m_plc.Port(), false));
        Start(first);
        const QString folder = first.DataFolder();
        // Event 2 comes and goes, event 1 comes, then event 2 again: the coils that are on, and the records then.
        using Records = std::vector<std::pair<int, bool>>;
        const std::pair<std::vector<int>, Records> steps[] = {{{1}, {{1, false}}},
                                                              {{}, {{1, true}}},
                                                              {{0}, {{1, true}, {0, false}}},
                                                              {{0, 1}, {{1, true}, {0, false}, {1, false}}}};
        for (const auto& step : steps) {
            const Records& records = step.second;
            SetCoils(step.first);
            ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == records; }, kHistoryPatienceMs))
                << testing::PrintToString(RecordsOnDisk(folder));
        }
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        first.waitForFinished();
        ASSERT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {1, false}}));

        // The first record of event 2 open again, in a file without its checksum, as an earlier version left it.
        const int older = HistorySlot(1);
        const uint16_t wentOff[] = {kestrum::CKestrumProcess::PfwWord(folder, older + history::kEndStamp + 4),
                                    kestrum::CKestrumProcess::PfwWord(folder, older + history::kEndStamp + 5)};
        {
            QFile file(folder + "/PFW.dat");
            const uint16_t open = 0;
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek((older + history::kClearedWord) * qint64(sizeof open)));
            ASSERT_EQ(file.write(reinterpret_cast<const char*>(&open), sizeof open), qint64(sizeof open));
        }
        QFile::remove(folder + "/PFW.sum");
        QFile::remove(folder + "/PFW.jnl");
        ASSERT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>{{1, false}, {0, false}, {1, false}}));

        SetCoils(staysOn ? std::vector<int>{0, 1} : std::vector<int>{0});
        m_plc.Stop();
        kestrum::CKestrumProcess second(&first);
        second.start();
        QThread::msleep(1000);
        m_plc.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).front().second; }, kHistoryPatienceMs));
        QThread::msleep(1500);
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        second.waitForFinished();
        EXPECT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {1, !staysOn}}));
        const uint16_t closed[] = {kestrum::CKestrumProcess::PfwWord(folder, older + history::kEndStamp + 4),
                                   kestrum::CKestrumProcess::PfwWord(folder, older + history::kEndStamp + 5)};
        EXPECT_NE(std::vector(std::begin(closed), std::end(closed)),
                  std::vector(std::begin(wentOff), std::end(wentOff)))
            << "the older record has the time of the start";
    }
}

TEST_F(EventHistory, EachExportAppendsTheHistoryAndOneThatClearsKeepsItFromTheOldestOpenRecord)
{
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "Export Clear" : "no Export Clear");
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = clears}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        const QString file = folder + "/Storage/0/events.csv";
        // The coils that are on, and what the history then holds, the oldest first: its event and whether it closed.
        const auto set = [&](const std::vector<int>& on, const std::vector<std::pair<int, bool>>& records) {
            SetCoils(on);
            ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == records; }, kHistoryPatienceMs))
                << testing::PrintToString(RecordsOnDisk(folder));
        };
        // Each export appends a block of what the list holds, numbered from 1, after the titles.
        QStringList rows;
        const auto exported = [&] {
            // The titles come once, before the first block.
            const qsizetype before = std::max(rows.size(), qsizetype(1));
            const qsizetype block = qsizetype(RecordsOnDisk(folder).size());
            m_plc.Set(kCoils, kExportCoil, {1});
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return ReadCsvWithPython(file).trimmed().split('\n').size() >= before + block; },
                                kHistoryPatienceMs));
            m_plc.Set(kCoils, kExportCoil, {0});
            QThread::msleep(300);
            rows = ReadCsvWithPython(file).trimmed().split('\n');
            return rows.mid(before);
        };
        const auto fields = [](const QString& row, int field) { return row.split('|').value(field); };

        // The first event came and went; the second is still on at the first export.
        set({0}, {{0, false}});
        set({}, {{0, true}});
        set({1}, {{0, true}, {1, false}});
        const auto atFirst = RecordsOnDisk(folder);
        const QStringList first = exported();
        ASSERT_EQ(rows.value(0), "NO|Came|Event|Went|Alarm Object|Trigger condition");
        ASSERT_EQ(first.size(), 2) << rows.join('\n').toStdString();
        for (qsizetype row = 0; row < first.size(); ++row) {
            EXPECT_EQ(fields(first[row], 0), QString::number(row + 1));
            EXPECT_EQ(fields(first[row], 2), QString("Event %1").arg(atFirst[size_t(row)].first + 1));
            EXPECT_EQ(fields(first[row], 3).isEmpty(), !atFirst[size_t(row)].second) << first[row].toStdString();
        }

        // The second goes off as the third comes. Without Export Clear the second export repeats the whole history;
        // with it, the first took the closed record out and kept the open one, which now has its second time.
        if (clears)
            set({2}, {{1, true}, {2, false}});
        else
            set({2}, {{0, true}, {1, true}, {2, false}});
        const auto atSecond = RecordsOnDisk(folder);
        const QStringList second = exported();
        ASSERT_EQ(second.size(), qsizetype(atSecond.size())) << rows.join('\n').toStdString();
        EXPECT_EQ(rows.size(), 1 + first.size() + second.size()) << "one title line only";
        for (qsizetype row = 0; row < second.size(); ++row) {
            EXPECT_EQ(fields(second[row], 0), QString::number(row + 1));
            EXPECT_EQ(fields(second[row], 2), QString("Event %1").arg(atSecond[size_t(row)].first + 1));
            EXPECT_EQ(fields(second[row], 3).isEmpty(), !atSecond[size_t(row)].second) << second[row].toStdString();
        }
        const QString kept = second[clears ? 0 : 1];
        EXPECT_EQ(fields(kept, 1), fields(first[1], 1)) << "the record open at the first export";
        EXPECT_FALSE(fields(kept, 3).isEmpty()) << kept.toStdString();
        if (!clears) {
            EXPECT_EQ(second[0], first[0]);
        }
        EXPECT_EQ(fields(second.back(), 2), "Event 3");
        EXPECT_TRUE(fields(second.back(), 3).isEmpty());

        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        runtime.waitForFinished();
    }
}

// An export whose Event Size isn't the history's capacity walks the history's own ring, which has gone round, and
// writes at most its count of records: none of the registers after the ring, and the newest when it takes fewer;
// with Export Clear the oldest, the next export those after them.
TEST_F(EventHistory, AnExportOfAnotherSizeWalksTheHistorysRingAndWritesAtMostItsCount)
{
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "Export Clear" : "no Export Clear");
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        const std::vector<int> sizes = {clears ? kHistoryRecords / 2 : kHistoryRecords + 10, kHistoryRecords / 2};
        kestrum::CKestrumProcess runtime(
            HistoryOfCoils(m_plc.Port(), false, {.clears = clears, .parts = 2, .eventSizes = sizes}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        // Past a full ring: its tail has moved on from its first slot.
        for (int record = 0; record < kHistoryRecords + 4; ++record) {
            SetCoils({record % 2 == 0 ? 0 : 1});
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const auto records = RecordsOnDisk(folder);
                    return !records.empty() && records.back() == std::pair{record % 2, false}
                           && records.size() == size_t(std::min(record + 1, kHistoryRecords));
                },
                kHistoryPatienceMs))
                << record;
        }
        SetCoils({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).back().second; }, kHistoryPatienceMs));
        const auto held = RecordsOnDisk(folder);
        ASSERT_EQ(held.size(), size_t(kHistoryRecords));

        const QString file = folder + "/Storage/0/events.csv";
        m_plc.Set(kCoils, kExportCoil, {1});
        const QString title = "NO|Came|Event|Went|Alarm Object|Trigger condition";
        const qsizetype written = std::min(sizes[0], kHistoryRecords) + sizes[1];
        QStringList rows;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                rows = ReadCsvWithPython(file).trimmed().split('\n');
                return rows.count(title) == 2 && rows.size() == 2 + written;
            },
            kHistoryPatienceMs))
            << rows.join('\n').toStdString();
        const qsizetype second = rows.lastIndexOf(title);
        const QStringList first = rows.mid(1, second - 1);
        const QStringList next = rows.mid(second + 1);
        const auto fields = [](const QString& row, int field) { return row.split('|').value(field); };
        ASSERT_EQ(first.size(), std::min(sizes[0], kHistoryRecords)) << rows.join('\n').toStdString();
        ASSERT_EQ(next.size(), sizes[1]) << rows.join('\n').toStdString();
        // The whole ring, the oldest first: without the clear, the first export's; with it, both exports'.
        const QStringList ring = clears ? first + next : first;
        ASSERT_EQ(ring.size(), kHistoryRecords);
        for (qsizetype row = 0; row < ring.size(); ++row) {
            EXPECT_EQ(fields(ring[row], 2), QString("Event %1").arg(held[size_t(row)].first + 1)) << row;
            EXPECT_FALSE(fields(ring[row], 3).isEmpty()) << ring[row].toStdString();
        }
        if (!clears) {
            for (qsizetype row = 0; row < next.size(); ++row)
                EXPECT_EQ(next[row].section('|', 1), first[row + kHistoryRecords / 2].section('|', 1)) << row;
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return RecordsOnDisk(folder).size() == (clears ? 0u : size_t(kHistoryRecords)); }, 5000))
            << testing::PrintToString(RecordsOnDisk(folder));
        m_plc.Set(kCoils, kExportCoil, {0});
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        runtime.waitForFinished();
    }
}

// An export that clears the history has its file on the disk, and a new file's entry in its folder, before the ring
// that it cleared is: a power cut in between would lose the records from both.
TEST_F(EventHistory, AnExportThatClearsHasItsFileOnTheDiskBeforeTheClearedRing)
{
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true}));
    const QTemporaryDir scratch;
    const QString trace = scratch.filePath("trace");
    runtime.TraceFileWrites(trace);
    Start(runtime);
    const QString folder = runtime.DataFolder();
    SetCoils({0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).size() == 1; }, kHistoryPatienceMs));
    SetCoils({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).front().second; }, kHistoryPatienceMs));
    m_plc.Set(kCoils, kExportCoil, {1});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).empty(); }, kHistoryPatienceMs));
    ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
    runtime.waitForFinished();

    const QString canonical = QFileInfo(folder).canonicalFilePath();
    EXPECT_TRUE(kestrum::SyncedBefore(kestrum::TracedFileWrites(trace), canonical + "/Storage/0/events.csv",
                                      canonical + "/PFW.jnl"));
}

// An export that clears copies a full ring whose oldest record is open, and an event comes while its file is being
// written: the new record pushes the tail past the slot before the open one, and the clear leaves the tail there.
TEST_F(EventHistory, ARecordThatComesWhileAnExportThatClearsWritesAFullRingIsKept)
{
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true}));
    Start(runtime);
    const QString folder = runtime.DataFolder();
    // What the runtime then reads.
    const auto set = [&](const std::vector<int>& on) {
        SetCoils(on);
        const int requests = m_plc.RequestCount();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 3; }, kHistoryPatienceMs));
    };
    // Event 1 stays on in the oldest record; event 2 comes and goes until the ring is full.
    set({0});
    for (int record = 1; record < kHistoryRecords; ++record) {
        set({0, 1});
        set({0});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).size() == kHistoryRecords; }, kHistoryPatienceMs));
    ASSERT_EQ(RecordsOnDisk(folder).front(), std::pair(0, false));

    // The export's file is a pipe that nothing reads yet, so the export waits for it.
    const QString file = EventsPipe(folder);
    m_plc.Set(kCoils, kExportCoil, {1});
    QThread::msleep(500);
    set({0, 2});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return RecordsOnDisk(folder).back() == std::pair(2, false); }, kHistoryPatienceMs));
    EXPECT_EQ(ReadToTheEnd(file).count('\n'), 1 + kHistoryRecords) << "the titles and the ring";
    QThread::msleep(1500);
    const std::vector<std::pair<int, bool>> kept = RecordsOnDisk(folder);
    ASSERT_FALSE(kept.empty()) << "the record that came while the file was written";
    EXPECT_EQ(kept.back(), std::pair(2, false));
    EXPECT_EQ(kept.size(), size_t(kHistoryRecords)) << "no record was cleared that the file lacks";
    // A pipe can't be synced, and is written once the reader has what it was given.
    EXPECT_FALSE(runtime.LogText().contains("can't be written")) << runtime.LogText().toStdString();
    ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
    runtime.waitForFinished();
}

// The marks of an export that clears reach PFW.dat before its file ends for its reader: a kill right after the reader
// of a pipe has seen the file end, and a restart, leave the history on the disk as the export left it, so that the
// next export writes only the record that was open, now closed.
TEST_F(EventHistory, AKillRightAfterTheFileOfAnExportThatClearsHasEndedLeavesNoRecordForTheNextExportToWriteAgain)
{
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true}));
    Start(runtime);
    const QString folder = runtime.DataFolder();
    // Two events came and went, and the third is still on.
    const std::vector<std::pair<std::vector<int>, std::vector<std::pair<int, bool>>>> steps = {
        {{0}, {{0, false}}},
        {{}, {{0, true}}},
        {{1}, {{0, true}, {1, false}}},
        {{}, {{0, true}, {1, true}}},
        {{2}, {{0, true}, {1, true}, {2, false}}},
    };
    for (const auto& step : steps) {
        SetCoils(step.first);
        const auto& records = step.second;
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == records; }, kHistoryPatienceMs))
            << testing::PrintToString(RecordsOnDisk(folder));
    }
    const QString file = EventsPipe(folder);
    m_plc.Set(kCoils, kExportCoil, {1});
    const QByteArray read = ReadToTheEnd(file);
    runtime.kill();
    runtime.waitForFinished();
    EXPECT_EQ(read.count('\n'), 1 + 3) << "the titles and the three records";

    // The third event goes off while the runtime is down; a start closes its record.
    QFile::remove(file);
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    kestrum::CKestrumProcess again(&runtime);
    const int requests = m_plc.RequestCount();
    again.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 2; }, kHistoryPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).back() == std::pair(2, true); }, kHistoryPatienceMs))
        << testing::PrintToString(RecordsOnDisk(folder));
    m_plc.Set(kCoils, kExportCoil, {1});
    QStringList rows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            rows = ReadCsvWithPython(file).trimmed().split('\n');
            return rows.size() >= 2;
        },
        kHistoryPatienceMs));
    QThread::msleep(300);
    rows = ReadCsvWithPython(file).trimmed().split('\n');
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    EXPECT_EQ(rows[1].section('|', 2, 2), "Event 3");
    EXPECT_FALSE(rows[1].section('|', 3, 3).isEmpty()) << rows[1].toStdString();
    ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
    again.waitForFinished();
}

// An export that clears copies a full history of closed records, and its file, a pipe, opens only once exactly a lap of
// the ring's 21 slots, or two, of new records have come: the head and the tail stand where they stood, and the clear
// tells from the records that the recorder took meanwhile that the ring went round. The history keeps its 20 newest
// records, all of which came while the file waited.
TEST_F(EventHistory, AHistoryThatWentExactlyOnceOrTwiceRoundWhileTheFileOfAnExportThatClearsWaitedKeepsWhatItHolds)
{
    for (const int laps : {1, 2}) {
        SCOPED_TRACE(laps);
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        // A record of the event, which comes and goes, each once the runtime has read it.
        const auto record = [&](int event) {
            for (const std::vector<int>& on : {std::vector<int>{event}, std::vector<int>{}}) {
                SetCoils(on);
                const int requests = m_plc.RequestCount();
                ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 3; }, kHistoryPatienceMs));
            }
        };
        for (int event = 0; event < kHistoryRecords; ++event)
            record(event % 2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto records = RecordsOnDisk(folder);
                return records.size() == kHistoryRecords && records.back() == std::pair(1, true);
            },
            kHistoryPatienceMs))
            << testing::PrintToString(RecordsOnDisk(folder));

        const QString file = EventsPipe(folder);
        m_plc.Set(kCoils, kExportCoil, {1});
        QThread::msleep(500);
        for (int event = 0; event < laps * (kHistoryRecords + 1); ++event)
            record(2);
        EXPECT_EQ(ReadToTheEnd(file).count("Event 1"), kHistoryRecords / 2) << "the ring as it was copied";
        EXPECT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>(kHistoryRecords, {2, true})));
        m_plc.Set(kCoils, kExportCoil, {0});
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        runtime.waitForFinished();
    }
}

// A CSV import fills the history's ring with five closed records of event 3 while the file of an export that clears
// three others waits, and the recorder then adds one: the clear keeps the six, and the next export writes them all
// and none of the three that the first wrote.
TEST_F(EventHistory, AnImportIntoTheRingWhileTheFileOfAnExportThatClearsWaitsKeepsEveryRecordThatItPutIn)
{
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    m_plc.Set(kCoils, kImportCoil, {0});
    kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true, .imports = true}));
    Start(runtime);
    const QString folder = runtime.DataFolder();
    const auto record = [&](int event, const std::vector<std::pair<int, bool>>& records) {
        SetCoils({event});
        const int requests = m_plc.RequestCount();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 3; }, kHistoryPatienceMs));
        SetCoils({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == records; }, kHistoryPatienceMs))
            << testing::PrintToString(RecordsOnDisk(folder));
    };
    record(0, {{0, true}});
    record(1, {{0, true}, {1, true}});
    record(0, {{0, true}, {1, true}, {0, true}});

    // Each row a record's words: its event, closed, and its two times in BCD, a second apart.
    QByteArray rows = "W0,W1,W2,W3,W4,W5,W6,W7,W8,W9,W10,W11,W12,W13\r\n";
    for (int row = 0; row < 5; ++row) {
        const QByteArray second = QByteArray::number(0x10 + row);
        rows += "2,1,8230,1,2,3,4," + second + ",8230,1,2,3,4," + QByteArray::number(0x11 + row) + "\r\n";
    }
    PutFile(folder + "/Storage/0/in.csv", rows);
    const QString file = EventsPipe(folder);
    m_plc.Set(kCoils, kExportCoil, {1});
    QThread::msleep(500);
    m_plc.Set(kCoils, kImportCoil, {1});
    std::vector<std::pair<int, bool>> imported(5, {2, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == imported; }, kHistoryPatienceMs))
        << testing::PrintToString(RecordsOnDisk(folder));
    imported.emplace_back(0, true);
    record(0, imported);
    const QByteArray first = ReadToTheEnd(file);
    EXPECT_EQ(first.count('\n'), 1 + 3) << first.toStdString();
    EXPECT_EQ(first.count("Event 3"), 0) << first.toStdString();
    QThread::msleep(1500);
    EXPECT_EQ(RecordsOnDisk(folder), imported);

    ASSERT_TRUE(QFile::remove(file));
    m_plc.Set(kCoils, kExportCoil, {0});
    QThread::msleep(300);
    m_plc.Set(kCoils, kExportCoil, {1});
    QStringList written;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            written = ReadCsvWithPython(file).trimmed().split('\n');
            return written.size() >= 2;
        },
        kHistoryPatienceMs));
    QThread::msleep(300);
    written = ReadCsvWithPython(file).trimmed().split('\n');
    ASSERT_EQ(written.size(), 1 + 6) << written.join('\n').toStdString();
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(written[row].section('|', 2, 2), "Event 3") << written[row].toStdString();
        EXPECT_EQ(written[row].section('|', 1, 1), QString("2026-01-02 03:04:%1").arg(10 + row - 1));
    }
    EXPECT_EQ(written[6].section('|', 2, 2), "Event 1") << written[6].toStdString();
    ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
    runtime.waitForFinished();
}

// Event 2 is on when a CSV import in Loop mode fills the ring anew with three records, and then goes off. Its time goes
// only into the record that the recorder opened, where that still stands as written: an imported open record of the
// event, at that record's slot or at another, keeps its words.
TEST_F(EventHistory, AnEventThatGoesOffAfterAnImportFilledItsRingClosesOnlyTheRecordThatItOpened)
{
    enum class Imported { AnotherAtItsSlot, AnotherNearerTheHead, ItsOwn };
    for (const Imported imported : {Imported::AnotherAtItsSlot, Imported::AnotherNearerTheHead, Imported::ItsOwn}) {
        SCOPED_TRACE(int(imported));
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        m_plc.Set(kCoils, kImportCoil, {0});
        kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.imports = true}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        const auto settle = [&](const std::vector<std::pair<int, bool>>& records) {
            const int requests = m_plc.RequestCount();
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_plc.RequestCount() > requests + 3; }, kHistoryPatienceMs));
            ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder) == records; }, kHistoryPatienceMs))
                << testing::PrintToString(RecordsOnDisk(folder));
        };
        const auto wordsAt = [&](int slot) {
            std::vector<int> words;
            for (int word = 0; word < history::kRecordWords; ++word)
                words.push_back(kestrum::CKestrumProcess::PfwWord(folder, HistorySlot(slot) + word));
            return words;
        };
        SetCoils({0});
        settle({{0, false}});
        SetCoils({});
        settle({{0, true}});
        SetCoils({2});
        settle({{0, true}, {2, false}});
        const std::vector<int> own = wordsAt(2);

        // The records' words, each time a second after the one before it.
        const auto closed = [](int event, int second) {
            return std::vector<int>{event, 1, 0x2026, 1, 2, 3, 4, second, 0x2026, 1, 2, 3, 4, second + 1};
        };
        const std::vector<int> open{2, 0, 0x2026, 1, 2, 3, 4, 0x20, 0, 0, 0, 0, 0, 0};
        std::vector<std::vector<int>> rows{closed(0, 0x10), open, closed(1, 0x12)};
        if (imported == Imported::AnotherNearerTheHead)
            std::swap(rows[1], rows[2]);
        else if (imported == Imported::ItsOwn)
            rows = {closed(1, 0x10), own};
        QByteArray file = "W0,W1,W2,W3,W4,W5,W6,W7,W8,W9,W10,W11,W12,W13\r\n";
        for (const std::vector<int>& row : rows) {
            QStringList fields;
            for (int word : row)
                fields << QString::number(word);
            file += fields.join(',').toLatin1() + "\r\n";
        }
        PutFile(folder + "/Storage/0/in.csv", file);
        m_plc.Set(kCoils, kImportCoil, {1});
        std::vector<std::pair<int, bool>> records;
        for (const std::vector<int>& row : rows)
            records.emplace_back(row[0], row[1] != 0);
        settle(records);
        SetCoils({});
        QThread::msleep(1000);
        if (imported == Imported::ItsOwn)
            records.back().second = true;
        settle(records);
        for (size_t row = 0; row < rows.size(); ++row) {
            std::vector<int> words = wordsAt(int(row) + 1);
            if (imported == Imported::ItsOwn && row + 1 == rows.size()) {
                // Closed, with its first time as it was.
                words.resize(history::kEndStamp);
                std::vector<int> expected(own.begin(), own.begin() + history::kEndStamp);
                expected[history::kClearedWord] = 1;
                EXPECT_EQ(words, expected);
            } else {
                EXPECT_EQ(words, rows[row]) << "row " << row;
            }
        }
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        runtime.waitForFinished();
    }
}

// Two exports of one history run at each rise of coil 10, and their file, a pipe, opens only seconds later, so that
// each queues behind itself too. With Export Clear, the files read with Python's csv hold every record once closed
// and the one open at the first exports once more open; without it, each export the whole ring as it was when it
// ran, in their order. Each block comes after its own titles.
TEST_F(EventHistory, ExportsOfOneHistoryThatOverlapWriteEachRecordOnceOrEachTheWholeRingInTheirOrder)
{
    for (const bool clears : {true, false}) {
        SCOPED_TRACE(clears ? "Export Clear" : "no Export Clear");
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = clears, .parts = 2}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        // The export of the start's first pass may have written the titles.
        const QString file = EventsPipe(folder);
        const auto set = [&](const std::vector<int>& on, size_t records) {
            SetCoils(on);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const auto now = RecordsOnDisk(folder);
                    return now.size() == records
                           && std::ranges::count(now, false, &std::pair<int, bool>::second) == std::ssize(on);
                },
                kHistoryPatienceMs))
                << testing::PrintToString(RecordsOnDisk(folder));
        };
        const auto exportNow = [&] {
            m_plc.Set(kCoils, kExportCoil, {1});
            QThread::msleep(300);
            m_plc.Set(kCoils, kExportCoil, {0});
            QThread::msleep(300);
        };

        // Event 1 stays on while event 2 comes and goes; the exports wait for their file.
        set({0}, 1);
        set({0, 1}, 2);
        set({0}, 2);
        std::vector<std::vector<std::pair<int, bool>>> rings{RecordsOnDisk(folder)};
        exportNow();
        QThread::msleep(1500);
        set({0, 2}, 3);
        set({0}, 3);
        rings.push_back(RecordsOnDisk(folder));
        exportNow();
        QThread::msleep(1500);
        // The four exports write one after the other.
        const QByteArray read = kestrum::ReadPipeUntil(
            file, [](const QByteArray& read) { return read.count("NO,") >= 4; }, milliseconds(kHistoryPatienceMs));
        ASSERT_EQ(read.count("NO,"), 4) << read.toStdString();
        ASSERT_TRUE(QFile::remove(file));
        // Event 1 goes off, and an export writes a file of its own.
        set({}, 3);
        exportNow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, kHistoryPatienceMs));
        QThread::msleep(500);
        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        runtime.waitForFinished();
        PutFile(folder + "/all.csv", read + ReadWholeFile(file).value_or(QByteArray()));

        // Each block numbers its rows from 1 after its titles.
        const QStringList rows = ReadCsvWithPython(folder + "/all.csv").trimmed().split('\n');
        const QString titles = "NO|Came|Event|Went|Alarm Object|Trigger condition";
        std::vector<QStringList> blocks;
        for (const QString& row : rows) {
            if (row == titles) {
                blocks.emplace_back();
                continue;
            }
            ASSERT_FALSE(blocks.empty()) << rows.join('\n').toStdString();
            EXPECT_EQ(row.section('|', 0, 0), QString::number(blocks.back().size() + 1)) << row.toStdString();
            blocks.back() << row.section('|', 1, 3);
        }
        ASSERT_EQ(blocks.size(), 6u) << rows.join('\n').toStdString();
        if (clears) {
            // Each record once closed, the one open at the first exports once more before, open.
            QStringList closed;
            QStringList open;
            for (const QStringList& block : blocks)
                for (const QString& row : block)
                    (row.section('|', 2).isEmpty() ? open : closed) << row;
            EXPECT_EQ(closed.size(), 3) << rows.join('\n').toStdString();
            EXPECT_EQ(QSet<QString>(closed.begin(), closed.end()).size(), closed.size());
            ASSERT_EQ(open.size(), 1) << rows.join('\n').toStdString();
            EXPECT_EQ(open[0].section('|', 1, 1), "Event 1");
            EXPECT_EQ(std::ranges::count_if(closed, [&](const QString& row) { return row.startsWith(open[0]); }), 1);
        } else {
            // The ring as it was at each rise, for both exports; the last export's, of the whole history.
            const std::vector<size_t> sizes{rings[0].size(), rings[0].size(), rings[1].size(), rings[1].size(), 3, 3};
            for (size_t block = 0; block < blocks.size(); ++block)
                EXPECT_EQ(size_t(blocks[block].size()), sizes[block]) << rows.join('\n').toStdString();
            EXPECT_EQ(blocks[0], blocks[1]);
            EXPECT_EQ(blocks[2], blocks[3]);
            EXPECT_EQ(blocks[4], blocks[5]);
        }
    }
}

// The end doesn't wait for an export whose file never opens, such as a share that stalls: the runtime ends as it
// should, and the log names the file and the records that the export didn't write, which the history keeps; and so it
// does of the export of another part that waits behind it, which would have copied the ring at its turn.
TEST_F(EventHistory, AnEndWhileAnExportWaitsForItsFileSaysWhatItDidNotWrite)
{
    for (const int parts : {1, 2}) {
        SCOPED_TRACE(std::to_string(parts) + " parts");
        SetCoils({});
        m_plc.Set(kCoils, kExportCoil, {0});
        kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true, .parts = parts}));
        Start(runtime);
        const QString folder = runtime.DataFolder();
        const QString file = EventsPipe(folder);
        SetCoils({0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).size() == 1; }, kHistoryPatienceMs));
        SetCoils({});
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).front().second; }, kHistoryPatienceMs));
        m_plc.Set(kCoils, kExportCoil, {1});
        QThread::msleep(1000);

        ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
        ASSERT_TRUE(runtime.waitForFinished(kHistoryPatienceMs));
        EXPECT_EQ(runtime.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(runtime.exitCode(), 0) << runtime.LogText().toStdString();
        const QString log = runtime.LogText();
        EXPECT_FALSE(log.contains("still running")) << log.toStdString();
        const QString waiting = "The event export to \"" + QFileInfo(file).absoluteFilePath()
                                + "\" was still waiting for its file at the end: ";
        EXPECT_EQ(log.count(waiting + "its 1 records weren't written, and stay in the history."), 1)
            << log.toStdString();
        EXPECT_EQ(log.count(waiting + "its records weren't written, and stay in the history."), parts - 1)
            << log.toStdString();
        EXPECT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>{{0, true}}));
    }
}

// A pipe whose reader leaves while an export writes into it fails the write, which the log says: the runtime goes on,
// and the history keeps what the export didn't write.
TEST_F(EventHistory, AnExportIntoAPipeWhoseReaderLeavesFailsAndTheRuntimeGoesOn)
{
    SetCoils({});
    m_plc.Set(kCoils, kExportCoil, {0});
    kestrum::CKestrumProcess runtime(HistoryOfCoils(m_plc.Port(), false, {.clears = true}));
    Start(runtime);
    const QString folder = runtime.DataFolder();
    const QString file = EventsPipe(folder);
    // The only reader holds a full pipe, so that the export's write waits until the reader has gone.
    const int reader = open(QFile::encodeName(file).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int room = fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(room, 0);
    ASSERT_EQ(write(reader, std::string(size_t(room), 'x').data(), size_t(room)), room);
    SetCoils({0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).size() == 1; }, kHistoryPatienceMs));
    SetCoils({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(folder).front().second; }, kHistoryPatienceMs));
    m_plc.Set(kCoils, kExportCoil, {1});
    QThread::msleep(1500);
    close(reader);

    const QString line = "The event file \"" + QFileInfo(file).absoluteFilePath() + "\" can't be written";
    EXPECT_TRUE(QTest::qWaitFor([&] { return runtime.LogText().contains(line); }, kHistoryPatienceMs))
        << runtime.LogText().toStdString();
    ASSERT_EQ(runtime.state(), QProcess::Running);
    EXPECT_EQ(RecordsOnDisk(folder), (std::vector<std::pair<int, bool>>{{0, true}}));
    ASSERT_TRUE(AskRuntimeToExit(folder, milliseconds(kHistoryPatienceMs)));
    ASSERT_TRUE(runtime.waitForFinished(kHistoryPatienceMs));
    EXPECT_EQ(runtime.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runtime.exitCode(), 0) << runtime.LogText().toStdString();
}

/// The PLC's coils 0 to 2 as the ports give them: no value until they first answer, which they do after as many more
/// reads of them as the test says, so that the answer may come between two reads of one pass, as it does from a PLC.
struct LateCoils
{
    std::array<bool, kHistoryEvents> on{};
    std::optional<int> readsBeforeAnswer; ///< None: they don't answer.
    bool answered = false;
    int reads = 0;
};

class CLateCoilsPorts final : public kestrum::ICommunication
{
public:
    explicit CLateCoilsPorts(LateCoils& coils) : m_coils(coils) {}

    void LoadSection(kestrum::CByteReader&, int) override {}
    kestrum::FrameListId LoadFrames(kestrum::CByteReader&) override { return kestrum::FrameListId(m_pages++); }
    void Start() override {}
    void Stop() override {}
    void ShowPages(std::span<const kestrum::FrameListId>) override {}
    uint64_t MarkPoll() override { return 0; }
    bool HasPolledSince(uint64_t) override { return true; }
    kestrum::Reading ReadKnown(int, const kestrum::tagCOM_REQUEST&, kestrum::CHmiDigital&) override
    {
        return kestrum::Reading::None;
    }
    kestrum::Reading Read(int, const kestrum::tagCOM_REQUEST& request, kestrum::CHmiDigital& value) override
    {
        return Give(request, value);
    }
    kestrum::Reading ReadFrame(int, const kestrum::tagCOM_REQUEST& request, kestrum::FramePosition,
                               kestrum::CHmiDigital& value) override
    {
        return Give(request, value);
    }
    void Write(int, const kestrum::tagCOM_REQUEST&, const kestrum::CHmiDigital&) override {}
    bool IsDWordSwapped(int) override { return false; }
    bool WithPort(int, const std::function<void(kestrum::ICommuPort&)>&) override { return false; }

private:
    kestrum::Reading Give(const kestrum::tagCOM_REQUEST& request, kestrum::CHmiDigital& value)
    {
        if (request.objectType != kCoils || request.address < 0 || request.address >= kHistoryEvents)
            return kestrum::Reading::None;
        ++m_coils.reads;
        if (!m_coils.answered && m_coils.readsBeforeAnswer && (*m_coils.readsBeforeAnswer)-- == 0)
            m_coils.answered = true;
        if (!m_coils.answered)
            return kestrum::Reading::None;
        value.SetBool(m_coils.on[size_t(request.address)]);
        return kestrum::Reading::Latest;
    }

    LateCoils& m_coils;
    int m_pages = 0;
};

// Whichever read of a pass the PLC's first answer after a start comes after, the event still on keeps its record open
// and the one that went off gets its second time.
TEST(EventHistoryOnTheRig, AStartClosesOnlyTheRecordsOfEventsOffWhereverInThePassTheFirstAnswerComes)
{
    const QByteArray project = HistoryOfCoils(0, false);
    for (int silentReads = 0;; ++silentReads) {
        SCOPED_TRACE("the coils first answer after " + std::to_string(silentReads) + " reads");
        LateCoils coils;
        kestrum::CRig panel;
        panel.makePorts = [&coils](const kestrum::CommunicationSetup&) {
            return std::make_unique<CLateCoilsPorts>(coils);
        };
        const auto records = [&] { return RecordsOf([&](int word) { return int(panel.Pfw().GetWord(word)); }); };
        coils.readsBeforeAnswer = 0;
        panel.Start(project);
        panel.Step();
        for (const int event : {1, 0}) {
            coils.on[size_t(event)] = true;
            panel.Step();
        }
        ASSERT_EQ(records(), (std::vector<std::pair<int, bool>>{{1, false}, {0, false}}));

        // Event 0 goes off while the panel is off; the coils don't answer in the first passes after the start.
        coils = {.on = {false, true, false}};
        panel.Load();
        panel.Step();
        const int before = coils.reads;
        panel.Step();
        const int readsInAPass = coils.reads - before;
        ASSERT_GT(readsInAPass, 0);
        coils.readsBeforeAnswer = silentReads;
        for (int pass = 0; pass < 3; ++pass)
            panel.Step();
        ASSERT_TRUE(coils.answered);
        EXPECT_EQ(records(), (std::vector<std::pair<int, bool>>{{1, false}, {0, true}}));
        if (silentReads + 1 >= readsInAPass)
            break;
    }
}

// An export in the first pass after a start may run before the history's recorder has set up its ring: it writes
// what the ring then holds. A register that holds no ring still says so.
TEST(EventHistoryOnTheRig, AnExportInTheFirstPassWritesTheRingThatTheRecorderSetsUpThen)
{
    for (const int at : {kHistoryBase, kHistoryBase + 1000}) {
        SCOPED_TRACE("an export of PFW" + std::to_string(at));
        LateCoils coils;
        kestrum::CRig panel;
        panel.makePorts = [&coils](const kestrum::CommunicationSetup&) {
            return std::make_unique<CLateCoilsPorts>(coils);
        };
        panel.Start(HistoryOfCoils(0, false, {.atStart = at}));
        panel.Step();
        panel.Step();
        const QString file = panel.DataFolder() + "/Storage/0/events.csv";
        if (at == kHistoryBase) {
            EXPECT_EQ(ReadCsvWithPython(file), "NO|Came|Event|Went|Alarm Object|Trigger condition\n");
            EXPECT_FALSE(panel.LogText().contains("finds no history")) << panel.LogText().toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_EQ(panel.LogText().count("finds no history at PFW3000"), 1) << panel.LogText().toStdString();
        }
    }
}

} // namespace
