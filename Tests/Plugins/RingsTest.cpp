/*
 * Checks that a ring of records fits into its register area and shares no register with another
 * ring, however its part came into the project. RingParts tells for each tool how to reach the
 * ring's start and count, so that one script serves sheets and dialogs of different shapes.
 * RingPlacement adds parts by several ways and compares the project's own ring index with one
 * built afresh. The batch copy tests look at a copy's pointers and sampled registers, and then run
 * original and copy against a Modbus server to see what each ring records.
 */
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SaveObjects.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/project/PlacedRings.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/tree/UndoScope.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <bit>

// GoogleTest finds this by argument-dependent lookup when a comparison of rings fails, which
// wouldn't reach into the unnamed namespace below. A ring of area 1 from 995 up to 1200 prints as
// "1:995-1200".
void PrintTo(const RingExtent& ring, std::ostream* out)
{
    *out << int(ring.area) << ':' << ring.from << '-' << ring.to;
}

namespace {

constexpr const char* kRingRefusal = "The ring of records runs past the last register of its area!";

/// A part that keeps a ring of records, given on its sheet or on a dialog that the sheet opens.
struct RingPart
{
    const char* tool;
    /// Works the script where the ring's start and count are given, and ends it with OK there when that is a dialog
    /// of its own.
    std::function<void(CUser& sheet, const CUser::Script& script)> at;
    /// A start in that area, "PSW" or "PFW".
    std::function<void(CUser&, const QString& area, int address)> place;
    // Enters the number of records. A dialog that checks the count itself may refuse it in here,
    // before the caller presses OK.
    std::function<void(CUser&, int records)> count;
};

// Presses no OK after the script, unlike the entries whose script runs in a dialog of its own.
void OnTheSheet(CUser& sheet, const CUser::Script& script)
{
    script(sheet);
}

/// On the Save page of a sampler, or on an Object page with auto-locate.
std::function<void(CUser&, const QString&, int)> SavePage(const QString& tab, bool autoLocates)
{
    // Captures by value, since the function returned outlives the arguments.
    return [=](CUser& user, const QString& area, int address) {
        user.Tab(tab);
        // Cleared before the start is typed, so that the part keeps the start given here.
        if (autoLocates)
            user.SetChecked("Auto locate", false);
        user.Choose("ObjType", area).Type("Address", QString::number(address));
    };
}

std::function<void(CUser&, int)> CountOn(const QString& tab, const QString& field)
{
    // Opens its own page first, because the script may have left the user on the page of the
    // ring's start.
    return [=](CUser& user, int records) { user.Tab(tab).Type(field, QString::number(records)); };
}

class RingsTest : public PluginTest
{
protected:
    /// Copies the only part once, one column on, with its addresses `interval` further on.
    void BatchCopyOnce(int interval)
    {
        // Takes everything on the screen, so the part must be alone there; another one would be
        // copied too and upset the count at the end.
        Run(Command::SelectAll);
        DriveDialog([&] { Run(Command::BatchCopy); },
                    [&](CUser& user) {
                        // The grid counts the original: one row of two columns is the part and one
                        // copy.
                        user.Type("Rows", "1").Type("Columns", "2");
                        EXPECT_TRUE(user.Click("Hor Add").Type("Interval", QString::number(interval)).Ok());
                    });
        ASSERT_EQ(PartCount(), 2);
    }

    /// Runs the project and sees the ring of the first part's sampler take 11 alone, and that of its copy 22 alone.
    void RunsBothRingsApart(const std::function<CUnit&(CUnit&)>& samplerOf);

    // The ring's fields lie on the sheet itself for the first four tools, in the dialog of a line
    // for the fifth, and for the last in the dialog of a curve, with the count one dialog deeper.
    static std::vector<RingPart> RingParts()
    {
        return {
            {"Sample Save", OnTheSheet, SavePage("Save", false), CountOn("Pick", "Count")},
            {"Sample Export", OnTheSheet, SavePage("Save", false), CountOn("Common", "Storge Size")},
            {"Time Trend Control", OnTheSheet, SavePage("Object", true), CountOn("Common", "Storage Size")},
            {"Histroy Data Map", OnTheSheet, SavePage("Object", true), CountOn("Display", "Total Data")},
            {"Real Trend Map",
             [](CUser& sheet, const CUser::Script& script) {
                 // The first line is there from the start and needs no adding. Its OK is expected
                 // to succeed, so a script has to leave a start and a count that fit.
                 sheet.Choose("Lines", 0).Open("Modify", [&](CUser& line) {
                     script(line);
                     EXPECT_TRUE(line.Ok());
                 });
             },
             SavePage("Save", true), CountOn("Trend Map", "Count")},
            {"XY Curve",
             [](CUser& sheet, const CUser::Script& script) {
                 // Adds a curve at each call. Editing a part that was inserted through this entry
                 // therefore gives it a second curve with a ring of its own, and a test can't take
                 // its first ring for the one just placed.
                 sheet.Tab("Pick Curve").Click("Add").Open("Modify", [&](CUser& curve) {
                     script(curve);
                     EXPECT_TRUE(curve.Ok());
                 });
             },
             [](CUser& curve, const QString& area, int address) {
                 curve.SetChecked("Auto Save", false).Open("Save register", Register(area, address));
             },
             // The parameters refuse a count that the ring can't hold on their own OK.
             [](CUser& curve, int records) {
                 curve.Open("Set Param", [records](CUser& parameters) {
                     parameters.Type("Total Data", QString::number(records));
                     // A refused OK leaves the parameters open, so they are cancelled to get back
                     // to the curve.
                     if (!parameters.Ok())
                         parameters.Cancel();
                 });
             }},
        };
    }
};

TEST_F(RingsTest, EveryPartRefusesAStartOrACountWhoseRingRunsPastTheEndOfItsArea)
{
    for (const RingPart& part : RingParts()) {
        SCOPED_TRACE(part.tool);
        // Begins a new project, so that the ring of the tool before doesn't count here.
        UseModel("RH20", "RH700");
        Insert(part.tool, [&](CUser& sheet) {
            part.at(sheet, [&](CUser& user) {
                // PSW ends at 16383.
                part.place(user, "PSW", 16370);
                // From 16370 only 14 registers are left, 16370 to 16383, fewer than the ring needs
                // with the count it starts with.
                EXPECT_FALSE(user.Ok());
                EXPECT_EQ(LastMessage(), kRingRefusal);

                // Leaves 1,384 registers, far too few for 30,000 records even of one word.
                part.place(user, "PSW", 15000);
                // The refusal may come from inside `count` or from the OK after it, so the
                // messages are counted from here: one must come in either case, and not two.
                const qsizetype messages = m_messages.texts.size();
                part.count(user, 30'000);
                // No message yet means that the count was only typed, and OK has to refuse it. If
                // `count` was refused already, a further OK would judge the old count, as the
                // parameters were cancelled.
                if (m_messages.texts.size() == messages) {
                    EXPECT_FALSE(user.Ok());
                }
                EXPECT_EQ(m_messages.texts.size(), messages + 1);
                EXPECT_EQ(LastMessage(), kRingRefusal);
                // Leaves a count that fits, so that the OK that closes the dialog or the sheet
                // brings no message of its own.
                part.count(user, 20);
            });
        });
        EXPECT_EQ(LastMessage(), kRingRefusal) << "and no other message after it";
    }
}

TEST_F(RingsTest, EveryPartTakesARingThatEndsAtTheLastRegisterOfItsAreaAndRefusesOneThatEndsOnePast)
{
    const struct
    {
        const char* what;
        // Empty for the sizes that the model brings along.
        std::optional<MemorySizes> sizes;
    } sizings[] = {
        {"the model's sizes", std::nullopt},
        {"a project's own sizes",
         MemorySizes{.pfwNumber = 3000, .pswVisible = 5000, .pswInvisible = 0, .cacheNumber = 1, .psbSize = 2000}},
    };
    for (const RingPart& part : RingParts()) {
        for (const auto& [what, sizes] : sizings) {
            for (const auto& [areaName, areaType] : {std::pair("PSW", kObjectPsw), std::pair("PFW", kObjectPfw)}) {
                // Plain variables for the lambdas below to capture in place of the structured
                // bindings.
                const auto area = areaName;
                const auto type = areaType;
                SCOPED_TRACE(std::string(part.tool) + " in " + area + " with " + what);
                UseModel("RH20", "RH700");
                if (sizes)
                    Project().SetMemorySizes(*sizes);
                // Placed at 1000 first, just to learn how long the ring is: the length differs
                // from tool to tool and is read from the part.
                const int index = Insert(part.tool, [&](CUser& sheet) {
                    part.at(sheet, [&](CUser& user) { part.place(user, area, 1000); });
                });
                ASSERT_EQ(FixedRings(Part(index)).size(), 1U);
                const FixedRing ring = FixedRings(Part(index)).at(0);
                // `to` is one past the last register, so a ring from 1000 to 1200 has 200 words,
                // the last of them at 1199.
                const int words = int(ring.to - ring.from);
                const CDeviceObject* object = Project().GetDevice(kLocalLink)->FindObject(ObjectKind::Register, type);
                ASSERT_TRUE(object && object->GetFirstField());
                // The limit is read from the device's register range, so it follows the model or
                // the project's own sizes.
                const int last = object->GetFirstField()->GetRange().high;
                // Makes sure that the project's own size took effect: 5000 visible registers end
                // at 4999.
                if (sizes && type == kObjectPsw) {
                    ASSERT_EQ(last, sizes->pswVisible - 1);
                }
                Edit(index, [&](CUser& sheet) {
                    part.at(sheet, [&](CUser& user) {
                        // With a last register of 4999 and 200 words, this start is 4801 and the
                        // ring would end at 5000, one past. The start after the refusal is 4800,
                        // which ends at 4999.
                        part.place(user, area, last - words + 2);
                        EXPECT_FALSE(user.Ok());
                        EXPECT_EQ(LastMessage(), kRingRefusal);
                        part.place(user, area, last - words + 1);
                    });
                });
                // Looks through all the rings, because the edit has added a second curve to an XY
                // Curve and the first one still has its ring at 1000.
                EXPECT_TRUE(std::ranges::any_of(FixedRings(Part(index)), [&](const FixedRing& placed) {
                    return placed.area == type && placed.to == last + 1 && placed.to - placed.from == words;
                })) << "a ring ends at the last register";
            }
        }
    }
}

TEST_F(RingsTest, ASampleExportRefusesClockWordsThatWouldRunItsRingPastTheEndOfItsArea)
{
    UseModel("RH20", "RH700");
    const int index = Insert("Sample Export", [](CUser& sheet) {
        // The clock is off while the ring is measured, and comes back only in the edit below.
        sheet.Tab("Common").Type("Storge Size", "100");
        sheet.Tab("Date Time").SetChecked("Date Time", false);
    });
    const ring::CSampler sampler(Part(index));
    // The length of the ring with the record as it is, and then with the clock words added to each
    // record. The clock weighs much here: a record of one sampled word grows from one word to
    // seven.
    const int64_t words = ring::RingWords(sampler.Capacity(), ring::RecordWords(sampler.Record()));
    const int64_t withClock =
        ring::RingWords(sampler.Capacity(), ring::RecordWords(sampler.Record()) + ring::kClockWords);
    // The ring without the clock ends at the last register of PSW, 16383.
    const int start = int(16384 - words);
    // With the clock the ring would have to begin before `start` to fit, so the refusal below can
    // come only from the added words.
    ASSERT_LT(16384 - withClock, start);
    // Start and clock change in one visit to the sheet. The start alone fits to the register, so
    // OK has to judge the ring by the record that results from both pages.
    Edit(index, [&](CUser& sheet) {
        sheet.Tab("Save").Choose("ObjType", "PSW").Type("Address", QString::number(start));
        sheet.Tab("Date Time").SetChecked("Date Time", true);
        EXPECT_FALSE(sheet.Ok());
        EXPECT_EQ(LastMessage(), kRingRefusal);
        // Taken back, so that the sheet can close with a ring that fits exactly.
        sheet.Tab("Date Time").SetChecked("Date Time", false);
    });
    // The start was kept and no clock word is left in the record, so the refused setting didn't
    // stay behind in the part.
    EXPECT_EQ(ring::CSampler(Part(index)).Head().address.value, start);
    EXPECT_EQ(std::popcount(ring::ClockMask(ring::CSampler(Part(index)).Record())), 0);
}

TEST_F(RingsTest, ANewSamplerKeepsClearOfTheRingOfEveryPartThatKeepsOne)
{
    // Where a new sampler's ring would begin.
    constexpr int kOverlapping = 995;
    for (const RingPart& part : RingParts()) {
        SCOPED_TRACE(part.tool);
        UseModel("RH20", "RH700");
        Insert(part.tool,
               [&](CUser& sheet) { part.at(sheet, [&](CUser& user) { part.place(user, "PSW", kOverlapping); }); });
        // Read back from the part, and checked to begin at the given start; otherwise the new
        // sampler might keep clear of it by mere chance.
        const std::vector<FixedRing> kept = FixedRings(Part(0));
        ASSERT_FALSE(kept.empty());
        ASSERT_EQ(kept.front().from, kOverlapping);
        const int sampler = Insert("Sample Save");
        // `to` is the first register after the ring, so the two rings touch without sharing a
        // word. The last ring counts, should a part keep several.
        EXPECT_EQ(FixedRings(Part(sampler)).front().from, kept.back().to) << "right after the part's ring";
    }
}

/// The editor on an installation of its own, whose picture library has an empty gallery "Parts".
class RingPlacement : public CScratchInstallation, public PluginTest
{
protected:
    // The scratch installation is the first base, so it exists before the editor of PluginTest is
    // built. The gallery's folder is made after both, before a test opens the library.
    RingPlacement() : CScratchInstallation({"TempDll", "Templates"}) { QDir().mkpath(Path("PictureLibrary/Parts")); }

    /// The rings of the two samplers and of the history list, as their parts have them.
    std::vector<history::RingPlace> Rings()
    {
        std::vector<history::RingPlace> rings;
        // Parts 0 and 2 are the samplers and part 1 the history list, so a test has to insert the
        // list between them. The result has the samplers first and the list's ring last.
        for (const int sampler : {0, 2}) {
            const ring::CSampler part(Part(sampler));
            const int64_t from = part.Head().address.value;
            rings.push_back({part.Head().objectType, from,
                             from + ring::RingWords(part.Capacity(), ring::RecordWords(part.Record()))});
        }
        rings.push_back(history::FixedRing(Part(1)).value());
        return rings;
    }

    struct Way
    {
        const char* name;
        std::function<void()> run;
    };
    /// Every way of placing a copy of the first part of the screen.
    std::vector<Way> WaysOfPlacingACopy()
    {
        // The functions returned run after this method has ended, so they hold copies of this
        // lambda.
        const auto selectFirst = [this] { View().Select({View().GetNode().GetPartNodes().front()}); };
        return {
            {"paste",
             [=, this] {
                 selectFirst();
                 // A failure here leaves this function only; the caller notices it by the number
                 // of parts.
                 ASSERT_TRUE(CopyParts(View()));
                 PasteParts(View());
             }},
            {"batch copy",
             [=, this] {
                 selectFirst();
                 // Two rows of one column, again with the original counted: one copy.
                 DriveDialog([&] { Run(Command::BatchCopy); },
                             [](CUser& user) { EXPECT_TRUE(user.Type("Rows", "2").Type("Columns", "1").Ok()); });
             }},
            {"picture library",
             [this] {
                 // Exports the part into the folder of the gallery "Parts", where the library then
                 // offers it by its file name.
                 ASSERT_TRUE(
                     View().GetNode().GetPartNodes().front()->ExportToFile(Path("PictureLibrary/Parts/Sampler.vot")));
                 AddFromLibrary("Sampler.vot");
             }},
            {"template file",
             [=, this] {
                 selectFirst();
                 // Saved under a name without an ending and opened with ".vot", which saving has
                 // to add.
                 RunWithFile(Command::Template, Path("Sampler"));
                 RunWithFile(Command::OpenTemplateFile, Path("Sampler.vot"));
             }},
        };
    }

    void AddFromLibrary(const QString& file)
    {
        m_frame.GetCommands().Update();
        // Finds the button that the toolbar made for the action, so that the library opens by a
        // click as it does for a user.
        QWidget* button = m_frame.findChild<QToolBar*>("Gallery")->widgetForAction(
            &m_frame.GetCommands().Action(Command::MaterialLibrary));
        DriveDialog([&] { QTest::mouseClick(button, Qt::LeftButton); },
                    [&](CUser& user) {
                        auto& tree = static_cast<QTreeWidget&>(user.Find("Galleries"));
                        // Searches below the top level too. If no gallery has that name, value(0)
                        // gives null and no gallery is selected.
                        tree.setCurrentItem(tree.findItems("Parts", Qt::MatchRecursive).value(0));
                        user.Choose("Materials", file);
                        user.Click("Open");
                    });
    }
};

TEST_F(RingPlacement, EveryWayOfPlacingAPartGivesItARingAfterThoseOfThePartsThatAreThere)
{
    std::vector<Way> ways = WaysOfPlacingACopy();
    // The toolbar makes a new sampler and no copy, so it isn't among the ways that the method
    // gives, and is tried before them.
    ways.insert(ways.begin(), {"toolbar", [this] { Insert("Sample Save"); }});
    for (const auto& [path, place] : ways) {
        SCOPED_TRACE(path);
        UseModel("RH20", "RH700");
        // A sampler and a history list, whose rings lie in PSW and PFW.
        Insert("Sample Save");
        // Has to come second, as Rings takes part 1 for the history list.
        Insert("Display Histroy Event");
        place();
        // Ends the test if nothing was placed, since Rings would then ask for a part 2 that isn't
        // there.
        ASSERT_EQ(PartCount(), 3);

        const std::vector<history::RingPlace> rings = Rings();
        for (size_t first = 0; first < rings.size(); ++first) {
            for (size_t second = first + 1; second < rings.size(); ++second) {
                // Two rings are apart if their areas differ or if one ends before the other
                // begins. As `to` is one past the end, 995 to 1200 and 1200 to 1405 are apart.
                EXPECT_TRUE(rings[first].area != rings[second].area || rings[first].to <= rings[second].from
                            || rings[second].to <= rings[first].from)
                    << first << " and " << second << " share registers";
            }
        }
        // Index 1 is the sampler just placed, and index 0 the one that was there.
        EXPECT_EQ(rings[1].area, rings[0].area);
        EXPECT_EQ(rings[1].from, rings[0].to) << "right after the first sampler's";
    }
}

/// The first word of the first ring that a part keeps; -1 for a part that keeps none.
int64_t RingStart(CUnit& part)
{
    const std::vector<FixedRing> rings = FixedRings(part);
    return rings.empty() ? -1 : rings.front().from;
}

TEST_F(RingPlacement, APartPlacedAfterAnyEditGetsTheRingThatAFullLookAtTheProjectGives)
{
    const auto selectFirst = [this] { View().Select({View().GetNode().GetPartNodes().front()}); };
    const auto moveFirstTo = [this](int address) {
        Edit(0, [=](CUser& sheet) { SavePage("Save", false)(sheet, "PSW", address); });
    };
    // Opens screen 1 again after the paste, since the edits and inserts that follow work on the
    // parts of the open screen.
    const auto pasteScreen = [this] {
        DriveDialog([this] { Project().GetUserScreens().OnTreeCommand(TreeCommand::Paste); },
                    [](CUser& user) { EXPECT_TRUE(user.Ok()); });
        Project().GetScreen(1)->OpenEditor();
    };
    struct Change
    {
        const char* path;
        /// Done before the project's rings are looked at.
        std::function<void()> before;
        /// Moves, adds or removes a ring, unless `movesNoRing`.
        std::function<void()> edit;
        // Set where the edit is expected to leave the rings alone, which switches off the check
        // that they changed.
        bool movesNoRing = false;
    };
    std::vector<Change> paths = {
        {"a sheet's OK", {}, [&] { moveFirstTo(5000); }},
        {"delete",
         {},
         [&] {
             selectFirst();
             Run(Command::Delete);
         }},
        {"undo", [&] { moveFirstTo(5000); }, [this] { Run(Command::Undo); }},
        {"redo",
         [&] {
             moveFirstTo(5000);
             Run(Command::Undo);
         },
         [this] { Run(Command::Redo); }},
        {"find and replace",
         {},
         [this] {
             // Asks for the register where the ring begins to be replaced by PSW5000, a rename
             // that could seem to move the ring.
             const int64_t start = RingStart(Part(0));
             DriveDialog([this] { Run(Command::Replace); },
                         [&](CUser& user) {
                             user.Open("Find what", Register("PSW", int(start)))
                                 .Open("Replace with", Register("PSW", 5000))
                                 .Type("Object Num", "1");
                             user.Click("Whole Screen").Click("Replace");
                             // The dialog stays open after a replacement, so it has to be closed
                             // for the run to go on.
                             user.Cancel();
                         });
         },
         true},
        {"screen paste",
         [&] {
             // Copied while the sampler is still there and deleted from the screen after that, so
             // that the paste brings a ring into a project that has none.
             ASSERT_TRUE(Project().GetScreen(1)->OnTreeCommand(TreeCommand::Copy));
             selectFirst();
             Run(Command::Delete);
         },
         pasteScreen},
        {"screen delete",
         [&] {
             ASSERT_TRUE(Project().GetScreen(1)->OnTreeCommand(TreeCommand::Copy));
             pasteScreen();
             moveFirstTo(5000);
         },
         [this] { Project().GetScreen(2)->OnTreeCommand(TreeCommand::Delete); }},
        {"screen delete undone",
         [&] {
             ASSERT_TRUE(Project().GetScreen(1)->OnTreeCommand(TreeCommand::Copy));
             pasteScreen();
             moveFirstTo(5000);
             Project().GetScreen(2)->OnTreeCommand(TreeCommand::Delete);
         },
         [this] { Run(Command::Undo); }},
        {"screen import",
         [&] {
             // Exported with its sampler, which is then deleted, so the import brings the ring
             // back.
             ASSERT_TRUE(Project().GetScreen(1)->ExportToFile(Path("Sampling.stp")));
             selectFirst();
             Run(Command::Delete);
         },
         [this] {
             // The import is called directly and not through a command, so the test opens the undo
             // scope itself.
             const CUndoScope scope(&Project());
             ASSERT_TRUE(Project().GetScreen(1)->ImportFromFile(Path("Sampling.stp")));
         }},
        {"another project", {}, [this] { UseModel("RH20", "RH700"); }},
    };
    // These ways need nothing done before: a copy of the one sampler brings a second ring.
    for (const auto& [name, place] : WaysOfPlacingACopy())
        paths.push_back({name, {}, place});
    for (const auto& [path, before, edit, movesNoRing] : paths) {
        SCOPED_TRACE(path);
        UseModel("RH20", "RH700");
        Insert("Sample Save");
        if (before)
            before();
        // Makes the project's index look at the rings before the edit. If it then missed the edit,
        // it would answer with these old rings below. The vector is a copy, so it can be compared
        // afterwards.
        const std::vector<RingExtent> kept = Project().GetRingIndex().Rings();
        edit();

        // Built from the project as it is after the edit, with nothing remembered from before: the
        // measure for the project's own index.
        CRingIndex full(Project());
        // Renaming reaches the registers that a sampler reads, but not the writes that keep its ring.
        if (!movesNoRing) {
            EXPECT_NE(full.Rings(), kept) << "the edit changes the rings";
        }
        // A sampler from the template, given its place by the full index without joining the
        // project, shows where the next one belongs.
        UnitPtr expected = LoadUnitTemplate(int(PartKind::RealTrendPick), Project());
        ASSERT_TRUE(expected);
        CPlacedRings(Project(), full).MakeRoomFor(*expected);
        // This one gets its place from the editor, and has to land where the template's did. The
        // indexes are compared once more after it, as the insertion adds a ring too.
        const int placed = Insert("Sample Save");
        EXPECT_EQ(RingStart(Part(placed)), RingStart(*expected));
        EXPECT_EQ(Project().GetRingIndex().Rings(), CRingIndex(Project()).Rings());
    }
}

TEST_F(RingPlacement, WhatAnOpenEditChangesAfterTheRingsWereLookedAtCountsOnceItIsDone)
{
    UseModel("RH20", "RH700");
    Insert("Sample Save");
    CHstyUnit& node = *View().GetNode().GetPartNodes().front();
    // Moves the ring in the part itself, without a sheet or a command that could report the
    // change.
    const auto moveTo = [&](int address) { FixedRings(*node.GetPart()).front().moveTo(address); };
    // Grows at each move, to 7000 and 8000 in the first mode and to 9000 and 10000 in the second,
    // so rings remembered from an earlier place can't match.
    int address = 6000;
    for (const CUndoScope::Mode mode : {CUndoScope::Mode::Operation, CUndoScope::Mode::Suspend}) {
        SCOPED_TRACE(int(mode));
        {
            const CUndoScope scope(&node, mode);
            // Announces the edit before the index is asked, so the changes come while the index
            // already knows of an open edit.
            node.GetPartForEdit();
            // Called only to make the index look now; the result isn't needed.
            Project().GetRingIndex().Rings();
            moveTo(address += 1000);
            EXPECT_EQ(Project().GetRingIndex().Rings(), CRingIndex(Project()).Rings()) << "within the edit";
            // Moved again after the last look, so that only the end of the scope is left to make
            // the index look anew.
            moveTo(address += 1000);
        }
        EXPECT_EQ(Project().GetRingIndex().Rings(), CRingIndex(Project()).Rings()) << "after it";
    }
}

// A batch copy whose interval moves its registers gives the copy a whole ring of its own: its pointers stay where its
// base and its first record are, apart from the original's.
TEST_F(RingsTest, ABatchCopyKeepsEachRingWholeAndApartFromTheOriginals)
{
    // An XY Curve needs its frame and a picked curve before it has a ring to copy. It therefore
    // comes with a script, and the loop below leaves it out.
    std::vector<std::pair<QString, CUser::Script>> tools{{"Display Histroy Event", {}}, {"XY Curve", [](CUser& user) {
                                                                                             SetXyFrame(user);
                                                                                             AddPickedCurve(user, 100,
                                                                                                            101, 2);
                                                                                         }}};
    for (const RingPart& part : RingParts()) {
        if (QString(part.tool) != "XY Curve")
            tools.emplace_back(part.tool, CUser::Script{});
    }
    for (const auto& [tool, settings] : tools) {
        SCOPED_TRACE(tool.toStdString());
        UseModel("RH20", "RH700");
        Insert(tool, settings);
        BatchCopyOnce(100);
        const std::vector<FixedRing> original = FixedRings(Part(0));
        const std::vector<FixedRing> copied = FixedRings(Part(1));
        // The rings, and further down the variables, are compared between part and copy, which
        // makes sense only if both have equally many.
        ASSERT_EQ(copied.size(), original.size());
        for (const FixedRing& ring : copied) {
            EXPECT_TRUE(std::ranges::none_of(original,
                                             [&](const FixedRing& other) {
                                                 // Two rings overlap if each begins before the other
                                                 // ends; rings that merely touch don't count.
                                                 return other.area == ring.area && other.from < ring.to
                                                        && ring.from < other.to;
                                             }))
                << ring.from << "-" << ring.to;
        }
        // What the copy's samplers read moves with the copy; the words of its rings lie where its rings got their own
        // place, and the panel's own registers stay.
        const auto attachedVariables = [](CUnit& part) {
            // Gathered in the order in which the trees are walked, so the same index means the
            // same variable in the original and in the copy.
            std::vector<const CUnitActVar*> variables;
            for (CUnit* attached : part.GetAttachedParts()) {
                ForWholeTree(*attached, [&](CUnit& unit) {
                    if (const auto* variable = dynamic_cast<const CUnitActVar*>(&unit))
                        variables.push_back(variable);
                });
            }
            return variables;
        };
        const std::vector<std::pair<int64_t, int64_t>> copiedRings = RingWords(Part(1));
        const auto inARing = [&](const CUnitActVar& variable) {
            // Only the panel's own registers can lie in a ring. Without the first test, a register
            // of the PLC whose number falls into the ring's range would be passed over by mistake.
            return variable.IsInternal() && std::ranges::any_of(copiedRings, [&](const auto& words) {
                       return words.first <= variable.address.value && variable.address.value < words.second;
                   });
        };
        const std::vector<const CUnitActVar*> originalReads = attachedVariables(Part(0));
        const std::vector<const CUnitActVar*> copiedReads = attachedVariables(Part(1));
        ASSERT_EQ(copiedReads.size(), originalReads.size());
        for (size_t index = 0; index < copiedReads.size(); ++index) {
            const CUnitActVar& copied = *copiedReads[index];
            // System registers stay where they are, and the words of a ring follow the ring's new
            // place, so neither has to be 100 further on.
            if (copied.IsSystemRegister() || inARing(copied))
                continue;
            EXPECT_EQ(copied.address.value - originalReads[index]->address.value, 100) << "register " << index;
        }
        // The queue may belong to the part itself or to an attached sampler, so the part's own
        // tree is walked too.
        std::vector<CUnit*> trees{&Part(1)};
        std::ranges::copy(Part(1).GetAttachedParts(), std::back_inserter(trees));
        for (CUnit* tree : trees) {
            ForWholeTree(*tree, [](CUnit& unit) {
                const auto* queue = dynamic_cast<const CUnitActQueue*>(&unit);
                // Null if the unit isn't a queue or its link holds no variable; such a unit is
                // passed over.
                const auto* head = queue ? queue->headAddress.link.GetContainUnit<CUnitActVar>() : nullptr;
                const auto* end = queue ? queue->endAddress.link.GetContainUnit<CUnitActVar>() : nullptr;
                if (head && end) {
                    // The pointer to the head stands at the base and the one to the tail two words
                    // on: for a ring at 1200, at 1200 and 1202.
                    EXPECT_EQ(head->address.value, queue->baseAddress.value);
                    EXPECT_EQ(end->address.value, queue->baseAddress.value + 2);
                }
            });
        }
    }
}

// A sampler of 4x0 and its copy, which samples 4x100: each ring holds the records of its own register alone, whether
// the sampler is the part itself or attached to a trend.
TEST_F(RingsTest, InTheRuntimeABatchCopiedSamplerKeepsItsRecordsInItsOwnRing)
{
    struct Sampling
    {
        const char* tool;
        CUser::Script settings;
        std::function<CUnit&(CUnit&)> sampler;
    };
    const std::vector<Sampling> samplings{
        {"Sample Save",
         [](CUser& user) {
             // A short period, so that three records can come within the ten seconds that the run
             // waits.
             user.Tab("Pick").Type("Count", "5").Type("Period", "1");
             user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "1200");
         },
         [](CUnit& part) -> CUnit& { return part; }},
        {"Real Trend Map",
         [](CUser& user) {
             user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
                 line.Tab("Trend Map").Type("Count", "5");
                 SavePage("Save", true)(line, "PFW", 1200);
                 EXPECT_TRUE(line.Ok());
             });
         },
         [](CUnit& part) -> CUnit& { return *part.GetFirstAttachedPart(); }},
    };
    for (const auto& [tool, settings, samplerOf] : samplings) {
        SCOPED_TRACE(tool);
        CModbusServer plc;
        // Two different values, neither of them 0: the original samples register 0, and its copy
        // register 100 because of the interval.
        plc.Set(kHoldingRegisters, 0, {11});
        plc.Set(kHoldingRegisters, 100, {22});
        ShowPcProject();
        Project().ApplyPortDeviceChange(kFirstNetLink, *LoopbackPort(plc.Port()));
        Insert(tool, settings);
        BatchCopyOnce(100);
        // The rings have to survive the project's file too, so what runs is the project as it was
        // read back.
        SaveAndReopen();
        RunsBothRingsApart(samplerOf);
    }
}

// Takes each ring's layout from the parts, then runs the project and reads the rings in PFW.
// `samplerOf` gives the sampler of a part, which is the part itself or one attached to it.
void RingsTest::RunsBothRingsApart(const std::function<CUnit&(CUnit&)>& samplerOf)
{
    struct Ring
    {
        // Where the ring begins in PFW, its pointers first and its records ring::kRecordsOffset
        // further on.
        int head;
        int words;
        int capacity;
        // The one value that the records of this ring may hold.
        uint16_t value;
    };
    std::vector<Ring> rings;
    for (const auto& [part, value] : {std::pair{0, 11}, {1, 22}}) {
        const ring::CSampler sampler(samplerOf(Part(part)));
        const auto* sampled = sampler.Record().members.front().value.link.GetContainUnit<CUnitActVar>();
        // Part 0 samples register 0 and part 1 register 100, which ties each ring to its value in
        // the server.
        EXPECT_EQ(sampled->address.value, 100 * part);
        rings.push_back(
            {sampler.Head().address.value, ring::RecordWords(sampler.Record()), sampler.Capacity(), uint16_t(value)});
    }

    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Online));
    program.start();
    const auto recorded = [&](const Ring& ring) {
        std::vector<uint16_t> values;
        // The ring has one slot more than its capacity: six slots, 0 to 5, for five records.
        for (int slot = 0; slot <= ring.capacity; ++slot) {
            // Reads the first word of the slot, the sampled value. A 0 counts as a slot without a
            // record, which is why neither value in the server is 0.
            if (const uint16_t value = program.PfwWord(ring.head + ring::kRecordsOffset + slot * ring.words))
                values.push_back(value);
        }
        return values;
    };
    // Waits until both rings have three records, so that a ring that stays empty fails here and
    // doesn't pass the comparison below for want of values.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return recorded(rings[0]).size() >= 3 && recorded(rings[1]).size() >= 3; }, 10000));
    for (const Ring& ring : rings) {
        // One foreign value is enough to fail: a 22 in the original's ring would mean that the
        // copy writes there.
        for (const uint16_t value : recorded(ring))
            EXPECT_EQ(value, ring.value) << "in the ring at PFW" << ring.head;
    }
}

} // namespace
