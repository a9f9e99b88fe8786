/*
 * Pastes damaged clipboard content into a project and checks that it is either taken in or refused
 * without harm to what was there. In a trial, valid bytes are made from a sample, a mutator
 * damages them, and the result goes through the real clipboard into the editor's own loading code.
 * Stored forms taken before and after show whether undo restores the page. Messages are emptied
 * from the log in each trial, and the value returned tells RunTrials whether the damaged data was
 * accepted.
 */
#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/TArchive.h"
#include "EditorSupport/EditorTest.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/tree/UndoManager.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtEndian>

namespace {

// The clipboard takes ownership of the data, hence the release.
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
    // Its changes were marked as saved, so closing has nothing to ask about.
    ASSERT_TRUE(m_frame.CloseProject());
    m_frame.ShowProject(MakeSampleProject(1));

    // Writes what a paste expects: the schema version, the number of parts, then the part. Only
    // the bytes outlive the source project.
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
        // With the project marked as saved before the paste, IsModified tells whether this paste
        // changed anything.
        Project().MarkSavedAll();

        PasteParts(View());
        const bool pasted = Project().IsModified();
        if (pasted) {
            // The damaged part is put to use while it is on the page, before the undo takes it
            // away.
            UseProject(Project(), mutator);
            Project().GetUndoManager()->Undo();
        }
        // Holds for both outcomes: a refused paste left the page alone, and an accepted one was
        // undone.
        EXPECT_EQ(View().GetNode().GetStoredForm(kPortableContext, true), before);
        m_messages.Take();
        return pasted;
    });
}

TEST_F(DamagedClipboard, KeepsThePartsBeforeTheDamageAsOneStep)
{
    Project().MarkSavedAll();
    ASSERT_TRUE(m_frame.CloseProject());
    m_frame.ShowProject(MakeSampleProject(1));

    // Two whole parts, and a third whose bytes alone are damaged. The first two must arrive as they do from a
    // clipboard that holds only them, and the page must be judged as the paste leaves it, not after an undo.
    CTestProject source;
    RunTrials(60, [&](CMutator& mutator) {
        CTArchive ar(kPortableContext);
        ar << kSchemaVersion << int32_t{3};
        StoreWithContext(ar, *MakeSamplePart(int(mutator.Below(CountSamples())), source));
        StoreWithContext(ar, *MakeSamplePart(int(mutator.Below(CountSamples())), source));
        // The offset at which the third part begins; the damage starts here.
        const qsizetype whole = ar.Position();
        StoreWithContext(ar, *MakeSamplePart(int(mutator.Below(CountSamples())), source));
        const QByteArray bytes = ar.GetBufferBytes();
        QByteArray firstTwo = bytes.first(whole);
        // The count follows the schema version. It is changed from 3 to 2, so that the shortened
        // copy is a valid clipboard of its own.
        qToLittleEndian(int32_t{2}, firstTwo.data() + sizeof kSchemaVersion);

        SetActiveProject(&Project());
        CHstyPic& page = View().GetNode();
        const QByteArray before = page.GetStoredForm(kPortableContext, true);
        const auto oldCount = std::ssize(page.GetPartNodes());
        // Pastes and returns the stored form of the parts added behind the first oldCount. The
        // paste counters are reset so that both pastes start from the same state and their results
        // can be compared byte by byte.
        const auto paste = [&](const QByteArray& clipboard) {
            PutOnClipboard(kPartClipboardFormat, clipboard);
            CChildView::ResetPasteCounters();
            PasteParts(View());
            QByteArrayList pasted;
            const std::vector<CHstyUnit*> nodes = page.GetPartNodes();
            for (auto node = nodes.begin() + oldCount; node < nodes.end(); ++node)
                pasted.append(SaveToBuffer(*(*node)->GetPart()));
            return pasted;
        };
        const QByteArrayList expected = paste(firstTwo);
        EXPECT_EQ(expected.size(), 2);
        Project().GetUndoManager()->Undo();
        m_messages.Take();

        // The header still announces three parts, and the first two are whole. The third either
        // survives its damage or is dropped.
        const QByteArrayList pasted = paste(bytes.first(whole) + mutator.Damage(bytes.sliced(whole)));
        EXPECT_TRUE(pasted.size() == 2 || pasted.size() == 3) << pasted.size();
        EXPECT_EQ(pasted.mid(0, 2), expected);
        // A dropped third part must be reported by exactly one message, and a full paste by none.
        EXPECT_EQ(m_messages.Take().size(), pasted.size() == 2 ? 1 : 0) << "the damage is shown";
        UseProject(Project(), mutator);
        Project().GetUndoManager()->Undo();
        EXPECT_EQ(page.GetStoredForm(kPortableContext, true), before) << "in one step";
        m_messages.Take();
        return pasted.size() == 3;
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

        // The new node is separate from the one copied, and loading into it must not mark the
        // project as modified.
        const bool loaded = source.CreateNew(project.get()).As<CHstyNode>()->LoadFromClipboard(format);
        // Take comes first in the condition so that it runs in each trial. Behind a true loaded it
        // would be skipped, and old messages would count for the next trial.
        EXPECT_TRUE(!messages.Take().isEmpty() || loaded) << "refused without a word";
        EXPECT_FALSE(project->IsModified());
        return loaded;
    });
}

} // namespace
