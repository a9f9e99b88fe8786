/*
 * Reads and writes the print settings of a print window, which live in a print part nested two
 * levels below a system part of the page. FindFrameNode finds that outer part by its shape and
 * PrintPartOf goes down to the print part; if either finds nothing, reading gives default settings
 * and writing leaves them out.
 */
#include "PlavEx/project/PrintWindow.h"

#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/project/HstyProject.h"

namespace {

constexpr int kPrintBackgroundTemplate = 23;

CUnitPrint* PrintPartOf(const CHstyUnit* frameNode)
{
    const CUnit* content = frameNode ? frameNode->GetPart()->GetChild(0) : nullptr;
    // The content must have exactly two children, the print part first; a part of another shape
    // gives null.
    CUnit* first = content && content->children.size() == 2 ? content->GetChild(0) : nullptr;
    return first && first->Is(InsertCommand::Print) ? static_cast<CUnitPrint*>(first) : nullptr;
}

} // namespace

CHstyUnit* CPrintWindow::FindFrameNode() const
{
    for (CHstyUnit* node : GetPartNodes()) {
        const CUnit* part = node->GetPart();
        if (part && part->HasFlag(UnitFlag::System) && part->children.size() == 1)
            return node;
    }
    return nullptr;
}

PrintSettings CPrintWindow::GetPrintSettings() const
{
    const CUnitPrint* print = PrintPartOf(FindFrameNode());
    return print ? PrintSettings{print->paperDirection, print->cut} : PrintSettings{};
}

void CPrintWindow::SetPrintSettings(const PrintSettings& settings)
{
    CHstyUnit* frameNode = FindFrameNode();
    if (!frameNode)
        return;
    CUnit& frame = *frameNode->GetPartForEdit();
    if (CUnitPrint* print = PrintPartOf(frameNode)) {
        print->width.value = GetSize().width();
        print->height.value = GetSize().height();
        print->paperDirection = settings.paperDirection;
        print->cut = settings.cut;
    }
    frame.SetRect(frame.GetRect().Normalized());
}

void CPrintWindow::ApplyDefaultTemplate()
{
    if (const QString path = ProjectOf(*this).GetPanel().GetPrintWndTemplate(); !path.isEmpty())
        ImportFromFile(path);
    // Loaded whether or not the panel names a template, and after the import.
    LoadDefaultBackground(kPrintBackgroundTemplate);
}

CUnit* CPrintWindow::FindWindowAction(const CUnit& background) const
{
    // The action is the last child, so a part appended behind it would be taken instead.
    return background.GetChild(int(background.children.size()) - 1);
}
