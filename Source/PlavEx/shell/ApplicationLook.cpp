#include "PlavEx/shell/ApplicationLook.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace {

struct LookColors
{
    QColor window;
    QColor accent;
};

LookColors ColorsOf(ApplicationLook look)
{
    switch (look) {
    case ApplicationLook::OfficeXp: return {0xEFEDDE, 0x316AC5};
    case ApplicationLook::WindowsXp: return {0xECE9D8, 0x0B5FD9};
    case ApplicationLook::Office2003: return {0xD3E3FB, 0xD9822B};
    case ApplicationLook::Studio2005: return {0xF2F1EA, 0x5A7EBF};
    case ApplicationLook::Blue: return {0xEEF2F7, 0x2A7FD4};
    case ApplicationLook::Black: return {0x33373C, 0x3D9AE8};
    case ApplicationLook::Silver: return {0xE6E7EA, 0x6B7789};
    case ApplicationLook::Aqua: return {0xE0F0F1, 0x139A9A};
    default: return {0xEFEFEF, 0x308CC6};
    }
}

/// The contrast that text needs to be read with ease.
constexpr double kReadableContrast = 4.5;

/// The relative luminance of the web's accessibility guidelines, by which contrast is judged.
double Luminance(const QColor& color)
{
    const auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(const QColor& one, const QColor& other)
{
    const auto [dark, light] = std::minmax({Luminance(one), Luminance(other)});
    return (light + 0.05) / (dark + 0.05);
}

/// The accent, darkened until white text on it reads well.
QColor Highlight(QColor accent)
{
    while (Contrast(accent, Qt::white) < kReadableContrast)
        accent = accent.darker(105);
    return accent;
}

struct LookTexts
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrame)
};

} // namespace

std::vector<LookChoice> LookChoices()
{
    using enum ApplicationLook;
    return {
        {OfficeXp, LookTexts::tr("Office &XP")},     {WindowsXp, LookTexts::tr("&Windows XP")},
        {Office2003, LookTexts::tr("Office 200&3")}, {Studio2005, LookTexts::tr("Visual Studio.NET 200&5")},
        {Blue, LookTexts::tr("&Blue Style")},        {Black, LookTexts::tr("B&lack Style")},
        {Silver, LookTexts::tr("&Silver Style")},    {Aqua, LookTexts::tr("&Aqua Style")},
    };
}

void ApplyLook(ApplicationLook look)
{
    const auto [window, accent] = ColorsOf(look);
    const bool dark = window.lightness() < 128;
    const QColor ink = dark ? 0xE8EAED : 0x232629;
    // Qt's styles outline check boxes and edits with a shade darker than the window; on a dark window only a lighter
    // field shows where they are.
    const QColor base = dark ? window.lighter(160) : Qt::white;

    QPalette palette(window, window);
    palette.setColor(QPalette::Light, window.lighter(dark ? 130 : 150));
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::AlternateBase, base.darker(104));
    // The selection keeps its colour when the focus is elsewhere, so the tree still shows which screen is edited.
    palette.setColor(QPalette::Highlight, Highlight(accent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ink);
        palette.setColor(QPalette::Disabled, role, dark ? 0x80858C : 0x979CA3);
    }
    QApplication::setPalette(palette);
}
