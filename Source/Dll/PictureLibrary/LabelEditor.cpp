#include "Dll/PictureLibrary/LabelEditor.h"

#include "Forms/TemplateFiles.h"
#include "Platform/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>

QWidget* CLabelEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    constexpr int kLongestLabel = 15;
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(kLongestLabel);
    return edit;
}

void CLabelEditor::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto& edit = static_cast<QLineEdit&>(*editor);
    // A longer name is cut to fit the edit, which is no wish to rename it.
    if (!edit.isModified())
        return;
    // A message takes the focus, and so ends the edit a second time.
    edit.setModified(false);
    const QString name = edit.text();
    if (!name.isEmpty() && name != index.data().toString() && CheckTypedName(name))
        m_rename(index, name);
}

bool RenameInFolder(const QString& path, const QString& name)
{
    const QFileInfo entry(path);
    QStringList others = entry.dir().entryList(QDir::AllEntries | QDir::Hidden);
    others.removeOne(entry.fileName());
    if (!others.contains(name, Qt::CaseInsensitive) && entry.dir().rename(entry.fileName(), name))
        return true;
    ShowWarning(QCoreApplication::translate("CDlgPictureLibrary", "%1 could not be renamed to %2.")
                    .arg(entry.fileName(), name));
    return false;
}
