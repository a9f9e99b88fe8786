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

} // namespace
