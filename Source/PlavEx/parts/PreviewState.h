#pragma once

#include "PlavEx/parts/PartKind.h"

/// Which state, branch and language the parts show while they are edited. Nothing of it is stored or downloaded.
struct PreviewState
{
    /// Keys show their pressed look, and two-state parts their first branch.
    bool stateOn = false;
    /// The branch of a switch whose value is known only while the panel runs.
    int stateNumber = 0;
    int language = 0;
    /// The part being drawn is of a kind whose conditions follow `stateOn`.
    bool twoStatePart = false;
};

/// The one state of the process.
PreviewState& Preview();

/// The kinds whose conditions follow the editor's state switch while they are drawn.
bool IsTwoStateKind(PartKind kind);
