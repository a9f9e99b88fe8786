#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyUnit.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"

#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <bit>

namespace {

constexpr const char* kRingRefusal = "The ring of records runs past the last register of its area!";

/// A part that keeps a ring of records, given on its sheet or on a dialog that the sheet opens.
struct RingPart
{
    const char* tool;
    /// Works the script where the ring's start and count are given, and ends it with OK there when that is a dialog
    /// of its own.
    std::function<void(CUser& sheet, const CUser::Script& script)> at;
    /// A start in PSW.
    std::function<void(CUser&, int address)> place;
    std::function<void(CUser&, int records)> count;
};

void OnTheSheet(CUser& sheet, const CUser::Script& script)
{
    script(sheet);
}

/// On the Save page of a sampler, or on an Object page with auto-locate.
std::function<void(CUser&, int)> SavePage(const QString& tab, bool autoLocates)
{
    return [=](CUser& user, int address) {
        user.Tab(tab);
        if (autoLocates)
            user.SetChecked("Auto locate", false);
        user.Choose("ObjType", "PSW").Type("Address", QString::number(address));
    };
}

std::function<void(CUser&, int)> CountOn(const QString& tab, const QString& field)
{
    return [=](CUser& user, int records) { user.Tab(tab).Type(field, QString::number(records)); };
}

class RingsTest : public PluginTest
{
protected:
    static std::vector<RingPart> RingParts()
    {
        return {
            {"Sample Save", OnTheSheet, SavePage("Save", false), CountOn("Pick", "Count")},
            {"Sample Export", OnTheSheet, SavePage("Save", false), CountOn("Common", "Storge Size")},
            {"Time Trend Control", OnTheSheet, SavePage("Object", true), CountOn("Common", "Storage Size")},
            {"Histroy Data Map", OnTheSheet, SavePage("Object", true), CountOn("Display", "Total Data")},
            {"Real Trend Map",
             [](CUser& sheet, const CUser::Script& script) {
                 sheet.Choose("Lines", 0).Open("Modify", [&](CUser& line) {
                     script(line);
                     EXPECT_TRUE(line.Ok());
                 });
             },
             SavePage("Save", true), CountOn("Trend Map", "Count")},
            {"XY Curve",
             [](CUser& sheet, const CUser::Script& script) {
                 sheet.Tab("Pick Curve").Click("Add").Open("Modify", [&](CUser& curve) {
                     script(curve);
                     EXPECT_TRUE(curve.Ok());
                 });
             },
             [](CUser& curve, int address) {
                 curve.SetChecked("Auto Save", false).Open("Save register", Register("PSW", address));
             },
             // The parameters refuse a count that the ring can't hold on their own OK.
             [](CUser& curve, int records) {
                 curve.Open("Set Param", [records](CUser& parameters) {
                     parameters.Type("Total Data", QString::number(records));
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
        UseModel("RH20", "RH700");
        Insert(part.tool, [&](CUser& sheet) {
            part.at(sheet, [&](CUser& user) {
                // PSW ends at 16383.
                part.place(user, 16370);
                EXPECT_FALSE(user.Ok());
                EXPECT_EQ(LastMessage(), kRingRefusal);

                part.place(user, 15000);
                const qsizetype messages = m_messages.texts.size();
                part.count(user, 30'000);
                if (m_messages.texts.size() == messages) {
                    EXPECT_FALSE(user.Ok());
                }
                EXPECT_EQ(m_messages.texts.size(), messages + 1);
                EXPECT_EQ(LastMessage(), kRingRefusal);
                part.count(user, 20);
            });
        });
        EXPECT_EQ(LastMessage(), kRingRefusal) << "and no other message after it";
    }
}

TEST_F(RingsTest, ASampleExportRefusesClockWordsThatWouldRunItsRingPastTheEndOfItsArea)
{
    UseModel("RH20", "RH700");
    const int index = Insert("Sample Export", [](CUser& sheet) {
        sheet.Tab("Common").Type("Storge Size", "100");
        sheet.Tab("Date Time").SetChecked("Date Time", false);
    });
    const ring::CSampler sampler(Part(index));
    const int64_t words = ring::RingWords(sampler.Capacity(), ring::RecordWords(sampler.Record()));
    const int64_t withClock =
        ring::RingWords(sampler.Capacity(), ring::RecordWords(sampler.Record()) + ring::kClockWords);
    // The ring without the clock ends at the last register of PSW, 16383.
    const int start = int(16384 - words);
    ASSERT_LT(16384 - withClock, start);
    Edit(index, [&](CUser& sheet) {
        sheet.Tab("Save").Choose("ObjType", "PSW").Type("Address", QString::number(start));
        sheet.Tab("Date Time").SetChecked("Date Time", true);
        EXPECT_FALSE(sheet.Ok());
        EXPECT_EQ(LastMessage(), kRingRefusal);
        sheet.Tab("Date Time").SetChecked("Date Time", false);
    });
    EXPECT_EQ(ring::CSampler(Part(index)).Head().address.value, start);
    EXPECT_EQ(std::popcount(ring::ClockMask(ring::CSampler(Part(index)).Record())), 0);
}

/// The editor on an installation of its own, whose picture library has an empty gallery "Parts".
class RingPlacement : public CScratchInstallation, public PluginTest
{
protected:
    RingPlacement() : CScratchInstallation({"TempDll", "Templates"}) { QDir().mkpath(Path("PictureLibrary/Parts")); }

    /// The rings of the two samplers and of the history list, as their parts have them.
    std::vector<history::RingPlace> Rings()
    {
        std::vector<history::RingPlace> rings;
        for (const int sampler : {0, 2}) {
            const ring::CSampler part(Part(sampler));
            const int64_t from = part.Head().address.value;
            rings.push_back({part.Head().objectType, from,
                             from + ring::RingWords(part.Capacity(), ring::RecordWords(part.Record()))});
        }
        rings.push_back(history::FixedRing(Part(1)).value());
        return rings;
    }

    void AddFromLibrary(const QString& file)
    {
        m_frame.GetCommands().Update();
        QWidget* button = m_frame.findChild<QToolBar*>("Gallery")->widgetForAction(
            &m_frame.GetCommands().Action(Command::MaterialLibrary));
        DriveDialog([&] { QTest::mouseClick(button, Qt::LeftButton); },
                    [&](CUser& user) {
                        auto& tree = static_cast<QTreeWidget&>(user.Find("Galleries"));
                        tree.setCurrentItem(tree.findItems("Parts", Qt::MatchRecursive).value(0));
                        user.Choose("Materials", file);
                        user.Click("Open");
                    });
    }
};

TEST_F(RingPlacement, EveryWayOfPlacingAPartGivesItARingAfterThoseOfThePartsThatAreThere)
{
    const struct
    {
        const char* path;
        std::function<void()> place;
    } paths[] = {
        {"toolbar", [this] { Insert("Sample Save"); }},
        {"paste",
         [this] {
             View().Select({View().GetNode().GetPartNodes().front()});
             ASSERT_TRUE(CopyParts(View()));
             PasteParts(View());
         }},
        {"batch copy",
         [this] {
             View().Select({View().GetNode().GetPartNodes().front()});
             DriveDialog([&] { Run(Command::BatchCopy); },
                         [](CUser& user) { EXPECT_TRUE(user.Type("Rows", "2").Type("Columns", "1").Ok()); });
         }},
        {"picture library",
         [this] {
             ASSERT_TRUE(
                 View().GetNode().GetPartNodes().front()->ExportToFile(Path("PictureLibrary/Parts/Sampler.vot")));
             AddFromLibrary("Sampler.vot");
         }},
        {"template file",
         [this] {
             View().Select({View().GetNode().GetPartNodes().front()});
             RunWithFile(Command::Template, Path("Sampler"));
             RunWithFile(Command::OpenTemplateFile, Path("Sampler.vot"));
         }},
    };
    for (const auto& [path, place] : paths) {
        SCOPED_TRACE(path);
        UseModel("RH20", "RH700");
        // A sampler and a history list, whose rings lie in PSW and PFW.
        Insert("Sample Save");
        Insert("Display Histroy Event");
        place();
        ASSERT_EQ(PartCount(), 3);

        const std::vector<history::RingPlace> rings = Rings();
        for (size_t first = 0; first < rings.size(); ++first) {
            for (size_t second = first + 1; second < rings.size(); ++second) {
                EXPECT_TRUE(rings[first].area != rings[second].area || rings[first].to <= rings[second].from
                            || rings[second].to <= rings[first].from)
                    << first << " and " << second << " share registers";
            }
        }
        EXPECT_EQ(rings[1].area, rings[0].area);
        EXPECT_EQ(rings[1].from, rings[0].to) << "right after the first sampler's";
    }
}

} // namespace
