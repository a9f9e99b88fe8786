#pragma once

/// Takes the user mode from the option store. That happens by itself when the mode is first asked for; a change of the
/// option counts from the next start.
void ReadUserMode();

/// Whether the advanced commands are offered.
bool IsUserMode();
/// Whether system parts, templates and the flags of sub-parts can be edited as well.
bool IsUserMode2();
