/*
 * Tests that retentive registers survive stops, kills, damaged files and a full disk. Compiled
 * programs count their starts or passes in PFW words, so the count found later tells which stored
 * state a start took up. The Retained fixture compares words that one pass wrote together and
 * measures their age; the other tests mix the file, checksum and journal of different starts, or
 * drive CRetentiveFile directly. The last tests run the runtime under strace, to kill it at chosen
 * system calls or to check the order in which a commit reaches the disk.
 */
#include "Support/Test.h"

#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "Support/FullStorage.h"

#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <iostream>

#include <csignal>
#include <functional>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The PLC's register holds the time in units of 10 ms; the runtime copies it into PFW300 at each pass, counts the
/// passes in PFW301, and then copies both words into two other pages of the area.
constexpr int kTimeWord = 300;
constexpr int kCountWord = 301;
// Each copy takes two words, 20300 and 20301 for the first. They lie far from PFW300, so a commit
// that reached the disk only in part would show as words that differ.
constexpr int kCopies[] = {20300, 40300};
// In a 16-bit word this unit wraps round after 65536 * 10 ms, about 655 seconds, which
// ExpectWholeAndRecent allows for.
constexpr int kTimeUnitMs = 10;
/// A second, and what the PLC's value may be older than the pass that copied it: a round of the port and a pass.
constexpr milliseconds kLongestAge{1000 + 100};

// Makes a read of one PFW word that isn't attached to anything yet; the caller owns it until it
// moves it into a place.
std::unique_ptr<CUnitActVarRead> Pfw(CTestProject& project, int word)
{
    auto read = project.Make<CUnitActVarRead>();
    read->SetRegister({.linkIndex = kLocalLink,
                       .kind = ObjectKind::Register,
                       .objectType = kObjectPfw,
                       .dataType = DataType::Word,
                       .addressMode = 1,
                       .address = word});
    return read;
}

// The constructor compiles the project and starts the PLC's clock but not the runtime: a test
// calls AwaitFirstPass for that, and again after each kill.
class Retained : public testing::Test
{
protected:
    Retained()
    {
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *m_plc.PanelPort(400));
        auto plc = project.Make<CUnitActVarRead>();
        RegisterAddress address = PlcWord(kHoldingRegisters, 0);
        address.linkIndex = kFirstNetLink;
        plc->SetRegister(address);
        KeepInPfw(project, kTimeWord, std::move(plc));
        auto plusOne = project.Make<CUnitActOpteGeneral>();
        plusOne->AttachContained(plusOne->operand.link, Pfw(project, kCountWord));
        // Together with the operand this makes PFW301 = PFW301 + 1 at each pass, a number that
        // tells one pass from the next.
        plusOne->rightOperand.value = 1;
        KeepInPfw(project, kCountWord, std::move(plusOne));
        // The copies are added after the two words that they read, so in a whole pass all three
        // pairs are equal.
        for (const int copy : kCopies) {
            KeepInPfw(project, copy, Pfw(project, kTimeWord));
            KeepInPfw(project, copy + 1, Pfw(project, kCountWord));
        }
        m_runtime = std::make_unique<kestrum::CKestrumProcess>(project.Compile(RunMode::Online));
        m_clock = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                // The cast keeps the low 16 bits, so the value wraps and goes on from 0.
                m_plc.value = uint16_t(Now().count() / kTimeUnitMs);
                std::this_thread::sleep_for(milliseconds(1));
            }
        });
    }

    milliseconds Now() const { return std::chrono::duration_cast<milliseconds>(Clock::now() - m_epoch); }

    /// What a start would find in the data folder: its three files are copied, and read by the runtime's own code.
    std::vector<uint16_t> OnDisk()
    {
        // Reading goes through a scratch copy, because opening the files may replay the journal
        // and write, which must not touch the runtime's own folder. The runtime must be stopped or
        // dead meanwhile, or the three copies could be of different moments.
        const QTemporaryDir scratch;
        for (const char* name : {kRetainedRegistersFile, kRetainedJournalFile, kRetainedChecksumFile}) {
            // A file that isn't there is left out of the copy too, as a start would find it.
            if (const auto bytes = ReadWholeFile(m_runtime->DataFolder() + '/' + name))
                PutFile(scratch.filePath(name), *bytes);
        }
        kestrum::COperateLog log(scratch.path());
        kestrum::CRetentiveFile file(scratch.path(), 65536, {}, log);
        kestrum::CRegister area(kestrum::CRegister::kWordArea);
        file.Serve(area);
        std::vector<uint16_t> words;
        for (const int word : {kTimeWord, kCountWord, kCopies[0], kCopies[0] + 1, kCopies[1], kCopies[1] + 1})
            words.push_back(area.GetWord(word));
        return words;
    }

    /// The words on the disk are of one pass, and that pass is at most a second old.
    void ExpectWholeAndRecent(milliseconds moment, milliseconds& oldest)
    {
        const std::vector<uint16_t> words = OnDisk();
        // The count is at least 1 after any pass, so 0 would mean that nothing was kept.
        ASSERT_NE(words[1], 0) << "the first pass is on the disk";
        EXPECT_EQ(words[0], words[2]);
        EXPECT_EQ(words[0], words[4]);
        EXPECT_EQ(words[1], words[3]);
        EXPECT_EQ(words[1], words[5]);
        // The cast to 16 bits undoes the wrap. At 656000 ms the time is 65600 units; a word
        // written at 655900 ms holds 65590 - 65536 = 54, and 65600 - 54 = 65546 becomes 10, which
        // is 100 ms.
        const milliseconds age(uint16_t(moment.count() / kTimeUnitMs - words[0]) * kTimeUnitMs);
        EXPECT_LE(age, kLongestAge) << "at " << moment.count() << " ms, words " << testing::PrintToString(words);
        oldest = std::max(oldest, age);
    }

    /// Until the run has put a pass with the PLC's value on the disk.
    void AwaitFirstPass()
    {
        // After a kill the word still holds the last run's time, so the wait is for a change and
        // not for a value other than 0.
        const uint16_t before = m_runtime->PfwWord(kTimeWord);
        m_runtime->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_runtime->PfwWord(kTimeWord) != before; }, 20000));
    }

    // Initialised before m_clock, whose thread reads it through Now.
    const Clock::time_point m_epoch = Clock::now();
    CMisbehavingServer m_plc;
    std::unique_ptr<kestrum::CKestrumProcess> m_runtime;
    // Declared after m_plc, so it is destroyed first: its destructor asks the thread to stop and
    // joins it while the server that the thread writes to still exists.
    std::jthread m_clock;
    // The fixed seed gives the same series of pauses in each run of the test.
    std::mt19937 m_random{20261229};
};

TEST_F(Retained, WhatIsOnTheDiskIsOfOnePassAndAtMostASecondOldWheneverTheRuntimeStopsOrIsKilled)
{
    // An unset variable reads as 0 and is raised to 1, which gives 60 stops; a value of 3 gives
    // 180. The kills go by twenties in the same way.
    const int stops = std::max(1, qEnvironmentVariableIntValue("PLAVENOR_RETAINED_STOPS")) * 60;
    const int kills = std::max(1, qEnvironmentVariableIntValue("PLAVENOR_RETAINED_KILLS")) * 20;
    std::uniform_int_distribution<int> pause(0, 1500);
    milliseconds oldest{};

    AwaitFirstPass();
    // HasFailure is asked at each turn because an ASSERT inside ExpectWholeAndRecent returns only
    // from that helper and wouldn't end this loop.
    for (int stop = 0; stop < stops && !HasFailure(); ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        QTest::qWait(pause(m_random) / 5);
        // A runtime that ended has the number 0, which would stop every process of the test's group.
        const auto runtime = pid_t(m_runtime->processId());
        ASSERT_GT(runtime, 0) << "the runtime ended with " << m_runtime->exitCode() << ", status "
                              << m_runtime->exitStatus();
        // Taken before the signal, since the PLC's clock runs on while the files are read and
        // would make the words look older than they were.
        const milliseconds moment = Now();
        // SIGSTOP holds the whole process wherever it is, perhaps in the middle of a commit, and
        // SIGCONT lets it go on from there. The files therefore stay still while they are copied.
        kill(runtime, SIGSTOP);
        ExpectWholeAndRecent(moment, oldest);
        kill(runtime, SIGCONT);
    }
    for (int killed = 0; killed < kills && !HasFailure(); ++killed) {
        SCOPED_TRACE("kill " + std::to_string(killed));
        // Up to 1.5 seconds, longer than the second between commits, so that some kills come
        // before the run's next commit and some after it.
        QTest::qWait(pause(m_random));
        const milliseconds moment = Now();
        m_runtime->kill();
        // The process must be gone before its files are read, or its last writes could still be
        // under way.
        m_runtime->waitForFinished();
        ExpectWholeAndRecent(moment, oldest);
        // The next run goes on from the words that the killed one left, so the kills build on one
        // another.
        AwaitFirstPass();
    }
    RecordProperty("OldestMs", int(oldest.count()));
    std::cout << stops << " stops and " << kills << " kills, the oldest on the disk " << oldest.count() << " ms\n";
}

/// Every way of writing the area, commit after commit, into an area whose end isn't a block's: each start finds the
/// file that its checksum vouches for, holding each word as it was last written.
TEST(RetainedFile, EveryWriteOfTheAreaReachesTheFileUnderAChecksumThatVouchesForIt)
{
    // These are 10014 bytes, or 156 blocks of 64 and a last one of 30.
    constexpr int64_t kWords = 5007;
    const QTemporaryDir folder;
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int64_t> word(0, kWords - 1);
    // What the area should hold. Each way below changes it along with the area, and it lives on
    // through all three starts.
    std::vector<uint16_t> model(kWords);
    using Write = std::function<void(kestrum::CRegister&)>;
    const std::vector<std::pair<const char*, Write>> ways = {
        {"bit",
         [&](kestrum::CRegister& area) {
             // Bits are numbered through the whole area: bit 37 is bit 5 of word 2, which is how
             // the model finds it again below.
             const int64_t bit = word(random) * 16 + int64_t(random() % 16);
             const bool on = random() % 2 != 0;
             area.SetBit(bit, on);
             model[bit / 16] = uint16_t(on ? model[bit / 16] | 1 << bit % 16 : model[bit / 16] & ~(1 << bit % 16));
         }},
        {"word",
         [&](kestrum::CRegister& area) {
             const int64_t at = word(random);
             model[at] = uint16_t(random());
             area.SetWord(at, model[at]);
         }},
        {"double word",
         [&](kestrum::CRegister& area) {
             // Held to the last word but one, since a double word takes two and would run past the
             // end.
             const int64_t at = std::min(word(random), kWords - 2);
             const auto value = uint32_t(random());
             // The low half goes into the first word and the high half into the one after it.
             model[at] = uint16_t(value);
             model[at + 1] = uint16_t(value >> 16);
             area.SetDWord(at, value);
         }},
        {"run over blocks to the end",
         [&](kestrum::CRegister& area) {
             const int64_t at = word(random);
             // Between 1 and 200 words, cut at the end of the area: from word 5000 on, 7 at most.
             // A long run covers several blocks.
             const int64_t length = std::min<int64_t>(kWords - at, 1 + int64_t(random() % 200));
             for (int64_t next = at; next < at + length; ++next)
                 model[next] = uint16_t(random());
             area.Write(at, {reinterpret_cast<const uint8_t*>(&model[at]), size_t(length) * 2});
         }},
    };
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        kestrum::COperateLog log(folder.path());
        // Each round makes new objects on the same folder, as a new start of the runtime does, so
        // the words compared below can have come only from the files.
        kestrum::CRetentiveFile file(folder.path(), kWords, {}, log);
        kestrum::CRegister area(kestrum::CRegister::kWordArea);
        file.Serve(area);
        // Only the first round finds no file to read.
        EXPECT_EQ(file.IsFresh(), start == 0);
        for (int64_t at = 0; at < kWords; ++at)
            ASSERT_EQ(area.GetWord(at), model[at]) << "PFW" << at;
        for (int second = 0; second < 40; ++second) {
            // Between 0 and 29 writes, so a second may also pass with nothing to commit.
            for (int writes = int(random() % 30); writes > 0; --writes)
                ways[random() % ways.size()].second(area);
            // Changes the last word, which is in the short block at the end, at seconds 0, 7, 14
            // and so on up to 35.
            if (second % 7 == 0)
                area.SetWord(kWords - 1, ++model[kWords - 1]);
            // The time is handed in, so the 40 seconds pass without waiting.
            file.Keep(std::chrono::seconds(second));
        }
        // Brings out what the last Keep may have left, before the files are read and compared.
        file.Flush();
        const std::optional<QByteArray> sum = ReadWholeFile(folder.filePath(kRetainedChecksumFile));
        const std::optional<QByteArray> words = ReadWholeFile(folder.filePath(kRetainedRegistersFile));
        ASSERT_TRUE(sum && words && sum->size() == 16);
        // The checksum file has 16 bytes, with the CRC of the whole PFW.dat in the four from
        // offset 8, low byte first.
        EXPECT_EQ(qFromLittleEndian<uint32_t>(sum->constData() + 8), kestrum::RetainedCrc(*words));
    }
}

constexpr int kPatience = 20000;

/// Counts its starts in PFW300, and its passes too in the word given; PFW500 and 501 start at 7. A number of
/// retentive words sizes the area otherwise than the model does.
QByteArray Counting(std::optional<int> passes = std::nullopt, std::optional<int> pfwWords = std::nullopt)
{
    CTestProject project;
    // Without a number the project keeps its own memory sizes. A project with a smaller area
    // leaves a shorter file, which a start with a larger one has to lengthen.
    if (pfwWords) {
        MemorySizes sizes = project.GetMemorySizes();
        sizes.pfwNumber = *pfwWords;
        project.SetMemorySizes(sizes);
    }
    auto starts = project.Make<CUnitActOpteGeneral>();
    starts->operation = ArithmeticOperator::Plus;
    starts->AttachContained(starts->operand.link, Pfw(project, 300));
    // PSB31 is added at each pass, so the count of starts is right only if this bit is on in one
    // pass of a run and off in the rest.
    starts->AttachContained(starts->rightOperand.link, project.Psb(31));
    KeepInPfw(project, 300, std::move(starts));
    if (passes) {
        auto plusOne = project.Make<CUnitActOpteGeneral>();
        plusOne->AttachContained(plusOne->operand.link, Pfw(project, *passes));
        plusOne->rightOperand.value = 1;
        KeepInPfw(project, *passes, std::move(plusOne));
    }
    CHstyPFW& pfw = project.GetPfw();
    // Nothing writes these words later, so 7 is right both for kept words and for start values;
    // PFW300 tells the two apart.
    EXPECT_TRUE(pfw.SetRangeValues(pfw.AddRange(500, 501).value(), {7, 7}));
    return project.Compile();
}

QStringList LogLines(const kestrum::CKestrumProcess& program)
{
    return program.LogText().split('\n', Qt::SkipEmptyParts);
}

void Exit(kestrum::CKestrumProcess& program)
{
    // The runtime is asked to end by itself and is waited for, so the files that are read
    // afterwards are those of an orderly exit.
    ASSERT_TRUE(AskRuntimeToExit(program.DataFolder(), milliseconds(kPatience)));
    ASSERT_TRUE(program.waitForFinished(kPatience));
}

/// Starts the program of Counting, waits until it has counted that many starts, and lets it exit.
void RunUntilStarts(kestrum::CKestrumProcess& program, uint16_t starts)
{
    program.start();
    // An EXPECT and not an ASSERT, so that the program is still made to exit when the count never
    // comes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == starts; }, kPatience)) << starts;
    Exit(program);
}

TEST(RetainedFile, AStartOnADamagedFileSaysSoAndTakesStartValuesWhileACommitThatACutTornIsMended)
{
    kestrum::CKestrumProcess program(Counting());
    const QString file = program.DataFolder() + '/' + kRetainedRegistersFile;
    const QString checksum = program.DataFolder() + '/' + kRetainedChecksumFile;
    const auto run = [&](uint16_t starts) { RunUntilStarts(program, starts); };
    run(1);
    const QByteArray before = FileBytes(file);
    const QByteArray checksumBefore = FileBytes(checksum);
    // The second start's one commit, of its first pass, is in the journal that it leaves.
    run(2);

    // A cut after the journal reached the disk, before the file did.
    PutFile(file, before);
    // File and checksum are now of the first start and the journal is of the second. Replaying it
    // gives 2, and the third start counts to 3; without the replay the count would stay at 2.
    PutFile(checksum, checksumBefore);
    run(3);
    EXPECT_EQ(LogLines(program), QStringList());

    QByteArray damaged = FileBytes(file);
    // Byte 1200 is in PFW600, which the program doesn't use, so only the checksum can show the
    // damage.
    damaged[1200] = char(damaged[1200] ^ 0x10);
    PutFile(file, damaged);
    // The count begins again at 1, which shows that the start values were taken and not the
    // damaged file.
    run(1);
    EXPECT_EQ(program.PfwWord(500), 7);
    const QStringList damagedLines = LogLines(program);
    ASSERT_EQ(damagedLines.size(), 1);
    EXPECT_TRUE(damagedLines[0].endsWith("PFW.dat doesn't match its checksum and isn't used: every retentive register "
                                         "takes its start value; PFW.dat as it was is kept in PFW.dat.refused"))
        << damagedLines[0].toStdString();

    std::mt19937 random(35);
    // 10 MiB, far longer than the area, so the file is refused for its length before any checksum
    // is compared.
    QByteArray noise(10 << 20, '\0');
    std::ranges::generate(noise, [&] { return char(random()); });
    PutFile(file, noise);
    run(1);
    EXPECT_EQ(program.PfwWord(500), 7);
    // The start has put a file of the area's own size in place of the long one.
    EXPECT_EQ(FileBytes(file).size(), before.size());
    const QStringList lines = LogLines(program);
    // The log is carried on from start to start, so the first line is still that of the flipped
    // bit.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[1].toStdString(), testing::HasSubstr("PFW.dat is longer than the " + std::to_string(before.size())
                                                           + " bytes of the retentive registers and isn't used"));
    run(2);
    EXPECT_EQ(LogLines(program).size(), 2) << "what the start wrote is used";

    // An empty file isn't treated like a missing one: it is refused with a line in the log and
    // kept aside.
    PutFile(file, {});
    run(1);
    EXPECT_EQ(program.PfwWord(500), 7);
    const QStringList emptied = LogLines(program);
    ASSERT_EQ(emptied.size(), 3);
    EXPECT_THAT(emptied[2].toStdString(), testing::HasSubstr("PFW.dat doesn't match its checksum and isn't used"));
    EXPECT_THAT(emptied[2].toStdString(), testing::EndsWith("every retentive register takes its start value; PFW.dat "
                                                            "as it was is kept in PFW.dat.refused"));
}

/// The files of a data folder's retentive registers, each with its bytes or not there.
struct RetainedFolder
{
    // No value means that the file isn't there; an empty array means that it is there with no
    // bytes.
    std::optional<QByteArray> file;
    std::optional<QByteArray> checksum;
    std::optional<QByteArray> journal;
};

RetainedFolder TakeFolder(const QString& folder)
{
    // Call it once the program has exited, so that the three files belong together.
    const auto take = [&](const char* name) { return ReadWholeFile(folder + '/' + name); };
    return {take(kRetainedRegistersFile), take(kRetainedChecksumFile), take(kRetainedJournalFile)};
}

void PutFolder(const QString& folder, const RetainedFolder& files)
{
    const std::pair<const char*, const std::optional<QByteArray>&> each[] = {{kRetainedRegistersFile, files.file},
                                                                             {kRetainedChecksumFile, files.checksum},
                                                                             {kRetainedJournalFile, files.journal}};
    for (const auto& [name, bytes] : each) {
        // Removed first, so that a file that the folder is to lack doesn't stay behind from the
        // row before.
        QFile::remove(folder + '/' + name);
        if (bytes)
            PutFile(folder + '/' + name, *bytes);
    }
}

/// The folder after each of three starts of the program of Counting. Where it counts its passes, each start runs on
/// for more than a second, so that its last commit is of the passes alone.
std::vector<RetainedFolder> ThreeStarts(kestrum::CKestrumProcess& program, bool countsPasses)
{
    // The folder at index i is the one after start i + 1, and its PFW300 holds i + 1.
    std::vector<RetainedFolder> folders;
    for (uint16_t starts = 1; starts <= 3; ++starts) {
        program.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == starts; }, kPatience)) << starts;
        if (countsPasses)
            QTest::qWait(1500);
        Exit(program);
        folders.push_back(TakeFolder(program.DataFolder()));
    }
    return folders;
}

QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    // Turns one bit of the caller's copy over; the array passed in stays as it was, so the same
    // state can be used again.
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

TEST(RetainedFile, EachFolderStartsOnTheOneStateThatItsFilesVouchForAndSaysWhatItDidntUse)
{
    kestrum::CKestrumProcess startsOnly(Counting());
    // PFW2000 is at byte 4000, in another block than PFW300. The last journal of such a run
    // therefore holds the count of passes and not the count of starts.
    kestrum::CKestrumProcess passes(Counting(2000));
    const std::vector<RetainedFolder> s = ThreeStarts(startsOnly, false);
    const std::vector<RetainedFolder> p = ThreeStarts(passes, true);
    ASSERT_FALSE(HasFailure());

    // An older runtime, which keeps no checksum, counted a start more than this one's second left, and then two more:
    // its journal has the block of PFW300 and no checksum, and PFW.sum is of this runtime's file.
    RetainedFolder older = s[1];
    // PFW300 is at byte 600, and 600 / 64 * 64 = 576, the start of the block that covers bytes 576
    // to 639.
    constexpr qsizetype kBlock = 300 * 2 / 64 * 64;
    (*older.file)[600] = 5;
    QByteArray journal("PFWJ");
    // After the four letters come the file's size, 1, the offset 576 and the length 64, each in
    // four bytes with the low one first. The block's 64 bytes follow, and then a CRC over all that
    // stands before it.
    for (const uint32_t value : {uint32_t(older.file->size()), 1U, uint32_t(kBlock), 64U}) {
        const uint32_t little = qToLittleEndian(value);
        journal.append(reinterpret_cast<const char*>(&little), 4);
    }
    journal += older.file->mid(kBlock, 64);
    const uint32_t crc = qToLittleEndian(kestrum::RetainedCrc(journal));
    older.journal = journal + QByteArray(reinterpret_cast<const char*>(&crc), 4);

    const QString otherMoment = "The journal PFW.jnl is of another moment than PFW.dat and isn't replayed: the "
                                "retentive registers are those of PFW.dat";
    const QString kept = "; PFW.dat as it was is kept in PFW.dat.refused";
    // The count expected is one more than that of the state taken up. The file of the second start
    // with the third's journal is replayed to 3 and counts to 4; the file of the first start,
    // whose later journal is passed over, counts from 1 to 2; a refused file gives 1.
    const struct
    {
        const char* what;
        kestrum::CKestrumProcess& program;
        RetainedFolder folder;
        uint16_t starts; ///< PFW300 once the start has counted itself.
        QString logged;  ///< How the start's one line ends.
    } rows[] = {
        {"a journal of another moment beside its file and checksum",
         passes,
         {p[2].file, p[2].checksum, p[0].journal},
         4,
         otherMoment},
        {"a backup of the file and its checksum put back beside the folder's later journal",
         passes,
         {p[0].file, p[0].checksum, p[2].journal},
         2,
         otherMoment},
        {"a backup that the later journal's runs alone would roll forward",
         startsOnly,
         {s[0].file, s[0].checksum, s[2].journal},
         2,
         otherMoment},
        {"the journal of the file's own next commit, the file not yet written",
         startsOnly,
         {s[1].file, s[1].checksum, s[2].journal},
         4,
         {}},
        {"a folder that an older runtime ran in last", startsOnly, older, 6,
         "The journal PFW.jnl is of an older runtime, which ran here last, so PFW.sum isn't used: the retentive "
         "registers are those of PFW.dat"},
        {"a file with a wrong bit",
         startsOnly,
         {Flipped(*s[1].file, 1200), s[1].checksum, QByteArray()},
         1,
         "PFW.dat doesn't match its checksum and isn't used: every retentive register takes its start value" + kept},
        {"a damaged PFW.sum, whose copy replaces the last",
         startsOnly,
         {s[1].file, Flipped(*s[1].checksum, 9), QByteArray()},
         1,
         "The checksum file PFW.sum is damaged, so PFW.dat, which may itself be whole, isn't used: every retentive "
         "register takes its start value"
             + kept},
        {"that copy put back as PFW.dat without PFW.sum and PFW.jnl", startsOnly, {s[1].file, {}, {}}, 3, {}},
    };
    for (const auto& [what, program, folder, starts, logged] : rows) {
        SCOPED_TRACE(what);
        const QString log = program.DataFolder() + "/Operate.log";
        const QString copy = program.DataFolder() + '/' + kRefusedRegistersFile;
        // Removed so that the lines found below are those of this row's start alone.
        QFile::remove(log);
        PutFolder(program.DataFolder(), folder);
        program.start();
        // The outcome is dropped because the checks after the exit judge the count and name the
        // row's log line too.
        static_cast<void>(
            QTest::qWaitFor([&started = program, starts = starts] { return started.PfwWord(300) == starts; }, 5000));
        Exit(program);
        const QStringList lines = LogLines(program);
        std::cout << what << ": PFW300 " << program.PfwWord(300) << ", "
                  << (lines.isEmpty() ? QString("no line") : lines.join(" / ")).toStdString() << '\n';
        EXPECT_EQ(program.PfwWord(300), starts);
        EXPECT_EQ(program.PfwWord(500), 7);
        if (logged.isEmpty()) {
            EXPECT_EQ(lines, QStringList());
        } else {
            EXPECT_EQ(lines.size(), 1);
            // value(0) gives an empty string when there is no line, so a missing line fails the
            // check instead of ending the test.
            EXPECT_THAT(lines.value(0).toStdString(), testing::EndsWith(logged.toStdString()));
        }
        if (logged.endsWith(kept)) {
            EXPECT_EQ(ReadWholeFile(copy), folder.file) << "the refused file, byte for byte";
            // Qt reports the current user's rights beside the owner's. Those are masked out, and
            // what remains must be reading and writing by the owner and nothing for the group or
            // others.
            EXPECT_EQ(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

/// The calls that may change what the data folder holds of the retentive registers, but for the writes into a file
/// that is saved whole, which is seen only once it is renamed into place.
constexpr char kChangingCalls[] = "trace=openat,unlink,unlinkat,rename,renameat,renameat2,link,linkat,pwrite64,fsync,"
                                  "fdatasync,chmod,fchmod,fchmodat";

/// The calls of a start's own thread on the retentive registers' files, each as its name and its number among that
/// thread's calls of that name, in their order: those before another thread commits the first pass.
std::vector<std::pair<QString, int>> StartCalls(const QString& trace, const QString& folder)
{
    // Takes the thread's number, the call's name and the rest of the line; lines of another form,
    // such as those on signals and exits, are skipped.
    static const QRegularExpression call(R"(^(\d+)\s+(\w+)\((.*))");
    std::vector<std::pair<QString, int>> calls;
    std::map<QString, int> counts;
    QString start;
    for (const QString& line : QString::fromUtf8(ReadWholeFile(trace).value_or(QByteArray())).split('\n')) {
        const QRegularExpressionMatch match = call.match(line);
        if (!match.hasMatch())
            continue;
        // The first line traced belongs to the thread that starts the program.
        if (start.isEmpty())
            start = match.captured(1);
        // A call is ours if it names a file beginning with PFW in the folder, the folder itself as
        // an open descriptor, or a nameless temporary file opened in it.
        const bool ours = match.captured(3).contains(folder + "/PFW") || match.captured(3).contains(folder + '>')
                          || match.captured(3).contains(folder + "\", O_RDWR|O_CLOEXEC|O_TMPFILE");
        if (match.captured(1) != start) {
            // Another thread's first call on these files ends the list; its calls on other files
            // are passed over.
            if (ours)
                break;
            continue;
        }
        const QString name = match.captured(2);
        // Counted before the call is judged, because strace's injection also counts each call of
        // that name. If two libraries are opened first, the first opening of ours is number 3.
        const int nth = ++counts[name];
        // An opening that only reads changes nothing: a kill before it is one before the call after it.
        if (ours && !(name == "openat" && match.captured(3).contains("O_RDONLY")))
            calls.emplace_back(name, nth);
    }
    return calls;
}

TEST(RetainedFile, AKillAtAnyStepOfAStartLeavesAFolderThatTheNextStartTakesWhole)
{
    kestrum::CKestrumProcess program(Counting());
    const std::vector<RetainedFolder> s = ThreeStarts(program, false);
    // Of a project with a smaller area, whose file the start lengthens.
    kestrum::CKestrumProcess smaller(Counting({}, 1000));
    const std::vector<RetainedFolder> l = ThreeStarts(smaller, false);
    ASSERT_FALSE(HasFailure());
    const QString installed = program.program();
    // Resolved, because strace prints the real path of an open descriptor, and a path through a
    // link wouldn't match it.
    const QString folder = QFileInfo(program.DataFolder()).canonicalFilePath();
    const QString copy = folder + '/' + kRefusedRegistersFile;
    const QString journal = folder + '/' + kRetainedJournalFile;
    // Stands for a copy left by an earlier refusal. It differs from the files in the rows, so it
    // shows whether a start replaced it or left it alone.
    const QByteArray earlierCopy = Flipped(*s[0].file, 900);

    const struct
    {
        const char* what;
        RetainedFolder folder;
        uint16_t starts;                   ///< PFW300 once the start has counted itself.
        std::optional<QByteArray> refused; ///< What the start keeps aside, where it refuses the file.
    } rows[] = {
        {"the journal of the file's own next commit, the file not yet written",
         {s[1].file, s[1].checksum, s[2].journal},
         4,
         {}},
        {"a backup of the file and its checksum beside a later journal",
         {s[0].file, s[0].checksum, s[2].journal},
         2,
         {}},
        {"a file with a wrong bit", {Flipped(*s[1].file, 1200), s[1].checksum, {}}, 1, Flipped(*s[1].file, 1200)},
        {"a damaged PFW.sum", {s[1].file, Flipped(*s[1].checksum, 9), {}}, 1, s[1].file},
        {"no file, beside a checksum and a journal", {{}, s[1].checksum, s[2].journal}, 1, {}},
        {"the journal of a shorter file's own next commit, which the start replays and lengthens",
         {l[1].file, l[1].checksum, l[2].journal},
         4,
         {}},
        {"a backup of a shorter file beside a later journal, which the start lengthens",
         {l[0].file, l[0].checksum, l[2].journal},
         2,
         {}},
    };
    const QTemporaryDir scratch;
    const QString trace = scratch.filePath("trace");
    const auto underStrace = [&](const QStringList& options) {
        // The runtime is started through strace, which follows its threads and adds to each
        // descriptor the path that it is open on.
        program.setProgram("strace");
        program.setArguments(QStringList{"-f", "-y", "-o", trace} + options + QStringList{installed});
    };
    for (const auto& [what, files, starts, refused] : rows) {
        SCOPED_TRACE(what);
        PutFolder(folder, files);
        PutFile(copy, earlierCopy);
        underStrace({"-e", kChangingCalls});
        // This start runs undisturbed and yields the list of steps; each of them then gets a start
        // of its own on the same folder.
        RunUntilStarts(program, starts);
        const std::vector<std::pair<QString, int>> calls = StartCalls(trace, folder);
        // Guards against a trace in which nothing was recognised, which would let the loop below
        // pass without a single kill.
        EXPECT_GE(calls.size(), 5U);
        std::cout << what << ": a kill at each of " << calls.size() << " steps\n";
        for (const auto& [call, nth] : calls) {
            SCOPED_TRACE(QString("killed on its way into %1 number %2").arg(call).arg(nth).toStdString());
            // The folder has to be the same as in the undisturbed start, or the numbers of the
            // calls would no longer fit.
            PutFolder(folder, files);
            PutFile(copy, earlierCopy);
            QFile::remove(folder + "/Operate.log");
            // Sends SIGKILL at the call of this name with this number, such as the second rename.
            underStrace({"-e", "trace=" + call, "-e", QString("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(nth)});
            program.start();
            ASSERT_TRUE(program.waitForFinished(kPatience));
            const QStringList traced = QString::fromUtf8(FileBytes(trace)).split('\n', Qt::SkipEmptyParts);
            ASSERT_GE(traced.size(), 2);
            // The last line of the trace tells of the kill, so the one before it is the call that
            // was hit. It has to be on the folder, or the numbering has slipped.
            EXPECT_THAT(traced[traced.size() - 2].toStdString(), testing::HasSubstr(folder.toStdString()))
                << "the kill came on the way into a call on the folder";

            // The next start counts itself once it is up, on whatever the killed one kept of its own count.
            program.setProgram(installed);
            program.setArguments({});
            const QDateTime launched = QDateTime::currentDateTime();
            program.start();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QFileInfo made(journal);
                    // A journal written since the launch shows that this start has committed. The
                    // count can't be awaited, since two values are right.
                    return IsRuntimeRunning(folder) && made.size() > 0 && made.lastModified() >= launched;
                },
                kPatience));
            Exit(program);
            // If 4 is expected and the killed start kept nothing, this one gives 4; if the killed
            // one had already kept its own count, this one gives 5.
            EXPECT_THAT(program.PfwWord(300), testing::AnyOf(starts, starts + 1));
            EXPECT_EQ(program.PfwWord(500), 7);
            // A start that refuses the file must have replaced the older copy, even after a kill
            // halfway; one that refuses nothing must have left it as it was.
            EXPECT_TRUE(ReadWholeFile(copy) == (refused ? refused : earlierCopy)) << "the copy of a refused file";
            if (refused) {
                EXPECT_EQ(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser),
                          QFile::ReadOwner | QFile::WriteOwner);
            } else {
                EXPECT_THAT(program.LogText().toStdString(), testing::Not(testing::HasSubstr("isn't used")));
            }
        }
    }
}

TEST(RetainedFile, AKillWhileAStartLengthensTheFileForALargerAreaKeepsItsWords)
{
    kestrum::CKestrumProcess program(Counting({}, 1000));
    const auto run = [&](uint16_t starts) { RunUntilStarts(program, starts); };
    run(1);
    ASSERT_EQ(FileBytes(program.DataFolder() + '/' + kRetainedRegistersFile).size(), 2000);

    // The project grows the area, and the start that lengthens the file is killed before its checksum is in place.
    PutFile(program.DataFolder() + "/RunData.vom", Counting());
    const QString installed = program.program();
    const QString checksum = QFileInfo(program.DataFolder()).canonicalFilePath() + '/' + kRetainedChecksumFile;
    // Only calls on the checksum's path are traced, and any of the renaming or linking ones kills
    // the runtime, so it ends just as it would put the checksum in place.
    program.setArguments({"-f", "-qq", "-P", checksum, "-e", "trace=rename,renameat,renameat2,link,linkat", "-e",
                          "inject=all:signal=SIGKILL", installed});
    program.setProgram("strace");
    program.start();
    ASSERT_TRUE(program.waitForFinished(kPatience));
    // Shows that the kill came after the lengthening and not before it, which is the state that
    // this test is about.
    EXPECT_GT(FileBytes(program.DataFolder() + '/' + kRetainedRegistersFile).size(), 2000) << "the file is lengthened";

    program.setArguments({});
    program.setProgram(installed);
    // The count goes from 1 to 2: the words of the shorter file were kept, and the killed start
    // never came to count itself.
    run(2);
    EXPECT_EQ(program.PfwWord(500), 7);
    EXPECT_EQ(LogLines(program), QStringList());
}

TEST(RetainedFile, AStartOnAFullDiskAfterACutBeforeTheChecksumRunsAndKeepsTheWordsOnceThereIsRoom)
{
    kestrum::CKestrumProcess program(Counting());
    // Read before the small file system is mounted over the folder, which hides what was there,
    // and written back after it.
    const QByteArray runData = FileBytes(program.DataFolder() + "/RunData.vom");
    CFullStorage storage(program.DataFolder());
    if (!storage.IsMounted())
        GTEST_SKIP() << "A small file system can't be mounted here";
    PutFile(program.DataFolder() + "/RunData.vom", runData);
    const QString checksum = program.DataFolder() + '/' + kRetainedChecksumFile;
    const auto run = [&](uint16_t starts) { RunUntilStarts(program, starts); };
    run(1);
    const QByteArray checksumBefore = FileBytes(checksum);
    run(2);

    // A cut after the file reached the disk, before its checksum did; then the disk fills.
    PutFile(checksum, checksumBefore);
    storage.Fill(0);
    program.start();
    // Still running after three seconds is what is wanted, though the start finds a checksum older
    // than the file and no room for a new one.
    EXPECT_FALSE(program.waitForFinished(3000)) << "the start brings the checksum up to date where it stands";
    storage.MakeRoom();
    // The count of this start reaches the disk only now that there is room.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 3; }, kPatience));
    Exit(program);
    // Counting on to 4 shows that the words held back while the disk was full were kept.
    run(4);
    // What a full disk lets into the log is at most that the words couldn't be kept for a while.
    for (const QString& line : LogLines(program))
        EXPECT_THAT(line.toStdString(), testing::Not(testing::HasSubstr("isn't"))) << line.toStdString();
}

/// The calls of the runtime's threads on the files of the retentive registers and the data folder, in their order.
struct FileCall
{
    QString call;
    QString path;
    QString flags;
};

std::vector<FileCall> FileCalls(const QString& trace)
{
    // Writes and syncs name only a descriptor, so the path is taken from the angle brackets that
    // strace's -y adds.
    static const QRegularExpression fileCall(R"(^\d+\s+(pwrite64|fdatasync|fsync)\(\d+<([^>]+)>)");
    // The delimiter re is needed because the pattern itself holds a bracket followed by a
    // quotation mark, which would end a plain raw string.
    static const QRegularExpression opening(R"re(^\d+\s+openat\([^,]+, "([^"]+)", ([A-Z_|]+))re");
    std::vector<FileCall> calls;
    for (const QString& line : QString::fromUtf8(ReadWholeFile(trace).value_or(QByteArray())).split('\n')) {
        if (const QRegularExpressionMatch match = fileCall.match(line); match.hasMatch())
            calls.push_back({match.captured(1), match.captured(2), {}});
        else if (const QRegularExpressionMatch match = opening.match(line); match.hasMatch())
            calls.push_back({"openat", match.captured(1), match.captured(2)});
    }
    return calls;
}

/// How far a commit has come.
enum class CommitStep {
    JournalMade,
    FolderSynced,
    JournalWritten,
    JournalSynced,
    FileWritten,
    FileSynced,
    SumWritten,
    Done
};

void PrintTo(CommitStep step, std::ostream* out)
{
    // GoogleTest calls this to name a step in a failure. The names are indexed by the step's
    // number, so they must keep the order of CommitStep.
    static const char* const names[] = {"journal made", "folder synced", "journal written",  "journal synced",
                                        "file written", "file synced",   "checksum written", "done"};
    *out << names[int(step)];
}

TEST(RetainedFile, EachCommitHasItsJournalOnTheDiskBeforeTheFileIsWrittenAndTheFileBeforeItsChecksum)
{
    // PFW301 changes at each pass, so there is something new to commit in each second of the run.
    kestrum::CKestrumProcess program(Counting(301));
    const QTemporaryDir scratch;
    const QString trace = scratch.filePath("trace");
    // The installed path has to be read here, before setProgram puts strace in its place.
    program.setArguments({"-f", "-y", "-e", "trace=openat,pwrite64,fsync,fdatasync", "-o", trace, program.program()});
    program.setProgram("strace");
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 1; }, kPatience));
    QTest::qWait(3500);
    Exit(program);

    const QString folder = QFileInfo(program.DataFolder()).canonicalFilePath();
    struct Rule
    {
        QString path;
        const char* call;
        // The steps from which the call is allowed. Some rules list their own step too, because
        // one commit may write the journal or the file in several calls.
        std::vector<CommitStep> after;
        CommitStep step;
        const char* why;
    };
    const auto in = [&](const char* name) { return folder + '/' + name; };
    const Rule rules[] = {
        {folder,
         "fsync",
         {CommitStep::JournalMade},
         CommitStep::FolderSynced,
         "the folder is synced once the journal is made"},
        {in(kRetainedJournalFile),
         "pwrite64",
         {CommitStep::FolderSynced, CommitStep::Done, CommitStep::JournalWritten},
         CommitStep::JournalWritten,
         "a journal is written after the last commit is done"},
        {in(kRetainedJournalFile), "fdatasync", {CommitStep::JournalWritten}, CommitStep::JournalSynced, "then synced"},
        {in(kRetainedRegistersFile),
         "pwrite64",
         {CommitStep::JournalSynced, CommitStep::FileWritten},
         CommitStep::FileWritten,
         "the file is written once its journal is on the disk"},
        {in(kRetainedRegistersFile), "fdatasync", {CommitStep::FileWritten}, CommitStep::FileSynced, "then synced"},
        {in(kRetainedChecksumFile),
         "pwrite64",
         {CommitStep::FileSynced},
         CommitStep::SumWritten,
         "the checksum is written once the file is on the disk"},
        {in(kRetainedChecksumFile), "fdatasync", {CommitStep::SumWritten}, CommitStep::Done, "then synced"},
    };
    // Empty until the journal is opened with O_CREAT; calls before that match no commit and are
    // passed over.
    std::optional<CommitStep> step;
    int commits = 0;
    for (const FileCall& call : FileCalls(trace)) {
        SCOPED_TRACE((call.call + ' ' + call.path + ' ' + call.flags).toStdString());
        // What comes before the journal is made anew is the start's own.
        if (call.call == "openat") {
            if (call.path == in(kRetainedJournalFile) && call.flags.contains("O_CREAT"))
                step = CommitStep::JournalMade;
            continue;
        }
        const auto rule = std::ranges::find_if(rules, [&](const Rule& r) {
            return r.path == call.path
                   && (call.call == r.call || (r.call == QString("fsync") && call.call == "fdatasync"));
        });
        if (!step || rule == std::end(rules))
            continue;
        // A checksum written while the step is still at FileWritten, for example, fails here,
        // because the file hasn't been synced.
        ASSERT_THAT(rule->after, testing::Contains(*step)) << rule->why;
        step = rule->step;
        commits += *step == CommitStep::Done;
    }
    // Without this, a trace with no complete commit would pass, since the rules judge only the
    // calls that are found.
    EXPECT_GE(commits, 3) << "a commit a second, and one at the exit";
}

} // namespace
