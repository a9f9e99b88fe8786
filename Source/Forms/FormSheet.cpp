/*
 * Runs a dialog whose pages appear as tabs or as the steps of a wizard. No page is active
 * (m_active is -1) until the sheet is first shown. From then on a change of page ends in ShowPage,
 * which creates the page before showing it, and Apply and reject pass over pages that aren't
 * created. SetActivePage validates the page being left. OK and Finish go through Apply and close
 * the sheet only if no page refuses.
 */
#include "Forms/FormSheet.h"

#include "Forms/MessageBoxes.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

CFormSheet::CFormSheet(const QString& caption, QWidget* parent, Style style, int firstPage)
    : QDialog(parent ? parent : FrontWindow()), m_style(style), m_tabs(new QTabWidget), m_firstPage(firstPage)
{
    constexpr int kNarrowestSheet = 400;
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    if (style == Style::Wizard) {
        m_heading = new QLabel;
        QFont font = m_heading->font();
        font.setBold(true);
        m_heading->setFont(font);
        layout->addWidget(m_heading);
        m_tabs->tabBar()->hide();
    }
    m_tabs->setUsesScrollButtons(false);
    layout->addWidget(m_tabs, 1);
    layout->addStrut(kNarrowestSheet);
    AddButtons(*layout);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // A click on tab 2 while page 0 is active arrives with index 2, is undone and then goes
        // through SetActivePage. Undoing it and ShowPage both emit the signal again, but by then
        // index equals m_active and nothing more happens. The counts differ once a page has been
        // destroyed elsewhere, since its tab goes while its entry in m_pages stays.
        if (m_active < 0 || index == m_active || m_tabs->count() != GetPageCount())
            return;
        // The page to be left stays in view while it is validated.
        m_tabs->setCurrentIndex(m_active);
        if (m_style != Style::Wizard)
            SetActivePage(index);
    });
}

CFormSheet::~CFormSheet()
{
    // The tabs change while pages are destroyed below, and the handler must not switch pages
    // meanwhile.
    m_tabs->disconnect(this);
    // A later page may refer to an earlier one.
    while (!m_ownedPages.empty())
        m_ownedPages.pop_back();
    // The owned pages are gone and their pointers null. Those left belong to callers, and the tab
    // widget would delete them as its children if they weren't taken out.
    for (CFormPage* page : m_pages) {
        if (page) {
            page->m_sheet = nullptr;
            page->setParent(nullptr);
        }
    }
}

void CFormSheet::AddButtons(QBoxLayout& layout)
{
    auto* line = new QHBoxLayout;
    layout.addLayout(line);
    line->addStretch();
    const auto add = [this, line](const QString& text, auto action) {
        auto* button = new QPushButton(text);
        line->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };

    if (m_style == Style::Wizard) {
        m_back = add(tr("< &Back"), [this] { SetActivePage(m_active - 1); });
        m_next = add(tr("&Next >"), [this] { SetActivePage(m_active + 1); });
    }
    m_ok = add(m_style == Style::Wizard ? tr("Finish") : tr("OK"), [this] { accept(); });
    m_ok->setDefault(true);
    add(tr("Cancel"), [this] { reject(); });
    if (m_style == Style::WithApply) {
        m_apply = add(tr("&Apply"), [this] { Apply(); });
        // Enabled by SetModified(true), and disabled again once an Apply meets no refusal.
        m_apply->setEnabled(false);
    }
}

void CFormSheet::AddPage(CFormPage& page)
{
    page.m_sheet = this;
    m_pages.emplace_back(&page);
    m_tabs->addTab(&page, page.Title());
    connect(&page, &QWidget::windowTitleChanged, m_tabs,
            [this, &page] { m_tabs->setTabText(m_tabs->indexOf(&page), page.Title()); });
    if (m_style == Style::Wizard)
        page.OnRefresh([this] { UpdateWizard(); });
}

bool CFormSheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == m_active)
        return true;
    // Back skips validation, so an unfinished wizard page can always be left that way.
    const bool goesBack = m_style == Style::Wizard && index < m_active;
    if (m_active >= 0 && !goesBack && !GetPage(m_active).Validate())
        return false;
    ShowPage(index);
    return true;
}

// Doesn't validate the present page, as Apply must be able to reach the refusing one.
void CFormSheet::BringToFront(const CFormPage& page)
{
    if (const int index = m_tabs->indexOf(&page); index != m_active)
        ShowPage(index);
}

void CFormSheet::ShowPage(int index)
{
    // Set before the tab is switched, so that the currentChanged handler finds nothing left to do.
    m_active = index;
    CFormPage& page = GetPage(index);
    page.Create();
    page.OnSetActive();
    page.Refresh();
    m_tabs->setCurrentIndex(m_active);
}

void CFormSheet::UpdateWizard()
{
    if (m_active < 0)
        return;
    const CFormPage& page = GetPage(m_active);
    const bool last = m_active == GetPageCount() - 1;
    m_heading->setText(page.Title());
    m_back->setEnabled(m_active > 0);
    m_next->setVisible(!last);
    m_ok->setVisible(last);
    // On the last of three pages, index 2, Finish replaces Next and becomes the default button.
    QPushButton* onward = last ? m_ok : m_next;
    onward->setEnabled(page.CanContinue());
    onward->setDefault(true);
}

bool CFormSheet::DoModal()
{
    return exec() == Accepted;
}

bool CFormSheet::Apply()
{
    if (m_active >= 0 && !GetPage(m_active).Validate())
        return false;

    int refusing = -1;
    // Stops at the first refusal. If pages 0 and 2 are created and 2 refuses, page 0 has applied
    // already, so OnApplied still runs before page 2 comes to the front.
    for (int index = 0; index < GetPageCount() && refusing < 0; ++index) {
        CFormPage& page = GetPage(index);
        if (!page.IsCreated())
            continue;
        // Its texts may be read by a format that another page has changed since.
        page.Refresh();
        if (page.OnApply())
            m_applied = true;
        else
            refusing = index;
    }
    if (m_applied)
        OnApplied();

    if (refusing >= 0)
        BringToFront(GetPage(refusing));
    else
        SetModified(false);
    if (m_active >= 0)
        GetPage(m_active).Refresh();
    return refusing < 0;
}

void CFormSheet::SetModified(bool modified)
{
    if (m_apply)
        m_apply->setEnabled(modified);
}

void CFormSheet::accept()
{
    if (Apply())
        QDialog::accept();
}

void CFormSheet::reject()
{
    for (CFormPage* page : m_pages) {
        if (page->IsCreated())
            page->OnCancel();
    }
    QDialog::reject();
}

void CFormSheet::setVisible(bool visible)
{
    // Only for the first showing; later ones keep the active page. With three pages, a first page
    // of 5 becomes 2.
    if (visible && m_active < 0 && !m_pages.empty())
        ShowPage(std::clamp(m_firstPage, 0, GetPageCount() - 1));
    if (visible && !isVisible())
        OnShowWindow();
    QDialog::setVisible(visible);
}

void CFormSheet::OnApplied() {}

void CFormSheet::OnShowWindow() {}
