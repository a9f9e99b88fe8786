/*
 * Checks text parts from three sides: the bytes of their panel records, the pixels they draw, and
 * the fields they load from stored data. A test places a part, sets its public fields and compares
 * the result with spelled-out bytes or with the drawing of a second part. Where an art or linked
 * text is recorded, RegisterResources is called first, and the record then names its pictures or
 * fonts by number. The current language is static, so the text parts share it from one test to the
 * next.
 */
#include "Model/display/DisplayPartTest.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"

using TextPart = DisplayPartTest;

/// Room for the texts of the tests.
constexpr Rect kRoomy = Rect::FromSize(1, 2, 100, 50);

TEST_F(TextPart, ThePanelGetsThePixelsThatTheEditorShowsForEachLanguage)
{
    const auto part = Place<CUnitText>(kRoomy);
    part->SetLanguageTexts("unused", {"Run", "", "Zwei\r\nZeilen"});

    CTArchive record(Record(*part));
    // Position 1, 2 comes before the size, which has the height first: 3200 is 50 and 6400 is 100.
    // The last byte, 03, counts the language pictures that follow.
    EXPECT_EQ(record.ReadBytes(24), Hex("0f 00 0000 0000 0100 0200 3200 6400 00 00 ffffff 00 000000 03"));
    for (int language = 0; language < 3; ++language) {
        CUnitText::SetCurrentLanguage(language);
        // The height comes first in the record but second in QSize. C++ leaves the order of the
        // two arguments open, so the height is read in a statement of its own.
        const int height = record.Read<uint16_t>();
        const QSize size(record.Read<uint16_t>(), height);
        const QByteArray rows = record.ReadBytes(record.Read<int32_t>());
        EXPECT_EQ(size, part->MeasureDisplayText());
        // Rows are padded to whole bytes: a width of 13 takes (13 + 7) / 8 = 2 bytes a row.
        EXPECT_EQ(rows.size(), (size.width() + 7) / 8 * height);
        if (language != 1) {
            EXPECT_NE(rows, QByteArray(rows.size(), '\0'));
            EXPECT_EQ(UnpackMonoRows(rows, size, SetBits::White).convertToFormat(QImage::Format_RGB32),
                      Drawn(*part).copy({QPoint(1, 2), size}));
        }
    }
    EXPECT_EQ(record.BytesLeft(), 0);

    // Language 5 can be set, but this part has three texts and falls back to index 0. After 9 the
    // current language is 0, which is also what the tests that follow will find.
    CUnitText::SetCurrentLanguage(5);
    EXPECT_EQ(part->GetLanguageIndex(), 0);
    CUnitText::SetCurrentLanguage(9);
    EXPECT_EQ(CUnitText::GetCurrentLanguage(), 0);
}

TEST_F(TextPart, IsRenderedNoLargerThanItsRectangleWithinTheScreen)
{
    // Far larger than the part, which the screen's right edge cuts at 800. The piece that is rendered is as wide as
    // what is on the screen, and the middle of the text, as it is centred.
    const Rect rect = Rect::FromSize(770, 20, 60, 30);
    for (const bool art : {false, true}) {
        SCOPED_TRACE(art ? "art" : "static");
        const auto part = Place<CUnitText>(rect);
        part->artStyle.fillOn = art;
        part->font.height = 400;
        part->text.value = "MW";
        part->hAlign.value = HorAlign::Center;
        part->vAlign.value = VerAlign::Middle;
        part->RegisterResources();

        const QImage drawn = Drawn(*part, {840, 60});
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                // The part starts at 770, so 800 - 770 = 30 pixels of it are on the screen.
                // Centred on the rectangle's middle, 770 + 60 / 2 = 800, that piece spans 785 to
                // 815.
                if (!QRect(785, 20, 30, 30).contains(x, y)) {
                    ASSERT_EQ(drawn.pixel(x, y), ToQRgb(kPaper)) << x << ", " << y;
                }
            }
        }
        // Images of different formats never compare equal, so without the conversion this could
        // hold for a blank piece too.
        EXPECT_NE(drawn.copy(785, 20, 30, 30), FilledImage({30, 30}, kPaper).convertToFormat(drawn.format()));
        if (!art) {
            CTArchive record(Record(*part));
            record.ReadBytes(24);
            EXPECT_EQ(record.Read<uint16_t>(), 30);
            EXPECT_EQ(record.Read<uint16_t>(), 30);
        }
    }
}

TEST_F(TextPart, LinkedTextsAndNumbersNameTheirFonts)
{
    // Takes the part over, links its text to PSW 300 and returns its record. Although the fill is
    // on, the records below begin with 11, 12 or 6a, not with the 10 of an art text.
    const auto record = [&](std::unique_ptr<CUnitText> part, const std::function<void(CUnitText&)>& setUp) {
        Bind(*part, part->text.link);
        part->artStyle.fillOn = true;
        part->hAlign.value = HorAlign::Right;
        setUp(*part);
        part->RegisterResources();
        return Record(*part);
    };
    const QByteArray common =
        Hex("ff 0000 0100") + kPsw300Record
        + Hex("0100 00 0200 00 0300 00 0400 00  02 00 00 00  ffffff 00 00 00 000000 00  00 01 0100");
    const auto number = [](CUnitText& part) {
        part.displayMode = TextMode::Number;
        part.dataFormat = OperandFormat::Unsigned;
    };
    const auto converted = [&](CUnitText& part) {
        number(part);
        part.unicodeFont = true;
        part.SetUseConvert(true);
    };
    const auto time = [](CUnitText& part) {
        part.specialType = TextSpecialType::Time;
        part.timeFormat = TextTimeFormat::DayToSecond;
        part.leadingZero.value = true;
    };

    EXPECT_EQ(record(Place<CUnitText>(), time), Hex("11") + common + Hex("09 0000 ffff 01 03 01"));
    EXPECT_EQ(record(Place<CUnitText>(), [](CUnitText& part) { part.useChinese = true; }),
              Hex("11") + common + Hex("09 0000 0100 00"));
    EXPECT_EQ(record(Place<CUnitTextDDW>(), [](CUnitText& part) { part.unicodeFont = true; }),
              Hex("11") + common + Hex("09 ffff 0000 00"));
    EXPECT_EQ(record(Place<CUnitTextDDW>(), number), Hex("6a") + common + Hex("03 09 00 02 00 00 00 0000 00 00"));
    // The number's tail now ends in 01 instead of 00, and the conversion's four limits follow,
    // each as an unlinked 00 and 32 bits: 100 (64000000), 0, 100 and 0.
    EXPECT_EQ(record(Place<CUnitText>(), converted),
              Hex("12") + common
                  + Hex("03 09 00 02 00 00 00 0000 00 01  00 64000000 00 00000000 00 64000000 00 00000000 00"));
}

TEST_F(TextPart, ALinkedTextPreviewsItsLength)
{
    const auto part = Place<CUnitText>();
    Bind(*part, part->text.link);
    part->SetDigits(5, 2);
    EXPECT_EQ(part->GetDisplayText(0), "AAAAA");
    part->useChinese = true;
    // A Chinese character counts as two, rounded up: 5 gives 3.
    EXPECT_EQ(part->GetDisplayText(0), "中中中");
    part->displayMode = TextMode::Number;
    // The 5 digits include the 2 after the point; the sign comes on top.
    EXPECT_EQ(part->GetDisplayText(0), "-000.00");
    part->specialType = TextSpecialType::Password;
    EXPECT_EQ(part->GetDisplayText(0), "*****");
}

TEST_F(TextPart, AnArtTextDownloadsAPictureAndAMaskForEachLanguage)
{
    const auto part = Place<CUnitText>(kRoomy);
    part->artStyle.fillOn = true;
    part->SetLanguageTexts("", {"One", "Two", "One"});
    part->RegisterResources();
    // The 03 counts the languages, then come their picture numbers 0, 1 and 0: equal texts share a
    // picture.
    EXPECT_EQ(Record(*part), Hex("10 00 0000 0000 0100 0200 3200 6400 00 00 00 03 0000 0100 0000"));

    part->SetLanguageTexts("", {});
    part->transparent.value = true;
    part->RegisterResources();
    // With no language texts there is still one picture. Being transparent, the part adds its
    // mask, here a length of 1 and the byte 80. The clone has had no RegisterResources of its own,
    // so all this must survive copying.
    EXPECT_EQ(Record(*part->Clone()), Hex("10 00 0000 0000 0100 0200 3200 6400 00 00 01 01 0000 01000000 80"));
}

TEST_F(TextPart, AnArtTextNeverShowsThePictureOfEarlierSettings)
{
    const auto make = [&](const char* text, ColorRef color) {
        auto part = Place<CUnitText>(kRoomy);
        part->artStyle.fillOn = true;
        part->transparent.value = true;
        part->text.value = text;
        part->foreColor.value = color;
        return part;
    };
    const auto part = make("Old", kWhite);
    const QImage old = Drawn(*part);
    EXPECT_EQ(old.pixel(1, 2), ToQRgb(kPaper));

    // The field is changed directly, with no setter that could drop a picture already rendered.
    // The expected images come from new parts that never showed another text.
    part->text.value = "New";
    const QImage renamed = Drawn(*make("New", kWhite));
    EXPECT_NE(renamed, old);
    EXPECT_EQ(Drawn(*part->Clone()), renamed);
    EXPECT_EQ(Drawn(*part), renamed);
    EXPECT_EQ(Drawn(*LoadFromBuffer(SaveToBuffer(*part), m_project)), renamed);
    part->foreColor.value = kBlack;
    EXPECT_EQ(Drawn(*part), Drawn(*make("New", kBlack)));
}

TEST_F(TextPart, ReadsEarlierFiles)
{
    const auto source = Make<CUnitText>();
    source->text.value = "Kept";
    source->unicodeFont = true;
    const QByteArray fields = OwnStoredFields(*source);
    // Version 106 ends with four bytes for unicodeFont; 105 stops before them and loads false, and
    // 103 lacks four more.
    EXPECT_TRUE(LoadFields<CUnitText>(106, fields)->unicodeFont);
    EXPECT_FALSE(LoadFields<CUnitText>(105, fields.chopped(4))->unicodeFont);
    EXPECT_EQ(LoadFields<CUnitText>(103, fields.chopped(8))->text.value, "Kept");

    const QByteArray noLink = Hex("ffffffff ffffffff");
    const QByteArray fontNumbers = Hex("f4ffffff") + QByteArray(24, '\0');
    // Layout 1 gives the face name ten bytes with no length or terminator, so a name of ten
    // letters fills it to the end. Layout 8 below has 32.
    const auto first = LoadFields<CUnitText>(0, Hex("0100 01 00 02 4869 02 01 00000000 ffffff00") + fontNumbers
                                                    + "TenLetters" + Hex("01 05 01") + noLink.repeated(8));
    EXPECT_EQ(first->text.value, "Hi");
    EXPECT_EQ(first->hAlign.value, HorAlign::Right);
    EXPECT_EQ(first->font.height, -12);
    EXPECT_EQ(first->font.FaceName(), "TenLetters");
    EXPECT_EQ(first->digits.value, 5);

    // The text is held as the double 1.5 (000000000000f83f) and becomes a text with six decimals.
    // The art style takes 68 bytes, and its second number switches the outline on.
    const auto last = LoadFields<CUnitText>(
        0, Hex("0800 00 00 02 01 000000000000f83f 00 00 00000000 ffffff00") + fontNumbers
               + QByteArray("Face").leftJustified(32, '\0') + Hex("01 05 00") + noLink.repeated(9)
               + Hex("00000000 01000000").leftJustified(68, '\0') + Hex("0100 78") + noLink + Hex("02 04"));
    EXPECT_EQ(last->text.value, "1.500000");
    EXPECT_EQ(last->font.FaceName(), "Face");
    EXPECT_TRUE(last->artStyle.outline);
    EXPECT_EQ(last->displayChar.value, "x");
    EXPECT_EQ(last->timeFormat, TextTimeFormat::MonthToSecond);
}

TEST_F(TextPart, EveryLookStaysInsideItsPlace)
{
    constexpr QSize kCell(200, 70);
    constexpr ColorRef kBlue = Rgb(0, 70, 160);
    constexpr ColorRef kGold = Rgb(255, 200, 0);
    const std::vector<ArtStyle> styles{
        {},
        {.fillOn = true},
        {.shadow = true, .fillOn = true, .shadowAngle = -45, .shadowDistance = 3, .shadowColor = Rgb(128, 128, 128)},
        {.shadow = true, .fillOn = true, .shadowKind = ArtShadow::Extruded, .shadowAngle = 135, .shadowDistance = 5},
        {.shadow = true, .fillOn = true, .shadowKind = ArtShadow::Embossed, .shadowColor = kWhite},
        {.outline = true},
        {.outline = true, .fillOn = true, .outlineWidth = 4, .outlineColor = kGold},
        {.fillOn = true, .fillType = ArtFill::Hatch, .hatchStyle = 5, .hatchBackColor = kGold},
        {.outline = true,
         .fillOn = true,
         .outlineWidth = 2,
         .fillType = ArtFill::Gradient,
         .gradientColors = {Rgb(255, 0, 0), kGold, kBlue}},
    };
    QImage sheet = FilledImage({4 * kCell.width(), int(styles.size()) * kCell.height()}, kPaper);
    QPainter painter(&sheet);
    for (int row = 0; row < int(styles.size()); ++row) {
        for (int column = 0; column < 4; ++column) {
            const auto part = Place<CUnitText>(Rect::FromSize({}, kCell));
            part->artStyle = styles[row];
            part->text.value = QStringList{"Pump 3 running", "Tank level\r\n液位 42 %", "Start", "Jog fwd"}[column];
            part->font.height = column < 2 ? -16 - 4 * column : -36;
            part->font.weight = column == 2 ? FontRecord::kBoldWeight : FontRecord::kNormalWeight;
            part->font.italic = part->font.underline = column == 3;
            part->SetAlignment(HorAlign::Center, VerAlign::Middle);
            part->SetTextColors({kBlue, kWhite});
            part->transparent.value = column % 2 == 0;

            QImage cell = Drawn(*part, kCell);
            // The cell goes onto the sheet first, as the check below paints over it.
            painter.drawImage(column * kCell.width(), row * kCell.height(), cell);
            const QImage blank = FilledImage(kCell, kPaper);
            EXPECT_NE(cell, blank);
            const Rect place =
                AlignRect(part->MeasureDisplayText(), part->GetRect(), HorAlign::Center, VerAlign::Middle);
            // The temporary painter ends with the statement, so the cell can then be compared.
            // With the text's place wiped, any pixel that still differs was painted outside it.
            QPainter(&cell).fillRect(place.ToQRect(), ToQColor(kPaper));
            EXPECT_EQ(cell, blank);
        }
    }
    SaveScreenshot(sheet, "texts");
}
