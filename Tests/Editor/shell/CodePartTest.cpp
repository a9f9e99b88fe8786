/*
 * Follows code parts from their text to the running program. Prepare builds a throwaway project
 * with one part for each text and returns its run data, or nothing if the code doesn't compile or
 * link. The first test loads the resulting library into a runtime and reads the registers; the
 * others look at the messages in the log and at the text that a part keeps.
 */
#include "Support/Test.h"

#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/shell/Simulator.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/MessageLog.h"

namespace {

class CodePart : public testing::Test
{
protected:
    /// A screen with one code part for each text.
    std::optional<RunData> Prepare(const QStringList& texts)
    {
        CTestProject project;
        project.Screen();
        for (const QString& text : texts) {
            auto& part = project.Add<CUnitActCode>(project.Screen());
            // Compile errors name the part, so the failure test looks for this name in the
            // message.
            part.name = "Mixer";
            part.code = text;
        }
        return PrepareRunData(project, RunMode::Offline);
    }

    CMessageLog m_messages;
};

TEST_F(CodePart, ChangesRegistersInTheRuntime)
{
    // The first text ends in a comment with %1, which has the form of a QString::arg placeholder,
    // and must still compile. The second text reads what the first one wrote, so the order of the
    // parts matters.
    const std::optional<RunData> data =
        Prepare({"WORD n = 40; PSW(300) = n + 2; dPSW(300 + 3) = 0x12345678; // 100%1",
                 "PFW(400) += PSW(300); PSB(320) = TRUE; bPSW(310, 1 + 2) = true; PSW(311) = wPSB(320);"});
    ASSERT_TRUE(data) << m_messages.texts.join('\n').toStdString();
    EXPECT_TRUE(data->hasCodeLibrary);

    kestrum::CRig rig;
    // The library must lie in the runtime's data folder before the start.
    ASSERT_TRUE(QFile::copy(data->dataFolder + "/StdMacro.so", rig.DataFolder() + "/StdMacro.so"));
    rig.Start(FileBytes(data->dataFolder + "/RunData.vom"));
    EXPECT_EQ(rig.Psw().GetWord(300), 42);
    EXPECT_EQ(rig.Psw().GetDWord(303), 0x12345678u);
    EXPECT_EQ(rig.Pfw().GetWord(400), 42);
    // Only bit 1 + 2 = 3 of the word is set, which gives 8.
    EXPECT_EQ(rig.Psw().GetWord(310), 8);
    // The word read from bit 320 onwards has only its lowest bit set, so it is 1.
    EXPECT_EQ(rig.Psw().GetWord(311), 1);

    EXPECT_FALSE(Prepare({}).value().hasCodeLibrary) << "the code of an earlier project doesn't go into a package";
}

TEST_F(CodePart, AFailedCompileOrLinkStopsTheRunAndSaysWhy)
{
    // A good build comes first, so the failures below can't be hidden by a library left over from
    // it.
    ASSERT_TRUE(Prepare({"PSW(300) = 1;"}));

    EXPECT_FALSE(Prepare({"PSW(300) = 1;\nPSW(speed) = 2;"}));
    EXPECT_THAT(m_messages.Take().join('\n').toStdString(),
                testing::AllOf(testing::HasSubstr("\"Mixer\""), testing::HasSubstr("\nLine2: error: 'speed'")));

    // The function is declared but defined nowhere: the compiler accepts the call, and only the
    // linker can refuse it.
    EXPECT_FALSE(Prepare({"void Stir(); Stir();"}));
    EXPECT_THAT(m_messages.Take().join('\n').toStdString(), testing::ContainsRegex("not be linked.*Stir"));
}

TEST_F(CodePart, IsCheckedWhenItsTextIsSet)
{
    CTestProject project;
    CUnitActCode part(project);
    EXPECT_TRUE(part.SetCodeAndCompile("PSW(300)++;"));
    EXPECT_FALSE(part.SetCodeAndCompile("PSW(300) = ;"));
    EXPECT_THAT(m_messages.Take().join('\n').toStdString(), testing::StartsWith("Line1: error: "));
    // The refused text was not taken over; the part keeps the last one that compiled.
    EXPECT_EQ(part.code, "PSW(300)++;");
}

} // namespace
