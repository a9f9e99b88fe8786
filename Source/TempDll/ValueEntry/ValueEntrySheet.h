#pragma once

class CUnit;
class QWidget;

namespace valueentry {

/// The generations of the number input. The double-word one is built like the second.
enum class Variant { First, Second, DoubleWord };

/// Throws CShapeError, before anything is shown, if the part isn't built as its variant is.
void ShowValueEntrySheet(CUnit& part, QWidget* view, Variant variant);

} // namespace valueentry
