/*
 * Prepares the installation and the figures that gallery and key tests work on. The panel's ini
 * file is extended first, and helpers then build grouped shapes with published colors and write
 * them as template or picture files under the scratch path. Tests combine these with a script that
 * picks a figure by name in a gallery dialog.
 */
#pragma once

#include "Forms/pages/PageTest.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/text/UnitText.h"
#include "ProjectSupport/ScratchInstallation.h"

#include <QDir>

/// A scratch installation whose panel has two membrane keys.
struct CKeyPanelInstallation : CScratchInstallation
{
    CKeyPanelInstallation()
    {
        const QString model = CPanel("RH20", "RH700").GetModelIniPath();
        // Puts a new section ahead of [panel] and makes SupportMembKey that section's first entry.
        // F3 gets a label and F2 an empty one, so both cases can be tested. GalleryTest lists this
        // base before PageTest, so the file is ready when PageTest is constructed.
        PutFile(model, FileBytes(model).replace("[panel]", "[KeyCode]\nf3=Start\nF2=\n[panel]\nSupportMembKey=1"));
    }
};

/// Small figures, and the files of galleries that hold them.
struct GalleryTest : CKeyPanelInstallation, PageTest
{
    // ColorRef keeps red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    static constexpr ColorRef kRed = 0x0000FF;
    static constexpr ColorRef kGreen = 0x00FF00;
    static constexpr ColorRef kBlue = 0xFF0000;

    /// A group with an ellipse whose fill is published as `colorName`.
    UnitPtr Shape(const Rect& rect, ColorRef color, const QString& colorName)
    {
        UnitPtr figure = project.Make<CUnitGroup>(rect);
        auto& body = figure->AddChild(project.Make<CUnitPaintEllipse>(rect));
        body.SetSolidFill(color);
        // Publishing the fill lets a test read the color by name from the group, without knowing
        // where the ellipse sits.
        figure->AddPublishedMember(colorName, PROPERTYTYPE::Color, body,
                                   body.GetPropertyIndex(&body.SolidFillColor().link, ExPropType::Own));
        return figure;
    }

    /// The figure of a key's state.
    UnitPtr StateFigure(const Rect& rect, ColorRef color)
    {
        UnitPtr figure = Shape(rect, color, "KeyColor");
        // The text sits inside a condition of its own, so it can be hidden while the shape stays
        // visible.
        auto& text = figure->AddChild(project.Make<CUnitAlterIf>(rect)).AddChild(project.Make<CUnitText>(rect));
        text.transparent.value = true;
        text.SetAlignment(HorAlign::Center, VerAlign::Middle);
        figure->AddPublishedMember("TextColor", PROPERTYTYPE::Color, text, CUnitText::kPropertyForeColor);
        return figure;
    }

    template <class... Figures>
    void SaveFigures(const QString& name, Figures... figures)
    {
        // The group takes ownership of the figures in argument order and is fitted once they are
        // all inside. A failing ASSERT_TRUE leaves only this helper, not the test that called it.
        CUnitGroup group(project);
        (group.AddChild(std::move(figures)), ...);
        group.FitToChildren();
        QDir().mkpath(QFileInfo(Path(name)).path());
        ASSERT_TRUE(SaveTemplateFile(group, Path(name)));
    }

    /// Red, but for its blue top left quarter.
    void SavePicture(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            // For a picture of 20 by 10, blue covers x 0 to 9 and y 0 to 4.
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, ToQRgb(x < size.width() / 2 && y < size.height() / 2 ? kBlue : kRed));
        }
        QDir().mkpath(QFileInfo(Path(name)).path());
        ASSERT_TRUE(picture.save(Path(name)));
    }

    static CUser::Script Picking(const QString& figure)
    {
        return [figure](CUser& user) { EXPECT_TRUE(user.Choose("Figures", figure).Ok()); };
    }
};
