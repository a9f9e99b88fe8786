/*
 * Builds project images and compares their bytes, page tables and notices with values worked out
 * by hand. Most tests fill the fixture's project and call Build for the bare image, or Compile for
 * run data that adds a header, the system block and the retentive registers. Helpers follow the
 * offsets stored in an image to find its pages. Two tests switch incremental downloading on, which
 * is a setting shared by the whole program, and switch it off again when they end. The last two
 * tests stand apart from the fixture and cover palette colours and database tables.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/XDataManager.h"
#include "PlavEx/tree/HstyPFW.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

#include <QScopeGuard>
#include <QtEndian>

using testing::ElementsAre;

namespace {

class Image : public testing::Test
{
protected:
    // Offsets of the screen and window entries in the image header. An entry is a count of 2 bytes
    // and a table offset of 4, so the windows follow 6 bytes after the screens.
    static constexpr int kScreenHead = 80;
    static constexpr int kWindowHead = 86;

    Image()
    {
        m_project.SetPorts({});
        m_project.SetMemorySizes({1000, 2000, 70000, 3, 0x10200});
    }

    QByteArray Build(DownKind kind = DownKind::OfflineSimulation, int sectorSize = 4096)
    {
        CDownContext context(kind);
        return m_project.BuildImage(context, sectorSize);
    }

    /// The numbers in a page table of a simulator image.
    static std::vector<int> PageNumbers(const QByteArray& image, int head)
    {
        // A screen entry is the number and the offset of its record, 2 + 4 bytes; a window entry
        // has 5 more bytes between the two.
        const int entryBytes = head == kScreenHead ? 6 : 11;
        // Offsets in a simulator image count from its first byte. A panel image has a base added
        // to them, so this lookup would not work there.
        const char* table = image.data() + qFromLittleEndian<uint32_t>(image.data() + head + 2);
        std::vector<int> numbers;
        for (int i = 0; i < qFromLittleEndian<uint16_t>(image.data() + head); ++i)
            numbers.push_back(qFromLittleEndian<uint16_t>(table + i * entryBytes));
        return numbers;
    }

    /// The record of the last screen, and all that follows it.
    static QByteArray LastScreen(const QByteArray& image)
    {
        // The entry of the last screen lies 6 bytes times the count less one into the table, and
        // its record offset follows the page number. The image must hold at least one screen.
        const auto entry = qFromLittleEndian<uint32_t>(image.data() + kScreenHead + 2)
                           + 6 * (PageNumbers(image, kScreenHead).size() - 1);
        return image.mid(qFromLittleEndian<uint32_t>(image.data() + entry + 2));
    }

    // Returns the action by reference, so that a test can still attach a register to its operand.
    template <class Action>
    Action& AddAction(CHstyPic& page, int target)
    {
        auto& action = m_project.Add<Action>(page);
        action.operand.value = target;
        return action;
    }

    /// Makes `view` a part whose ring of 304 registers the editor places.
    void GiveRing(CUnit& view, PartKind kind)
    {
        auto queue = m_project.Make<CUnitActQueueRecord>();
        // 100 times 3 makes up 300 of the 304 registers.
        queue->operand.value = 100;
        queue->dataLength.value = 3;
        view.SetKind(kind);
        view.saveMode = 1;
        view.AddAttached(std::move(queue));
        view.AddChild(view.CreateSubUnit(PanelCode::Trend)).saveNumber = 1;
    }

    CTestProject m_project;
};

} // namespace

TEST_F(Image, RunDataIsTheHeaderTheImageAndTheRetentiveRegisters)
{
    m_project.Screen(1).SetBackColor(Rgb(0x11, 0x22, 0x33));
    m_project.Window(7);
    m_project.GetPfw().SetRangeValues(*m_project.GetPfw().AddRange(300, 301), {5, 6});

    const QByteArray file = m_project.Compile();

    // The header has 15 bytes: 12 of name, one that is 0 for an offline run and 1 for an online
    // one, and 2 more.
    EXPECT_EQ(file.left(15), "Kestrum_Flag" + Hex("00 d307"));
    // Six table entries end the header at 80 + 6 * 6 = 116, or 0x74, where the screen table
    // begins. Its one entry puts the screen record at 0x7a, the 7 bytes of that record put the
    // window table at 0x81, and 11 more put the window record at 0x8c. Tables without pages all
    // point to the end, 0x93. The first word, 0xdf8, is the image size of 3584 less 8.
    const QByteArray expected = Hex("f80d0000 c2a7b776") + QByteArray(64, 0)
                                + Hex("e8030000 10000000"
                                      "0100 74000000  0100 81000000  0000 93000000  0000 93000000"
                                      "0000 93000000  0000 93000000"
                                      "0100 7a000000  332211 0000 0000"
                                      "0700 6400 4b00 00 8c000000  ffffff 0000 0000");
    // A sector of 4096 less the 512 bytes of the system block leaves 3584 for the image, filled up
    // with zeros.
    EXPECT_EQ(file.mid(15, 3584), expected.leftJustified(3584, 0));
    EXPECT_EQ(file.mid(15 + 3584, 4), Hex("0000 0100"));
    // One range, 300 to 301, with the values 5 and 6 that were set above.
    EXPECT_EQ(file.mid(15 + 4096), Hex("01000000 2c010000 2d010000 0500 0600"));
}

TEST_F(Image, ALinkBetweenMembersOfAGroupThatPublishesNothingIsNamedAsLeftOut)
{
    auto& group = m_project.Add<CUnitGroup>(m_project.Screen(1));
    auto& table = group.AddChild(m_project.Make<CUnitTable>({10, 10, 50, 50}));
    auto& report = group.AddChild(m_project.Psw<CUnitActVarWrite>(300));
    // The link runs from one member of the group to its sibling, which is the case that gets a
    // notice.
    report.data.link.SetFpLink(&table, &table.hittingField.link, ExPropType::Own);
    const QStringList notices = CompileForRuntime(m_project, RunMode::Offline).notices;
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front().contains(table.GetDisplayName())) << qPrintable(notices.front());

    // Within one member the link goes to the panel.
    auto& own = table.AddChild(m_project.Psw<CUnitActVarWrite>(301));
    own.data.link.SetFpLink(&table, &table.hittingField.link, ExPropType::Own);
    // Without this reset the first link would still give its notice and hide whether the second
    // one does.
    report.data.link.Reset();
    EXPECT_EQ(CompileForRuntime(m_project, RunMode::Offline).notices, QStringList());
}

TEST_F(Image, OnlyAnOnlineImageNamesTheRemoteServer)
{
    m_project.GetComList().SetP2PServer({MakeIpAddress(10, 1, 2, 3), 502});

    const QByteArray file = m_project.Compile(RunMode::Online);

    EXPECT_EQ(file[12], 1);
    // The server's address and port take 8 bytes within the header, so the empty tables begin at
    // 116 + 8 = 124, or 0x7c, and not at 0x74.
    EXPECT_EQ(file.mid(15 + 104, 20), Hex("0000 0302010a f6010000 7c000000 0000 7c000000"));
}

TEST_F(Image, APanelImageAddsTheBaseAndLeavesTheRestOfTheMemoryToRegisters)
{
    CDownContext context(DownKind::Panel);
    context.SetPanelParam(0x10000);
    context.SetPanelCapacity(10000);
    context.uploadPassword = 1234;
    m_project.SetPrinterPoints(1);
    m_project.SetPrinterVertical(1);
    m_project.SetPrinterHorizontal(0);

    const QByteArray image = m_project.BuildImage(context, 1024);

    EXPECT_EQ(image.size(), 512);
    // The register count 0x1288 is 4744, from (10000 - 512) / 2 at 2 bytes a register. Five table
    // entries after byte 84 end the header at 114, or 0x72, and the base 0x10000 makes that
    // 0x10072.
    EXPECT_EQ(image.mid(72, 48), Hex("00000000 88120000 0a000000 0000 72000100 0000 72000100 0000 72000100"
                                     "0000 72000100 0000 72000100 000000000000"));
}

TEST_F(Image, ImageAndSystemBlockFillWholeSectors)
{
    // The empty image has 116 bytes.
    EXPECT_EQ(Build(DownKind::OfflineSimulation, 628).size(), 116);
    // Four bytes less and a second sector is needed: 2 * 624 - 512 = 736.
    EXPECT_EQ(Build(DownKind::OfflineSimulation, 624).size(), 736);
    // A sector size of zero has to be refused, as no number of such sectors could hold the image.
    EXPECT_THROW(Build(DownKind::OfflineSimulation, 0), CArchiveException);
}

TEST_F(Image, TheSystemBlockHoldsTheSettingsAndTheSerialPorts)
{
    CComInfo port(nullptr, LinkKind::Serial);
    port.SetPortIndex(1);
    port.SetDeviceFile("modbus_rtu");
    port.SetSerialPara({.dataBits = 7, .waitTime = 25, .stationNo = 4, .bigIsHighWord = true, .findDevSelf = true});
    m_project.ApplyPortDeviceChange(1, port);
    m_project.ApplyPortDeviceChange(2, CComInfo(nullptr, LinkKind::Network));
    m_project.SetStartScreen(12);
    m_project.SetScreenSaverLatency(7);
    m_project.SetScreenSaverScreen(9);
    m_project.SetUserPasswords({999999, 0, 0, 0, 0, 0, 0, 0, 5});
    m_project.SetStationTimeout(2001);

    QByteArray expected(512, 0);
    // Positions count words of 2 bytes, so word 10 starts at byte 20.
    const auto put = [&expected](int word, const char* hex) { expected.replace(2 * word, Hex(hex).size(), Hex(hex)); };
    put(1, "0c00");
    // Two values here take two words: 0x10200 is the fifth memory size, and 0x11940 is 72000, the
    // sum of 2000 and 70000.
    put(10, "0700 0900 0a00 0100 0300 00020100 40190100 0300");
    put(30, "c000 0100 0200 0200 0400 1900 0b00 0300 e803");
    // Passwords take two words apiece from word 60 on: 999999 is 0xf423f, and the ninth one lands
    // at 60 + 2 * 8 = 76.
    put(60, "3f420f00");
    put(76, "05000000");
    put(84, "c000 a800 0000 fe00  ff00 ff00 ff00 0000  c000 a800 0000 0100");
    put(100, "6400 0000 0300");
    // Without register ranges the run data ends in a count of 4 bytes, so the system block is the
    // 512 bytes before it.
    EXPECT_EQ(m_project.Compile().right(516).left(512), expected);

    m_project.GetComList().SetAutoIp(true);
    // Automatic addressing clears words 84 to 87 and leaves the words behind them as they were.
    put(84, "0000 0000 0000 0000");
    EXPECT_EQ(m_project.Compile().right(516).left(512), expected);
}

TEST_F(Image, SystemPagesGoInOnlyWhenAnActionLeadsToThem)
{
    for (const int number : {1, 60001, 60004, 60005})
        m_project.Screen(number);
    // Created in falling order, while the table lists them in rising order.
    for (const int number : {62001, 61001, 60008, 60007, 60006, 3})
        m_project.Window(number);
    EXPECT_THAT(PageNumbers(Build(), kScreenHead), ElementsAre(1, 60001));
    EXPECT_THAT(PageNumbers(Build(), kWindowHead), ElementsAre(3, 61001, 62001));

    AddAction<CUnitActJump>(m_project.Window(3), 60005);
    AddAction<CUnitActWindow>(m_project.Screen(60004), 60006);
    // Screen 65001 gets no entry of its own. What it holds goes to the common screen, which comes
    // last as 65535, and an action there still brings in its target window.
    AddAction<CUnitActWindow>(m_project.Screen(65001), 60007);
    EXPECT_THAT(PageNumbers(Build(), kScreenHead), ElementsAre(1, 60001, 60004, 60005, 65535));
    EXPECT_THAT(PageNumbers(Build(), kWindowHead), ElementsAre(3, 60006, 60007, 61001, 62001));
}

// On the panel such an action does nothing, and says so only in its log.
TEST_F(Image, AnActionToAScreenOrWindowThatTheProjectLacksIsNamedAndTheCompileGoesOn)
{
    m_project.Window(3);
    AddAction<CUnitActJump>(m_project.Screen(1), 99);
    AddAction<CUnitActWindow>(m_project.Screen(1), 98);
    // None of these three targets may give a notice.
    for (const int present : {0, 1, 65535})
        AddAction<CUnitActJump>(m_project.Screen(1), present);
    AddAction<CUnitActWindow>(m_project.Screen(1), 3);
    // A number from a register is known only on the panel.
    auto& byRegister = AddAction<CUnitActJump>(m_project.Window(3), 97);
    // The attached register replaces the fixed 97 as the source of the number, so that value must
    // not be checked against the project.
    byRegister.AttachContained(byRegister.operand.link, m_project.Psw(300));
    const CompiledProject compiled = CompileForRuntime(m_project, RunMode::Offline);
    EXPECT_FALSE(compiled.runData.isEmpty());
    ASSERT_EQ(compiled.notices.size(), 2) << qPrintable(compiled.notices.join('\n'));
    EXPECT_TRUE(compiled.notices[0].contains("screen 99")) << qPrintable(compiled.notices[0]);
    EXPECT_TRUE(compiled.notices[1].contains("window 98")) << qPrintable(compiled.notices[1]);
}

TEST_F(Image, TheCommonScreenRunsAttachedPartsBackgroundsAndHiddenScreens)
{
    const auto jump = [this](int screen) {
        auto action = m_project.Make<CUnitActJump>();
        action->operand.value = screen;
        return action;
    };
    // Added first but expected last: in the image the attached part comes first, then the
    // background, then the hidden screen.
    m_project.Screen(65001).AddNewUnit(jump(4));
    m_project.Add<CUnitActJump>(m_project.Screen(1)).AddAttached(jump(2));
    const CHstyPtr<CHstyUnit> background = MakeNode<CHstyUnit>(&m_project);
    background->SetPart(jump(3));
    static_cast<CAlarmWindow&>(m_project.Window(61001)).SetBackgroundNode(background);

    const QByteArray trees =
        Hex("0100 18 00 0000 0000 0200  0100 18 00 0000 0000 0300  0100 18 00 0000 0000 0400  0000");
    // The 5 bytes before the trees are the back colour and the number of trees, here 3.
    EXPECT_EQ(LastScreen(Build()).left(5 + trees.size()), Hex("ffffff 0300") + trees);
    EXPECT_EQ(m_project.GetSysScreens().GetChildCount(), 1) << "compiling adds nothing to the project";

    m_project.GetScreen(kCommonScreenNumber)->AddNewUnit(jump(1));
    // A part of the common screen's own raises the count to 4 and stands before the collected
    // ones.
    const QByteArray own = Hex("ffffff 0400  0100 18 00 0000 0000 0100");
    EXPECT_EQ(LastScreen(Build()).left(own.size() + trees.size()), own + trees);
}

TEST_F(Image, AnIncrementalDownloadPreparesOnlyWhatChanged)
{
    CSourceOptionDat::Instance().SetIncreDown(true);
    // The option belongs to a single shared object, so a test that left it on would change the
    // builds of later tests.
    const auto restore = qScopeGuard([] { CSourceOptionDat::Instance().SetIncreDown(false); });
    AddAction<CUnitActJump>(m_project.Screen(1), 2);
    CHstyUnit& node = *m_project.Screen(1).GetPartNodes().front();
    // The build prepares the node, so the form stored below includes prepared data.
    const QByteArray before = Build();

    CHstyUnit loaded(&m_project);
    CTArchive saved(node.GetStoredForm(kProjectSaveContext), kProjectLoadContext);
    loaded.Serialize(saved);
    // What was prepared is saved and loaded with the node, so an incremental build can use it
    // again, while a full build prepares the node anew.
    EXPECT_FALSE(loaded.NeedsPrepare(true));
    EXPECT_TRUE(loaded.NeedsPrepare(false));

    {
        const CUndoScope scope(&node);
        static_cast<CUnitActJump*>(node.GetPartForEdit())->operand.value = 3;
    }
    EXPECT_EQ(node.GetStoredForm(kProjectSaveContext).right(4), Hex("00000000")) << "stale sub-parts aren't saved";
    EXPECT_NE(Build(), before);
}

TEST_F(Image, AnIncrementalDownloadIsNeverStale)
{
    const auto restore = qScopeGuard([] { CSourceOptionDat::Instance().SetIncreDown(false); });
    const auto expectFresh = [this] {
        // The incremental image is built first. After a full build everything would be freshly
        // prepared, and stale data could not show.
        CSourceOptionDat::Instance().SetIncreDown(true);
        const QByteArray incremental = Build();
        CSourceOptionDat::Instance().SetIncreDown(false);
        EXPECT_TRUE(incremental == Build());
    };
    auto& group = m_project.Add<CUnitGroup>(m_project.Screen(1));
    // The ring sits in a group within a group, so a change of the memory sizes has to reach nested
    // parts as well.
    GiveRing(group.AddChild(m_project.Make<CUnitGroup>()), PartKind::HistoryEvent);
    auto& home = AddAction<CUnitActJump>(m_project.Screen(1), 0);
    home.AttachContained(home.operand.link, m_project.Psw(0));
    // Prepares all parts once, which gives the incremental builds below something old that they
    // could wrongly reuse.
    Build();

    m_project.SetMemorySizes({5000, 2000, 70000, 3, 0x10200}); // moves the ring of the grouped part
    expectFresh();
    {
        const CUndoScope scope(&m_project);
        m_project.SetStartScreen(9);
    }
    expectFresh();
    m_project.GetUndoManager()->Undo();
    expectFresh();
}

TEST_F(Image, RingsGetRoomBehindTheUsersRegistersOrAreRefused)
{
    constexpr int kPfwWords = 72;
    GiveRing(m_project.Add<CUnitGroup>(m_project.Screen(1)), PartKind::HistoryEvent);
    GiveRing(m_project.Add<CUnitGroup>(m_project.Screen(1)), PartKind::RealTrend);

    m_project.SetMemorySizes({1000, 2000, 304, 1, 1024});
    // The word at 72 grows from the user's 1000 registers by one ring of 304, although two parts
    // ask for a ring.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(Build().data() + kPfwWords), 1304u);
    // One less in the third memory size, and the build has to fail.
    m_project.SetMemorySizes({1000, 2000, 303, 1, 1024});
    EXPECT_THROW(Build(), CArchiveException);
}

TEST(PaletteImage, AWindowOfAnyColourGetsTheNearestOne)
{
    const auto compile = [](ColorRef color) {
        // Both projects are new and alike except for the colour, so equal run data means that both
        // colours became the same palette entry.
        CTestProject project("RH20", "RH570");
        project.Window(1).SetExactBackColor(color);
        return project.Compile();
    };
    EXPECT_TRUE(compile(Rgb(1, 2, 3)) == compile(kBlack));
}

TEST(DataBases, TablesAreMergedAndKeepTheirFirstDefinition)
{
    CXDataManager manager;
    EXPECT_EQ(manager.AddField({"S", "D", "u", "p"}, {"T", true, false, {{"ab", FieldType::Float, 2}}}), 0u);
    // Server and database name find the entry again in spite of the other user and password, so
    // the table keeps its number 0.
    EXPECT_EQ(manager.AddField({"S", "D", "other", "other"}, {"T", false, true, {}}), 0u);

    CTArchive ar;
    manager.WriteDownload(ar);
    const auto field = [](const char* text) { return QByteArray(text).leftJustified(32, 0); };
    // Texts fill 32 bytes. The 01 00 after the table name are the flags of the first call, and the
    // length 3 counts "ab" with its closing zero.
    EXPECT_EQ(ar.GetBufferBytes(), Hex("0100") + field("S") + field("D") + field("u") + field("p") + field("T")
                                       + Hex("01 00 01  0300 616200 0400 0200"));

    EXPECT_EQ(manager.AddField({"S", "D", "u", "p"}, {"T2", false, false, {}}), 1u);
    // The upper 16 bits number the database and the lower 16 the table: 0x10000 is table 0 of
    // database 1.
    EXPECT_EQ(manager.AddField({"S", "E", "u", "p"}, {"T", false, false, {}}), 0x10000u);
    EXPECT_THROW(manager.AddField({"S", "F", "u", QString(33, 'p')}, {}), CArchiveException);
}
