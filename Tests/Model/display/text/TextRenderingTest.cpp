#include "Support/Test.h"

#include "PlavEx/display/text/TextFormat.h"
#include "PlavEx/display/text/UnitText.h"

#include <QDateTime>

TEST(TextPreview, NumbersArePaddedAndGetTheirPoint)
{
    using enum OperandFormat;
    const struct
    {
        NumberLayout layout;
        const char* value;
        const char* shown;
        const char* placeholder;
    } cases[] = {
        {{Dec, 6, 2, false}, "12345", " 123.45", "-0000.00"},
        {{Dec, 6, 2, false}, "-123", "  -1.23", "-0000.00"},
        {{OldDec, 6, 2, false}, "-123456", "-1234.56", "-0000.00"},
        {{Dec, 4, 0, true}, "7 bar", "0007", "-0000"},
        {{Dec, 1, 3, false}, "5", ".5", "-.0"},
        {{Hex, 4, 1, true}, "255", "00f.f", "FFF.F "},
        {{Float, 7, 2, true}, "3.14159", "0003.14", "00000.00"},
        {{Unsigned, 10, 0, false}, "4294967295", "4294967295", "0000000000"},
        {{None, 4, 0, false}, "1", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumberPreview(c.value, c.layout), c.shown);
        EXPECT_EQ(FormatNumberPlaceholder(c.layout), c.placeholder);
    }
}

TEST(TextPreview, TimesFollowTheirFormat)
{
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9));
    const QStringList padded{
        "07:08:09", "06:07:08", "05-06 07:08", "06:07:08:09", "05-06 07:08:09", "2024-05-06 07:08:09", ""};
    for (int format = 0; format < padded.size(); ++format)
        EXPECT_EQ(FormatTimePreview(time, TextTimeFormat(format), true), padded[format]);
    EXPECT_EQ(FormatTimePreview(time, TextTimeFormat::YearToSecond, false), "2024-5-6 7:8:9");
}

TEST(TextLayout, LinesStackAndItalicsGetAFifthMore)
{
    FontRecord font = CUnitText::DefaultFont();
    const auto size = [&](const char* text) { return MeasureText(text, font).size; };
    const QSize line = size("Wide line");
    EXPECT_EQ(size("i\r\n\r\nWide line"), QSize(line.width(), 3 * line.height()));
    EXPECT_EQ(size("Wide line\ni\n"), QSize(line.width(), 2 * line.height()));
    EXPECT_EQ(size(""), QSize(0, 0));

    font.SetFaceName("Liberation Mono");
    const int upright = size("HHHHH").width();
    font.italic = true;
    EXPECT_EQ(size("HHHHH").width(), upright + upright / 5);

    const Rect area{10, 20, 20, 30};
    EXPECT_EQ(AlignRect({5, 5}, area, HorAlign::Center, VerAlign::Bottom), (Rect{13, 25, 18, 30}));
    EXPECT_EQ(AlignRect({15, 5}, area, HorAlign::Right, VerAlign::Middle), (Rect{5, 23, 20, 28}));
}

TEST(ArtText, ShadowsEnlargeThePictureTowardsTheirSide)
{
    EXPECT_EQ(ShadowOffset(90, 10), QPoint(0, -10));
    EXPECT_EQ(ShadowOffset(45, 2), QPoint(1, -1));

    const FontRecord font = CUnitText::DefaultFont();
    const TextExtent filled = MeasureText("HH", font, {.fillOn = true});
    const TextExtent shadowed = MeasureText("HH", font, {.shadow = true, .shadowAngle = 90, .shadowDistance = 10});
    EXPECT_EQ(shadowed.size, filled.size + QSize(0, 10));
    EXPECT_EQ(shadowed.origin, filled.origin + QPoint(0, 10));
}

TEST(ArtText, TheMaskIsSetExactlyWhereTheBackgroundShows)
{
    constexpr ColorRef kBack = Rgb(1, 2, 3);
    FontRecord font = CUnitText::DefaultFont();
    font.height = -30;
    for (const bool outline : {false, true}) {
        for (const ArtFill fill : {ArtFill::Solid, ArtFill::Hatch, ArtFill::Gradient}) {
            const ArtStyle style{.shadow = true,
                                 .outline = outline,
                                 .fillOn = true,
                                 .shadowKind = ArtShadow::Extruded,
                                 .shadowAngle = -45,
                                 .shadowDistance = 3,
                                 .shadowColor = kWhite,
                                 .outlineWidth = 3,
                                 .fillType = fill,
                                 .hatchBackColor = kWhite,
                                 .gradientColors = {kWhite, kBlack, kWhite}};
            const QImage picture = RenderText("Pump\n3", font, style, kWhite, kBack);
            const QImage mask = RenderTextMask("Pump\n3", font, style);
            ASSERT_EQ(mask.size(), picture.size());
            int wrong = 0;
            int inked = 0;
            for (int y = 0; y < mask.height(); ++y) {
                for (int x = 0; x < mask.width(); ++x) {
                    inked += mask.pixelIndex(x, y) == 0;
                    wrong += (mask.pixelIndex(x, y) == 1) != (picture.pixel(x, y) == ToQRgb(kBack));
                }
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(inked, 500);
        }
    }
}
