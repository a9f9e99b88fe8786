/*
 * Lets the user choose a panel model from a tree of series, with a picture and a description of
 * the selected one. OnInitDialog fills the tree and selects the model used last; each change of
 * selection then runs OnSelChanged, which renews the choice and its pictures and refreshes the
 * page. When the page is validated, the choice becomes a CPanel that this page owns and the device
 * page is given.
 */
#include "PlavEx/pages/wizard/PageProject1.h"

#include "Dll/LinkPage/PageDevice.h"
#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Forms/controls/Paragraph.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"

#include <QPainter>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Keeps the catalogue's own name beside the shown text, which may be a custom name or in capitals
// and so can't be used for lookups.
constexpr int kCatalogueNameRole = Qt::UserRole;

QTreeWidgetItem* MakeCatalogueItem(const QString& name, const QString& text, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, kCatalogueNameRole, name);
    item->setIcon(0, icon);
    return item;
}

} // namespace

CPageProject1::CPageProject1(CPageDevice& devicePage)
    : CFormPage(tr("Hmi")), m_devicePage(devicePage), m_tree(new QTreeWidget), m_background(ProgramPath("bkImage.bmp"))
{
    CForm& sides = Columns(2);
    AddPicture(sides);

    CForm& choice = sides.Column();
    m_tree->setHeaderHidden(true);
    choice.Note(tr("Please select Monitors"));
    choice.Custom({}, m_tree).Named(tr("Please select Monitors"));
    choice.Check(tr("Turn Screen"), m_turned).VisibleWhen(m_canTurn);
    // Connected before OnInitDialog fills the tree, so selecting the last model there loads its
    // pictures too.
    On(m_tree, &QTreeWidget::itemSelectionChanged, [this] { OnSelChanged(); });

    AddParagraph(*this, tr("Description"), [this] { return m_choice.GetDescription(IsTurned()); });
}

CPageProject1::~CPageProject1() = default;

void CPageProject1::AddPicture(CForm& form) const
{
    constexpr QSize kPictureSize(320, 240);
    form.Preview(kPictureSize, [this](QPainter& painter, const QRect& area) {
        const QImage& shown = IsTurned() ? m_turnedPreview : m_preview;
        // The background stands in when no model is selected or its picture couldn't be loaded.
        const QImage& picture = shown.isNull() ? m_background : shown;
        // The picture keeps its proportions: 800 x 480 in an area of 320 x 240 becomes 320 x 192,
        // centred with an equal strip above and below.
        QRect target({}, picture.size().scaled(area.size(), Qt::KeepAspectRatio));
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    });
}

void CPageProject1::OnInitDialog()
{
    const CEnvironment& environment = CEnvironment::Instance();
    const CProfile custom(environment.GetCustomIniPath());
    const CSourceOptionDat::PanelChoice last = CSourceOptionDat::Instance().GetPanel();
    for (const QString& series : environment.LoadAllPanelSerial()) {
        // The series' own name, in capitals, is shown if the custom profile has no other for it.
        QTreeWidgetItem* group = MakeCatalogueItem(series, custom.String("Panel_Serial_Name", series).toUpper(),
                                                   style()->standardIcon(QStyle::SP_DirIcon));
        // The group must be in the tree before its models are added, since expanding it or making
        // a model current has no effect on items outside a tree.
        m_tree->addTopLevelItem(group);
        for (const QString& model : environment.LoadAllPanelName(series)) {
            QTreeWidgetItem* item = MakeCatalogueItem(model, ModelChoice{series, model}.GetDisplayName(),
                                                      style()->standardIcon(QStyle::SP_ComputerIcon));
            group->addChild(item);
            if (series == last.series && model == last.model) {
                group->setExpanded(true);
                m_tree->setCurrentItem(item);
            }
        }
    }
    // If the last model is no longer in the catalogue, the first series is opened but nothing is
    // selected.
    if (!m_tree->currentItem() && m_tree->topLevelItemCount() > 0)
        m_tree->topLevelItem(0)->setExpanded(true);
}

void CPageProject1::OnSelChanged()
{
    // Cleared first, so that selecting a series, or nothing, leaves no model or picture from
    // before.
    m_choice = {};
    m_preview = m_turnedPreview = {};
    // An empty selection gives a null item here, and an item without a parent is a series, not a
    // model.
    if (const QTreeWidgetItem* item = m_tree->selectedItems().value(0); item && item->parent()) {
        m_choice = {item->parent()->data(0, kCatalogueNameRole).toString(),
                    item->data(0, kCatalogueNameRole).toString()};
        // This panel serves only to find the two picture paths; the one that is kept is made in
        // OnValidate.
        const CPanel panel(m_choice.series, m_choice.model);
        m_preview.load(panel.GetPreviewPath());
        m_turnedPreview.load(panel.GetPreviewPath(true));
    }
    m_canTurn = m_choice.CanTurn();
    Refresh();
}

bool CPageProject1::OnValidate()
{
    auto panel = std::make_unique<CPanel>(m_choice.series, m_choice.model);
    // The device page gets the new panel before the old one is destroyed by the assignment below.
    // Moving the pointer leaves the panel at the same address, so a reference to it stays valid
    // until the next validation replaces it.
    m_devicePage.SetPanel(*panel);
    m_panel = std::move(panel);
    return true;
}
