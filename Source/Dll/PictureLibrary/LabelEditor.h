#pragma once

#include <QStyledItemDelegate>

#include <functional>

/// Edits the name of a gallery or a file in its view. The name changes only if `rename` changes it.
class CLabelEditor : public QStyledItemDelegate
{
public:
    /// Gets a name that the user has changed, and that is fit for one file or folder.
    using Rename = std::function<void(const QModelIndex& index, const QString& name)>;

    CLabelEditor(QObject* view, Rename rename) : QStyledItemDelegate(view), m_rename(std::move(rename)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Rename m_rename;
};

/// Gives a file or folder another name, unless its folder has that name already in any case. Failures are reported.
bool RenameInFolder(const QString& path, const QString& name);
