#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

/// One row of the property pane: a value, or a group of further rows.
struct PropertyItem
{
    static constexpr int kGroupId = -1;

    static PropertyItem Group(QString label, std::vector<PropertyItem> items)
    {
        return {std::move(label), kGroupId, {}, true, std::move(items), {}};
    }
    static PropertyItem Value(QString label, int id, QVariant value, bool enabled = true)
    {
        return {std::move(label), id, std::move(value), enabled, {}, {}};
    }
    static PropertyItem Choice(QString label, int id, const QString& chosen, QStringList choices)
    {
        return {std::move(label), id, chosen, true, {}, std::move(choices)};
    }

    QString label;
    /// What the node is told when the value is edited.
    int id = kGroupId;
    /// An int, a QString or a QColor.
    QVariant value;
    bool enabled = true;
    std::vector<PropertyItem> children;
    /// If there are any, the value is picked from these texts.
    QStringList choices;
};

using PropertyGrid = std::vector<PropertyItem>;
