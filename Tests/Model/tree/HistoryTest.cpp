/*
 * Checks the undo history on a small tree of named nodes. The fixture is also the project's
 * observer and notes each event as text, so that a test can compare what was reported as well as
 * what the tree holds. Changes are recorded within an undo scope, and nested scopes make one step
 * together. Saved stamps and change counts are followed through the same kinds of edits.
 */
#include "Model/tree/SampleTree.h"

namespace {

class History : public testing::Test, public CHstyObserver
{
protected:
    History()
    {
        project.Top().Add("a").Add("a1");
        project.Top().Add("b");
        project.MarkSavedAll();
        // The observer joins last, so building the tree a(a1), b is not heard.
        project.AddObserver(*this);
    }

    void Rename(int index, const QString& name)
    {
        const CUndoScope scope(&project);
        project.At(index).SetName(name);
    }
    static QString NameOf(CHsty& node)
    {
        const auto* named = dynamic_cast<CHstyNode*>(&node);
        return named ? named->GetName() : node.GetTypeName();
    }
    void OnChildAdded(CHstyList& list, CHsty& child) override { heard << NameOf(list) + "+" + NameOf(child); }
    void OnChildRemoved(CHstyList& list, CHsty& child) override { heard << NameOf(list) + "-" + NameOf(child); }
    void OnNodeChanged(CHsty& node) override { heard << NameOf(node); }
    void OnHistoryStep(const QString& line) override { heard << line; }
    QString Heard() { return std::exchange(heard, {}).join('|'); }

    QStringList heard;
    CSampleProject project;
    CUndoManager& history = project.History();
};

} // namespace

TEST_F(History, NestedScopesAndRepeatedChangesAreOneStep)
{
    {
        const CUndoScope outer(&project, "B");
        project.At(0).SetName("x");
        const CUndoScope inner(&project, "A");
        project.At(0).SetName("y");
        EXPECT_FALSE(history.Clear());
    }
    EXPECT_EQ(Heard(), "y");
    ASSERT_TRUE(history.Undo());
    // The step's name is the inner scope's followed by the outer's, in the order in which they
    // close.
    EXPECT_EQ(Heard(), "a|Undo : (AB)");
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(project.Top().Outline(), "y(a1),b");

    Rename(1, "z");
    history.Undo();
    EXPECT_TRUE(Heard().endsWith("Undo : (Unknow operate!)"));
    EXPECT_TRUE(history.Clear());
    EXPECT_FALSE(history.CanUndo() || history.CanRedo() || project.At(0).CanUndo() || project.At(1).CanRedo());
}

TEST_F(History, OnlyARealChangeCostsTheRedoSteps)
{
    Rename(0, "x");
    Rename(0, "y");
    history.Undo();
    history.Undo();
    {
        const CUndoScope changedBack(&project);
        // None of these edits leaves a difference behind: a has its name again, the added child is
        // gone and the new node never joined the tree. So no step is made and the redo steps stay.
        project.At(0).SetName("other");
        project.At(0).SetName("a");
        project.Top().DeleteChild(&project.Top().Add("gone again"));
        // As a new page does whose dialog is cancelled.
        MakeNode<CSampleNode>(&project)->Add("part").Add("sub-part");
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(project.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(project.At(0).GetName(), "x");

    Rename(0, "z");
    EXPECT_FALSE(history.CanRedo() || project.At(0).CanRedo());
    history.Undo();
    EXPECT_EQ(project.At(0).GetName(), "x");
}

TEST_F(History, AMovedChildReturnsToItsListAndObserversFollow)
{
    CHsty* child = project.At(0).GetChildAt(0);
    {
        const CUndoScope scope(&project, "Move");
        // Adding comes first: the child takes its new parent, and the removal from the old list
        // must then leave that parent alone.
        project.At(1).AddChild(child);
        project.At(0).RemoveChild(child);
    }
    EXPECT_EQ(child->GetParent(), &project.At(1));
    Heard();
    history.Undo();
    EXPECT_EQ(Heard(), "b-a1|b|a+a1|a|Undo : (Move)");
    EXPECT_EQ(child->GetParent(), &project.At(0));
    history.Redo();
    EXPECT_EQ(child->GetParent(), &project.At(1));
    EXPECT_EQ(project.Top().Outline(), "a,b(a1)");
}

TEST_F(History, ADeletedNodeLivesAsLongAsItsStep)
{
    project.At(0).picture = project.RefPlain(Qt::red);
    const auto deleteFirst = [this] {
        const CUndoScope scope(&project);
        project.Top().DeleteChildAt(0);
    };
    deleteFirst();
    history.Undo();
    EXPECT_EQ(project.Top().Outline(), "a(a1),b");
    deleteFirst();
    // The deleted node waits in the step and still holds its reference, so the picture stays until
    // Clear drops the step.
    EXPECT_EQ(project.Pictures().GetChildCount(), 1);
    history.Clear();
    EXPECT_EQ(project.Pictures().GetChildCount(), 0);
}

TEST_F(History, StampsFollowTheStates)
{
    project.At(0).MarkSecondStamp();
    Rename(0, "x");
    EXPECT_TRUE(project.IsModified() && project.At(0).IsChangedSinceSecondStamp());
    history.Undo();
    EXPECT_FALSE(project.IsModified() || project.At(0).IsChangedSinceSecondStamp());

    history.Redo();
    project.MarkSavedAll();
    history.Undo();
    // The saved state x was one step ahead of a and is lost with the redo steps. The new state y
    // is also one step from a, so merely counting steps would take it for the saved one.
    Rename(0, "y");
    EXPECT_TRUE(project.IsModified());

    {
        const CUndoScope savedMeanwhile(&project);
        Rename(0, "saved");
        project.MarkSavedAll();
        Rename(0, "not saved");
    }
    EXPECT_TRUE(project.IsModified());

    project.MarkSavedAll();
    history.Clear();
    {
        const CUndoScope scope(&project, CUndoScope::Mode::Suspend);
        Rename(1, "z");
    }
    // A suspended scope records no step, but the change still counts as unsaved.
    EXPECT_TRUE(project.IsModified());
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(History, EveryChangeRaisesTheCountOfItsSubtreeAndOnlyThat)
{
    CSampleNode& a = project.At(0);
    CSampleNode& a1 = *a.Children<CSampleNode>().front();
    CSampleNode& b = project.At(1);
    const auto step = [this](const std::function<void()>& edit) {
        return [this, edit] {
            const CUndoScope scope(&project);
            edit();
        };
    };
    // The entries run in this order and build on each other: undo takes back the removal, and redo
    // needs that undo.
    const struct
    {
        const char* edit;
        std::function<void()> run;
    } edits[] = {
        {"rename", step([&] { a.SetName("A"); })},
        {"rename below", step([&] { a1.SetName("A1"); })},
        {"rename unrecorded",
         [&] {
             const CUndoScope scope(&project, CUndoScope::Mode::Suspend);
             a1.SetName("a1");
         }},
        {"add", step([&] { a.Add("a2"); })},
        {"move", step([&] { a.MoveChildToFront(a.GetChildAt(1)); })},
        {"remove", step([&] { a.DeleteChildAt(0); })},
        {"undo", [&] { EXPECT_TRUE(history.Undo()); }},
        {"redo", [&] { EXPECT_TRUE(history.Redo()); }},
        {"copy", step([&] { a.CopyFrom(b); })},
    };
    for (const auto& [edit, run] : edits) {
        SCOPED_TRACE(edit);
        // This is the newest number given out in the project so far; the count of the edited
        // subtree must go beyond it, not just beyond its own old value.
        const uint64_t before = project.GetLastChange();
        const uint64_t aside = b.GetChangeCount();
        run();
        EXPECT_GT(a.GetChangeCount(), before);
        EXPECT_EQ(project.Top().GetChangeCount(), a.GetChangeCount());
        EXPECT_EQ(project.GetChangeCount(), a.GetChangeCount());
        // b lies beside a, and being the source of the copy must not raise its count either.
        EXPECT_EQ(b.GetChangeCount(), aside);
    }
}
