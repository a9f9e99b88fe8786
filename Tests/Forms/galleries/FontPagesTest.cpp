/*
 * Drives the font pages, the text effect dialog and the language editor with scripted input and
 * compares the text units afterwards. The fixture supplies two texts, which one test clones for
 * every round and others edit in place, so later steps there build on what earlier ones stored.
 * Sheets that block in DoModal get their script through DriveDialog, while other dialogs are built
 * in the test and operated directly by a CUser. One test works on the language record alone,
 * without a dialog.
 */
#include "Forms/pages/PageTest.h"

#include "Dll/GlyphPage/GlyphPageCommon.h"
#include "Dll/GlyphPageEx/FontStyDlg.h"
#include "Dll/GlyphPageEx/GlyphPageCommonEx.h"
#include "Dll/LangSet/DlgMultiLanguage.h"

#include <QFontDialog>

using testing::ElementsAre;

namespace {

// Works only as the script of a button that opens a QFontDialog, because the window is cast
// without a check. The tests recognise the chosen font by its italic flag.
void ChooseItalicFont(CUser& user)
{
    static_cast<QFontDialog&>(user.Window()).setCurrentFont(QFont("Liberation Serif", 24, QFont::Normal, true));
    user.Ok();
}

struct FontPages : PageTest
{
    FontPages()
    {
        FontRecord large = text->font;
        // The two records differ in height alone, so a font that spreads too far, or not far
        // enough, shows up when fonts are compared.
        large.height = -30;
        text->languages = {{"Start", text->font}, {"Los", large}};
        other->font = large;
    }

    std::unique_ptr<CUnitText> text = project.Make<CUnitText>({0, 0, 80, 30});
    std::unique_ptr<CUnitText> other = project.Make<CUnitText>({0, 0, 80, 30});
};

} // namespace

TEST_F(FontPages, OnlyAChosenFontIsWrittenAndThenIntoEveryTextAndLanguage)
{
    for (const bool withArt : {false, true}) {
        // Fresh clones let the art round start from unedited texts, while the fixture's originals
        // remain as the reference for comparison.
        const auto first = text->CloneAs<CUnitText>();
        const auto second = other->CloneAs<CUnitText>();
        // Builds a new sheet on each call, so nothing typed into a cancelled sheet can reach the
        // next one.
        const auto open = [&] {
            CProperty sheet("Text");
            if (withArt)
                sheet.Add<CGlyphPageCommonEx>(*first).AddText(*second);
            else
                sheet.Add<CGlyphPageCommon>().AddText(*first).AddText(*second);
            sheet.DoModal();
        };
        VisitAndAccept(open, withArt ? "font-art" : "font");
        DriveDialog(open, [](CUser& user) { user.Open("Setting...", ChooseItalicFont).Cancel(); });
        // Covers both runs above: accepting without having chosen a font, and cancelling after
        // choosing one.
        EXPECT_TRUE(first->IsEqualTo(*text) && second->IsEqualTo(*other));

        DriveDialog(open, [](CUser& user) { user.Open("Setting...", ChooseItalicFont).Ok(); });
        EXPECT_TRUE(first->font.italic);
        EXPECT_EQ(second->font, first->font);
        // The second language had its own height of -30. It now takes the chosen font but keeps
        // its text.
        EXPECT_EQ(first->languages[1], (CLanguageInfo{"Los", first->font}));
    }
}

TEST_F(FontPages, AnArtEffectArrivesWithItsLimitsKeptAndLeavesTheFontsAlone)
{
    CProperty sheet("Text");
    sheet.Add<CGlyphPageCommonEx>(*text);
    CUser user(sheet);
    user.Open("Art", [&](CUser& style) {
        EXPECT_FALSE(style.IsEnabled("Angle"));
        // Both numbers break their limits, 200 against 180 and 60 against 50, so two messages
        // arrive in typing order. The angle field then reads 180, the nearest limit.
        style.Click("Projection").Type("Angle value", "200").Type("Dis value", "60");
        EXPECT_THAT(messages.Take(),
                    ElementsAre("The angle of shadow must be -180°to 180°!", "The value of shadow must be 0 to 50!"));
        EXPECT_EQ(style.Text("Angle value"), "180");
        // Relief disables the distance, yet the 3 typed before it survives and counts again once
        // Shadow is clicked, as the expected shadowDistance shows.
        style.Type("Dis", "3").Click("Relief");
        EXPECT_FALSE(style.IsEnabled("Dis"));
        style.Click("Shadow").Click("Fill").Screenshot("art-style");
        style.Click("Hatch").Choose("Pattern", "53").Screenshot("art-style-hatch");
        // The fill chosen last decides the type, so Linear replaces Hatch. Regulate counts in
        // tenths: 7 is stored as 0.7.
        style.Click("Linear").Type("Regulate", "7").Screenshot("art-style-linear").Ok();
    });
    user.Screenshot("font-art-effect").Ok();

    EXPECT_EQ(text->artStyle, (ArtStyle{.shadow = true,
                                        .fillOn = true,
                                        .shadowAngle = 180,
                                        .shadowDistance = 3,
                                        .fillType = ArtFill::Gradient,
                                        .gradientMiddle = 0.7F}));
    // Accepting the page after an effect but without a font choice must not level the languages'
    // fonts.
    EXPECT_EQ(text->languages[1].font.height, -30);
}

TEST_F(FontPages, TheEffectDialogCanWithholdTheProjection)
{
    // The false argument keeps the projection controls disabled even though the style passed in
    // has its shadow on.
    CFontStyDlg dialog({.shadow = true, .fillOn = true, .fillType = ArtFill::Hatch, .hatchStyle = 52}, false,
                       text->GetPanel());
    CUser user(dialog);
    EXPECT_FALSE(user.IsEnabled("Projection") || user.IsEnabled("Shadow") || user.IsEnabled("Angle"));
    // The list shows patterns from one with two digits while the style counts from zero: 52
    // appears as "53", and "08" gives 7.
    EXPECT_EQ(user.Text("Pattern"), "53");
    user.Choose("Pattern", "08").Ok();
    EXPECT_EQ(dialog.GetDlgProperty().hatchStyle, 7);
}

TEST(TextLanguage, NewEntriesRepeatTheLastAndTheFirstOutlivesTheRest)
{
    const FontRecord small{.height = 8};
    const FontRecord large{.height = 40};
    CTextLanguage record;
    record.SetTextProperty("default", small);
    record.SetContent(QStringList{"a", "b"});
    record.SetFont(1, large);
    // The added third entry copies the font of the last existing one, here large from "b". The
    // first two keep their own fonts.
    record.SetContent(QStringList{"a", "b", "c"});
    // With three entries the valid indexes are 0 to 2, so this write is ignored and does not
    // extend the record.
    record.SetContent(3, "beyond");
    EXPECT_THAT(record.GetMultiLanguage(),
                ElementsAre(CLanguageInfo{"a", small}, CLanguageInfo{"b", large}, CLanguageInfo{"c", large}));
    EXPECT_EQ(record.toString(), "a");

    // An empty list ends the multi-language state. The first entry's text and font remain, and the
    // font passed here is not taken.
    record.SetTextProperty(QStringList(), large);
    EXPECT_EQ(record.GetContent(), "a");
    EXPECT_EQ(record.GetFont(), small);
    EXPECT_FALSE(record.GetMultiLanguageContent(0));
}

TEST_F(FontPages, LanguagesAreEditedAndOfferedToTheNextText)
{
    const auto edit = [&](CUnitText& part, const CUser::Script& script) {
        CFormDialog dialog("Text");
        CDlgMultiLanguage editor(part.GetPanel());
        editor.SetLanguageInfo(part);
        dialog.Embed(editor);
        CUser user(dialog);
        script(user);
        // Runs after every script without needing an Ok, so whatever the editor holds at that
        // point is written to the part.
        editor.GetLanguageInfo(part);
    };
    const UnitPtr before = text->Clone();
    // A text with several languages has its single content and font fields disabled. Writing the
    // untouched editor back must leave the text equal to its clone.
    edit(*text, [](CUser& user) { EXPECT_FALSE(user.IsEnabled("Content") || user.IsEnabled("Font")); });
    EXPECT_TRUE(text->IsEqualTo(*before));

    edit(*text, [](CUser& user) {
        user.Open("Text Library", [](CUser& labels) {
            EXPECT_FALSE(labels.IsEnabled("Language 3 text"));
            // Language 3 can be edited only after the count has been raised from 2.
            labels.Choose("Language Count", "4").Type("Language 3 text", "Marche");
            labels.Open("Language 3 > Font", ChooseItalicFont).Screenshot("label-set").Ok();
        });
    });
    ASSERT_EQ(text->GetLanguageCount(), 4);
    EXPECT_EQ(text->languages[2].text, "Marche");
    EXPECT_TRUE(text->languages[2].font.italic);
    // The fourth entry was created when the count rose, so it has the second language's font and
    // not the italic one picked later for the third.
    EXPECT_EQ(text->languages[3], (CLanguageInfo{"", text->languages[1].font}));

    // The languages come from the set stored for the previous text, although this is a new editor:
    // the third entry pairs the typed "Stop" with the italic font chosen there.
    edit(*other, [](CUser& user) { user.Type("Content", "Stop").Click("More Language"); });
    EXPECT_EQ(other->GetLanguage(2), (CLanguageInfo{"Stop", text->languages[2].font}));

    edit(*text, [](CUser& user) { user.Click("More Language").Type("Content", "One").Open("Font", ChooseItalicFont); });
    EXPECT_FALSE(text->IsMultiLanguage());
    EXPECT_EQ(text->text.value, "One");
    EXPECT_TRUE(text->font.italic);
}

TEST_F(FontPages, EditorsShareAFontOrLeaveItAloneAsTheirPageSays)
{
    CFormDialog dialog("Text");
    CDlgMultiLanguage first(text->GetPanel());
    CDlgMultiLanguage second(text->GetPanel());
    CDlgMultiLanguage plain(text->GetPanel());
    int changes = 0;
    for (CDlgMultiLanguage* editor : {&first, &second}) {
        // Editors with a unified font follow each other: the font is picked in one, and the other
        // one is read below.
        editor->SetUnifiedFont();
        editor->SetLanguageInfo(*other);
        dialog.Embed(*editor).OnChange([&changes] { ++changes; });
    }
    plain.HideFont();
    plain.ResetLanguageInfo(true, "old", {"of", "another", "row"});
    // The second reset must drop everything from the first, including its list of languages.
    plain.ResetLanguageInfo(false, "plain", {});
    dialog.Group("Plain").Embed(plain);
    CUser user(dialog);
    user.Open("Font", ChooseItalicFont);
    // Both editors report to the same counter, so one choice must notify once and not once per
    // editor.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(user.IsShown("Plain > Font"));

    second.GetLanguageInfo(*other);
    // Written after the unified editor on purpose: the content becomes "plain" while the italic
    // font stays, which shows that an editor with a hidden font leaves the font alone.
    plain.GetLanguageInfo(*other);
    EXPECT_TRUE(other->font.italic);
    EXPECT_EQ(other->text.value, "plain");
}
