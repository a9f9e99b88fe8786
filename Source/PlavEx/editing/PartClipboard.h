#pragma once

class CChildView;

/// The type under which parts lie on the clipboard.
inline constexpr char kPartClipboardFormat[] = "PlavExUnitCopy";

bool HasParts();

/// False if nothing was copied.
bool CopyParts(CChildView& view);
void CutParts(CChildView& view);
/// Each paste after a copy lands a little further to the lower right. Of damaged data, the parts before the damage
/// are pasted.
void PasteParts(CChildView& view);
