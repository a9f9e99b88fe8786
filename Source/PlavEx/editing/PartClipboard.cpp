/*
 * Carries parts over the system clipboard as one archive: a version, a count and then the parts.
 * Copying writes the selection, and cutting is a copy followed by RemoveSelection within one undo
 * scope. Pasting reads the archive back, shifts the parts, makes room for their rings, adds them
 * to the view's own node and selects them.
 */
#include "PlavEx/editing/PartClipboard.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartEditing.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PlacedRings.h"
#include "PlavEx/tree/UndoScope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

constexpr int kPasteOffset = 10;

/// The parts that could be read; a damaged item is reported, and the parts before the damage are kept.
UnitList ReadClipboardParts(const QByteArray& bytes, CHstyProject& project)
{
    // Declared outside the try block, so that the parts appended before an exception survive it.
    UnitList parts;
    try {
        ReadPartList(bytes, project, parts);
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(CChildView::tr("Clipboard")));
    }
    return parts;
}

} // namespace

bool HasParts()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kPartClipboardFormat);
}

bool CopyParts(CChildView& view)
{
    if (!view.CheckSelection())
        return false;

    CTArchive ar(kPortableContext);
    try {
        // The count goes ahead of the parts and must equal the number of nodes that the loop
        // writes.
        ar << ar.Version() << int32_t{view.GetTool().GetSelCount()};
        for (const CHstyUnit* node : view.GetTool().GetNodes())
            StoreWithContext(ar, *node->GetPart());
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(CChildView::tr("Clipboard")));
        return false;
    }

    // The clipboard is touched only once the whole archive is written, so a failed copy leaves its
    // former contents alone.
    auto data = std::make_unique<QMimeData>();
    data->setData(kPartClipboardFormat, ar.GetBufferBytes());
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
    CChildView::ResetPasteCounters();
    return HasParts();
}

void CutParts(CChildView& view)
{
    CUndoScope scope(&view.GetNode());
    // Nothing is removed unless the copy succeeded.
    if (CopyParts(view))
        scope.SetDescription(CChildView::tr("Cut Unit") + ':' + RemoveSelection(view));
}

void PasteParts(CChildView& view)
{
    if (!HasParts())
        return;
    const CUndoScope scope(&view.GetNode(), CChildView::tr("Paste Unit"));
    UnitList parts =
        ReadClipboardParts(QGuiApplication::clipboard()->mimeData()->data(kPartClipboardFormat), view.GetProject());
    if (parts.empty())
        return;

    // One shift serves the whole paste, which keeps the parts' places relative to each other. A
    // count of 2 moves each by 20 to the right and 20 down.
    const int offset = kPasteOffset * view.CountPaste();
    UnitNodes nodes;
    CPlacedRings rings(view.GetProject());
    for (UnitPtr& part : parts) {
        part->MoveBy(offset, offset);
        part->OnDevicesChanged(FitFlags::None);
        // Done while `part` still owns the part; the next line moves it into the node. Clamping
        // needs the node and therefore comes last.
        rings.MakeRoomFor(*part);
        nodes.push_back(&view.GetNode().AddNewUnit(std::move(part)));
        view.ClampIntoPicture(*nodes.back());
    }
    view.Select(nodes);
}
