/*
 * Fills a list of thumbnails from the folder that the tree has selected, the templates first and
 * then the pictures. A label is the bare file name, from which this class and its dialog build
 * paths, so it has to match the name on disk.
 */
#include "Dll/PictureLibrary/GalleryList.h"

#include "Dll/PictureLibrary/GalleryTree.h"
#include "Dll/PictureLibrary/LabelEditor.h"
#include "Forms/TemplateFiles.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/PartStorage.h"

namespace {

constexpr int kMaterialThumbnailSide = 60;
constexpr QSize kMaterialsInView(5, 4);

} // namespace

CGAlleryList::CGAlleryList(const CGAlleryTree& tree, CUnitOwner& owner)
    : CThumbnailList(kMaterialThumbnailSide, kMaterialsInView), m_tree(tree), m_owner(owner)
{
    setEditTriggers(SelectedClicked | EditKeyPressed);
    // The file is renamed first, and the label follows only on success. After a failure the old
    // label still leads to the file.
    setItemDelegate(new CLabelEditor(this, [this](const QModelIndex& index, const QString& name) {
        QListWidgetItem& file = *item(index.row());
        if (RenameInFolder(m_tree.GetSelFile() + '/' + file.text(), name)) {
            file.setText(name);
            file.setToolTip(name);
        }
    }));
}

void CGAlleryList::ShowGallery()
{
    static const QStringList pictureExtensions{"bmp",  "dib", "rle", "jpg",  "jpeg", "jpe", "jeif",
                                               "jfif", "gif", "tif", "tiff", "png",  "ico"};
    clear();
    const QString folder = m_tree.GetSelFile();
    for (const QFileInfo& file : FindFiles(folder, {kTemplateExtension})) {
        if (const UnitPtr part = LoadUnitTemplate(file.filePath(), m_owner))
            AddPart(file.fileName(), *part);
    }
    for (const QFileInfo& file : FindFiles(folder, pictureExtensions)) {
        if (const QImage picture = CUnitMap::LoadBitmapFile(file.filePath()); !picture.isNull())
            AddPicture(file.fileName(), picture);
    }
    // Covers the items of both loops. List items aren't editable by default, and without this flag
    // the edit triggers would have no effect.
    for (int row = 0; row < count(); ++row)
        item(row)->setFlags(item(row)->flags() | Qt::ItemIsEditable);
}

void CGAlleryList::SelectFile(const QString& name)
{
    // Without an exact match value(0) is null, for which row answers -1, and that is what Select
    // receives.
    Select(row(findItems(name, Qt::MatchExactly).value(0)));
}
