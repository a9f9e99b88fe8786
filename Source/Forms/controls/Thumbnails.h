#pragma once

#include "Platform/Rect.h"

#include <QListWidget>

class CUnit;

/// Where a figure of that size lies in the middle of a box. One that is too large is scaled down in proportion; one
/// without an extent stays at the box's corner.
Rect GetStretchRect(const Rect& box, QSize size);

/// A list of square pictures with a name under each, of which one can be selected.
class CThumbnailList : public QListWidget
{
public:
    /// The list is at least as large as `cells` pictures across and down, with room for names of `nameLength`.
    CThumbnailList(int side, QSize cells, int nameLength = 14);

    void AddPicture(const QString& name, const QImage& picture);
    void AddPart(const QString& name, const CUnit& part);

    /// Null if there is none.
    QListWidgetItem* Selected() const { return selectedItems().value(0); }
    /// Selects an entry and scrolls to it.
    void Select(int row);

    QSize sizeHint() const override { return minimumSize(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddThumbnail(const QString& name, const QImage& thumbnail);
};
