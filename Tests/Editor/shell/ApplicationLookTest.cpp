/*
 * Applies each look that the editor offers and measures whether its controls and texts stand out.
 * LookContrast turns two colours into a ratio, and IndicatorContrast uses it on the pixels of a
 * rendered button. The test goes through the looks, saves pictures of the frame and the option
 * dialog, and then holds the indicators and the palette's text colours to minimum ratios.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/shell/ApplicationLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

/// By the web's accessibility guidelines: 1 for equal colours, 21 for black on white.
double LookContrast(const QColor& one, const QColor& other)
{
    // Relative luminance from 0 for black to 1 for white. The channels are made linear before they
    // are weighted, green most and blue least, as the eye responds to them.
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    // The braces choose the overload for lists, which returns values; the one for two arguments
    // would return references to temporaries that end with this line. Sorting makes the result
    // independent of the argument order and never below 1.
    const auto [dark, light] = std::minmax({luminance(one), luminance(other)});
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (light + 0.05) / (dark + 0.05);
}

/// How far the box of an unticked check box or radio button stands out from the window around it.
template <typename Button>
double IndicatorContrast(QStyle::SubElement element)
{
    Button button("Auto Save");
    button.adjustSize();
    QStyleOptionButton option;
    option.initFrom(&button);
    // The style tells where it draws the box, in the button's coordinates. The loop uses them as
    // image coordinates, which agree at a device pixel ratio of 1.
    const QRect indicator = button.style()->subElementRect(element, &option, &button);
    const QImage image = button.grab().toImage();
    const QColor window = QApplication::palette().window().color();
    // Starts at the ratio of equal colours and keeps the strongest pixel, so a thin outline is
    // enough to make the box visible.
    double contrast = 1;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive
    // comparisons.
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            contrast = std::max(contrast, LookContrast(image.pixelColor(x, y), window));
    }
    return contrast;
}

} // namespace

class Look : public EditorTest
{};

TEST_F(Look, EveryStyleShowsItsControlsAndTextsClearly)
{
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    Run(Command::PropertyPane);
    for (const auto& [look, text] : LookChoices()) {
        SCOPED_TRACE(qPrintable(text));
        ApplyLook(look);
        // Lets the pending repaints of the new look run before the frame is pictured.
        QApplication::processEvents();
        // Makes the look's text fit for a file name: "Dark Blue 2" would become "darkblue2".
        const QString name = QString(text).remove(QRegularExpression("[^A-Za-z0-9]")).toLower();
        SaveScreenshot(m_frame, "editor/look-" + name);
        DriveDialog([&] { Run(Command::Option); },
                    [&](CUser& user) { user.Screenshot("editor/look-" + name + "-option"); });

        // The light styles reach 1.65 with their dark outline.
        EXPECT_GE(IndicatorContrast<QCheckBox>(QStyle::SE_CheckBoxIndicator), 1.5);
        EXPECT_GE(IndicatorContrast<QRadioButton>(QStyle::SE_RadioButtonIndicator), 1.5);
        const QPalette palette = QApplication::palette();
        // Each text colour is paired with the ground it is drawn on. The web guidelines ask for
        // 4.5 for text of normal size.
        for (const auto& [ink, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                          {QPalette::Text, QPalette::Base},
                                          {QPalette::ButtonText, QPalette::Button},
                                          {QPalette::HighlightedText, QPalette::Highlight}})
            EXPECT_GE(LookContrast(palette.color(ink), palette.color(ground)), 4.5) << ink;
    }
}
