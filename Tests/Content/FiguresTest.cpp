// Whatever the installation offers for placing, as the editor and as the panel draw it. The sheets in
// build/screenshots are for a person to look at.

#include "Content/ContentTest.h"

#include "Platform/Paths.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SubUnits.h"

#include <QDirIterator>

namespace {

// The numbers are also the kinds that the loaded parts must report.
constexpr int kToolTemplates[] = {112, 116, 117, 118, 39, 40, 105, 107, 108, 130, 109, 102, 110, 111, 123};
/// Each takes a sheet of its own, since they are large.
constexpr int kChartTemplates[] = {38, 57, 144, 149, 31};

// Lays parts out in rows on the start screen and compares the editor's picture of them with the
// panel's. StartSheet has to come before the first Flow, because the place for the next part
// belongs to the current project's screen.
class Figures : public ContentTest
{
protected:
    UnitList LoadFolder(const QString& folder)
    {
        QStringList paths;
        for (QDirIterator files(ProgramPath(folder), {"*.vot"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();)
            paths.append(files.next());
        // QDirIterator promises no order; sorting keeps the layout of a sheet the same on every
        // run.
        paths.sort();
        UnitList parts;
        for (const QString& path : paths)
            parts.push_back(LoadUnitTemplate(path, *m_project));
        return parts;
    }

    /// Places the part after the one before, in rows.
    CUnit& Flow(UnitPtr part)
    {
        constexpr int kGap = 10;
        // A part that would reach past the right edge starts a new row below the lowest part so
        // far. On a width of 800, a part of 100 after one that ends at 750 would reach 860, so it
        // goes to x 10 of the next row. The width is read here, before the part is moved away.
        if (m_last.right + kGap + part->width.value > m_project->GetLcdSize().width())
            m_last = {0, m_bottom + kGap, 0, 0};
        CUnit& placed = Place(std::move(part), {m_last.right + kGap, m_last.top});
        m_last = placed.GetStoredRect();
        // Parts in a row differ in height, so the lowest edge is kept apart from the last part's.
        m_bottom = std::max(m_bottom, m_last.bottom);
        return placed;
    }
    void StartSheet(const NewProjectSettings& model)
    {
        NewProject(model);
        // An empty rectangle with its right edge at 0 and its top at 10 puts the first part at 10,
        // 10.
        m_last = {0, 10, 0, 0};
        m_bottom = 0;
    }

    /// Runs the start screen, and answers the share of what the editor drew that the panel draws otherwise.
    double CompareWithPreview(const QString& name)
    {
        Run();
        const QImage preview = Previewed();
        const QImage run = Picture();
        // Saved before anything is compared, so that the sheets exist for a failing test as well.
        SaveScreenshot(preview, "content-" + name + "-preview");
        SaveScreenshot(run, "content-" + name + "-run");
        int drawn = 0;
        int different = 0;
        for (int y = 0; y < run.height(); ++y) {
            for (int x = 0; x < run.width(); ++x) {
                // Only pixels that aren't white in the preview count as drawn, so a large empty
                // ground doesn't hide a difference: 200 pixels that differ among 10000 drawn give
                // 0.02. Pixels that only the panel draws count as different too, and the share can
                // exceed 1.
                drawn += FromQRgb(preview.pixel(x, y)) != kWhite;
                different += preview.pixel(x, y) != run.pixel(x, y);
            }
        }
        // If the editor drew nothing, this gives infinity or NaN, and the callers' EXPECT_LT fails
        // on both.
        return double(different) / drawn;
    }

private:
    Rect m_last;
    int m_bottom = 0;
};

} // namespace

TEST_F(Figures, EveryTemplateHasItsKindAndDrawsOnEveryKindOfDisplay)
{
    std::vector<std::pair<QString, std::span<const int>>> sheets{{"templates", kToolTemplates}};
    // The loop variable has to be a reference, since the span keeps its address; a copy would be
    // gone after each round.
    for (const int& chart : kChartTemplates)
        sheets.emplace_back(QString("chart-%1").arg(chart), std::span(&chart, 1));
    for (const QString model : {"RH700", "RH430", "RH570"}) {
        for (const auto& [name, numbers] : sheets) {
            // Each sheet is compiled with and without optimizing, and both must draw every part.
            for (const bool optimize : {true, false}) {
                SCOPED_TRACE(model.toStdString());
                StartSheet({"RH20", model});
                m_project->SetOptimize(optimize);
                std::vector<Rect> places;
                for (const int number : numbers) {
                    const CUnit& part = Flow(LoadUnitTemplate(number, *m_project));
                    EXPECT_EQ(int(part.GetKind()), number);
                    // A large chart can reach past a small display. QImage::copy fills what lies
                    // outside the picture with pixel 0, which isn't white in an RGB picture and
                    // would let the check below pass for a part that drew nothing.
                    places.push_back(part.GetRect().Intersected(Screen().GetBounds()));
                }
                // The share isn't checked here; the call runs the sheet and saves both pictures,
                // and the loop after it needs the running panel.
                CompareWithPreview(name + "-" + model + (optimize ? "-optimized" : ""));
                for (const Rect& place : places)
                    EXPECT_LT(CountPixels(place, kWhite), place.Width() * place.Height())
                        << place.left << ' ' << place.top;
            }
        }
    }
}

// The editor draws the name of a condition without branches over whatever lies below it.
TEST_F(Figures, NoTemplateHoldsAConditionWithoutBranches)
{
    for (QDirIterator files(ProgramPath("Templates"), {"*.vot"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        // The switch of a grid's inputs, which its columns fill.
        if (path.endsWith("/GridTouch.vot"))
            continue;
        const UnitPtr part = LoadUnitTemplate(path, *m_project);
        // Nested parts are visited too, since a condition may lie deep inside a template.
        ForWholeTree(*part, [&](const CUnit& unit) {
            EXPECT_FALSE(dynamic_cast<const CUnitAlter*>(&unit) && unit.children.empty()) << qPrintable(path);
        });
    }
}

TEST_F(Figures, ProcessTemplatesHaveTheirKindsAndDrawOnThePanelAsInTheEditor)
{
    StartSheet({"PC", "PC1080"});
    std::vector<Rect> places;
    for (const int number : {13, 164, 124, 126, 127, 128, 85, 104, 93, 129}) {
        const CUnit& part = Flow(LoadUnitTemplate(number, *m_project));
        EXPECT_EQ(int(part.GetKind()), number);
        places.push_back(part.GetRect());
    }
    // The panel draws the edges of discs and turned blades its own way.
    EXPECT_LT(CompareWithPreview("process-templates"), 0.08);
    // This has to follow the comparison, which starts the panel whose pixels are counted.
    for (const Rect& place : places)
        EXPECT_LT(CountPixels(place, kWhite), place.Width() * place.Height()) << place.left << ' ' << place.top;
}

TEST_F(Figures, ATankShowsNothingButItsFigureUnderItsRegisterLabel)
{
    // Nothing is run here, because only the editor draws placeholders.
    const Rect place = Insert(85, {100, 100}).GetRect();
    const QImage preview = Previewed().copy(place.ToQRect());
    // The tank is drawn in greys and blues; a placeholder's frame and kind name in black.
    int black = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x)
            black += preview.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(black, 0);
}

TEST_F(Figures, GalleriesHaveEveryStateAndEachPublishedColorChangesThePicture)
{
    const QStringList key{"TextColor", "KeyColor", "GroundColor"};
    // Puts together the names of one lamp state: "On" and "KeyColor" give OnTextColor,
    // OnStatusColor, KeyColor and GroundColor.
    const auto lamp = [](const QString& state, const QString& body) {
        return QStringList{state + "TextColor", state + "StatusColor", body, "GroundColor"};
    };
    // Each list has one entry for every state, in the order of the children in a gallery file; a
    // lamp button goes through on and off twice.
    const std::pair<QString, std::vector<QStringList>> galleries[] = {
        {"Button", {key, key}},
        {"Lamp", {lamp("On", "LampColor"), lamp("Off", "LampColor")}},
        {"LampButton",
         {lamp("On", "KeyColor"), lamp("Off", "KeyColor"), lamp("On", "KeyColor"), lamp("Off", "KeyColor")}},
        {"Text", {{"AspectColor", "GroundColor"}}}};

    StartSheet({"RH20", "RH700"});
    for (const auto& [folder, states] : galleries) {
        SCOPED_TRACE(folder.toStdString());
        const UnitList files = LoadFolder("Gallery/" + folder);
        // Without this a missing folder would pass, as the loop below would have nothing to check.
        EXPECT_GE(files.size(), 4U);
        for (const UnitPtr& file : files) {
            // Ends the test on a mismatch, since the loop uses the same index for the children and
            // the names.
            ASSERT_EQ(file->children.size(), states.size());
            for (size_t state = 0; state < states.size(); ++state) {
                // A clone goes on the sheet, so the loaded file keeps its own children.
                CUnit& figure = Flow(file->children[state]->Clone());
                // The caption is the first child of the figure's last child; the files in Text are
                // bare aspects and have none.
                CUnitText* caption =
                    folder == "Text" ? nullptr : &At<CUnitText>(figure, {int(figure.children.size()), 1});
                // An empty caption would draw nothing, and a change of its colour couldn't be
                // seen.
                if (caption && caption->text.value.isEmpty())
                    caption->text.value = "Start";
                for (const QString& name : states[state]) {
                    // Each colour is replaced by magenta, looked at and put back. The next name
                    // thus starts from the original picture, and the sheet compared at the end has
                    // its real colours.
                    const QImage before = Previewed();
                    const int color = figure.GetPublishedIntByName(name);
                    EXPECT_TRUE(figure.SetPublishedByName(name, Rgb(255, 0, 255)));
                    EXPECT_NE(Previewed(), before) << name.toStdString();
                    figure.SetPublishedByName(name, color);
                }
            }
        }
    }
    // The panel rounds the centres of texts and ellipses its own way.
    EXPECT_LT(CompareWithPreview("galleries"), 0.04);
}

TEST_F(Figures, ProcessGalleriesHaveEveryFrameAndEachPublishedColorChangesThePicture)
{
    const QStringList flow{"AspectColor", "GroundColor", "LiquidColor"};
    const QStringList pump{"AspectColor", "GroundColor", "PumpColor", "LiquidColor"};
    const QStringList fan{"AspectColor", "GroundColor", "PumpColor"};
    // An open valve shows no empty pipe.
    const QStringList open{"AspectColor", "ValveColor", "LiquidColor"};
    const std::pair<QString, std::vector<QStringList>> galleries[] = {
        {"Valve", {{"AspectColor", "GroundColor", "ValveColor", "LiquidColor"}, open, open, open}},
        {"Pipe", {flow, flow, flow}},
        {"Pump", {pump, pump, pump}},
        {"Gustor", {fan, fan, fan}},
        // A whole tank, of which the sheet takes the vessel, the level and the scale.
        {"Retort", {{"CapsuleColor"}}},
        {"Instrument", {{"PointerColor", "GroundColor"}}}};

    StartSheet({"PC", "PC1080"});
    for (const auto& [folder, states] : galleries) {
        SCOPED_TRACE(folder.toStdString());
        const UnitList files = LoadFolder("Gallery/" + folder);
        EXPECT_GE(files.size(), 4U);
        for (const UnitPtr& file : files) {
            // The galleries differ in their number of states, from one for an instrument to four
            // for a valve, and every child needs its list of names.
            ASSERT_EQ(file->children.size(), states.size());
            for (size_t state = 0; state < states.size(); ++state) {
                CUnit& placed = Flow(file->children[state]->Clone());
                // A tank's colour is that of its vessel, an instrument's those of its face.
                CUnit& figure = folder == "Retort" || folder == "Instrument" ? *placed.children.front() : placed;
                for (const QString& name : states[state]) {
                    const QImage before = Previewed();
                    // Read before the change, so that the original can be put back after the look
                    // at the preview.
                    const int color = figure.GetPublishedIntByName(name);
                    EXPECT_TRUE(figure.SetPublishedByName(name, Rgb(255, 0, 255))) << name.toStdString();
                    EXPECT_NE(Previewed(), before) << name.toStdString();
                    figure.SetPublishedByName(name, color);
                }
            }
        }
    }
    // The panel draws the edges of discs and turned blades its own way.
    EXPECT_LT(CompareWithPreview("process-galleries"), 0.08);
}

TEST_F(Figures, AnAspectsTextRegionScalesWithIt)
{
    for (const UnitPtr& file : LoadFolder("Gallery/Text")) {
        // The aspect becomes 240 by 80 with its centre at 320, 140.
        file->SetRect({200, 100, 440, 180});
        const CUnit& figure = At(*file, {1});
        // The published numbers are positions on the screen and not within the figure, since the
        // centre is compared with the file's own.
        const Rect region =
            Rect::FromSize(figure.GetPublishedIntByName("TextXPos"), figure.GetPublishedIntByName("TextYPos"),
                           figure.GetPublishedIntByName("TextWidth"), figure.GetPublishedIntByName("TextHeight"));
        EXPECT_EQ(region.Center(), QPoint(320, 140));
        // The region must lie inside the figure and take 64 of its 80 rows and more than 160 of
        // its 240 columns.
        EXPECT_TRUE(figure.GetRect().Contains(region) && region.Width() > 160 && region.Height() == 64);
    }
}

TEST_F(Figures, NoPartOfATemplateStaysBehindInTheCornerOfTheScreen)
{
    // Each template gets a new project, so that nothing an earlier one left in the corner counts
    // against it.
    for (const int number : {163, 168, 121, 10, 26, 105, 130}) {
        NewProject({"RH20", "RH700"});
        const QImage empty = Previewed();
        // The template and a clone of it both go to 200, 100, so the move is checked for a loaded
        // part and for a copied one. A child that didn't move along would show up in the 200 by
        // 100 pixels above and to the left, which must look as they do on an empty screen.
        Place(Insert(number, {200, 100}).Clone(), {200, 100});
        EXPECT_TRUE(Previewed().copy(0, 0, 200, 100) == empty.copy(0, 0, 200, 100)) << number;
    }
}

TEST_F(Figures, TemplatesSurviveBeingShrunkAndGrownAgain)
{
    for (const int number : kToolTemplates) {
        NewProject({"RH20", "RH700"});
        CUnit& part = Insert(number);
        const Rect rect = part.GetRect();
        const QImage before = Previewed();
        // At 13 by 7 pixels almost every inner size has to be rounded. A child that takes 40 of
        // 200 columns would be 2.6 wide; made 3 and scaled back from that, it would come out at
        // 46. The picture is the same again only if the parts keep their proportions apart from
        // the shrunken sizes.
        part.SetRect({10, 10, 23, 17});
        part.SetRect(rect);
        // The clock's preview moves on by itself.
        EXPECT_TRUE(number == 40 || Previewed() == before) << number;
    }
}

TEST_F(Figures, ThePanelDrawsTheLibrarysPicturesAsTheEditorDoes)
{
    StartSheet({"RA20", "RA1010"});
    // The list is a temporary that lives as long as the loop, so its parts can be moved out one by
    // one.
    for (UnitPtr& picture : LoadFolder("PictureLibrary"))
        EXPECT_FALSE(Flow(std::move(picture)).HasPictures());
    // Makes sure that the folder was found and gave enough parts for the comparison to mean
    // something.
    EXPECT_GE(Screen().GetPartNodes().size(), 30U);
    EXPECT_LT(CompareWithPreview("library"), 0.02);
}
