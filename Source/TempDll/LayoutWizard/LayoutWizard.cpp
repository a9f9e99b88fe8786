#include "Platform/Module.h"
#include "PlavEx/project/PicList.h"
#include "TempDll/Kit/ScreenDialog.h"

namespace layoutwizard {

/// The properties of a screen without navigation keys.
class CDlgPic : public CScreenDialog
{
public:
    CDlgPic(const CPicList& list, CHstyPic& screen, QWidget* parent)
        : CScreenDialog(list, screen, screen.GetNumber() < 0, parent)
    {
        AddColorAndMessage();
    }
};

} // namespace layoutwizard

MODULE_EXPORT int OnScreen(CPicList* list, CHstyPic* screen, void* /*unused*/, QWidget* parent)
{
    return layoutwizard::CDlgPic(*list, *screen, parent).DoModal();
}
