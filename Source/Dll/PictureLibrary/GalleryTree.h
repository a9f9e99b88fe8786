#pragma once

#include <QTreeWidget>

/// The library's folder and the galleries below it. Editing the label of a gallery renames its folder.
class CGAlleryTree : public QTreeWidget
{
public:
    CGAlleryTree();

    /// Reads the folders, and selects the gallery that was remembered, or else the first.
    void SetRootPath(const QString& root);
    /// The selected folder; empty if there is none.
    QString GetSelFile() const;
    /// Whether a folder below the root is selected.
    bool IsGallerySelected() const { return Selected() && Selected()->parent(); }
    /// Remembers the selection for the trees to come.
    void RevStatus() const;

    /// These two follow what was done on disk.
    void AddBelowSelected(const QString& name);
    void RemoveSelected();

private:
    QTreeWidgetItem* Selected() const { return selectedItems().value(0); }
    QString PathOf(const QTreeWidgetItem& item) const;
    QTreeWidgetItem& AddGalleryItem(QTreeWidgetItem& parent, const QString& name);
    void AddSubfolders(QTreeWidgetItem& item);
    QTreeWidgetItem* GetRevItem() const;

    /// The positions among siblings, from the root down.
    static QList<int> sm_RevStatus;

    QString m_root;
};
