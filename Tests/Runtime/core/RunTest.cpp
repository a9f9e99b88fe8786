#include "RuntimeSupport/RigTest.h"

namespace kestrum {
namespace {

using RunTest = CRigTest;

TEST_F(RunTest, StartsOnTheStartScreenAndPublishesSizes)
{
    Start(HandProject{.screens = {{1, {}}, {4, {}}}, .windows = {{60006, {{120, 90}}}}, .startScreen = 4}.RunData());
    EXPECT_EQ(CurrentScreen(), 4);
    EXPECT_EQ(Psw().GetWord(0), 4);
    EXPECT_EQ(Psw().GetDWord(20), 480U << 16 | 800);
    EXPECT_EQ(Psw().GetDWord(22), 90U << 16 | 120);
}

TEST_F(RunTest, AMissingStartScreenGivesWayToTheFirstThatCanBeShown)
{
    Start(HandProject{.screens = {{0, {}}, {3, {}}, {65535, {}}}, .startScreen = 9}.RunData());
    EXPECT_EQ(CurrentScreen(), 3);
}

TEST_F(RunTest, GlobalScreenLiesBeneathAndCommonScreenAndWindowsAbove)
{
    const auto bar = [](int left, ColorRef color) { return FilledBox({left, 0, 100, 10}, color); };
    Start(HandProject{
        .screens = {{0, {bar(0, kRed)}}, {1, {bar(10, kGreen), OpenWindow(1, {30, 0})}}, {65535, {bar(20, kBlue)}}},
        .windows = {{1, {{20, 20}, {FilledBox({5, 5, 200, 200}, kRed)}, true}}}}
              .RunData());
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
    Start(HandProject{.screens = {{1, {If(ReadPsb(31), {IncrementPsw(300)}), If(ReadPsb(30), {IncrementPsw(301)})}}},
                      .pfw = {{500, 7}}}
              .RunData());
    Step();
    EXPECT_EQ(Psw().GetDWord(300), 0x00010001U);
    EXPECT_EQ(Pfw().GetWord(500), 7);

    Pfw().SetWord(500, 8);
    EXPECT_EQ(FileBytes(DataFolder() + "/PFW.dat").mid(1000, 2), Hex("08 00"))
        << "in the file at once, as a kill needs";
    Load();
    Step();
    EXPECT_EQ(Psw().GetDWord(300), 0x00000001U);
    EXPECT_EQ(Pfw().GetWord(500), 8);
}

TEST_F(RunTest, AShortRetentiveFileKeepsWhatItHasAndTakesStartValuesForTheRest)
{
    PutFile(DataFolder() + "/PFW.dat", QByteArray(1000, '\1'));
    Start(HandProject{.screens = {{1, {}}}, .pfw = {{499, 7}, {500, 7}}}.RunData());
    EXPECT_EQ(Pfw().GetDWord(499), 0x00070101U);
}

TEST_F(RunTest, ClockWordsAreBcdAndClockBitsKeepTheirPeriods)
{
    Start(OneScreen({}));
    std::map<int, int> changes;
    for (int pass = 0; pass < 100; ++pass) {
        const int before = Psb().GetWord(0);
        Advance(Milliseconds(20));
        for (const int bit : {3, 4, 6})
            changes[bit] += (before ^ Psb().GetWord(0)) >> bit & 1;
    }
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(3, 40), std::pair(4, 4), std::pair(6, 8)));
    QByteArray words(14, '\0');
    Psw().Read(30, {reinterpret_cast<uint8_t*>(words.data()), 14});
    EXPECT_EQ(words, Hex("2420 0500 0600 0700 0800 1100 0100"));
}

TEST_F(RunTest, TheWindowHearsOnlyOfPicturesThatChanged)
{
    Start(OneScreen({NumberDisplay({0, 470}, ReadPsw(300))}));
    Advance(Milliseconds(200));
    EXPECT_EQ(pictureChanges, 1);
    Psw().SetWord(300, 1);
    Advance(Milliseconds(200));
    EXPECT_EQ(pictureChanges, 2);
    EXPECT_EQ(Shown(470), "1");
}

TEST_F(RunTest, APassThatAPartEndsIsNotShownButTheCommonScreenStillRuns)
{
    Start(
        HandProject{{{1, {FilledBox({0, 0, 9, 9}, kRed), GoTo(2)}}, {2, {}}, {65535, {IncrementPsw(300)}}}}.RunData());
    EXPECT_EQ(pictureChanges, 0);
    EXPECT_EQ(Psw().GetWord(300), 1);
}

TEST_F(RunTest, CircularAndDanglingLinksAreIgnored)
{
    const auto value = [](const Field& source) { return CRecord(PanelCode::DataValue).Raw(5, 4).Link(source); };
    EXPECT_EQ(ValueOf(value(value(Field::Output("outer"))).Named("outer")), 5);
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("circular link"));
    EXPECT_EQ(ValueOf(value(Field::Output("nobody"))), 5);
}

} // namespace
} // namespace kestrum
