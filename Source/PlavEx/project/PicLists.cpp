/*
 * Makes the pages of each kind of list and picks the system pages that go into a download. The
 * user's lists don't override that choice here. Both overrides of CollectForDownload read the
 * context's sets of required pages, so those must be filled before the call.
 */
#include "PlavEx/project/PicLists.h"

#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/PrintWindow.h"
#include "PlavEx/transfer/DownContext.h"

CHstyPtr<> CScreenList::CreateChild(CHstyRoot* owner) const
{
    return MakeNode<CHstyScreen>(owner);
}

bool CSysScreenList::IsNumberFree(int number) const
{
    // Hidden numbers count as free even if the list's range doesn't contain them; other numbers go
    // by the range as usual.
    return kHiddenScreenNumbers.Contains(number) ? !FindByNumber(number) : CScreenList::IsNumberFree(number);
}

void CSysScreenList::CollectForDownload(CHstyRefList& list, CDownContext& context)
{
    // The on-demand screens go together: if either the first or the last of their numbers is
    // required, all of them in the list are collected, otherwise none.
    const bool demanded = context.requiredScreens.contains(kOnDemandScreenNumbers.first)
                          || context.requiredScreens.contains(kOnDemandScreenNumbers.last);
    for (CHstyPic* page : GetPages()) {
        if (kHiddenScreenNumbers.Contains(page->GetNumber()))
            std::ranges::copy(page->GetPartNodes(), std::back_inserter(context.GetSystemScreenPartList()));
        else if (demanded || !kOnDemandScreenNumbers.Contains(page->GetNumber()))
            list.emplace_back(page);
    }
}

CHstyPtr<> CWindowList::CreateChild(CHstyRoot* owner) const
{
    return MakeNode<CHstyWindow>(owner);
}

void CSysWindowList::CollectForDownload(CHstyRefList& list, CDownContext& context)
{
    for (CHstyPic* page : GetPages()) {
        if (context.requiredWindows.contains(page->GetNumber()))
            list.emplace_back(page);
    }
}

CHstyPtr<> CAlarmWindowList::CreateChild(CHstyRoot* owner) const
{
    return MakeNode<CAlarmWindow>(owner);
}

CHstyPtr<> CPrintWindowList::CreateChild(CHstyRoot* owner) const
{
    return MakeNode<CPrintWindow>(owner);
}
