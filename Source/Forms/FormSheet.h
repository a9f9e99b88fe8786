#pragma once

#include "Forms/FormPage.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

/// A modal dialog of pages. Leaving a page validates it; OK and Apply let the created pages apply in tab order; a
/// refusal keeps the sheet open on the refusing page; Cancel keeps what was applied before.
class CFormSheet : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CFormSheet)

public:
    enum class Style { WithApply, WithoutApply, Wizard };

    /// Without a parent the sheet belongs to the window in front.
    CFormSheet(const QString& caption, QWidget* parent, Style style, int firstPage = 0);
    ~CFormSheet() override;

    /// The page stays the caller's.
    void AddPage(CFormPage& page);

    /// Makes a page that the sheet owns.
    template <std::derived_from<CFormPage> Page, class... Arguments>
    Page& Add(Arguments&&... arguments)
    {
        auto page = std::make_unique<Page>(std::forward<Arguments>(arguments)...);
        Page& added = *page;
        m_ownedPages.push_back(std::move(page));
        AddPage(added);
        return added;
    }

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CFormPage& GetPage(int index) const { return *m_pages.at(index); }
    int GetActiveIndex() const { return m_active; }

    /// The first page of a class, or null.
    template <class Page>
    Page* FindPage() const
    {
        for (CFormPage* page : m_pages) {
            if (auto* found = dynamic_cast<Page*>(page))
                return found;
        }
        return nullptr;
    }

    /// False if the present page refuses to be left.
    bool SetActivePage(int index);

    /// True if the sheet ended with OK or Finish.
    bool DoModal();
    /// What the Apply button does.
    bool Apply();
    /// Whether any page has applied, even if the sheet was cancelled afterwards.
    bool WasApplied() const { return m_applied; }
    void SetModified(bool modified);

    void accept() override;
    void reject() override;
    void setVisible(bool visible) override;

protected:
    /// Runs after pages have applied, also when a later one refused.
    virtual void OnApplied();
    /// Runs just before the sheet appears, when its first page stands.
    virtual void OnShowWindow();

private:
    friend class CFormPage;

    void BringToFront(const CFormPage& page);
    void AddButtons(QBoxLayout& layout);
    void ShowPage(int index);
    void UpdateWizard();

    Style m_style;
    QTabWidget* m_tabs;
    QLabel* m_heading = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    std::vector<QPointer<CFormPage>> m_pages;
    std::vector<std::unique_ptr<CFormPage>> m_ownedPages;
    int m_firstPage;
    int m_active = -1;
    bool m_applied = false;
};
