#pragma once

#include <QString>
#include <QVariant>

#include <vector>

/// One row of the property pane: a value, or a group of further rows.
struct PropertyItem
{
    static constexpr int kGroupId = -1;

    static PropertyItem Group(QString label, std::vector<PropertyItem> items)
    {
        return {std::move(label), kGroupId, {}, true, std::move(items)};
    }
    static PropertyItem Value(QString label, int id, QVariant value, bool enabled = true)
    {
        return {std::move(label), id, std::move(value), enabled, {}};
    }

    QString label;
    /// What the node is told when the value is edited.
    int id = kGroupId;
    /// An int or a QString.
    QVariant value;
    bool enabled = true;
    std::vector<PropertyItem> children;
};

using PropertyGrid = std::vector<PropertyItem>;
