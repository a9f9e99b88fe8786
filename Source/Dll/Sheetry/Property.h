#pragma once

#include "Forms/FormSheet.h"

class CUnit;

/// The property sheet of parts. It opens where the last one was closed, and repaints the view when pages apply.
class CProperty : public CFormSheet
{
public:
    explicit CProperty(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);
    /// The sheet of a part, over the window that shows it.
    CProperty(const QString& caption, CUnit& unit, QWidget* view);

    void done(int result) override;

    CUnit* EditedUnit = nullptr;
    QWidget* RepaintWnd = nullptr;

protected:
    CProperty(const QString& caption, QWidget* parent, Style style, int firstPage);

    void OnApplied() override;
    void OnShowWindow() override;
};

/// A property sheet without the Apply button.
class CNoApplySheet : public CProperty
{
public:
    explicit CNoApplySheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0)
        : CProperty(caption, parent, Style::WithoutApply, firstPage)
    {}
};

/// A sheet whose pages are walked through with Back and Next; all apply on Finish.
class CWizardSheet : public CProperty
{
public:
    explicit CWizardSheet(const QString& caption, QWidget* parent = nullptr)
        : CProperty(caption, parent, Style::Wizard, 0)
    {}
};
