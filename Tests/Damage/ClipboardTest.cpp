#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/TArchive.h"
#include "EditorSupport/EditorTest.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/tree/UndoManager.h"

#include <QClipboard>
#include <QMimeData>

namespace {

void PutOnClipboard(const QString& format, const QByteArray& bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(format, bytes);
    QApplication::clipboard()->setMimeData(data.release());
}

using DamagedClipboard = EditorTest;

TEST_F(DamagedClipboard, Parts)
{
    // Without the keypads, which would only make each trial longer.
    Project().MarkSavedAll();
    ASSERT_TRUE(m_frame.CloseProject());
    m_frame.ShowProject(MakeSampleProject(1));

    CSamples samples([](int index) {
        CTestProject source;
        CTArchive ar(kPortableContext);
        ar << kSchemaVersion << int32_t{1};
        StoreWithContext(ar, *MakeSamplePart(index, source));
        return ar.GetBufferBytes();
    });
    RunTrials(60, [&](CMutator& mutator) {
        PutOnClipboard(kPartClipboardFormat, mutator.Damage(samples.Draw(mutator)));
        SetActiveProject(&Project());
        const QByteArray before = View().GetNode().GetStoredForm(kPortableContext, true);
        Project().MarkSavedAll();

        PasteParts(View());
        const bool pasted = Project().IsModified();
        if (pasted) {
            UseProject(Project(), mutator);
            Project().GetUndoManager()->Undo();
        }
        EXPECT_EQ(View().GetNode().GetStoredForm(kPortableContext, true), before);
        m_messages.Take();
        return pasted;
    });
}

TEST(DamagedNodeClipboard, PageOrMacroFunction)
{
    // A page's content has the form of a subtree file, and is damaged there.
    CMessageLog messages;
    const std::unique_ptr<CTestProject> project = MakeSampleProject(0);
    CHstyNode& window = project->Window(1);
    CHstyNode& function = *project->GetMacros().Children<CHstyNode>().at(0);
    const QString format = "Sample";
    RunTrials(60, [&](CMutator& mutator) {
        CHstyNode& source = mutator.OneIn(2) ? window : function;
        source.CopyToClipboard(format);
        PutOnClipboard(format, mutator.Damage(QApplication::clipboard()->mimeData()->data(format)));
        project->MarkSavedAll();

        const bool loaded = source.CreateNew(project.get()).As<CHstyNode>()->LoadFromClipboard(format);
        EXPECT_TRUE(!messages.Take().isEmpty() || loaded) << "refused without a word";
        EXPECT_FALSE(project->IsModified());
        return loaded;
    });
}

} // namespace
