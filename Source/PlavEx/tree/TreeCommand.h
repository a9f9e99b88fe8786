#pragma once

/// What can be asked of a node of the project tree.
enum class TreeCommand {
    Property = 32774,
    Add = 32775,
    Delete = 32779,
    Copy = 32858,
    Template = 32886,
    AddFunction = 32888,
    Compile = 32891,
    EditorProperty = 32903, ///< the toolbar's Property, which goes to the selected parts of an open page
    EditorDelete = 32904,   ///< the toolbar's Delete, which takes the selected parts before the page
    Paste = 33086,
    Cut = 33088,
    Debug = 33144,
    Advance = 33190,
    Encrypt = 33243,
};

/// The icon of a node in the project tree.
enum class TreeImage { Project = 0, List = 1, Page = 2, MacroList = 3, CommonFunction = 4, MacroFunction = 5 };
