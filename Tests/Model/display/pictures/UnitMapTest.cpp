#include "Model/display/DisplayPartTest.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/tracking/TrackerRect.h"
#include "PlavEx/transfer/DownContext.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

class PicturePart : public DisplayPartTest
{
protected:
    /// White on the left, black on the right.
    static QImage TwoPixels()
    {
        QImage picture = FilledImage({2, 1}, kBlack);
        picture.setPixel(0, 0, ToQRgb(kWhite));
        return picture;
    }

    std::unique_ptr<CUnitMap> PlacePicture(const Rect& rect)
    {
        auto part = Place<CUnitMap>(rect);
        part->SetPictureBitmap(TwoPixels());
        part->SetWatermark(false);
        return part;
    }

    /// The part's pixels row by row: white, black or the paper.
    static QString Pixels(const CUnit& part)
    {
        const QImage drawn = Drawn(part).copy(part.GetRect().ToQRect());
        QString text;
        for (int y = 0; y < drawn.height(); ++y, text += ' ') {
            for (int x = 0; x < drawn.width(); ++x)
                text += drawn.pixel(x, y) == ToQRgb(kPaper) ? '.' : qRed(drawn.pixel(x, y)) ? 'w' : 'b';
        }
        return text.trimmed();
    }
};

TEST_F(PicturePart, PictureAndMaskAreTurnedAndFittedTogether)
{
    const auto part = PlacePicture({5, 5, 9, 7});
    EXPECT_EQ(Pixels(*part), "wwbb wwbb");
    part->MakeMask();
    EXPECT_EQ(Pixels(*part), "..bb ..bb");
    part->pictureMode = PictureMode::Tile;
    EXPECT_EQ(Pixels(*part), ".b.b .b.b");
    part->Rotate(45);
    part->Rotate(-90);
    EXPECT_EQ(part->GetRotation(), -90);
    EXPECT_EQ(Pixels(*part), "bb .. bb ..");
    part->MakeMask(kBlack);
    part->SetRect({5, 5, 6, 8});
    EXPECT_EQ(Pixels(*part), ". w .");

    EXPECT_EQ(Pixels(*LoadFromBuffer(SaveToBuffer(*part), m_project)), ". w .");
}

TEST_F(PicturePart, ShowsThePictureNearestItsSize)
{
    const auto part = Place<CUnitMap>({0, 0, 0, 20});
    part->SetPictureList({FilledImage({10, 10}, kWhite), FilledImage({30, 30}, kBlack), FilledImage({90, 90}, kBlack)});
    EXPECT_EQ(part->GetPictureSize(), QSize(10, 10));
    part->width.value = 19;
    EXPECT_EQ(part->GetPictureSize(), QSize(10, 10));
    part->width.value = 20;
    EXPECT_EQ(part->GetPictureSize(), QSize(30, 30));
    EXPECT_EQ(dynamic_cast<CUnitMap&>(*LoadFromBuffer(SaveToBuffer(*part), m_project)).GetPictureBitmaps().size(), 3U);
}

TEST_F(PicturePart, TheRecordCarriesTheFittedMask)
{
    EXPECT_EQ(Record(*Place<CUnitMap>()), Hex("0d 00 0000 0000 0100 0200 ffff 00 01"));

    const auto part = PlacePicture(Rect::FromSize(1, 2, 10, 2));
    part->MakeMask();
    part->RegisterResources();
    part->RegisterResources();
    EXPECT_EQ(Record(*part), Hex("0d 00 0000 0000 0100 0200 0000 01 04000000 f800 f800 00"));
    EXPECT_EQ(Pixels(*part), ".....bbbbb .....bbbbb");

    // No mask although the flag is set, and no watermark byte for a real panel.
    part->ClearMask();
    CTArchive ar;
    CDownContext panel(DownKind::Panel);
    CRecordWriter::WriteTree(*part, ar, panel);
    EXPECT_EQ(ar.GetBufferBytes(), Hex("0d 00 0000 0000 0100 0200 0000 00"));
}

TEST_F(PicturePart, PlacingANewPartAsksForItsFile)
{
    CMessageLog messages;
    const QTemporaryDir folder;
    TwoPixels().save(folder.filePath("good.png"));
    PutFile(folder.filePath("bad.png"), "no picture");
    const auto part = Make<CUnitMap>();
    const auto placeWith = [&](const QString& path) {
        CUnitMap::SetFileChooser([&](const QString&) { return path; });
        const bool placed = part->SetRectFromTracker(CTrackerRect({1, 1, 3, 2}));
        CUnitMap::SetFileChooser({});
        return placed;
    };
    EXPECT_FALSE(placeWith({}));
    EXPECT_FALSE(placeWith(folder.filePath("bad.png")));
    EXPECT_THAT(messages.texts, testing::ElementsAre("Load Image Failed : 3, " + folder.filePath("bad.png") + "!"));
    EXPECT_EQ(part->GetRect(), Rect{});
    EXPECT_TRUE(placeWith(folder.filePath("good.png")));
    EXPECT_EQ(Pixels(*part), "wb");
    EXPECT_FALSE(part->HasWatermark());
}

TEST_F(PicturePart, AGroupBecomesAPictureWithGapsAndWithoutTheWatermark)
{
    const auto group = Make<CUnitGroup>();
    group->AddChild(PlacePicture({-1, 0, 1, 1}));
    group->AddChild(PlacePicture({3, 0, 5, 1}));
    const UnitPtr picture = group->RenderToPicture();
    picture->MoveBy(1, 0);
    EXPECT_EQ(Pixels(*picture), "wb..wb");
    EXPECT_FALSE(picture->HasPictures());

    CUnitMap& large = group->AddChild(PlacePicture({0, 0, 100, 50}));
    const QImage plain = Drawn(*group);
    large.SetWatermark(true);
    EXPECT_NE(Drawn(*group), plain);
    const UnitPtr marked = group->RenderToPicture();
    EXPECT_TRUE(marked->HasPictures());
    dynamic_cast<CUnitMap&>(*marked).SetWatermark(false);
    EXPECT_EQ(Drawn(*marked), plain);
}

TEST_F(PicturePart, ReadsEarlierFiles)
{
    const auto single = LoadFields<CUnitMap>(108, Hex("00 00 00 5a000000 01000000 01000000 00"));
    EXPECT_EQ(single->GetRotation(), 90);
    EXPECT_TRUE(single->HasWatermark());
    EXPECT_FALSE(LoadFields<CUnitMap>(117, Hex("00 00 00 00000000 01000000 01000000 00 00000000"))->HasWatermark());

    const QByteArray noLink = Hex("ffffffff ffffffff");
    const QByteArray bitmap = Hex("28000000") + Hex("28000000 02000000 01000000 0100 1800").leftJustified(40, '\0')
                              + Hex("08000000 ffffff 000000 0000");
    const auto keyed = LoadFields<CUnitMap>(0, Hex("0100") + bitmap + Hex("01 00000000") + noLink + noLink);
    const auto masked = LoadFields<CUnitMap>(0, Hex("0300 0000") + bitmap + Hex("01 01") + noLink + Hex("01 8000"));
    for (CUnitMap* part : {keyed.get(), masked.get()}) {
        part->SetStoredRect({0, 0, 4, 1});
        part->SetWatermark(false);
    }
    EXPECT_EQ(Pixels(*keyed), "ww..");
    EXPECT_EQ(Pixels(*masked), ".b.b");
}
