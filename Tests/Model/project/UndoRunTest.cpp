/*
 * Drives a project through a long run of random edits and keeps its stored bytes after each edit
 * that changed them. The undo history is then walked back to the start and forward to the end, and
 * at every step the stored bytes must equal those kept for that state. The random editor makes
 * each edit inside one undo scope, so that a call leaves at most one step. Undoing and compiling
 * are mixed in on the way, and neither may disturb the kept sequence.
 */
#include "Support/Test.h"

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/project/BackWindow.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

#include <random>

namespace {

/// Makes one edit after another, of every sort that the editor offers.
class CRandomEditor
{
public:
    CRandomEditor(CTestProject& project, unsigned seed) : m_project(project), m_random(seed) {}

    void Edit()
    {
        const CUndoScope scope(&m_project);
        CHstyPic* page = PickPage();
        CHstyUnit* node = page ? Pick(page->GetPartNodes()) : nullptr;
        // Of 20 draws, 2 edit the project, 2 add a page, 3 edit a page, 5 add a part and 8 change
        // one. Without a page, every draw from 2 up adds a page, and a page without parts gets a
        // part instead of a change.
        const int sort = Below(20);
        if (sort < 2)
            EditProject();
        else if (sort < 4 || !page)
            AddPage();
        else if (sort < 7)
            EditPage(*page);
        else if (sort < 12 || !node)
            page->AddNewUnit(NewPart());
        else
            EditPart(*page, *node);
    }

private:
    // The limit must be above zero, so Pick tests for an empty list before it draws.
    int Below(size_t limit) { return int(m_random() % limit); }
    QString Text() { return QString::number(Below(1000)); }
    Rect Area() { return Rect::FromSize(Below(400), Below(250), 1 + Below(90), 1 + Below(40)); }
    template <class T>
    T* Pick(const std::vector<T*>& items)
    {
        return items.empty() ? nullptr : items[size_t(Below(items.size()))];
    }
    CHstyPic* PickPage() { return Pick(Pick(m_project.GetPicLists())->GetPages()); }

    UnitPtr NewPart()
    {
        auto text = m_project.Make<CUnitText>(Area());
        text->AttachContained(text->text.link, m_project.Psw(300 + Below(50)));
        auto group = m_project.Make<CUnitGroup>();
        group->AddChild(std::move(text));
        group->AddChild(m_project.Make<CUnitActWindow>(Area()));
        group->FitToChildren();
        // Half of the parts are the bare first child, taken out of its group; the others are the
        // group with both children.
        return Below(2) ? std::move(group->children.front()) : std::move(group);
    }

    void EditProject()
    {
        switch (Below(5)) {
        case 0: return m_project.SetStartScreen(Below(9));
        case 1: return m_project.OnPropertyChanged(CHstyProject::kName + Below(3), Text());
        case 2: return m_project.SetMemorySizes({Below(9000), 2000, 100, 1, 1024});
        case 3: return m_project.ApplyPortDeviceChange(Below(3), CComInfo(nullptr, LinkKind::Serial));
        default:
            const bool rotatable = Below(2);
            m_project.ChangePanelModel(rotatable ? "RA20" : "RH20", rotatable ? "RA1010" : "RH430",
                                       rotatable && Below(2), ScaleMode(Below(5)));
        }
    }

    void AddPage()
    {
        CPicList& list = *Pick(m_project.GetPicLists());
        const CHstyPic* original = Pick(list.GetPages());
        const CHstyPtr<CHstyPic> page = original ? original->Clone(&m_project).As<CHstyPic>() : list.CreatePage();
        // The list must still have a free number here, and the page gets it before it joins the
        // list.
        page->SetNumber(*list.GetFreeNumber());
        list.AddChild(page);
    }

    void EditPage(CHstyPic& page)
    {
        auto* backWindow = dynamic_cast<CBackWindow*>(&page);
        switch (Below(backWindow ? 6 : 5)) {
        case 0: page.DeleteSelf(); break;
        case 1: page.SetNumber(page.GetList()->GetMinNumber() + Below(8)); break;
        case 2: page.SetBackColor(ColorRef(Below(1 << 24))); break;
        case 3:
        case 4: page.OnPropertyChanged(Below(5), Text()); break;
        default:
            const CHstyPtr<CHstyUnit> background = MakeNode<CHstyUnit>(&m_project);
            background->SetPart(NewPart());
            backWindow->SetBackgroundNode(background);
        }
    }

    void EditPart(CHstyPic& page, CHstyUnit& node)
    {
        switch (Below(9)) {
        case 0: page.DeleteChild(&node); break;
        case 1: Below(2) ? page.MoveChildToFront(&node) : page.MoveChildToBack(&node); break;
        case 2: node.SetPartRect(Area()); break;
        case 3: node.OnPropertyChanged(Below(4), 1 + Below(300)); break;
        case 4: node.SetPartLocked(!node.GetPartLocked(), nullptr, true); break;
        case 5: node.SetPart(NewPart()); break;
        case 6: m_project.MoveBetweenLists(page, node, true); break;
        default:
            CUnit& part = *node.GetPartForEdit();
            if (CUnit* attached = part.GetFirstAttachedPart())
                attached->userName = Text();
            else
                part.AddAttached(NewPart());
        }
    }

    CTestProject& m_project;
    std::mt19937 m_random;
};

/// The project's record, its ports, and every page with its parts.
QByteArray WholeStoredForm(const CHstyProject& project)
{
    QByteArray bytes = project.GetStoredForm() + project.GetComList().GetStoredForm(kPlainContext, true);
    for (const CPicList* list : project.GetPicLists())
        bytes += list->GetStoredForm(kSameProjectContext, true);
    return bytes;
}

} // namespace

TEST(UndoRun, EveryStateOfALongRandomRunComesBackInBothDirections)
{
    CTestProject project;
    CRandomEditor editor(project, 20081226);
    // states[n] is the stored form after n undoable steps, so size() - 1 must equal the depth of
    // the history throughout.
    std::vector<QByteArray> states{WholeStoredForm(project)};
    CUndoManager& history = *project.GetUndoManager();
    const auto same = [&](size_t state) { return WholeStoredForm(project) == states[state]; };

    // Runs until there are 501 states, that is 500 steps; edits without effect and undone ones
    // make it take more rounds than that.
    for (int edit = 1; states.size() <= 500; ++edit) {
        editor.Edit();
        // An edit that changed nothing must leave no step, or the walk back would get out of step below.
        if (QByteArray state = WholeStoredForm(project); state != states.back())
            states.push_back(std::move(state));
        // Now and then the engineer thinks better of something, or tries the project out.
        const bool undoes = edit % 23 == 0 && history.Undo();
        const bool compiles = edit % 101 == 0;
        if (undoes)
            states.pop_back();
        if (compiles)
            project.Compile();
        // After an undo the project must match the state before the undone step, and a compile
        // must leave the stored form as it was.
        ASSERT_TRUE(!(undoes || compiles) || same(states.size() - 1)) << "edit " << edit;
    }
    const QByteArray image = project.Compile();

    // The condition lowers state before the body runs, so with 501 states the body sees 499 down
    // to 0, and the unsigned counter is not used after it wraps.
    for (size_t state = states.size() - 1; state-- > 0;) {
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(same(state)) << "undone to " << state;
    }
    EXPECT_FALSE(history.CanUndo());
    for (size_t state = 1; state < states.size(); ++state) {
        ASSERT_TRUE(history.Redo());
        ASSERT_TRUE(same(state)) << "redone to " << state;
    }
    EXPECT_FALSE(history.CanRedo());
    // Equal stored forms could still compile differently, so the image made before the walk is
    // compared as well.
    EXPECT_TRUE(project.Compile() == image);
}
