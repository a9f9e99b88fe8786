#pragma once

#include "EditorSupport/EditorTest.h"
#include "EditorSupport/InUserMode.h"

/// What the sheet that an insert tool opens must show, and one edit of its main control.
struct ToolSheet
{
    /// A tool of a template places its part with a click and opens the sheet; another draws it, or a moving path
    /// along the top of its place, or, as an action of the advanced menus, places it with a click; then the Property
    /// command opens the sheet.
    enum class Insert { Draw, Place, Path, Action };

    QString tool;
    QString caption;
    QStringList tabs;
    /// Changes the control; the sheet is on its first tab.
    CUser::Script edit;
    /// Whether the part holds what `edit` chose.
    std::function<bool(const CUnit&)> edited;
    Insert insert = Insert::Draw;
};

/// The fixture of the tests that work the sheets of parts as they come from the toolbar, all of whose tools it offers.
class ToolSheetTest : private InUserMode<1>, public EditorTest
{
protected:
    /// Places each tool's part on the screen and works its sheet: the sheet opens with the caption and the tabs; an
    /// untouched OK leaves the part's stored bytes as they were; what was applied stays after Cancel. Screenshots of
    /// every tab go to "<folder>/<tool>-<tab>", and all of them side by side to "<folder>/contact".
    void CheckToolSheets(const std::vector<ToolSheet>& sheets, const QString& folder);

    /// The tool of the advanced menus; tools of other sets may have the same name.
    QAction& AdvancedTool(const QString& name);
};
