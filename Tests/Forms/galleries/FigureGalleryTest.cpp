/*
 * Exercises the choice, recolouring, saving and applying of gallery figures on small parts built
 * in memory. A gallery works on its own copy of the choice: dialogs and colour changes leave the
 * part as it was until the apply calls write them into it. The fixture's lamp has two states, red
 * and green, and `messages` collects reports and supplies answers to questions. For texts,
 * ApplyAspect is followed by SetTextRegion, so that the text ends up in the region of the aspect
 * just applied.
 */
#include "Forms/galleries/GalleryTest.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/TextStateGallery/TextGallery.h"
#include "Forms/controls/Thumbnails.h"

using testing::ElementsAre;

namespace {

struct FigureGallery : GalleryTest
{
    FigureGallery()
    {
        for (const ColorRef color : {kRed, kGreen})
            lamp->AddChild(project.Make<CUnitGroup>(place)).AddChild(StateFigure(place, color));
    }

    CGallerySetting Gallery() { return {*lamp, {{1, 1}, {2, 1}}, "LampExGallery", {"KeyColor"}}; }
    // Each state is a group that holds its figure as the only child.
    CUnit& Figure(int state) { return *lamp->GetChild(state)->GetChild(0); }

    /// Its text lies in the right half.
    UnitPtr TextFigure(const Rect& rect, ColorRef color)
    {
        UnitPtr figure = Shape(rect, color, "AspectColor");
        // The area is never drawn: it only carries the text's region, which the figure publishes
        // as TextXPos and TextWidth. For `place` the middle is (1200 + 1260) / 2 = 1230.
        auto& area = figure->AddChild(project.Make<CUnitGroup>({rect.Center().x(), rect.top, rect.right, rect.bottom}));
        area.visible = false;
        figure->AddPublishedMember("TextXPos", PROPERTYTYPE::Int, area, CUnit::kPropertyX);
        figure->AddPublishedMember("TextWidth", PROPERTYTYPE::Int, area, CUnit::kPropertyWidth);
        return figure;
    }

    const Rect place{1200, 800, 1260, 840};
    // Differs from `place` in position, size and proportions, so a figure that is applied without
    // being fitted would be noticed.
    const Rect drawn{0, 0, 120, 120};
    UnitPtr lamp = project.Make<CUnitGroup>(place);
};

} // namespace

TEST(StretchRect, CentresAFigureAndScalesOnlyDown)
{
    const Rect box{0, 0, 80, 80};
    // A figure that fits keeps its size: 40 x 20 leaves 40 and 60 over, half of it on each side,
    // hence 20 and 30.
    EXPECT_EQ(GetStretchRect(box, {40, 20}), (Rect{20, 30, 60, 50}));
    EXPECT_EQ(GetStretchRect(box, {160, 80}), (Rect{0, 20, 80, 60}));
    EXPECT_EQ(GetStretchRect(box, {80, 160}), (Rect{20, 0, 60, 80}));
    EXPECT_EQ(GetStretchRect(box, {100, 100}), box);
    // The box is 96 x 60, so the width decides: 300 x 100 shrinks by 0.32 to 96 x 32, and the top
    // is 2 + (60 - 32) / 2 = 16.
    EXPECT_EQ(GetStretchRect({2, 2, 98, 62}, {300, 100}), (Rect{2, 16, 98, 48}));
    EXPECT_TRUE(GetStretchRect(box, {0, 20}).IsEmpty());
}

TEST_F(FigureGallery, ChosenFiguresAndColorsReachThePartOnlyOnApplyAndInItsPlace)
{
    SaveFigures("Gallery/Lamp/Round.vot", StateFigure(drawn, kBlue), StateFigure(drawn, kBlack));
    lamp->SetLocked(true, true);
    const UnitPtr before = lamp->Clone();
    CGallerySetting gallery = Gallery();
    const CUnit* untouched = &Figure(0);
    // Nothing has been chosen yet, so the figure must stay the very same object, not an equal
    // copy.
    gallery.OnApplyCurrentFigure();
    EXPECT_EQ(&Figure(0), untouched);

    DriveDialog([&] { EXPECT_TRUE(gallery.OnFigureChange()); },
                [](CUser& user) {
                    // OK without a chosen figure is refused and the dialog stays open.
                    EXPECT_FALSE(user.Ok());
                    user.Choose("Figures", "Round").Screenshot("figure-gallery").Ok();
                });
    // The part's colour is still red, while the chosen figure already reports blue for its first
    // state.
    EXPECT_EQ(gallery.GetCurrentColor("KeyColor"), kRed);
    EXPECT_EQ(gallery.GetCurModeColor("KeyColor", 0), kBlue);
    gallery.OnColorChange(kGreen, "TextColor");
    EXPECT_TRUE(lamp->IsEqualTo(*before));

    gallery.OnApplyCurrentFigure();
    EXPECT_EQ(Figure(1).GetPublishedIntByName("KeyColor"), kBlack);
    EXPECT_EQ(Figure(1).GetPublishedIntByName("TextColor"), kGreen);
    // The figure was drawn as 120 x 120 at the origin and must end up in the rectangle of the
    // part. The lock set on the lamp passes to the new figure too.
    EXPECT_EQ(Figure(1).GetChild(0)->GetStoredRect(), place);
    EXPECT_TRUE(Figure(1).locked);
}

TEST_F(FigureGallery, AFigureThatDoesNotServeIsReportedAndThePresentOnesStay)
{
    // One state is too few for a lamp that has two.
    SaveFigures("Gallery/Lamp/Single.vot", StateFigure(drawn, kBlue));
    CGallerySetting gallery = Gallery();
    const auto change = [&] { EXPECT_FALSE(gallery.OnFigureChange()); };
    DriveDialog(change, Picking("Single"));
    DriveDialog(change, [&](CUser& user) {
        // The file vanishes after the dialog has listed it, so the choice succeeds and the reading
        // fails.
        QFile::remove(Path("Gallery/Lamp/Single.vot"));
        Picking("Single")(user);
    });
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[0].contains("too few states") && messages.texts[1].contains("can't be read"));
    EXPECT_EQ(gallery.GetCurModeColor("KeyColor", 0), kRed);
}

TEST_F(FigureGallery, SavingStaysInItsFolderAsksBeforeReplacingAndReportsFailure)
{
    PutFile(Path("blocked"), "a file in the way of a folder");
    CGallerySetting gallery = Gallery();
    gallery.SetFigurePath("\\Gallery\\Lamp");
    // "blocked" is a plain file, so no folder can be created below it. This makes the second tab
    // the one on which saving fails.
    gallery.SetFigurePath("\\blocked\\Lamp");
    const auto save = [&] { EXPECT_TRUE(gallery.OnFigureSave()); };
    DriveDialog(save, [&](CUser& user) {
        EXPECT_THAT(user.Tabs(), ElementsAre("Gallery1", "Gallery2"));
        EXPECT_FALSE(user.Ok());
        EXPECT_FALSE(user.Type("File Name", "../Outside").Ok());
        // The empty name and the path that leaves the folder are both refused, with one message in
        // all.
        EXPECT_EQ(messages.Take().size(), 1);
        user.Type("File Name", "mine").Ok();
    });
    DriveDialog(save, [&](CUser& user) {
        // "Mine" counts as the existing "mine", so the question comes up. Without a prepared
        // answer the dialog stays open; with Ok the file is replaced, and only the new spelling
        // remains.
        EXPECT_FALSE(user.Type("File Name", "Mine").Screenshot("figure-gallery-save").Ok());
        EXPECT_THAT(messages.Take(), ElementsAre("This file already exists.Replace existing file?"));
        messages.answers = {Answer::Ok};
        user.Ok();
    });
    EXPECT_THAT(QDir(Path("Gallery/Lamp")).entryList(QDir::Files), ElementsAre("Mine.vot"));
    const UnitPtr saved = LoadUnitTemplate(Path("Gallery/Lamp/Mine.vot"), project);
    EXPECT_TRUE(saved->GetChild(1)->IsEqualTo(Figure(1)));

    // Drops the question of the second save, so that the next messages can be compared exactly.
    messages.Take();
    QFile::setPermissions(Path("Gallery/Lamp/Mine.vot"), QFile::ReadOwner);
    DriveDialog([&] { EXPECT_FALSE(gallery.OnFigureSave()); },
                [&](CUser& user) {
                    EXPECT_FALSE(user.Choose("Figures", "Mine").Ok());
                    EXPECT_THAT(messages.Take(),
                                ElementsAre("This file exists and is read-only! Please use a different name."));
                    // Here the dialog closes, but writing fails: OnFigureSave returns false and
                    // leaves one message.
                    user.Tab("Gallery2").Type("File Name", "Mine").Ok();
                });
    EXPECT_EQ(messages.Take().size(), 1);
}

TEST_F(FigureGallery, ATextTakesTheRegionAndColorsOfItsAspect)
{
    SaveFigures("Gallery/Text/Plain.vot", Shape(drawn, kBlue, "GroundColor"));
    const UnitPtr part = project.Make<CUnitGroup>(place);
    auto& holder = part->AddChild(project.Make<CUnitAlterIf>(place));
    holder.AddChild(TextFigure(place, kRed));
    auto& text = part->AddChild(project.Make<CUnitText>({1230, 800, 1260, 840}));
    const UnitPtr before = part->Clone();

    CTextGallery gallery(*part, text);
    const auto apply = [&] {
        gallery.ApplyAspect();
        gallery.SetTextRegion(text);
    };
    // Applying without a change must leave the part exactly as it was.
    apply();
    EXPECT_TRUE(part->IsEqualTo(*before));
    EXPECT_EQ(gallery.AspectColor, kRed);

    EXPECT_TRUE(gallery.SetColorToAspect(kGreen));
    // The present figure publishes only AspectColor; GroundColor comes with "Plain" further down.
    EXPECT_FALSE(gallery.SetColorToGround(kGreen));
    CPaint preview(QSize(100, 60));
    gallery.DrawPreview(preview.Painter(), {0, 0, 100, 60});
    // x = 35 lies left of the preview's middle at 50, and so outside the half that belongs to the
    // text.
    EXPECT_EQ(preview.DetachBitmap().pixel(35, 30), ToQRgb(kGreen));
    gallery.OnChkShowAspect(false);
    // With the aspect hidden, the text gets the whole part.
    EXPECT_EQ(gallery.ReturnTextRegion(), place);

    DriveDialog([&] { EXPECT_TRUE(gallery.OnBtnChangeMap()); }, Picking("Plain"));
    // The new figure brings its own ground colour, and the aspect colour chosen before is kept.
    EXPECT_EQ(gallery.AspectColor, kGreen);
    EXPECT_EQ(gallery.GroundColor, kBlue);
    apply();
    EXPECT_EQ(holder.current.value, 1);
    EXPECT_EQ(holder.GetChild(0)->GetPublishedIntByName("GroundColor"), kBlue);
    EXPECT_EQ(text.GetStoredRect(), place);
}

TEST_F(FigureGallery, ATextGoesWhereThePreviewShowsIt)
{
    const UnitPtr part = project.Make<CUnitGroup>(place);
    auto& holder = part->AddChild(project.Make<CUnitAlterIf>(place));
    // Starts on the branch that hides the aspect, although its figure is there.
    holder.current.value = CUnitAlterIf::kFalseBranch;
    holder.AddChild(TextFigure(place, kRed));
    auto& text = part->AddChild(project.Make<CUnitText>(place));
    const UnitPtr before = part->Clone();

    // While the aspect is hidden the text stays on the whole part, as the preview shows it.
    CTextGallery gallery(*part, text);
    gallery.ApplyAspect();
    gallery.SetTextRegion(text);
    EXPECT_TRUE(part->IsEqualTo(*before));

    gallery.OnChkShowAspect(true);
    // Once the aspect is shown, the text is confined to its right half, from x = 1230, and the
    // part follows only after the two apply calls.
    EXPECT_EQ(gallery.ReturnTextRegion(), (Rect{1230, 800, 1260, 840}));
    gallery.ApplyAspect();
    gallery.SetTextRegion(text);
    EXPECT_EQ(holder.current.value, CUnitAlterIf::kTrueBranch);
    EXPECT_EQ(text.GetStoredRect(), (Rect{1230, 800, 1260, 840}));
}
