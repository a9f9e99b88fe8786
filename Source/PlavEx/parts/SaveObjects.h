#pragma once

class CDownContext;
class CUnit;

/// Trend and event parts keep their samples in a ring in the panel's own registers, which an attached part fills. For
/// those that leave its place to the editor, this hands out the next free registers of the context, in `part` and all
/// units below it. Answers whether anything moved.
bool SetSaveObjects(CUnit& part, CDownContext& context);
