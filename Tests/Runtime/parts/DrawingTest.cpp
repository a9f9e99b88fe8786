#include "RuntimeSupport/RigTest.h"

namespace kestrum {
namespace {

using DrawingTest = CRigTest;

TEST_F(DrawingTest, PicturesAndBitmapsLeaveTheirMaskedPixelsAlone)
{
    const QByteArray redGreen = Hex("0200 0100 06000000 0000ff 00ff00");
    const auto at = [](PanelCode code, int y) { return CRecord(code).U16(0).U16(y); };
    Start(HandProject{
        .screens =
            {{1,
              {at(PanelCode::PanelMap, 0).Raw(0, 2).Raw(1).Blob(Hex("80")).Raw(0),
               at(PanelCode::PanelMap, 1).Raw(9, 2).Raw(0).Raw(1),
               at(PanelCode::TextPicture, 2).U16(1).U16(3).U8(2).U8(0).Raw(0).Raw(1).Raw(0, 2),
               at(PanelCode::SingleImage, 3).Raw(1, 2).Raw(9, 2).Color(kRed).U8(0).Color(kBlue).Blob(Hex("80 ff")),
               at(PanelCode::DoubleImage, 4)
                   .Raw(1, 2)
                   .Raw(3, 2)
                   .Color(kRed)
                   .Blob(Hex("c0"))
                   .U8(0)
                   .Color(kGreen)
                   .Blob(Hex("40"))}}},
        .pictures = {redGreen}}
              .RunData());
    const auto row = [this](int y, int x = 0) { return std::array{Pixel(x, y), Pixel(x + 1, y), Pixel(x + 2, y)}; };
    EXPECT_EQ(row(0), (std::array{kWhite, kGreen, kWhite}));
    EXPECT_EQ(row(1), (std::array{kWhite, kWhite, kWhite})) << "no such picture";
    EXPECT_EQ(row(2), (std::array{kWhite, kRed, kGreen}));
    EXPECT_EQ(row(3, 7), (std::array{kBlue, kRed, kWhite}));
    EXPECT_EQ(row(4), (std::array{kRed, kGreen, kWhite}));
}

TEST_F(DrawingTest, ShapesLieWhereTheirRecordsSay)
{
    const auto at = [](PanelCode code, int x, int y) { return CRecord(code).U16(x).U16(y); };
    Start(OneScreen({
        CRecord(PanelCode::Line).Box({20, 5, 10, 5}).U8(0).U16(1).Color(kRed),
        at(PanelCode::Ellipse, 100, 50).U16(40).U16(10).U8(0).U16(1).Color(kRed).U8(1).Color(kGreen),
        at(PanelCode::ArcEx, 200, 50).U8(0).Color(kRed).U16(30).U16(30).U16(3).U16(0).U16(180),
        at(PanelCode::Arc, 300, 50).U8(0).Color(kRed).Bytes(Hex("1e00 1e00 b400 0000 1e00 0000 1e00 0000")),
        at(PanelCode::Polygon, 400, 10)
            .Bytes(Hex("0000 0000 03 0000 0000 2800 0000 0000 2800"))
            .U8(0)
            .Color(kRed)
            .U8(1)
            .Color(kBlue),
        CRecord(PanelCode::TRectangle).Box({500, 10, 540, 40}).Color(kBlue).U8(1).Color(kGreen),
    }));
    SaveScreenshot(Picture(), "runtime-shapes");
    const std::tuple<int, int, ColorRef> expected[] = {
        {20, 5, kRed},
        {11, 5, kRed},
        {10, 5, kWhite},
        {135, 50, kGreen},
        {100, 65, kWhite},
        {200, 20, kRed},
        {200, 79, kWhite},
        {300, 20, kWhite},
        {300, 78, kRed},
        {410, 20, kBlue},
        {435, 45, kWhite},
        {500, 10, kBlue},
        {501, 11, Rgb(255, 255, 0)},
        {520, 25, kGreen},
    };
    for (const auto& [x, y, color] : expected)
        EXPECT_EQ(Pixel(x, y), color) << x << ", " << y;
}

TEST_F(DrawingTest, ContainersChooseHideAndCarryTheirChildren)
{
    const Records boxes{FilledBox({0, 0, 10, 10}, kRed), FilledBox({0, 0, 10, 10}, kGreen)};
    const CRecord choice = CRecord(PanelCode::Switch).Children(boxes).Box({}).U16(ReadPsw(300)).Link();
    CRecord group = CRecord(PanelCode::Group).Children({choice}).U16(ReadPsw(301)).U16(0).U16(10);
    Start(OneScreen({group.Raw(10, 2).Link(ReadPsw(302)).Link(ReadPsb(300))}));
    EXPECT_EQ(Pixel(0, 0), kWhite);

    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Pixel(9, 0), kRed) << "a linked width of 0 must not collapse the children for good";

    Psw().SetWord(300, 1);
    Psw().SetWord(301, 100);
    Psw().SetWord(302, 20);
    Advance(Milliseconds(100));
    EXPECT_EQ((std::array{Pixel(99, 0), Pixel(100, 0), Pixel(119, 0), Pixel(120, 0)}),
              (std::array{kWhite, kGreen, kGreen, kWhite}));

    Psw().SetWord(300, 2);
    Step();
    EXPECT_EQ(Pixel(100, 0), kWhite);
}

} // namespace
} // namespace kestrum
