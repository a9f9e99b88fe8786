#pragma once

#include "FormSupport/User.h"

#include <QTreeWidget>

/// The texts of all items of a tree, from top to bottom.
inline QStringList TreeTexts(const CUser& user, const QString& tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator item(&dynamic_cast<QTreeWidget&>(user.Find(tree))); *item; ++item)
        texts << (*item)->text(0);
    return texts;
}

/// Selects the first item with that text, on any level. Throws if there is none.
inline CUser& SelectInTree(CUser& user, const QString& tree, const QString& text)
{
    auto& widget = dynamic_cast<QTreeWidget&>(user.Find(tree));
    QTreeWidgetItem* item = widget.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    if (!item)
        throw std::runtime_error("The tree has no item " + text.toStdString());
    widget.setCurrentItem(item);
    return user;
}
