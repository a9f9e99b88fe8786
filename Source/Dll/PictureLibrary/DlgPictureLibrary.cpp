/*
 * Shows a tree of gallery folders beside a list of the files in the selected one, and turns the
 * choice into a path or a new part. Selecting a folder refills the list, and selecting a file
 * proposes its name for saving. The commands change the disk first and then bring the views in
 * line with it. OnOK copies the selection into members, from which the getters answer, so these
 * have nothing to tell before it has run.
 */
#include "Dll/PictureLibrary/DlgPictureLibrary.h"

#include "Dll/PictureLibrary/GalleryList.h"
#include "Dll/PictureLibrary/GalleryTree.h"
#include "Forms/TemplateFiles.h"
#include "Platform/Folders.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "Platform/SafeSave.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/PartStorage.h"

#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

bool CDlgPictureLibrary::m_bTransparent = false;

// The list takes a reference to the tree, so m_tree has to stay declared before m_list: members
// are initialised in that order.
CDlgPictureLibrary::CDlgPictureLibrary(CUnitOwner& owner, Mode mode, QWidget* parent)
    : CFormDialog(tr("Material library"), parent), m_owner(owner), m_mode(mode), m_tree(new CGAlleryTree),
      m_list(new CGAlleryList(*m_tree, owner))
{
    constexpr int kTreeWidth = 190;
    m_tree->setAccessibleName(tr("Galleries"));
    m_tree->setMinimumWidth(kTreeWidth);
    m_list->setAccessibleName(tr("Materials"));
    auto* views = new QSplitter;
    views->addWidget(m_tree);
    views->addWidget(m_list);
    views->setChildrenCollapsible(false);
    // Gives the extra width to the list when the dialog grows.
    views->setStretchFactor(1, 1);
    views->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Custom({}, views);
    AddCommands();

    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    On(m_tree, &QWidget::customContextMenuRequested, [this](QPoint at) { ShowTreeMenu(at); });
    On(m_list, &QWidget::customContextMenuRequested, [this](QPoint at) { ShowListMenu(at); });
    On(m_tree, &QTreeWidget::itemSelectionChanged, [this] { m_list->ShowGallery(); });
    On(m_list, &QListWidget::itemSelectionChanged, [this] {
        // The selection also changes when it is cleared, as by a refill of the list, and the name
        // must then stay. completeBaseName drops only the last suffix: "pump.v2.vot" proposes
        // "pump.v2".
        if (m_list->Selected())
            m_saveName = QFileInfo(m_list->GetSelFile()).completeBaseName();
        Refresh();
    });
}

void CDlgPictureLibrary::AddCommands()
{
    constexpr int kLongestSaveName = 50;
    if (m_mode == Mode::Save)
        Text(tr("File Name"), m_saveName, kLongestSaveName);
    else if (m_mode == Mode::KeyPicture)
        Radios(tr("Function"), m_function, {tr("Change"), tr("Pile Up")}, kOneLine);
    if (m_mode != Mode::Save)
        Check(tr("Transparent"), m_bTransparent);

    if (m_mode != Mode::KeyPicture) {
        AddDialogButton(tr("Add File"), [this] { AddGallery(); });
        AddDialogButton(tr("Del File"), [this] { DeleteGallery(); });
    }
    if (m_mode == Mode::Open) {
        AddDialogButton(tr("Add Material"), [this] { AddMaterial(); });
        AddDialogButton(tr("Del Material"), [this] { DeleteMaterial(); });
    }
    OkButton().setText(m_mode == Mode::Save ? tr("Save") : tr("Open"));
}

UnitPtr CDlgPictureLibrary::ChooseUnit(CUnitOwner& owner, QWidget* parent)
{
    CDlgPictureLibrary dialog(owner, Mode::Open, parent);
    // The part is built from what OnOK stored, while the dialog still exists.
    return dialog.DoModal() ? dialog.GetCurUnit() : nullptr;
}

QString CDlgPictureLibrary::GetSoftGalleryPath()
{
    const QString name = "./" + CProfile(CPanel::GetSoftwareIniPath()).String("Gallery", "Gallery_Path");
    // Every folder below the root can be deleted as a gallery, so the program must not be among them.
    const QString root = QDir(ProgramPath(name)).canonicalPath();
    // canonicalPath is empty for a folder that doesn't exist, which can't hold the program. The
    // added slashes make whole folder names match: the root "/opt/app" holds "/opt/app" itself but
    // not "/opt/app2". The root of a drive already ends in a slash and would fail this comparison,
    // so it is tested by itself.
    const bool holdsProgram =
        !root.isEmpty()
        && (QDir(root).isRoot() || (QDir(ProgramFolder()).canonicalPath() + '/').startsWith(root + '/'));
    return WritableProgramPath(holdsProgram ? "PictureLibrary" : name);
}

void CDlgPictureLibrary::OnInitDialog()
{
    if (m_root.isEmpty())
        m_root = GetSoftGalleryPath();
    if (!QDir().mkpath(m_root))
        ShowWarning(tr("The folder %1 could not be created.").arg(m_root));
    // Selects a folder, and the signal connected in the constructor then fills the list.
    m_tree->SetRootPath(m_root);
    m_tree->setFocus();
}

void CDlgPictureLibrary::AddGallery()
{
    const QString parent = m_tree->GetSelFile();
    QString name;
    CFormDialog dialog(tr("Material"), this);
    dialog.Text(tr("File Name"), name);
    // The order matters: without a selected folder no dialog appears, and an empty name ends the
    // command silently before CheckTypedName is asked.
    if (parent.isEmpty() || !dialog.DoModal() || name.isEmpty() || !CheckTypedName(name))
        return;
    // Ignoring case keeps "Pumps" and "pumps" from standing side by side even where the file
    // system tells them apart. The listing includes files, so a file of that name is refused too.
    if (QDir(parent).entryList().contains(name, Qt::CaseInsensitive) || !QDir(parent).mkdir(name))
        ShowWarning(tr("The folder %1 could not be created.").arg(name));
    else
        m_tree->AddBelowSelected(name);
}

void CDlgPictureLibrary::DeleteGallery()
{
    // The root doesn't count as a gallery, so the library as a whole can't be deleted here, and no
    // question is asked for it.
    if (!m_tree->IsGallerySelected() || !AskOkCancel(tr("Are you sure deleting the gallery?")))
        return;
    if (QDir(m_tree->GetSelFile()).removeRecursively()) {
        m_tree->RemoveSelected();
        m_tree->setFocus();
    } else {
        ShowWarning(tr("Delete Unsuccess!"));
        // removeRecursively goes on after a failure, so some files may be gone although the folder
        // remains. The tree keeps its item, and the list is read again to show what is left.
        m_list->ShowGallery();
    }
}

void CDlgPictureLibrary::AddMaterial()
{
    const QString gallery = m_tree->GetSelFile();
    if (gallery.isEmpty()) {
        ShowWarning(tr("Lack gallery!"));
        return;
    }
    const QString source = QFileDialog::getOpenFileName(this, {}, {}, CUnitMap::GetFileFilter() + ";;VOT (*.vot)");
    if (source.isEmpty())
        return;
    const QString name = QFileInfo(source).fileName();
    const QString target = gallery + '/' + name;
    if (QFileInfo::exists(target) && !AskOkCancel(tr("This file already exists.Replace existing file?")))
        return;
    // The views change only after a successful copy; on failure the reason is shown and the list
    // stays as it was.
    if (QString reason; !SafeCopy(source, target, &reason)) {
        ShowWarning(tr("%1 could not be copied: %2").arg(name, reason));
        return;
    }
    // The list has to be read anew before SelectFile can find the new name in it.
    m_list->ShowGallery();
    m_list->SelectFile(name);
    m_list->setFocus();
}

void CDlgPictureLibrary::DeleteMaterial()
{
    if (!m_list->Selected()) {
        ShowWarning(tr("Lack file!"));
        return;
    }
    if (!AskOkCancel(tr("Are you sure deleting the file?")))
        return;
    // On failure the list isn't read again and the selection remains, so the user can retry.
    if (QFile::remove(m_tree->GetSelFile() + '/' + m_list->GetSelFile()))
        m_list->ShowGallery();
    else
        ShowWarning(tr("Delete Unsuccess!"));
}

void CDlgPictureLibrary::ShowTreeMenu(QPoint at)
{
    // The commands work on the selected folder, and `at` only places the menu. The root can be
    // given a new gallery, but has no entry for deleting.
    if (m_tree->GetSelFile().isEmpty())
        return;
    QMenu menu(this);
    menu.addAction(tr("&New"), [this] { AddGallery(); });
    if (m_tree->IsGallerySelected())
        menu.addAction(tr("&Delete"), [this] { DeleteGallery(); });
    // A scroll area reports the position relative to its viewport, so that is what has to map it
    // to the screen.
    menu.exec(m_tree->viewport()->mapToGlobal(at));
}

void CDlgPictureLibrary::ShowListMenu(QPoint at)
{
    QMenu menu(this);
    menu.addAction(tr("&Add"), [this] { AddMaterial(); });
    if (m_list->Selected())
        menu.addAction(tr("&Delete"), [this] { DeleteMaterial(); });
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

bool CDlgPictureLibrary::OnOK()
{
    // Stored before the mode is looked at, since the getters need them in each mode. If saving is
    // refused below, the dialog stays open and the next OK stores them again.
    m_gallery = m_tree->GetSelFile();
    m_file = m_list->GetSelFile();
    m_tree->RevStatus();
    if (m_mode != Mode::Save)
        return true;
    if (m_saveName.isEmpty())
        return Refuse(tr("File name is empty!"));
    if (m_gallery.isEmpty())
        return Refuse(tr("Lack gallery!"));
    // Without a confirmed path the text becomes empty, and the false answer keeps the dialog open
    // for another name.
    m_savePath = ConfirmTemplatePath(m_gallery, m_saveName).value_or(QString());
    return !m_savePath.isEmpty();
}

QString CDlgPictureLibrary::GetCurSelFile() const
{
    return m_file.isEmpty() ? QString() : m_gallery + '/' + m_file;
}

UnitPtr CDlgPictureLibrary::GetCurUnit() const
{
    if (m_file.isEmpty())
        return nullptr;
    // A template brings a complete part of its own, so the picture steps below, including the
    // transparency, don't apply to it.
    if (QFileInfo(m_file).suffix().compare(kTemplateExtension, Qt::CaseInsensitive) == 0)
        return LoadUnitTemplate(GetCurSelFile(), m_owner);

    auto picture = std::make_unique<CUnitMap>(m_owner);
    const QImage bitmap = CUnitMap::LoadBitmapFile(GetCurSelFile());
    // The part keeps its position and takes the size of the image, so one of 120 by 80 gives a
    // rectangle of 120 by 80.
    picture->SetStoredRect(Rect::FromSize(picture->GetPosition(), bitmap.size()));
    if (!picture->SetPictureBitmap(bitmap)) {
        ShowWarning(tr("The picture %1 can't be read.").arg(m_file));
        return nullptr;
    }
    // The flag is shared by all these dialogs, so this reads the box as it stands now and not as
    // it stood at OK. Fetch the part before another dialog is shown.
    if (m_bTransparent)
        picture->MakeMask();
    picture->SetWatermark(false);
    return picture;
}
