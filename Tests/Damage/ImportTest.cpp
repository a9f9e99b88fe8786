// What is brought into an open project from a file.

#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/project/EventCsv.h"
#include "PlavEx/tree/UndoScope.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

// Shares one project among many trials. Every sample and every damaged file goes through m_path,
// so a sample has to be drawn before the damaged bytes are written there. A screen taken from the
// project is good only until the next EmptyProject.
class DamagedImport : public testing::Test
{
protected:
    DamagedImport() { EmptyProject(); }

    /// A new project takes longer than a trial, so one is made only before its fonts and pictures pile up.
    void EmptyProject()
    {
        constexpr int kUsesOfAProject = 50;
        // True at uses 0, 50, 100 and so on. The constructor's call is use 0 and makes the first
        // project; later ones destroy the old project with all that was in it.
        if (m_uses++ % kUsesOfAProject == 0)
            m_project.emplace();
        m_project->ClearUndoHistory();
        m_project->GetUserScreens().RemoveAllChildren();
    }

    /// A template in the first layout of parts: the fields that all classes share, and then blank ones.
    QByteArray OldTemplate(CMutator& mutator)
    {
        const TypeId type = mutator.OneOf(CUnitFactory::Instance().GetTypeIds());
        const QByteArray noLink = Hex("ffff000000");
        CTArchive ar;
        ar.Write("VOSHOWTEMP");
        ar << int32_t(CUnitFactory::Instance().Create(type, *m_project)->GetInsertCommand());
        ar.Write(Hex("0100 00 00 00 01 0000 0000 00") + QByteArray(16, 0) + noLink.repeated(4) + Hex("0100"));
        // A class that reads further fields of its own finds zeros here instead of the end of the
        // data.
        ar.WriteZeros(300);
        return ar.GetBufferBytes();
    }

    CMessageLog m_messages;
    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("damaged");
    std::optional<CTestProject> m_project;
    int m_uses = 0;
};

TEST_F(DamagedImport, Template)
{
    // Saves to m_path and reads the file back. CSamples keeps the bytes, so they outlive the
    // project in which the part was made.
    CSamples samples([&](int index) {
        EXPECT_TRUE(SaveTemplateFile(*MakeSamplePart(index, *m_project), m_path));
        return FileBytes(m_path);
    });
    RunTrials(100, [&](CMutator& mutator) {
        constexpr qsizetype kVersionPosition = 10;
        QByteArray bytes = mutator.OneIn(8) ? OldTemplate(mutator) : samples.Draw(mutator);
        if (mutator.OneIn(16))
            bytes[kVersionPosition] = char(kSchemaVersion - mutator.Below(20));
        PutQuickly(m_path, mutator.Damage(bytes));

        // Drops what sample making and the previous trial's use have said, so that the count below
        // covers this load alone.
        m_messages.Take();
        UnitPtr part = LoadUnitTemplate(m_path, *m_project);
        if (!part) {
            EXPECT_EQ(m_messages.texts.size(), 1);
            return false;
        }
        m_project->Screen().AddNewUnit(std::move(part));
        UseProject(*m_project, mutator);
        EmptyProject();
        return true;
    });
}

TEST_F(DamagedImport, Subtree)
{
    CSamples samples([&](int index) {
        EXPECT_TRUE(MakeSampleProject(index)->Screen().ExportToFile(m_path));
        return FileBytes(m_path);
    });
    RunTrials(100, [&](CMutator& mutator) {
        const QByteArray bytes = mutator.Damage(samples.Draw(mutator));
        PutQuickly(m_path, bytes);
        // Fetched anew in each trial, because EmptyProject removes the screens or replaces the
        // whole project.
        CHstyScreen& screen = m_project->Screen();
        const QByteArray before = screen.GetStoredForm(kPortableContext, true);
        // Without this the project could already count as modified, and the check after a refusal
        // would prove nothing.
        m_project->MarkSavedAll();

        m_messages.Take();
        bool imported = false;
        {
            // The scope closes before the checks, so they also cover what the end of an undo step
            // does to a refused import.
            const CUndoScope scope(&screen);
            imported = screen.ImportFromFile(m_path);
        }
        if (imported) {
            UseProject(*m_project, mutator);
            EmptyProject();
        } else {
            EXPECT_EQ(m_messages.texts.size(), 1);
            EXPECT_EQ(screen.GetStoredForm(kPortableContext, true), before);
            EXPECT_FALSE(m_project->IsModified());
        }
        return imported;
    });
}

TEST_F(DamagedImport, EventCsv)
{
    // Holds a quote inside an unquoted field, doubled quotes, a line break within quotes, a bit
    // address and a name outside ASCII. The second record therefore spans two lines.
    const QByteArray sample = "LOCAL.0.PSB[300],Valve 2\" open,Up Edge\r\n"
                              "PLC.1.0x[20],\"Hot, \"\"very\"\"\r\nhot\",Down Edge\r\n"
                              "PLC.1.4x[7].3,\xE9\x81\x8E,NONE\r\n";
    RunTrials(100, [&](CMutator& mutator) {
        PutQuickly(m_path, mutator.DamageText(sample));
        // However damaged the text is, a list must come back, if only an empty one: value() throws
        // when there is no result.
        const std::vector<CEventItem> items = ImportEventCsv(m_path, mutator.OneIn(2), *m_project).value();
        for (const CEventItem& item : items)
            EXPECT_TRUE(FormatAddress(*item.variable));
        return !items.empty();
    });
}

} // namespace
