#pragma once

#include "PlavEx/parts/PartCodes.h"
#include "PlavEx/parts/PartKind.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

class CHstyProject;

/// The one template number that is not the kind of a part.
constexpr auto kInverterAlarmTemplate = PartKind{115};

/// A tool that puts a new part on a screen: from a template of the panel's catalogue, or else from the part factory.
struct InsertTool
{
    enum class Needs { Nothing, Cad, Pc };

    QString name;
    QString icon;
    /// The number of its template, if it has one.
    PartKind templateKind = PartKind::None;
    std::optional<InsertCommand> command;
    Needs needs = Needs::Nothing;
    /// The template of the part that samples for this one.
    PartKind attachedKind = PartKind::None;

    /// Empty if the catalogue has no template for the tool.
    QString TemplatePath(const CHstyProject& project) const;
    /// Whether the project's panel allows the tool, and there is something to make its part from.
    bool IsAvailable(const CHstyProject& project) const;
};

/// The tools of one toolbar and its menu, in the groups between its separators.
struct ToolSet
{
    enum class Id { Part, Draw, Panel, AdvanceDraw, AdvanceDraw2, MoveUnit, MenuOnly };

    Id id;
    QString caption;
    std::vector<std::vector<InsertTool>> groups;

    bool NeedsUserMode() const { return id == Id::AdvanceDraw || id == Id::AdvanceDraw2 || id == Id::MoveUnit; }

    static const std::vector<ToolSet>& All();

    Q_DECLARE_TR_FUNCTIONS(ToolSet)
};
