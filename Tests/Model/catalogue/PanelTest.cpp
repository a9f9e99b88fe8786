/*
 * Tests how CPanel reads a model's settings from ini files and turns colours and pictures into the
 * bytes of the runtime. The first test goes through the installed catalogue; the others use
 * OwnCatalogue, which points the program at a temporary folder and writes there just the entries
 * that a case needs. Model makes a panel from the text of its ini, and ColorBytes and PictureBytes
 * return what that panel writes, to be compared with bytes worked out by hand.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Folders.h"
#include "PlavEx/catalogue/ColorTable.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/catalogue/PanelBitmaps.h"

#include <QTemporaryDir>

#include <QImage>
#include <set>

namespace {

/// A catalogue of the test's own in the place of the installed one.
class OwnCatalogue : public testing::Test
{
protected:
    OwnCatalogue()
    {
        SetProgramFolder(m_folder.path());
        // The language names the folder in which translated files are looked up, hence the paths
        // under Welsh below.
        Put("Config.ini", "[Config]\nLanguage=Welsh\n");
    }
    ~OwnCatalogue() override { SetProgramFolder(m_installed); }

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    void Put(const QString& name, const QByteArray& text) const { PutFile(Path(name), text); }

    // Each call takes a new name, so several models can live in one test: the first is
    // Panel/RH20/M1/M1.ini. Settings of the series go into a separate file, which a test writes
    // itself before it calls this.
    CPanel Model(const QByteArray& text, const QString& series = "RH20")
    {
        const QString model = QString("M%1").arg(++m_models);
        Put(QString("Panel/%1/%2/%2.ini").arg(series, model), text);
        return CPanel(series, model);
    }

    static QByteArray ColorBytes(const CPanel& panel, ColorRef color)
    {
        CTArchive ar;
        panel.WriteColor(ar, color);
        return ar.GetBufferBytes();
    }

    static QByteArray PictureBytes(const CPanel& panel, const QImage& picture)
    {
        CTArchive ar;
        panel.WritePictureData(picture, ar);
        // Checks with each picture that the size announced beforehand is the size written.
        EXPECT_EQ(ar.GetBufferLength(), panel.GetPictureByteSize(picture.width(), picture.height()));
        return ar.GetBufferBytes();
    }

    static QImage Filled(int width, int height, ColorRef color)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(ToQRgb(color));
        return picture;
    }

private:
    // Initialised before the constructor's body changes the program folder, so it holds the real
    // one. The destructor puts that back, or later tests would read a deleted folder.
    const QString m_installed = ProgramFolder();
    QTemporaryDir m_folder;
    int m_models = 0;
};

TEST(Catalogue, EveryOfferedModelIsOneThatTheRuntimeCanShow)
{
    std::set<int> codes;
    for (const QString& series : CEnvironment::Instance().LoadAllPanelSerial()) {
        for (const QString& model : CEnvironment::Instance().LoadAllPanelName(series)) {
            SCOPED_TRACE(model.toStdString());
            const CPanel panel(series, model);
            // The insertion fails on a code already seen, so two models can't share one.
            EXPECT_TRUE(codes.insert(panel.GetModelCode()).second);
            EXPECT_FALSE(panel.GetLcdSize().isEmpty());
            EXPECT_FALSE(panel.GetModelDisplayName().isEmpty());
            EXPECT_FALSE(panel.GetUnitTemplate("TempName112").isEmpty());
            EXPECT_TRUE(panel.CanSimulate());
            EXPECT_EQ(panel.ConvertColorRef(kWhite), kWhite);
            CTArchive ar;
            panel.WriteCoord(ar, -2);
            for (const ColorRef color : panel.GetColorSource())
                panel.WriteColor(ar, panel.ConvertColorRef(color));
            // A coordinate takes two bytes, low one first, so -2 is fe ff. After it each palette
            // colour must come out as its own index: 00, 01, 02 and so on.
            QByteArray expected = Hex("feff");
            for (int index = 0; index < panel.GetColorCount(); ++index)
                expected.append(char(index));
            EXPECT_EQ(ar.GetBufferBytes(), expected);
        }
    }
    // Keeps the loops from passing on an empty catalogue. The number changes with the models
    // offered.
    EXPECT_EQ(codes.size(), 6u);
}

TEST_F(OwnCatalogue, TemplatesAndFunctionsAreFoundInTheUsersLanguage)
{
    Put("Panel/RH20/RH20.ini",
        "[UnitTempPath]\nA=\\Series\n[Generate]\nfunction_Count=1\n[Function_TempNO]\nFunction1=9\n");
    Put("software.ini", "[option]\nFunction_Count=2\n[Function_TempNO]\nFunction1=41\nFunction2=42\n"
                        "[KeyBoard]\nNumKeyBoardCount=2\nNUM_KEY_BOARD_2=60021\n");
    Put("Welsh/Note.ini", "[Function_Name]\nFunction42=Reset\nFunction9=Own\n[Default_SystemFont]\nlfHeight=-9\n");
    const CPanel panel = Model("[UnitTempPath]\nA=\\Model\nB=\\Language\\B\n[KeyCode]\nF1=112\nF2 = 113\n");

    // The series' entry for A wins over the model's, and B, which the series lacks, comes from the
    // model. The files themselves don't exist: only the path is made.
    EXPECT_EQ(panel.GetUnitTemplate("A"), Path("Series.vot"));
    EXPECT_EQ(panel.GetUnitTemplate("B"), Path("Welsh/B.vot"));
    EXPECT_EQ(panel.GetUnitTemplate("C"), QString());
    EXPECT_EQ(panel.GetScreenTemplate(), QString());
    // Function 41 has no name in Note.ini and is dropped. The general functions come before the
    // series' own.
    EXPECT_THAT(panel.GetFunctionList(),
                testing::ElementsAre(testing::FieldsAre("Reset", 42), testing::FieldsAre("Own", 9)));
    // The count is 2 but the first keyboard has no entry, so the gap is skipped rather than ending
    // the list.
    EXPECT_THAT(panel.GetNumKeyboards(), testing::ElementsAre(60021));
    EXPECT_THAT(panel.GetKeyCodeTable(), testing::ElementsAre("F1", "F2"));
    EXPECT_EQ(panel.GetSystemFont().height, -9);
    EXPECT_EQ(panel.GetPhysicalSize(), QSize(10000, 10000));

    // Names are matched without regard to case, and this pair is mapped to the template of RA20
    // and TA7C. The flag adds _V here but not for RH20, and PC has no folder for the model.
    EXPECT_EQ(CPanel::GetTemplateProjectPath("rc20", "tc7c", true), Path("Welsh/Panel/RA20/TA7C/TA7C_V.plx"));
    EXPECT_EQ(CPanel::GetTemplateProjectPath("RH20", "X", true), Path("Welsh/Panel/RH20/X/X.plx"));
    EXPECT_EQ(CPanel::GetTemplateProjectPath("PC", "X", false), Path("Welsh/Panel/PC/PC.plx"));
}

// Series and model names end up in file paths, so one that could climb out of the folder gives an
// empty path instead.
TEST_F(OwnCatalogue, NamesFromAProjectStayInsideTheCatalogue)
{
    EXPECT_EQ(CPanel("..", "x").GetModelIniPath(), QString());
    EXPECT_EQ(CPanel("RH20", "..\\..\\x").GetModelIniPath(), QString());
    EXPECT_EQ(CPanel("a/b", "x").GetSeriesIniPath(), QString());
    EXPECT_EQ(CPanel::GetTemplateProjectPath("RH20", "../x", false), QString());
}

TEST_F(OwnCatalogue, OnlyRelatedSeriesAreCompatible)
{
    EXPECT_TRUE(CPanel("RK20", "x").IsCompatibleModel("rk20"));
    EXPECT_FALSE(CPanel("RK20", "x").IsCompatibleModel("RH20"));
    EXPECT_TRUE(CPanel("PC", "x").IsCompatibleModel("qrvw"));
    // Being the same isn't enough: an unknown series isn't even compatible with itself.
    EXPECT_FALSE(CPanel("Other", "x").IsCompatibleModel("Other"));
}

TEST_F(OwnCatalogue, EachColourDepthHasItsOwnNearestColourAndBytes)
{
    const QByteArray blackAndWhite = "colors=2\n[color0]\nvalue=0\n[color1]\nred=255\ngreen=255\nblue=255\nvalue=1\n";
    const CPanel mono = Model("[generate]\ncolorlength=1\n" + blackAndWhite);
    // The limit between black and white lies between 127 and 128.
    EXPECT_EQ(mono.ConvertColorRef(Rgb(128, 128, 128)), kWhite);
    EXPECT_EQ(mono.ConvertColorRef(Rgb(127, 127, 127)), kBlack);
    EXPECT_EQ(mono.NearestColor(kWhite), kBlack);
    // WriteColor doesn't look for the nearest colour: one outside the palette gives 01, even this
    // near black. Callers convert first, as the catalogue test does.
    EXPECT_EQ(ColorBytes(mono, Rgb(1, 2, 3)), Hex("01"));
    EXPECT_EQ(ColorBytes(mono, ColorRef(-1)), Hex("00"));
    QImage picture = Filled(10, 2, kWhite);
    picture.setPixel(0, 1, qRgb(0, 0, 0));
    // The bottom row comes first, with the leftmost pixel in the highest bit, so its black pixel
    // makes 7f. The two pixels left over of ten sit in the low bits of the next byte, 03.
    EXPECT_EQ(PictureBytes(mono, picture), Hex("7f03 ff03"));

    const CPanel gray = Model("[generate]\ncolorlength=4\n");
    // Sixteen grays lie 17 apart: 100 / 17 is 5.9, so level 6, which is 102. 8 is nearer to 0 than
    // to 17.
    EXPECT_EQ(gray.ConvertColorRef(Rgb(100, 100, 100)), Rgb(102, 102, 102));
    EXPECT_EQ(gray.ConvertColorRef(Rgb(8, 8, 8)), kBlack);

    EXPECT_EQ(Model("[generate]\ncolorlength=8\n" + blackAndWhite).ConvertColorRef(Rgb(90, 60, 0)), kBlack);
    EXPECT_EQ(Model("[generate]\ncolorlength=8\n").ConvertColorRef(Rgb(90, 60, 0)), Rgb(90, 60, 0)) << "no palette";

    const QByteArray levels = "[generate]\ncolorlength=16\nRedLength=2\nGreenLength=1\nBlueLength=1\n"
                              "[Red]\nRed1=10\nRed2=20\nRed3=255\n[Green]\nGreen1=255\n[Blue]\nBlue1=255\n";
    // Each channel goes to its own nearest level, level 0 being 0 without an entry. 15 is as far
    // from 10 as from 20 and goes up; 200 becomes 255 and 100 becomes 0.
    EXPECT_EQ(Model(levels).ConvertColorRef(Rgb(15, 200, 100)), Rgb(20, 255, 0));
    // Red level 3 stands above one bit each of green and blue: 3 * 4 = 12, or 0c 00 with the low
    // byte first. For RQ20 below, red takes the lowest bits, which gives 03 00.
    EXPECT_EQ(PictureBytes(Model(levels), Filled(1, 1, Rgb(255, 0, 0))), Hex("0c00"));
    EXPECT_EQ(ColorBytes(Model(levels, "RQ20"), Rgb(255, 0, 0)), Hex("0300"));

    const CPanel full = Model("[generate]\ncolorlength=24\n");
    picture = Filled(1, 2, Rgb(0x11, 0x22, 0x33));
    picture.setPixel(0, 1, qRgb(0, 0, 0));
    // Blue, green, red, and here the top row comes first, unlike the one-bit picture.
    EXPECT_EQ(PictureBytes(full, picture), Hex("332211 000000"));
}

TEST_F(OwnCatalogue, DitheringCarriesTheErrorAlongAndUp)
{
    // The bottom row comes first: 100 is black, 138 white; then from the right, 42 is black, and 201 white.
    QImage picture = Filled(2, 2, Rgb(100, 100, 100));
    ASSERT_TRUE(Model("[generate]\ncolorlength=1\n").ConvertBitmapColors(picture));
    EXPECT_THAT((std::array{picture.pixel(0, 1), picture.pixel(1, 1), picture.pixel(1, 0), picture.pixel(0, 0)}),
                testing::ElementsAre(0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF));

    picture = Filled(32, 32, Rgb(110, 110, 110));
    ASSERT_TRUE(Model("[generate]\ncolorlength=4\n").ConvertBitmapColors(picture));
    std::set<int> grays;
    for (int index = 0; index < 32 * 32; ++index)
        grays.insert(qRed(picture.pixel(index % 32, index / 32)));
    // 110 lies between levels 6 and 7, which are 102 and 119. Without dithering it would be 102
    // throughout.
    EXPECT_THAT(grays, testing::ElementsAre(102, 119));
}

TEST_F(OwnCatalogue, PicturesBecomeMasksAndBuffers)
{
    QImage picture = Filled(10, 2, Rgb(0, 0, 255));
    picture.setPixel(9, 0, qRgb(255, 255, 255));
    picture.setPixel(0, 1, qRgb(0, 255, 255));
    const CPanel rows = Model("");
    // A bit is set for a white pixel, and rows are filled up to 16 bits. Pixel 9 is the second of
    // its byte, hence 40.
    EXPECT_EQ(ToMonoBitsWhite16(rows, picture), Hex("0040 0000"));
    EXPECT_EQ(ToMonoBits(rows, picture, Rgb(0, 255, 255), 4), Hex("00000000 80000000"));
    // Nothing past the end of a row is taken for a pixel, of whatever colour.
    EXPECT_EQ(ToMonoBits(rows, picture, kBlack, 1), Hex("0000 0000"));
    // Type 1 goes by columns: ten bytes, one for each, with the top pixel in the highest bit. Type
    // 2 gives no mask at all.
    EXPECT_EQ(ToMonoBitsWhite16(Model("[Generate]\nImage_Picture_DataType=1\n"), picture),
              Hex("000000000000000000 80"));
    EXPECT_EQ(ToMonoBitsWhite16(Model("[Generate]\nImage_Picture_DataType=2\n"), picture), std::nullopt);
    // Takes no colour to look for: blue gives 0, white and cyan give 1.
    EXPECT_EQ(BitmapToMonoBits(picture), Hex("0040 8000"));

    QImage sixteen(1, 2, QImage::Format_RGB16);
    sixteen.fill(0xFFFFu);
    sixteen.setPixelColor(0, 1, Qt::blue);
    // The bottom row comes first, and each row is filled up to four bytes. Five bits of blue are
    // shifted, not stretched, so 31 becomes f8 rather than ff, and six bits of green give fc.
    EXPECT_EQ(GetBitmap24(sixteen), Hex("f8000000 f8fcf800"));
    EXPECT_EQ(GetBitmap24(QImage()), std::nullopt);
}

} // namespace
