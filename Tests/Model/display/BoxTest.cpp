/*
 * Tests blocks, frames, tables and QR codes in three forms: the picture drawn in the editor, the
 * record written for the runtime, and the fields stored in a project. FigureTest supplies the
 * helpers: a test makes a part, sets its fields, and compares the extent of one colour in the
 * preview or the exact bytes. Distinct greys tell the pieces of a part from each other.
 */
#include "Model/display/FigureTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/parts/tracking/TrackerRect.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using Boxes = FigureTest;

TEST_F(Boxes, ABlockIsAlignedInItsAreaAndClippedToIt)
{
    auto block = Make<CUnitBlock>();
    block->SetRectFromTracker(CTrackerRect({10, 20, 110, 60}));
    block->color.value = kGrey1;
    // The area is 100 by 40 and the block 50 by 20, so centring leaves 25 at each side and 10
    // above and below.
    EXPECT_EQ(ExtentOf(Preview(*block), kGrey1), (Rect{35, 30, 85, 50}));

    block->alignHor.value = BlockAlign::End;
    block->alignVer.value = BlockAlign::Start;
    block->blockWidth.value = 500;
    EXPECT_EQ(ExtentOf(Preview(*block), kGrey1), (Rect{10, 20, 110, 40}));
    // Only the drawing is clipped: the record keeps the width of 500, f4 01, though the area is
    // 100 wide.
    EXPECT_EQ(Record(*block), Hex("33 00 0000 0000 0a00 1400 2800 6400 02 00 111111 1400 f401"));
    EXPECT_EQ(OwnStoredFields(*block), Hex("02 00 14000000 f4010000 11111100 00 00 00 00 00"));
}

TEST_F(Boxes, AFrameIsFilledInsideItsBorder)
{
    auto frame = Placed<CUnitFrame>({0, 0, 10, 10});
    frame->frameColor.value = kGrey1;
    frame->fillColor.value = kGrey2;
    // The border takes 4 on each side, 0 to 4 and 7 to 11, as the frame is drawn one past its
    // rectangle.
    EXPECT_EQ(ExtentOf(Preview(*frame), kGrey2), (Rect{4, 4, 7, 7}));
    EXPECT_EQ(ExtentOf(Preview(*frame), kGrey1), (Rect{0, 0, 11, 11}));
    Bind(*frame, frame->fillFlag.link);
    EXPECT_EQ(Record(*frame), BoundRecord("02", "0000 00 0000 00 0a00 00 0a00 00 111111 00 01 010100 222222 00"));
}

TEST_F(Boxes, ATableScalesAndWritesItsLayout)
{
    auto table = Placed<CUnitTable>();
    table->allRecords = 50;
    table->pageRecords = 10;
    table->validRecord.value = 7;
    table->columnWidths = {70000, 41};
    table->titleRow = table->staticField = table->hitEnabled = true;
    table->titleHeight.value = 3;
    table->cellHeight.value = 5;
    table->staticFieldWidth = 6;
    table->autoAddFieldWidth = 8;
    table->hitCellTextLength.value = 9;
    // Column widths take two bytes, so of 70000, which is 0x11170, the low half is written: 70 11.
    EXPECT_EQ(Record(*table), Hex("53 00 0000 0000 0a00 1400 2800 1e00 3200 0a00 01 0300 00 0800 01 0600 00 0500"
                                  "0200 7011 2900 0a00 0900 01"));

    table->SetRect({10, 20, 55, 100});
    // The table grows from 30 by 40 to 45 by 80. Widths go up by half, 41 to 61.5 and rounded to
    // 62, and the cell height doubles from 5 to 10.
    EXPECT_THAT(table->columnWidths, testing::ElementsAre(105000, 62));
    EXPECT_EQ(table->cellHeight.value, 10);
}

TEST_F(Boxes, ATableShowsItsCellsOnceItHasRecords)
{
    auto table = Placed<CUnitTable>({0, 0, 120, 40});
    // The low byte of each grey is also its cell's left edge, 17 and 34. At 15 wide the cells
    // don't overlap, so neither can hide the other.
    for (const ColorRef color : {kGrey1, kGrey2})
        table->AddChild(Placed<CUnitFrame>(Rect::FromSize(color & 0xFF, 0, 15, 15))).fillColor.value = color;
    EXPECT_EQ(FromQRgb(Preview(*table).pixel(100, 5)), kBlack);
    EXPECT_TRUE(ExtentOf(Preview(*table), kGrey2).IsEmpty());

    table->allRecords = 1;
    // The first cell stays out of the picture even with a record; the second is the one that
    // appears.
    EXPECT_TRUE(ExtentOf(Preview(*table), kGrey1).IsEmpty());
    EXPECT_FALSE(ExtentOf(Preview(*table), kGrey2).IsEmpty());
}

TEST_F(Boxes, AnOldTableEndsWhereItsVersionSays)
{
    // Each version keeps the fields of the one before and adds its own at the end: version 1 adds
    // twelve bytes, 2 four more and 3 a single flag. Reading a field that the version lacks would
    // run past these bytes.
    const QByteArray layout = Hex("05000000 01000000 02000000 01 00 00 01") + QByteArray(16, 0) + Hex("28000000");
    const QByteArray valid = Hex("07000000 ffffffff ffffffff");
    const auto load = [this](const QByteArray& fields) { return LoadOld<CUnitTable>(InsertCommand::Table, fields); };
    EXPECT_THAT(load(Hex("0000") + layout)->columnWidths, testing::ElementsAre(40));
    EXPECT_EQ(load(Hex("0100") + layout + valid)->validRecord.value, 7);
    EXPECT_EQ(load(Hex("0200") + layout + valid + Hex("09000000"))->hitCellTextLength.value, 9);
    EXPECT_TRUE(load(Hex("0300") + layout + valid + Hex("09000000 01"))->hitEnabled);
    // A huge number stands where the layout has 1, and nothing follows it. The reader must refuse
    // it with the archive's own exception.
    EXPECT_THROW(load(Hex("0300 05000000 ffffff7f")), CArchiveException);
}

TEST_F(Boxes, AQrCodeCarriesItsTextOrRoomForItsRegister)
{
    auto code = Placed<CUnitQRCode>();
    code->text.value = "abc";
    // The length of 4 counts the closing zero. Width comes before height here, 30 and 40, while
    // the block and the table write height first.
    EXPECT_EQ(Record(*code), Hex("67 00 0000 0000 0a00 1400 1e00 2800 04000000 61626300"));
    Bind(*code, code->text.link);
    // A bound text isn't written; two zero bytes keep its room.
    EXPECT_EQ(Record(*code), BoundRecord("67", "0a00 00 1400 00 1e00 2800 02000000 0000 010100"));
}

TEST_F(Boxes, AScannerReadsThePreviewOfAQrCode)
{
    auto code = Placed<CUnitQRCode>({20, 40, 180, 160});
    code->text.value = QString::fromUtf8("Tank \xE4\xB8\xAD \xF0\x9F\x98\x80");
    // Draw must paint the code even when it isn't visible.
    code->visible = false;
    CPaint canvas({200, 200}, kWhite);
    code->Draw(canvas.Painter());
    const QImage preview = canvas.DetachBitmap();
    // The code is square: 120, the smaller side, centred in a width of 160, so it starts at 20 +
    // 20 = 40.
    EXPECT_EQ(ExtentOf(preview, kBlack), (Rect{40, 40, 160, 160}));

    const QTemporaryDir folder;
    ASSERT_TRUE(preview.save(folder.filePath("code.png")));
    QProcess scanner;
    // With these options zbarimg prints the bare bytes, with no symbol type, charset conversion or
    // final newline, so they can be compared with the UTF-8 text. Without the program installed,
    // the wait below fails.
    scanner.start("zbarimg", {"--quiet", "--raw", "--oneshot", "-Sbinary", folder.filePath("code.png")});
    ASSERT_TRUE(scanner.waitForFinished());
    EXPECT_EQ(scanner.readAllStandardOutput(), code->text.value.toUtf8());
}

} // namespace
