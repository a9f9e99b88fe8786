#pragma once

#include <QString>

/// A panel model as the user is offered it.
struct ModelChoice
{
    QString series;
    QString model;

    QString GetDisplayName() const;
    /// Whether the display can be mounted upright.
    bool CanTurn() const;
    /// It begins with "<width>*<height>,", which change places for a turned display.
    QString GetDescription(bool turned) const;
};
