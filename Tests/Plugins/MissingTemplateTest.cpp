/*
 * Checks that a sheet whose OK needs a template file refuses, and leaves its part alone, while
 * that file is gone. A test inserts the part while the template is still there, takes the file out
 * of the scratch installation, clones the part, and then works its sheet through Inspect, where OK
 * has to fail. The last message then tells which template is the cause, and IsEqualTo against the
 * clone shows that nothing of the attempt reached the part. The clone has to be taken before the
 * sheet opens, or there is nothing to compare with.
 */
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "TempDll/Kit/SubPart.h"

#include <QFile>

namespace {

/// An installation that lacks the template of the sampling part.
class WithoutSampler : public CScratchInstallation, public PluginTest
{
protected:
    // Base classes are constructed in the order of their declaration and destroyed in reverse, so
    // the scratch installation stands before PluginTest sets up the editor and outlives it.
    WithoutSampler() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(WithoutSampler, ATimeTrendThatCantSampleSaysSoAndStaysAsItWas)
{
    Insert("Time Trend Control", [](CUser& user) { user.Click("full stop"); });
    ASSERT_TRUE(QFile::remove(Path("Templates/Sampling.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Click("rotate overwrite");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of the sampling part is missing.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
    // The mode chosen at insertion has to survive, not the "rotate overwrite" clicked on the
    // refused sheet.
    EXPECT_EQ(SubPart<CUnitTimeChart>(Part(0), {1}).storageMode, StorageMode::FullStop);
}

TEST_F(WithoutSampler, ATimeTrendWithoutItsPermitTemplateKeepsItsTrigger)
{
    Insert("Time Trend Control", [](CUser& user) { user.Click("Pick Feel"); });
    ASSERT_TRUE(QFile::remove(Path("Templates/SamplingPermit.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Click("Pick Period");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of the sampling permit is missing.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(WithoutSampler, ARealTrendWithoutTheTemplatesOfItsLinesKeepsThem)
{
    Insert("Real Trend Map");
    for (const char* missing : {"Templates/RealTrendLine.vot", "Templates/RealTrendSampler.vot"}) {
        const QString path = Path(missing);
        const QString kept = path + ".kept";
        // Renamed rather than removed, so that the file can come back and the next round lacks
        // just one of the two.
        ASSERT_TRUE(QFile::rename(path, kept)) << missing;
        const UnitPtr before = Part(0).Clone();
        Inspect(0, [](CUser& user) {
            // The inner sheet accepts the count of 2; the refusal comes from the OK of the trend's
            // own sheet.
            user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "2").Ok()); });
            EXPECT_FALSE(user.Ok());
        });
        EXPECT_EQ(LastMessage(), "The templates of a line of a real trend are missing.") << missing;
        EXPECT_TRUE(Part(0).IsEqualTo(*before)) << missing;
        ASSERT_TRUE(QFile::rename(kept, path));
    }
}

TEST_F(WithoutSampler, ASampleExportWithoutItsPermitTemplateKeepsItsTrigger)
{
    Insert("Sample Export", [](CUser& user) { user.Click("Feel Pick"); });
    ASSERT_TRUE(QFile::remove(Path("Templates/SamplingPermit.vot")));
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Click("Period Pick");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of the sampling permit is missing.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(WithoutSampler, AnEventListWithoutTheTemplateOfItsRowsKeepsThem)
{
    const struct
    {
        const char* tool;
        const char* row;
        const char* rows;
        const char* refusal;
    } lists[] = {
        {"Display Real Time Event", "Templates/RealEventRow.vot", "Rows",
         "The template of a row of the event list is missing or damaged."},
        {"Display Histroy Event", "Templates/HistoryEventRow.vot", "Rows per page",
         "The template of a row of the event history is missing or damaged."},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.tool);
        // The part of the first round stays on the screen, so the rounds work on parts 0 and 1.
        const int index = Insert(list.tool);
        ASSERT_TRUE(QFile::remove(Path(list.row)));
        const UnitPtr before = Part(index).Clone();
        Inspect(index, [&](CUser& user) {
            user.Tab("Aspect").Type(list.rows, "3");
            EXPECT_FALSE(user.Ok());
        });
        EXPECT_EQ(LastMessage(), list.refusal);
        EXPECT_TRUE(Part(index).IsEqualTo(*before));
    }
}

} // namespace
