/*
 * Offers the figures of several folders for choosing or saving and returns the path of one file.
 * The sheet owns a single path string that its pages hold by reference, so a selection on one page
 * replaces that of another. When the sheet is confirmed, only the active page decides whether that
 * path will do, and AskForFile then hands it to the caller.
 */
#include "Dll/StateGallery/GalleryPage.h"

#include "Forms/TemplateFiles.h"
#include "Forms/controls/Thumbnails.h"
#include "Platform/Messages.h"
#include "PlavEx/parts/PartStorage.h"

namespace {

constexpr int kFigureThumbnailSide = 80;
constexpr QSize kFiguresInView(6, 3);

} // namespace

CGalleryPage::CGalleryPage(const QString& title, const QString& folder, GalleryMode mode, CUnitOwner& owner,
                           QString& filePath)
    : CFormPage(title), m_folder(folder), m_mode(mode), m_owner(owner), m_filePath(filePath),
      m_list(new CThumbnailList(kFigureThumbnailSide, kFiguresInView))
{
    Custom({}, m_list).Named(tr("Figures")).EditedOn(m_list, &QListWidget::itemSelectionChanged).OnChange([this] {
        OnSelection();
    });
    if (mode == GalleryMode::Save)
        Text(tr("File Name"), m_name);
}

void CGalleryPage::OnInitDialog()
{
    for (const QFileInfo& file : FindFiles(m_folder, {kTemplateExtension})) {
        const UnitPtr figures = LoadUnitTemplate(file.filePath(), m_owner);
        // A file that can't be read or holds no figure is left out of both the list and m_files,
        // so that row n of the list stays the file at index n.
        if (figures && !figures->children.empty()) {
            m_list->AddPart(file.completeBaseName(), *figures->children.front());
            m_files << file.filePath();
        }
    }
}

void CGalleryPage::OnSetActive()
{
    // What is seen as selected is what OK takes.
    if (m_mode == GalleryMode::Choose && m_list->Selected())
        OnSelection();
}

void CGalleryPage::OnSelection()
{
    const QListWidgetItem* item = m_list->Selected();
    // Without a selection the shared path is emptied, which makes OnApply refuse in Choose mode.
    m_filePath = item ? m_files.at(m_list->row(item)) : QString();
    if (item)
        m_name = item->text();
}

bool CGalleryPage::OnApply()
{
    // The other pages agree without touching the path, which belongs to the active page.
    if (&Sheet()->GetPage(Sheet()->GetActiveIndex()) != this)
        return true;
    if (m_mode == GalleryMode::Save)
        m_filePath = m_name.isEmpty() ? QString() : ConfirmTemplatePath(m_folder, m_name).value_or(QString());
    return !m_filePath.isEmpty();
}

CGalleryPropertySheet::CGalleryPropertySheet(const QStringList& folders, GalleryMode mode, CUnitOwner& owner)
    : CFormSheet(tr("Figure"), nullptr, Style::WithoutApply)
{
    // The count is taken before the page is added, so the titles start with number 1.
    for (const QString& folder : folders)
        Add<CGalleryPage>(tr("Gallery%1").arg(GetPageCount() + 1), folder, mode, owner, m_filePath);
}

std::optional<QString> CGalleryPropertySheet::AskForFile()
{
    if (GetPageCount() == 0) {
        ShowInformation(tr("This panel model has no gallery for the part."));
        return std::nullopt;
    }
    return DoModal() ? std::optional(m_filePath) : std::nullopt;
}
