/*
 * Keeps the pages of one kind sorted by number, so that a page is found by binary search and its
 * number alone decides its index. PlaceOf is the base of FindByNumber, AddChild and MoveToNumber,
 * so the number of a listed page must not change without a matching move. AddPage and PastePage
 * build a page outside the list, let ConfirmNewPage settle its number and only then add it. The
 * bulk operations pass their call on to the pages in turn.
 */
#include "PlavEx/project/PicList.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "PlavEx/tree/UndoScope.h"

int CPicList::PlaceOf(int number) const
{
    const auto numberOf = [](const CHstyPtr<>& page) { return static_cast<const CHstyPic&>(*page).GetNumber(); };
    // With pages 1, 2 and 5, number 3 gives index 2, and number 9 gives index 3, the place after
    // the last page.
    return int(std::ranges::lower_bound(Entries(), number, {}, numberOf) - Entries().begin());
}

CHstyPic* CPicList::FindByNumber(int number) const
{
    // PlaceOf gives a place even for an absent number, so the page found there has to be compared:
    // among 1, 2 and 5 a search for 3 lands on 5.
    auto* page = static_cast<CHstyPic*>(GetChildAt(PlaceOf(number)));
    return page && page->GetNumber() == number ? page : nullptr;
}

std::optional<int> CPicList::GetFreeNumber() const
{
    // Relies on the ascending order: a page that holds the candidate pushes it up by one. Pages 1,
    // 2 and 4 in a range from 1 leave it at 3, as 4 no longer matches.
    int number = m_range.first;
    for (const CHstyPic* page : GetPages()) {
        if (page->GetNumber() == number)
            ++number;
    }
    return number <= m_range.last ? std::optional(number) : std::nullopt;
}

int CPicList::AddChild(CHstyPtr<> child)
{
    const CHstyPtr<CHstyPic> page = child.As<CHstyPic>();
    if (!page || FindByNumber(page->GetNumber()))
        return kNoIndex;
    // The number is read through `page`, because `child` may already have been moved from when the
    // other argument is evaluated.
    return InsertChildAt(PlaceOf(page->GetNumber()), std::move(child));
}

bool CPicList::MoveToNumber(CHstyPic& page, int number)
{
    if (const CHstyPic* holder = FindByNumber(number))
        return holder == &page;
    // The page still counts under its old number here. When it moves up it stands before its new
    // place, so that place shifts down by one: among 1, 2 and 5, turning 1 into 4 gives 2 - 1 = 1,
    // between 2 and 5.
    MoveChild(&page, PlaceOf(number) - (number > page.GetNumber() ? 1 : 0));
    return true;
}

void CPicList::ReplaceFrom(const CPicList& source)
{
    // GetPages() returns a vector of its own, so removing children doesn't disturb the loop.
    for (CHstyPic* page : GetPages()) {
        if (page->GetNumber() != kCommonScreenNumber)
            RemoveChild(page);
    }
    for (const CHstyPic* page : source.GetPages()) {
        if (page->GetNumber() != kCommonScreenNumber)
            AddChild(page->Clone(GetOwner()));
    }
}

void CPicList::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    for (CHstyPic* page : GetPages())
        page->OnDevicesChanged(flags, links);
}

void CPicList::ScaleAll(const ScaleFactors& factors)
{
    for (CHstyPic* page : GetPages())
        page->ScaleParts(factors);
}

void CPicList::CheckSaveObjects(CHstyPic& samplers)
{
    for (CHstyPic* page : GetPages())
        page->CheckSaveObjects(samplers);
}

void CPicList::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    for (CHstyPic* page : GetPages())
        page->RenameVariables(from, to);
}

void CPicList::CollectActionTargets(ActionTargets& targets) const
{
    for (const CHstyPic* page : GetPages())
        page->CollectActionTargets(targets);
}

bool CPicList::ExportBitmaps(const QString& folder) const
{
    return std::ranges::all_of(GetPages(), [&folder](const CHstyPic* page) { return page->ExportBitmap(folder); });
}

void CPicList::OpenFirst()
{
    if (const std::vector<CHstyNode*> pages = GetTreeChildren(); !pages.empty())
        pages.front()->SelectInTree();
}

void CPicList::LoadOldFormat(CTArchive& ar)
{
    SetName(ReadOldPageText(ar));
    ReadOldPageText(ar);
    if (const bool empty = ar.Read<bool>(); empty)
        return;
    // A page whose number is already taken is read like the others but then left out, and the
    // archive is told of the loss.
    for (int left = ar.Count<uint16_t>(0); left > 0; --left) {
        const CHstyPtr<CHstyPic> page = CreatePage();
        page->LoadOldFormat(ar, true);
        if (AddChild(page) == kNoIndex)
            ar.NoteLoss();
    }
}

std::vector<CHstyNode*> CPicList::GetTreeChildren() const
{
    std::vector<CHstyNode*> pages = Children<CHstyNode>();
    // Without a global screen FindByNumber gives null, which matches no entry, and the list stays
    // whole.
    std::erase(pages, FindByNumber(kGlobalScreenNumber));
    return pages;
}

std::vector<TreeCommand> CPicList::GetTreeMenuCommands() const
{
    if (ClipboardHolds(GetClipboardFormatName()))
        return {TreeCommand::Add, TreeCommand::Paste};
    return {TreeCommand::Add};
}

bool CPicList::OnTreeCommand(TreeCommand command)
{
    if (command == TreeCommand::Add)
        AddPage();
    else if (command == TreeCommand::Paste)
        PastePage();
    else
        return CHstyNode::OnTreeCommand(command);
    return true;
}

bool CPicList::ConfirmNewPage(CHstyPic& page, bool nameAfterNumber)
{
    page.SetName({});
    page.SetNumber(kNoPageNumber);
    page.SetParent(this);
    if (!page.ShowPropertyDialog())
        return false;
    if (IsNumberFree(page.GetNumber()))
        return true;

    // The dialog may leave the page without a usable number. It then gets the lowest free one, and
    // with `nameAfterNumber` a name made from it, which replaces the one it had.
    const std::optional<int> number = GetFreeNumber();
    if (!number) {
        ShowError(tr("All numbers from %1 to %2 are in use.").arg(m_range.first).arg(m_range.last));
        return false;
    }
    page.SetNumber(*number);
    if (nameAfterNumber)
        page.SetName(page.MakeDefaultName(*number));
    return true;
}

void CPicList::AddPage()
{
    CUndoScope scope(this);
    const CHstyPtr<CHstyPic> page = CreatePage();
    {
        // Until it is in the list the page has no history, so that a cancelled dialog leaves no step to undo.
        const CUndoScope unrecorded(this, CUndoScope::Mode::Suspend);
        page->ApplyDefaultTemplate();
        if (!ConfirmNewPage(*page, false))
            return;
    }
    // Runs after the suspended scope has ended, so that the addition itself is recorded in
    // `scope`.
    AddChild(page);
    page->SelectInTree();
    scope.SetDescription(QString("%1 : %2[%3]").arg(tr("Add"), page->GetName(), QString::number(page->GetNumber())));
}

void CPicList::PastePage()
{
    CUndoScope scope(this);
    const CHstyPtr<CHstyPic> page = CreatePage();
    {
        const CUndoScope unrecorded(this, CUndoScope::Mode::Suspend);
        if (!page->LoadFromClipboard(page->GetClipboardFormatName()) || !ConfirmNewPage(*page, true))
            return;
    }
    AddChild(page);
    page->OpenEditor();
    scope.SetDescription(tr("Paste") + " : " + page->GetName());
}
