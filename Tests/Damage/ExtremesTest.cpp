// Values that only damage produces, each of a kind that once led to a hang, an overflow or a huge allocation.

#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Profile.h"
#include "PlavEx/display/text/UnitText.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

// Gives the message with which Compile refuses the project, or an empty string when it compiles,
// so that a HasSubstr check on the result fails then. An exception of another type passes through.
std::string RefusalOf(CTestProject& project)
{
    try {
        project.Compile();
    } catch (const CArchiveException& error) {
        return error.GetErrorMessage().toStdString();
    }
    return {};
}

TEST(Extremes, EveryPartIsDrawnAndCompiledAtTheEndsOfTheNumbers)
{
    const CMessageLog messages;
    // Far edges are where sums break: INT_MAX + 40 leaves the range of an int, the second place
    // has negative sizes, and the third ends at INT_MIN + INT_MAX, which is -1.
    const Rect places[] = {Rect::FromSize(INT_MAX, INT_MAX, 40, 40), Rect::FromSize(10, 10, INT_MIN, INT_MIN),
                           Rect::FromSize(INT_MIN, 10, INT_MAX, 20)};
    int trial = 0;
    RunTrials(CountSamples(), [&](CMutator& mutator) {
        CTestProject project;
        for (const Rect& place : places) {
            // The counter lives outside the lambda, so successive trials take successive samples,
            // and the remainder keeps the index valid however many trials run.
            UnitPtr part = MakeSamplePart(trial % CountSamples(), project);
            // Must follow MakeSamplePart, which has already moved the part to kSampleRect.
            part->SetStoredRect(place);
            project.Screen().AddNewUnit(std::move(part));
        }
        ++trial;
        UseProject(project, mutator);
        return true;
    });
}

TEST(Extremes, AVastWindowIsDrawnAsFarAsItShows)
{
    RunTrials(1, [](CMutator& mutator) {
        CTestProject project;
        project.Window(1, {INT_MAX, INT_MAX});
        project.Window(2, {INT_MIN, INT_MIN});
        UseProject(project, mutator);
        return true;
    });
}

TEST(Extremes, AFontOrATextThatNoPanelCouldHoldIsRefused)
{
    CTestProject project;
    auto& text = project.Add<CUnitText>(project.Screen(), kSampleRect);
    FontRecord font;
    font.height = -2000;
    text.SetFont(font);
    text.text.value = QString(100, 'W');
    EXPECT_THAT(RefusalOf(project), testing::HasSubstr("text is too large"));

    project.Screen().GetPartNodes()[0]->RecordState();
    text.AttachContained(text.text.link, project.Psw(kFirstSampleRegister));
    // With the text linked to a register, the same font is refused for its height in pixels, not
    // for the size of the drawn text.
    EXPECT_THAT(RefusalOf(project), testing::HasSubstr("pixels high, is too large"));
}

TEST(Extremes, ACatalogueListsNoMoreThanItHasLines)
{
    const QTemporaryDir folder;
    const CProfile file(folder.filePath("a.ini"));
    PutFile(file.Path(), "[list]\nsound=2\nvast=2147483647\nnegative=-1\n");
    EXPECT_EQ(file.Count("list", "sound"), 2);
    // The file has four lines, the section's heading included, and that is the limit for any
    // larger count.
    EXPECT_EQ(file.Count("list", "vast"), 4);
    EXPECT_EQ(file.Count("list", "negative"), 0);
}

} // namespace
