#pragma once

/// What menus, toolbars and context menus offer, the insert tools apart.
enum class Command {
    /// In a list of commands: a dividing line.
    Separator,

    // The project.
    New, Open, Close, Save, SaveAs, SaveEncrypt, Download, FullDownload, Upload, PexoParam, RunOnLine, RunOffLine,
    BuildScada, PfwSet, Setting, ExportProject, ExportScreen, Exit, Undo, Redo, Replace, Option,

    // The selected item of the project tree.
    NewNode, NodeProperty, DeleteNode,

    // The frame.
    ProjectPane, PropertyPane, OutputPane, PreviewSwitch, WindowList, Help, About,

    // The active view.
    SelectTool, ZoomBig, ZoomSmall, ShowGrid, RegisterInfo, CloseView, CloseOtherViews, CloseAllViews, SelectAll, Cut,
    Copy, Paste, MaterialLibrary, OpenTemplateFile,

    // Its selection.
    AlignLeft, AlignCenter, AlignRight, AlignTop, AlignMiddle, AlignBottom, SameWidth, SameHeight, SameSize,
    DistributeVertically, DistributeHorizontally, Arrange, MoveUp, MoveDown, MoveLeft, MoveRight, Property,
    AnimateProperty, Group, GroupAnimal, Ungroup, Lock, Unlock, UnlockAll, System, User, PublicUnit, PrivateUnit, Global, Local, MoveTop,
    MoveBottom, Template, SavePart, Advance, Optimize, BatchCopy, SetFont, RotateClockwise, RotateCounterclockwise,
    Delete,
};
