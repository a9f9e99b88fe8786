/*
 * Covers the project as a whole: its own record, creation from a template, finding pages by
 * number, a change of the panel model, the global screen, and opening and compiling. Most tests
 * build a separate test project and call it directly. Changes that are to be undone sit inside a
 * CUndoScope, which has to end before Undo() is called. Two tests redirect the program folder,
 * which the whole process shares, and restore it with a scope guard.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Folders.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/project/BackWindow.h"
#include "PlavEx/project/SubVarList.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

using testing::ElementsAre;

TEST(ProjectRoot, ItsRecordHoldsTheModelAndTheSettings)
{
    CTestProject project;
    project.SetName("P");
    project.SetAuthor("A");
    project.SetUserPasswords({7});
    // Five different sizes, so that fields stored in the wrong order would show.
    project.SetMemorySizes({1, 2, 3, 4, 5});
    project.SetDefaultFont({});

    // Gives a string in the archive's own form, from which the expected record is put together.
    const auto text = [](const QString& value) {
        CTArchive ar;
        ar << value;
        return ar.GetBufferBytes();
    };
    const QByteArray before = text("P") + text("RH20") + text("RH700") + Hex("00000000 01000000 07000000")
                              + QByteArray(32, 0) + Hex("00000000 0300 0100 00000000 0a000000") + text("A") + text("");
    const QByteArray after = Hex("01000000 02000000 03000000 04000000 05000000") + QByteArray(92, 0)
                             + Hex("00000000 00000000 01000000 e0930400");
    // The two bytes between the halves belong to the current form. The older record below is built
    // from the same halves without them.
    EXPECT_EQ(project.GetStoredForm(), before + Hex("0300") + after);

    CHstyProject older;
    // Version 113 lacks the two bytes in the middle and names the model "rp20", which must be read
    // as "RA20". Equal memory sizes prove that reading went on at the right place behind the gap.
    CTArchive in(QByteArray(before).replace(text("RH700"), text("rp20")) + after, kPlainContext.OfVersion(113));
    older.Serialize(in);
    EXPECT_EQ(older.GetPanel().GetModelName(), "RA20");
    EXPECT_EQ(older.GetMemorySizes(), project.GetMemorySizes());
}

TEST(ProjectRoot, ANewProjectIsUnsavedAndHasNothingToUndo)
{
    {
        const auto project = CreateProject({.series = "RA20", .model = "RA1010", .rotated = true, .name = "Plant"});
        ASSERT_TRUE(project);
        SetActiveProject(project.get());
        EXPECT_EQ(project->GetLcdSize(), QSize(600, 1024));
        EXPECT_EQ(project->GetName(), "Plant");
        EXPECT_TRUE(project->IsModified());
        // Naming the project during its creation leaves no step that the user could undo.
        EXPECT_FALSE(project->GetUndoManager()->CanUndo());
    }
    // The project was active when the block ended. Its destruction must clear the active pointer,
    // or it would dangle.
    EXPECT_EQ(GetActiveProject(), nullptr);
    EXPECT_FALSE(CreateEmptyProject({.series = "RH20", .model = "RH700", .rotated = true})->IsRotated());
}

namespace {

/// Fills `to` with links to what `from` holds, but for the file at the relative path `omitted`.
void LinkAllBut(const QString& from, const QString& to, const QString& omitted)
{
    // With "a/b/c" omitted, all entries but a are linked, a is made as a real folder, and the call
    // repeats with "b/c". At the last level c has no slash left and is skipped.
    const QString first = omitted.section('/', 0, 0);
    // A real folder is needed wherever something is to be missing: a link to the whole folder
    // would bring the omitted file along.
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != first)
            EXPECT_TRUE(QFile::link(entry.filePath(), to + '/' + entry.fileName()));
        else if (omitted.contains('/'))
            LinkAllBut(entry.filePath(), to + '/' + first, omitted.section('/', 1));
    }
}

} // namespace

TEST(ProjectRoot, ANewProjectIsTurnedOnlyWhenItsModelHasATurnedTemplate)
{
    const QString installation = ProgramFolder();
    const QString turned = CPanel::GetTemplateProjectPath("RA20", "RA1010", true);
    ASSERT_TRUE(QFile::exists(turned));
    const QTemporaryDir folder;
    // Cuts off the installation folder and the slash behind it, because the function expects a
    // relative path.
    LinkAllBut(installation, folder.path(), turned.sliced(installation.size() + 1));
    // Set up before the folder changes, so a failed assertion restores it too. Declared after the
    // temporary folder, it runs before that folder is deleted.
    const auto restore = qScopeGuard([&] { SetProgramFolder(installation); });
    SetProgramFolder(folder.path());

    const auto project = CreateProject({.series = "RA20", .model = "RA1010", .rotated = true});
    ASSERT_TRUE(project);
    SetActiveProject(project.get());
    // The request for a turned project is dropped without an error, and the panel keeps its
    // upright size of 1024 by 600.
    EXPECT_FALSE(project->IsRotated());
    EXPECT_EQ(project->GetLcdSize(), QSize(1024, 600));
}

TEST(ProjectRoot, PagesAreFoundOnlyWithinTheirRanges)
{
    CTestProject project;
    // Numbers at the edges of the window ranges, which must each be found as the very same object.
    for (const int number : {1, 59999, 60001, 61999, 62001}) {
        const CHstyWindow& window = project.Window(number);
        EXPECT_EQ(project.FindWindowByNumber(number), &window);
    }
    // Number 2 lies within a range but has no window. The round numbers lie between the ranges,
    // and no window was made for them either.
    for (const int number : {0, 2, 60000, 61000, 62000, 63000})
        EXPECT_EQ(project.FindWindowByNumber(number), nullptr);
    const CHstyScreen& hidden = project.Screen(65001);
    EXPECT_EQ(project.GetScreen(65001), &hidden);
    EXPECT_EQ(project.GetScreen(65000), nullptr);

    // Screens 0 and 65535 exist without being made here. The global screen is the first child of
    // the user screens.
    EXPECT_EQ(project.GetScreen(0)->GetName(), "Global Screen");
    EXPECT_EQ(project.GetScreen(65535)->GetName(), "Common Screen");
    EXPECT_EQ(project.GetScreen(0), project.GetUserScreens().GetChildAt(0));
}

TEST(ProjectRoot, AModelChangeScalesEveryScreenOnceAndCanBeUndone)
{
    // The expected values fit a panel of 480 by 272, down from 800 by 480: x shrinks by 0.6 and y
    // by 0.567. Thus 400, 300 becomes 240, 170 and the size 60 by 57. The small and big ratios use
    // 57 or 60 for both sides. With the size kept, the part only moves inward, to 480 - 100 = 380
    // and 272 - 100 = 172.
    const std::pair<ScaleMode, Rect> cases[] = {
        {ScaleMode::SameSize, Rect::FromSize(380, 172, 100, 100)},
        {ScaleMode::SameRatio, Rect::FromSize(240, 170, 60, 57)},
        {ScaleMode::SmallRatio, Rect::FromSize(240, 170, 57, 57)},
        {ScaleMode::BigRatio, Rect::FromSize(240, 170, 60, 60)},
        {ScaleMode::PositionOnly, Rect::FromSize(240, 170, 100, 100)},
    };
    const Rect original = Rect::FromSize(400, 300, 100, 100);
    CTestProject project;
    std::vector<CHstyUnit*> nodes;
    // The global screen, a user screen and the common screen. Scaling one of them twice would show
    // at once: x would end at 144 and not at 240.
    for (const int number : {0, 1, 65535})
        nodes.push_back(&project.Screen(number).AddNewUnit(project.Make<CUnitText>(original)));

    for (const auto& [mode, expected] : cases) {
        {
            const CUndoScope scope(&project);
            project.ChangePanelModel("RH20", "RH430", false, mode);
        }
        for (const CHstyUnit* node : nodes)
            EXPECT_EQ(node->GetPart()->GetRect(), expected) << int(mode);
        // One undo takes back the panel and the parts together, so the next mode starts from the
        // original rectangle again.
        project.GetUndoManager()->Undo();
        EXPECT_EQ(project.GetLcdSize(), QSize(800, 480));
        EXPECT_EQ(nodes[0]->GetPart()->GetRect(), original);
    }
}

TEST(ProjectRoot, ThePanelsOwnRegistersEndWhereTheMemorySizesSay)
{
    CTestProject project;
    // Looks the object up anew on each call, so it shows the range as it is after the change or
    // the undo.
    const auto highest = [&project](ObjectKind kind, int type) {
        return project.GetDevice(kLocalLink)->FindObject(kind, type)->GetFirstField()->GetRange().high;
    };
    {
        const CUndoScope scope(&project);
        project.SetMemorySizes({1024, 500, 100, 1, 700});
    }
    // Addresses start at 0, so 500 registers end at 499 and 700 bits at 699.
    EXPECT_EQ(highest(ObjectKind::Register, kObjectPsw), 499);
    EXPECT_EQ(highest(ObjectKind::Bit, kObjectPsb), 699);
    project.GetUndoManager()->Undo();
    EXPECT_EQ(highest(ObjectKind::Register, kObjectPsw), project.GetPanel().GetMemorySizes().pswVisible - 1);
}

TEST(ProjectRoot, TheGlobalScreenLiesBeneathUserScreensOnly)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    CHstyUnit& lower = screen.AddNewUnit(project.Make<CUnitText>({0, 0, 50, 50}));
    CHstyUnit& upper = screen.AddNewUnit(project.Make<CUnitText>({0, 0, 20, 20}));
    // The point lies in both parts, and the one added later is on top.
    EXPECT_EQ(project.HitTestWithGlobal({5, 5}, screen), &upper);

    // True moves the part to the global screen. The second call fails because the part is no
    // longer on this screen.
    EXPECT_TRUE(project.MoveBetweenLists(screen, upper, true));
    EXPECT_FALSE(project.MoveBetweenLists(screen, upper, true));
    // The part that was on top now lies beneath, so the screen's own part is hit first. The empty
    // screen 2 lets the hit through to the global screen.
    EXPECT_EQ(project.HitTestWithGlobal({5, 5}, screen), &lower);
    EXPECT_EQ(project.HitTestWithGlobal({5, 5}, project.Screen(2)), &upper);
    EXPECT_EQ(project.HitTestWithGlobal({5, 5}, project.Screen(60001)), nullptr);
    EXPECT_EQ(project.HitTestWithGlobal({5, 5}, project.Window(1)), nullptr);
    // The screen's own parts come before those of the global screen.
    EXPECT_THAT(project.CollectWithGlobal({-1, -1, 99, 99}, screen), ElementsAre(&lower, &upper));

    // False is the way back, and the part may land on a different screen from the one it came
    // from.
    EXPECT_TRUE(project.MoveBetweenLists(project.Screen(2), upper, false));
    EXPECT_EQ(upper.GetPage(), &project.Screen(2));
}

TEST(ProjectRoot, TakingAnotherProjectsSystemScreensKeepsTheCommonOne)
{
    CTestProject source;
    source.Add<CUnitText>(source.Screen(60002));
    source.Screen(65535).SetName("theirs");
    CTestProject project;
    project.Screen(60001);
    project.Screen(65535).SetName("ours");

    // Screen 60001 is replaced by the source's 60002, while the project's own common screen stays.
    // This makes two pages.
    project.GetSysScreens().ReplaceFrom(source.GetSysScreens());

    const std::vector<CHstyPic*> pages = project.GetSysScreens().GetPages();
    ASSERT_EQ(pages.size(), 2u);
    // The parts taken over must belong to the receiving project, not to the one they came from.
    EXPECT_EQ(&ProjectOf(*pages[0]->GetPartNodes().at(0)->GetPart()), &project);
    EXPECT_EQ(pages[1]->GetName(), "ours");
}

TEST(ProjectRoot, APlainGroupGoesToThePanelAsItsMembers)
{
    CTestProject project;
    auto& group = project.Add<CUnitGroup>(project.Screen());
    for (int i = 0; i < 3; ++i)
        group.AddChild(project.Make<CUnitText>({0, 0, 40, 20}));
    CHstyUnit& node = *project.Screen().GetPartNodes().front();
    // A plain group counts as its three members. Once a member's property is published, the group
    // has to go as one part, and the count drops to 1.
    EXPECT_EQ(node.PrepareSubParts(true, false), 3);

    group.PublishMemberProperty(0, 1, CUnit::kPropertyX);
    EXPECT_EQ(node.PrepareSubParts(true, false), 1);
}

TEST(ProjectRoot, ASavedProjectOpensUnmodifiedAndCompilesAlike)
{
    CTestProject project;
    auto& text = project.Add<CUnitText>(project.Screen(), {0, 0, 90, 20});
    text.AttachContained(text.text.link, project.Psw(300));
    const CHstyPtr<CHstyUnit> background = MakeNode<CHstyUnit>(&project);
    // The background is a clone, so the part on the screen and the one in the window are separate
    // objects.
    background->SetPart(text.Clone());
    static_cast<CBackWindow&>(project.Window(61001)).SetBackgroundNode(background);
    const QByteArray compiled = project.Compile(RunMode::Online);
    const QTemporaryDir folder;
    ASSERT_TRUE(project.Save(folder.filePath("a.plx")));
    EXPECT_FALSE(project.IsModified());

    // The compiled result must not depend on the incremental option. The option is shared by the
    // process, so the last value, false, remains set after the loop.
    for (const bool incremental : {true, false}) {
        CHstyProject opened;
        ASSERT_TRUE(opened.Open(folder.filePath("a.plx")));
        EXPECT_FALSE(opened.IsModified());
        CSourceOptionDat::Instance().SetIncreDown(incremental);
        EXPECT_TRUE(BuildRunData(opened, RunMode::Online) == compiled) << incremental;
    }
}

TEST(ProjectRoot, ADeviceBringsItsScreensFromItsOwnFolderOnly)
{
    CTestProject project;
    project.Screen(60010).SetName("old");
    const QTemporaryDir folder;
    // One entry has no file, one points out of the Screen folder, and one is good.
    PutFile(folder.filePath("Device/plc/plc.ini"),
            "[Screen]\nNum=3\nScreen0=gone\nScreen1=..\\outside\nScreen2=error\n");
    QDir().mkpath(folder.filePath("Device/plc/Screen"));
    CTestProject author;
    author.Add<CUnitText>(author.Screen(60010), {0, 0, 101, 40});
    ASSERT_TRUE(author.Screen(60010).ExportToFile(folder.filePath("Device/plc/Screen/error.stp")));
    // This file really exists where the second entry points, so it is not left out merely for
    // being missing. Loaded, it would show up as a second page, 60011.
    ASSERT_TRUE(author.Screen(60011).ExportToFile(folder.filePath("Device/plc/outside.stp")));

    const auto restore = qScopeGuard([installation = ProgramFolder()] { SetProgramFolder(installation); });
    SetProgramFolder(folder.path());
    CComInfo port(nullptr, LinkKind::Serial);
    port.SetDeviceFile("plc");
    project.ApplyPortDeviceChange(kPlcLink, port);

    ASSERT_EQ(project.GetSysScreens().GetChildCount(), 1);
    // The part was stored at 0, 0 and arrives centred on the 800 by 480 panel: (800 - 101) / 2 =
    // 349.5 becomes 350, and (480 - 40) / 2 is 220.
    EXPECT_EQ(project.Screen(60010).GetPartNodes().at(0)->GetPosition(), QPoint(350, 220));
}

TEST(SubVariables, EqualOnesAreEditedTogether)
{
    CTestProject project;
    const auto first = project.Psw(300), second = project.Psw(300), other = project.Psw(301);
    second->userName = "Speed";
    CSubVarList list;
    // An empty list has nothing to change, and says so.
    EXPECT_FALSE(list.ApplyDialog(*other));
    // The first variable sets the address for the list, so the other one, PSW 301, is refused.
    EXPECT_TRUE(list.AddVar(*first) && list.AddVar(*second) && !list.AddVar(*other));
    // The first variable has no name of its own, so the name shown comes from the second.
    EXPECT_EQ(list.FillDialog(), "READ,Speed");
    list.ApplyDialog(*other);
    // The change goes to the listed variables themselves, as the second one's new address shows.
    EXPECT_EQ(second->address.value, 301);
}
