#pragma once

#include "PlavEx/parts/Unit.h"

#include <span>

/// The way from a part to the figure of one of its states: child numbers, counted from 1. A step to a child that
/// doesn't exist is skipped.
using tagSTATUS_ITEM = std::vector<int>;

/// The figures of a part's states while its sheet is open: private copies that can be previewed, recoloured, exchanged
/// for those of a gallery and at last written back. A figure file is a group whose child i is the figure of state i.
class CGallerySetting
{
    Q_DECLARE_TR_FUNCTIONS(CGallerySetting)

public:
    /// `section` is where the panel's catalogue lists the figure folders. The colours are published properties of the
    /// figures; each starts as the first state that has it shows it, or else as black.
    CGallerySetting(CUnit& part, const std::vector<tagSTATUS_ITEM>& states, const QString& section,
                    const QStringList& colorNames = {});
    virtual ~CGallerySetting();

    /// Adds a figure folder. One that is not absolute lies in the program folder.
    void SetFigurePath(const QString& folder);

    int GetStatusCount() const { return int(m_states.size()); }
    /// The working copy, which may be changed; null for a state that doesn't exist.
    CUnit* GetStatusGroup(int state) const;
    void DrawStatus(QPainter& painter, const QRect& area, int state) const;

    /// The colour as it was first or last given; a new figure doesn't change it. Nothing for an unknown name.
    std::optional<ColorRef> GetCurrentColor(const QString& name) const;
    /// The colour as the figure of a state has it; nothing if that doesn't publish it.
    std::optional<ColorRef> GetCurModeColor(const QString& name, int state) const;
    void OnColorChange(ColorRef color, const QString& name);
    /// Gives new figures the colour that the old ones had.
    void KeepColor(const QString& name);

    /// Lets the user choose a figure file, and only that.
    std::optional<QString> ChooseFigureFile() const;
    /// The group in the file that the user chooses. Null if that is cancelled or, after a message, if the file can't
    /// be read or has too few figures.
    UnitPtr ChooseFigure() const;
    /// Takes the figures that the user chooses; false if the present ones stay.
    bool OnFigureChange();
    /// Saves the figures under a name that the user gives. False, after a message, if that fails.
    bool OnFigureSave() const;
    /// Makes a copy of `figure` the figure of a state.
    bool SetBMPAspect(int state, const CUnit* figure);

    /// Replaces those figures of the part that differ from the copies: pointers into them don't survive this.
    void OnApplyCurrentFigure();

private:
    struct State
    {
        tagSTATUS_ITEM path;
        UnitPtr figure;
    };

    struct tagCOLOR_ITEM
    {
        QString name;
        ColorRef color;
    };

    CUnit& SnatchStatusGroup(std::span<const int> path) const;

    CUnit& m_part;
    std::vector<State> m_states;
    std::vector<tagCOLOR_ITEM> m_colors;
    QStringList m_folders;
};
