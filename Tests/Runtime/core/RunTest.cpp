/*
 * Builds small projects in memory, compiles them and runs them on the fixture's rig, whose clock
 * moves only when a test advances it. What a run did is then read from the registers, the pixels
 * of the picture, the log and the files in the data folder. The tests cover the choice and
 * stacking of screens, the clock and start bits, when a picture is shown, and how the retentive
 * registers survive a stop or a cut. The last test feeds hand-made records in place of a compiled
 * project.
 */
#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/core/RetentiveFile.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/tree/HstyPFW.h"
#include "RuntimeSupport/Compiled.h"

#include <QTest>
#include <QtEndian>

namespace kestrum {
namespace {

class RunTest : public CRigTest
{
protected:
    // Frame and fill get the same colour, so a pixel on the box's edge reads the same as one
    // inside it and tests can probe either.
    void AddFilledBox(CHstyPic& page, const Rect& box, ColorRef color)
    {
        auto& rect = m_project.Add<CUnitPaintRect>(page, box);
        rect.frameColor.value = color;
        rect.SetSolidFill(color);
        rect.fillFlag.value = true;
    }

    /// Writes the word plus `step`, which is read from the register that `source` reads.
    void AddCounter(CHstyPic& page, int word, UnitPtr step)
    {
        // Ownership runs inwards out: the step goes into the sum, the sum into the write and the
        // write into the page. With a bit as the step, the word counts the passes in which that
        // bit was on.
        auto sum = m_project.Make<CUnitActOpteGeneral>();
        sum->operation = ArithmeticOperator::Plus;
        sum->AttachContained(sum->operand.link, m_project.Psw(word));
        sum->AttachContained(sum->rightOperand.link, std::move(step));
        auto write = m_project.Psw<CUnitActVarWrite>(word);
        write->AttachContained(write->data.link, std::move(sum));
        page.AddNewUnit(std::move(write));
    }

    // A test must add its screens, windows and start values before it calls Compile, because that
    // call takes the project as it then stands.
    CTestProject m_project;
};

TEST_F(RunTest, StartsOnTheStartScreenAndPublishesSizes)
{
    m_project.Screen(1);
    // A system window goes to the panel only when something opens it.
    m_project.Window(60006, {120, 90});
    auto open = m_project.Make<CUnitActWindow>();
    open->operand.value = 60006;
    AddKey(m_project, m_project.Screen(4), {0, 0, 20, 20}, std::move(open));
    m_project.SetStartScreen(4);
    Start(m_project.Compile());
    EXPECT_EQ(CurrentScreen(), 4);
    EXPECT_EQ(Psw().GetWord(0), 4);
    // A double word has its lower address in the low half, so PSW20 is the width 800 and PSW21 the
    // height 480. The window below gives PSW22 = 120 and PSW23 = 90 in the same way.
    EXPECT_EQ(Psw().GetDWord(20), 480U << 16 | 800);
    EXPECT_EQ(Psw().GetDWord(22), 90U << 16 | 120);
}

TEST_F(RunTest, AMissingStartScreenGivesWayToTheFirstThatCanBeShown)
{
    // The global screen is added first and has to be passed over. Screen 9 is not among the three,
    // so the start screen set below leads nowhere.
    for (const int number : {kGlobalScreenNumber, 3, kCommonScreenNumber})
        m_project.Screen(number);
    m_project.SetStartScreen(9);
    Start(m_project.Compile());
    EXPECT_EQ(CurrentScreen(), 3);
}

TEST_F(RunTest, GlobalScreenLiesBeneathAndCommonScreenAndWindowsAbove)
{
    // Each layer starts 10 pixels further right than the one beneath it, at 0, 10, 20 and 30. A
    // strip of every layer therefore stays uncovered, and one pixel from each strip shows the
    // order of drawing.
    AddFilledBox(m_project.Screen(kGlobalScreenNumber), {0, 0, 100, 10}, kRed);
    AddFilledBox(m_project.Screen(1), {10, 0, 100, 10}, kGreen);
    auto open = m_project.Make<CUnitActWindow>({30, 0, 30, 0});
    open->operand.value = 1;
    m_project.Screen(1).AddNewUnit(std::move(open));
    AddFilledBox(m_project.Screen(kCommonScreenNumber), {20, 0, 100, 10}, kBlue);
    CHstyWindow& window = m_project.Window(1, {20, 20});
    window.SetBorder(WindowBorder::SingleFrame);
    window.SetBackColor(kWhite);
    // The box is far larger than the 20 by 20 window. The window stands at x = 30, so its box
    // begins at 30 + 5 = 35 and column 50 is the first one beyond the window.
    AddFilledBox(window, {5, 5, 200, 200}, kRed);
    Start(m_project.Compile());
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(15, 5), kGreen);
    EXPECT_EQ(Pixel(25, 5), kBlue);
    EXPECT_EQ(Pixel(30, 5), kBlack) << "the window's border";
    EXPECT_EQ(Pixel(32, 5), kWhite);
    EXPECT_EQ(Pixel(35, 5), kRed);
    EXPECT_EQ(Pixel(50, 5), kBlue) << "clipped to the window";
}

TEST_F(RunTest, StartBitsLastOnePassAndRetentiveWordsOutliveTheRun)
{
    // PSW300 counts the passes with PSB31 on and PSW301 those with PSB30 on. The two bits differ
    // only at the second start, further down.
    AddCounter(m_project.Screen(1), 300, m_project.Psb(31));
    AddCounter(m_project.Screen(1), 301, m_project.Psb(30));
    CHstyPFW& pfw = m_project.GetPfw();
    const int range = pfw.AddRange(500, 501).value();
    ASSERT_TRUE(pfw.SetRangeValues(range, {7, 0}));
    Start(m_project.Compile());
    Step();
    // Start has run one pass and Step another, yet both words are 1, so each bit was on in the
    // first pass alone.
    EXPECT_EQ(Psw().GetDWord(300), 0x00010001U);
    EXPECT_EQ(Pfw().GetWord(500), 7);

    // Changes go to the disk once a second, between passes.
    const auto onDisk = [this] { return FileBytes(DataFolder() + "/PFW.dat").mid(1000, 2); };
    // Word 500 lies at byte 500 * 2 = 1000 of PFW.dat, which is where onDisk looks.
    Pfw().SetWord(500, 8);
    Advance(Milliseconds(500));
    Step();
    // A write that came too early gets time to reach the disk here. Without the wait the old bytes
    // could be found merely because the file was read too soon.
    QTest::qWait(50);
    EXPECT_EQ(onDisk(), Hex("07 00"));
    Advance(Milliseconds(500));
    Step();
    // This waits in real time, since the bytes need not be on the disk yet when the pass returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return onDisk() == Hex("08 00"); }, 5000));
    Load();
    Step();
    // PSW300 is 1 again and not 2, so the ordinary words began anew, while PSW301 stayed 0 because
    // PSB30 does not come on when the runtime is loaded a second time. Word 500 kept the 8 that
    // was written, not its start value 7.
    EXPECT_EQ(Psw().GetDWord(300), 0x00000001U);
    EXPECT_EQ(Pfw().GetWord(500), 8);
}

/// A journal of this runtime's head as a runtime of an earlier one wrote it: "PFWC" names the checksum of the file
/// after its runs only, "PFWJ" none.
QByteArray WithEarlierHead(const QByteArray& journal, const char* mark)
{
    // The present head has the mark in bytes 0 to 3, the number of runs at 8 and the checksum that
    // "PFWC" also carries at 16. Each run has 8 bytes of its own before its data, with the data's
    // length in the last four.
    constexpr qsizetype kHead = 20;
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(journal.constData() + at); };
    qsizetype end = kHead;
    // Walks over the runs to find where they end; a run with 64 bytes of data moves the end on by
    // 72. What follows the last run is left out of the copy.
    for (uint32_t run = u32(8); run > 0; --run)
        end += 8 + u32(end + 4);
    // Bytes 4 to 11 are taken over and 12 to 15 are dropped for both marks. Only "PFWC" gets bytes
    // 16 to 19 back.
    QByteArray earlier = QByteArray(mark) + journal.mid(4, 8);
    if (QByteArray(mark) == "PFWC")
        earlier += journal.mid(16, 4);
    earlier += journal.mid(kHead, end - kHead);
    // The checksum is reckoned anew over the changed head and the runs. With the old one the
    // journal would count as damaged, and the cases for earlier runtimes would test something
    // else.
    const uint32_t crc = qToLittleEndian(RetainedCrc(earlier));
    return earlier + QByteArray(reinterpret_cast<const char*>(&crc), sizeof crc);
}

TEST_F(RunTest, AJournalThatAPowerCutLeftWholeIsReplayedAndADamagedFileOrJournalIsSaidAndNotUsed)
{
    m_project.Screen(1);
    CHstyPFW& pfw = m_project.GetPfw();
    ASSERT_TRUE(pfw.SetRangeValues(pfw.AddRange(500, 501).value(), {7, 0}));
    Start(m_project.Compile());
    const QString file = DataFolder() + "/PFW.dat";
    const QString journal = DataFolder() + "/PFW.jnl";
    const QString checksum = DataFolder() + "/PFW.sum";
    const QString refusedCopy = DataFolder() + "/PFW.dat.refused";
    // The state that most cases start from: word 500 has its start value 7, and word 3000, for
    // which none is set, is 0.
    const QByteArray before = FileBytes(file);
    const QByteArray checksumBefore = FileBytes(checksum);
    // Two runs of blocks, far apart.
    Pfw().SetWord(500, 8);
    Pfw().SetWord(3000, 9);
    // Stop writes the changes out without waiting for the second to pass, so the files read next
    // are those of the new state with 8 and 9.
    Runtime().Stop();
    const QByteArray written = FileBytes(journal);
    const QByteArray after = FileBytes(file);
    const QByteArray checksumAfter = FileBytes(checksum);
    ASSERT_EQ(after.mid(1000, 2), Hex("08 00"));
    ASSERT_NE(checksumAfter, checksumBefore);
    // Journals of later moments: one whose runs cover every block in which the file differs from `before`, so that
    // they would make a whole state of it, and one whose runs don't.
    Load();
    // These runs go on from the folder as the last Stop left it. Both words change for
    // coveringLater, but only word 500 for `later`, so that journal says nothing of word 3000.
    Pfw().SetWord(500, 10);
    Pfw().SetWord(3000, 11);
    Runtime().Stop();
    const QByteArray coveringLater = FileBytes(journal);
    Load();
    Pfw().SetWord(500, 12);
    Runtime().Stop();
    const QByteArray later = FileBytes(journal);

    // The bytes come by value, so the array that is handed in stays whole for the other cases.
    // Turning over one bit always makes a different byte.
    const auto flipped = [](QByteArray bytes, qsizetype at) {
        bytes[at] = char(bytes[at] ^ 1);
        return bytes;
    };
    // A cut while the file was written: its first run is in it, the second not.
    const QByteArray halfWritten = before.first(1024) + after.sliced(1024, 64) + before.sliced(1088);
    const QString torn = "The journal PFW.jnl is cut short or damaged and isn't replayed: the retentive registers are "
                         "those of PFW.dat";
    // This ending does double duty: the loop takes a logged text that ends in it as the sign that
    // a refused copy must exist. A text with "start value" in it likewise means that the registers
    // must be fresh.
    const QString kept = "; PFW.dat as it was is kept in PFW.dat.refused";
    const QString refused = "PFW.dat doesn't match its checksum and isn't used: every retentive register takes its "
                            "start value"
                            + kept;
    const QString otherMoment = "The journal PFW.jnl is of another moment than PFW.dat and isn't replayed: the "
                                "retentive registers are those of PFW.dat";
    const QString olderRanLast = "The journal PFW.jnl is of an older runtime, which ran here last, so PFW.sum isn't "
                                 "used: the retentive registers are those of PFW.dat";
    // Words 8 and 9 mean that the later state was reached, by the journal or by the file. 7 and 0
    // are both what `before` holds and what a refused file leaves, so there the log and IsFresh
    // tell the two apart. Byte 6000 is word 3000; byte 4000 is word 2000, which `written` did not
    // change, so replaying it cannot mend that byte.
    const struct
    {
        const char* what;
        std::optional<QByteArray> file; ///< None: there is none; nor is there a checksum for none.
        std::optional<QByteArray> checksum;
        QByteArray journal;
        uint16_t word500;
        uint16_t word3000;
        QString logged; ///< The one line of the start.
    } cases[] = {
        // The order of a commit: the journal, the file, its checksum.
        {"a cut after the journal", before, checksumBefore, written, 8, 9, {}},
        {"a cut while the file was written", halfWritten, checksumBefore, written, 8, 9, {}},
        {"a cut after the file", after, checksumBefore, written, 8, 9, {}},
        {"a commit that was done", after, checksumAfter, written, 8, 9, {}},
        {"a journal cut short", before, checksumBefore, written.chopped(1), 7, 0, torn},
        {"a journal with a wrong byte", before, checksumBefore, flipped(written, written.size() / 2), 7, 0, torn},
        {"a journal of a file that was deleted", std::nullopt, std::nullopt, written, 7, 0,
         "The journal PFW.jnl is of a file that isn't there and isn't replayed: every retentive register takes its "
         "start value"},
        // A backup of the file and its checksum put back beside the folder's later journal.
        {"a journal of a later moment", before, checksumBefore, later, 7, 0, otherMoment},
        {"a journal of a later moment whose runs would make a whole state", before, checksumBefore, coveringLater, 7, 0,
         otherMoment},
        {"a journal of a later moment without the file's checksum", before, std::nullopt, later, 7, 0, otherMoment},
        {"a cut after a journal of the last runtime",
         before,
         checksumBefore,
         WithEarlierHead(written, "PFWC"),
         8,
         9,
         {}},
        {"a journal of the last runtime of a later moment", before, checksumBefore, WithEarlierHead(later, "PFWC"), 7,
         0, otherMoment},
        // An older runtime keeps no checksum: what its commits do to the file leaves PFW.sum behind.
        {"an older runtime's commit after this runtime's", after, checksumBefore, WithEarlierHead(written, "PFWJ"), 8,
         9, olderRanLast},
        {"an older runtime's cut after its journal", before, checksumBefore, WithEarlierHead(written, "PFWJ"), 8, 9,
         olderRanLast},
        {"an older runtime's journal cut short", after, checksumBefore, WithEarlierHead(written, "PFWJ").chopped(1), 8,
         9,
         "The journal PFW.jnl is of an older runtime, which ran here last, so PFW.sum isn't used, and the journal is "
         "cut short or damaged and isn't replayed: the retentive registers are those of PFW.dat"},
        {"an older runtime's journal without a checksum",
         before,
         std::nullopt,
         WithEarlierHead(written, "PFWJ"),
         8,
         9,
         {}},
        {"a file with a wrong byte", flipped(before, 6000), checksumBefore, {}, 7, 0, refused},
        {"a file with a wrong byte that the journal doesn't mend", flipped(before, 4000), checksumBefore, written, 7, 0,
         refused},
        {"a wrong byte in the checksum",
         after,
         flipped(checksumAfter, 9),
         {},
         7,
         0,
         "The checksum file PFW.sum is damaged, so PFW.dat, which may itself be whole, isn't used: every retentive "
         "register takes its start value"
             + kept},
        {"a file emptied", QByteArray(), checksumAfter, {}, 7, 0, refused},
        {"a file longer than the area, whose journal then names another size", before + QByteArray(2, 0),
         checksumBefore, written, 7, 0,
         QString("PFW.dat is longer than the %1 bytes of the retentive registers and isn't used, and its journal "
                 "PFW.jnl is of a file of %1 bytes, not of %2 and isn't replayed: every retentive register takes its "
                 "start value")
                 .arg(before.size())
                 .arg(before.size() + 2)
             + kept},
        {"a folder from before the checksum", after, std::nullopt, {}, 8, 9, {}},
    };
    for (const auto& [what, fileBytes, checksumBytes, journalBytes, word500, word3000, logged] : cases) {
        SCOPED_TRACE(what);
        // The runtime is stopped before the files are exchanged, because a Stop afterwards could
        // write the old run's registers over them.
        Runtime().Stop();
        // The log goes too, so that the lines read later are those of this case's start. The
        // journal needs no removal, as every case puts its own in place.
        for (const QString& path : {file, checksum, refusedCopy, DataFolder() + "/Operate.log"})
            QFile::remove(path);
        if (fileBytes)
            PutFile(file, *fileBytes);
        if (checksumBytes)
            PutFile(checksum, *checksumBytes);
        // An empty journal is put down as well, or the journal of the case before would still be
        // there.
        PutFile(journal, journalBytes);
        Load();
        EXPECT_EQ(Pfw().GetWord(500), word500);
        EXPECT_EQ(Pfw().GetWord(3000), word3000);
        // Fresh means that the values come from the project and not from a file: either there was
        // no file, or it was refused.
        EXPECT_EQ(Runtime().Envir().Retentive().IsFresh(), !fileBytes || logged.contains("start value"));
        EXPECT_EQ(FileBytes(file).size(), before.size()) << "the file is of its size";
        const uint16_t little = qToLittleEndian(word500);
        EXPECT_EQ(FileBytes(file).mid(1000, 2), QByteArray(reinterpret_cast<const char*>(&little), 2))
            << "the file is what the start took";
        // A journal with content has to be gone or changed after the start. An empty one is
        // exempt, since there is nothing in it to replay.
        EXPECT_FALSE(!journalBytes.isEmpty() && QFile::exists(journal) && FileBytes(journal) == journalBytes)
            << "it is replayed once";
        const QStringList lines = LogText().split('\n', Qt::SkipEmptyParts);
        if (logged.isEmpty()) {
            EXPECT_THAT(lines, testing::IsEmpty());
        } else {
            // This has to be an ASSERT, as the next line reads lines[0].
            ASSERT_EQ(lines.size(), 1);
            EXPECT_THAT(lines[0].toStdString(), testing::EndsWith(logged.toStdString()));
        }
        // The refused file, as it was before the start wrote over it, and only for its owner: it holds passwords.
        EXPECT_EQ(QFile::exists(refusedCopy), logged.endsWith(kept));
        if (logged.endsWith(kept)) {
            EXPECT_EQ(FileBytes(refusedCopy), *fileBytes);
            // QFile reports the rights of the current user beside those of the owner, so the
            // user's are masked out. What is left must be the owner's alone, with none for group
            // or others.
            EXPECT_EQ(QFile::permissions(refusedCopy) & ~(QFile::ReadUser | QFile::WriteUser),
                      QFile::ReadOwner | QFile::WriteOwner);
        }
        // What the start used is what the next one finds, unharmed.
        Runtime().Stop();
        // The log is not removed before this second start, so an unchanged number of lines means
        // that it added none.
        Load();
        EXPECT_EQ(Pfw().GetWord(500), word500);
        EXPECT_EQ(LogText().split('\n', Qt::SkipEmptyParts).size(), lines.size()) << "nothing more is said";
    }
}

TEST_F(RunTest, AShortRetentiveFileKeepsWhatItHasAndTakesStartValuesForTheRest)
{
    // 1000 bytes are the words 0 to 499, each 0x0101. The file must be there before Start, which
    // reads it.
    PutFile(DataFolder() + "/PFW.dat", QByteArray(1000, '\1'));
    m_project.Screen(1);
    CHstyPFW& pfw = m_project.GetPfw();
    const int range = pfw.AddRange(499, 500).value();
    ASSERT_TRUE(pfw.SetRangeValues(range, {7, 7}));
    Start(m_project.Compile());
    // Word 499, the last one in the file, keeps 0x0101 in spite of its start value. Word 500 is
    // the first one past the end and takes its 7.
    EXPECT_EQ(Pfw().GetDWord(499), 0x00070101U);
}

TEST_F(RunTest, ClockWordsAreBcdAndClockBitsKeepTheirPeriods)
{
    m_project.Screen(1);
    Start(m_project.Compile());
    std::map<int, int> changes;
    // 100 steps of 20 ms are two seconds. No bit awaited below changes faster than every 50 ms, so
    // a step cannot skip over two changes of it.
    for (int pass = 0; pass < 100; ++pass) {
        const int before = Psb().GetWord(0);
        Advance(Milliseconds(20));
        // The exclusive or leaves a 1 where the bit differs from the step before, and the shift
        // binds tighter than the &, so each change adds exactly 1.
        for (const int bit : {3, 4, 6})
            changes[bit] += (before ^ Psb().GetWord(0)) >> bit & 1;
    }
    // 40 changes in 2000 ms are one every 50 ms for bit 3. The 4 of bit 4 make 500 ms, and the 8
    // of bit 6 make 250 ms.
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(3, 40), std::pair(4, 4), std::pair(6, 8)));
    QByteArray words(14, '\0');
    Psw().Read(30, {reinterpret_cast<uint8_t*>(words.data()), 14});
    // Each pair of bytes is a word with its low byte first, so "24 20" is 0x2024. The "11 00" is
    // 0x0011 for eleven, which would be 0x000B if the words were plain binary.
    EXPECT_EQ(words, Hex("2420 0500 0600 0700 0800 1100 0100"));
}

TEST_F(RunTest, TheWindowHearsOnlyOfPicturesThatChanged)
{
    // The second number always shows 1.
    CHstyScreen& screen = m_project.Screen(1);
    screen.AddNewUnit(Writing(m_project.Psw<CUnitActVarWrite>(301), "1"));
    AddNumber(m_project, screen, {0, 440, 100, 480}, m_project.Psw(300));
    AddNumber(m_project, screen, {100, 440, 200, 480}, m_project.Psw(301));
    Start(m_project.Compile());
    // Both number boxes are 100 by 40, so equal cuts of the picture mean equal numbers, whatever
    // the font looks like.
    const auto showsOne = [this] { return Picture().copy(0, 440, 100, 40) == Picture().copy(100, 440, 100, 40); };
    Advance(Milliseconds(200));
    // The time since Start brought further passes but no new picture, so the count stays at the
    // first one.
    EXPECT_EQ(pictureChanges, 1);
    EXPECT_FALSE(showsOne());
    Psw().SetWord(300, 1);
    Advance(Milliseconds(200));
    EXPECT_EQ(pictureChanges, 2);
    EXPECT_TRUE(showsOne());
}

TEST_F(RunTest, WhatAPassDrewGoesFromTheScreenWhenTheNextNoLongerDrawsIt)
{
    // While PSB300 is off: a thick line across the left of some rows, figures whose thick outlines reach beyond their
    // boxes, and a number at their right, then nothing.
    auto& shown = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
    shown.AttachContained(shown.current.link, m_project.Psb(300));
    // The first child belongs to the bit being on and the second to its being off. The empty group
    // fills the first place, so that `drawn` becomes the second.
    shown.AddChild(m_project.Make<CUnitGroup>());
    auto& drawn = shown.AddChild(m_project.Make<CUnitGroup>());
    auto& line = drawn.AddChild(m_project.Make<CUnitPaintLine>({10, 100, 300, 130}));
    line.frameColor.value = kRed;
    line.frameWidth.value = 5;
    const Rect figures[] = {{320, 100, 380, 130}, {400, 100, 460, 130}, {480, 100, 540, 130}};
    std::vector<CUnitPaint*> outlined{&drawn.AddChild(m_project.Make<CUnitPaintRect>(figures[0])),
                                      &drawn.AddChild(m_project.Make<CUnitPaintRectRound>(figures[1])),
                                      &drawn.AddChild(m_project.Make<CUnitPaintEllipse>(figures[2]))};
    for (CUnitPaint* figure : outlined) {
        figure->frameColor.value = kRed;
        figure->frameWidth.value = 9;
    }
    auto& number = drawn.AddChild(m_project.Make<CUnitText>({600, 95, 700, 125}));
    number.displayMode = TextMode::Number;
    number.SetDigits(5, 0);
    number.AttachContained(number.text.link, m_project.Psw(300));
    m_project.Screen(1).AddNewUnit(Writing(m_project.Psw<CUnitActVarWrite>(300), "88888"));
    Start(m_project.Compile());
    Advance(Milliseconds(100));
    // The copy is a picture of its own, which later passes cannot draw over. It is compared with
    // the last picture at the end.
    const QImage before = Picture().copy();
    // Nothing is drawn in the bottom left corner, so its pixel gives the background colour.
    const QRgb background = before.pixel(0, 479);
    const auto marked = [&](const QImage& picture, const QRect& area) {
        const QImage part = picture.copy(area);
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                if (part.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    // These checks come before the bit is set, since an empty picture later would prove nothing if
    // the figures had never been drawn. The areas are QRects, so {0, 90, 320, 50} is a width and a
    // height and covers the rows 90 to 139.
    ASSERT_TRUE(marked(before, {0, 90, 320, 50}));
    for (const Rect& figure : figures)
        ASSERT_TRUE(marked(before, figure.ToQRect())) << figure.left;
    ASSERT_TRUE(marked(before, {590, 90, 120, 40}));

    Psb().SetBit(300, true);
    Advance(Milliseconds(100));
    // The whole picture is searched and not just the boxes, so that remains of the thick outlines
    // outside them are found too.
    EXPECT_FALSE(marked(Picture(), Picture().rect()));
    Psb().SetBit(300, false);
    Advance(Milliseconds(100));
    EXPECT_TRUE(Picture() == before);
}

TEST_F(RunTest, APassThatAPartEndsIsNotShownButTheCommonScreenStillRuns)
{
    AddFilledBox(m_project.Screen(1), {0, 0, 10, 10}, kRed);
    auto jump = m_project.Make<CUnitActJump>();
    jump->operand.value = 2;
    m_project.Screen(1).AddNewUnit(std::move(jump));
    m_project.Screen(2);
    AddCounter(m_project.Screen(kCommonScreenNumber), 300, m_project.Psb(31));
    Start(m_project.Compile());
    // The jump ended the pass after the red box was drawn, and that half picture was not
    // announced.
    EXPECT_EQ(pictureChanges, 0);
    // PSB31 is on in the first pass alone, so a 1 here means that the common screen ran in the
    // very pass that the jump ended.
    EXPECT_EQ(Psw().GetWord(300), 1);
}

// Hand-made: the editor writes no link that leads in a circle or to a part that isn't there.
TEST_F(RunTest, CircularAndDanglingLinksAreIgnored)
{
    const auto value = [](const Field& source) { return CRecord(PanelCode::DataValue).Raw(5, 4).Link(source); };
    // The inner value links back to the outer one that holds it. The link is dropped and the
    // part's own 5 counts, just as for the name that no part bears.
    EXPECT_EQ(ValueOf(value(value(Field::Output("outer"))).Named("outer")), 5);
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("circular link"));
    EXPECT_EQ(ValueOf(value(Field::Output("nobody"))), 5);
}

} // namespace
} // namespace kestrum
