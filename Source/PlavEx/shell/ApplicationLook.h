#pragma once

#include <QString>

#include <vector>

/// The visual styles, by the numbers that the user's profile holds.
enum class ApplicationLook { Plain = 210, OfficeXp, WindowsXp, Office2003, Studio2005, Blue, Black, Silver, Aqua };

struct LookChoice
{
    ApplicationLook look;
    QString text;
};

/// The styles that the menu offers.
std::vector<LookChoice> LookChoices();

/// Gives the whole application the style's palette; an unknown style is the plain one.
void ApplyLook(ApplicationLook look);
