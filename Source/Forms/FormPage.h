#pragma once

#include "Forms/FormPanel.h"

class CFormSheet;

/// A tab of a property sheet. Its constructor copies the values to edit and declares the controls; OnApply writes
/// them back. A page that was never shown isn't created, and doesn't apply.
class CFormPage : public CFormPanel
{
public:
    explicit CFormPage(const QString& title);

    QString Title() const { return windowTitle(); }
    void SetPageTitle(const QString& title) { setWindowTitle(title); }
    /// Null until the page is added to a sheet.
    CFormSheet* Sheet() const { return m_sheet; }

    /// Creates the page without showing it, so that it will apply.
    void Create();
    bool IsCreated() const { return IsStarted(); }

protected:
    /// Writes the values back. False keeps the sheet open, on this page.
    virtual bool OnApply();
    /// Runs each time the page comes to the front.
    virtual void OnSetActive();
    /// Runs on Cancel, for created pages.
    virtual void OnCancel();
    /// In a wizard: whether Next or Finish is enabled.
    virtual bool CanContinue() const;

private:
    friend class CFormSheet;

    void OnModified() override;
    void Reveal() override;

    CFormSheet* m_sheet = nullptr;
};
