/*
 * Chart parts are built in memory, given distinctive values and compared byte for byte with
 * hand-written records, and some are then pushed past a limit to see them refused. Placed supplies
 * a part at a known rectangle, Bind gives one property a variable, and Record, Stored and Refusal
 * show the outcome. Numbers stand low byte first, so 300 reads 2c01. Within a test the order of
 * changes matters, because later expectations build on the state that earlier lines left in the
 * same part.
 */
#include "Model/display/FigureTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"

namespace {

using Charts = FigureTest;

TEST_F(Charts, ATrendAlwaysCarriesItsLinks)
{
    auto trend = Placed<CUnitTrend>();
    trend->totalCount.value = 300;
    trend->realCount.value = 7;
    trend->style.value = TrendStyle::Column;
    trend->color.value = kGrey1;
    trend->order.value = TrendOrder::RightToLeft;
    trend->alignment.value = TrendAlignment::Tail;
    // 258 is 0x0102, so its two bytes differ and the record's 0201 would show a swapped or a
    // dropped byte.
    trend->distance.value = 258;
    trend->referencePoint = TrendReference::BottomLeft;
    trend->dataType.value = TrendDataType::DWord;
    EXPECT_EQ(OwnStoredFields(*trend), Hex("02 11111100 00 00 02 00 02 01 01 02 07 2c010000") + QByteArray(11, 0));
    Bind(*trend, trend->dataBlock.link);
    EXPECT_EQ(Record(*trend), BoundRecord("3b", "0a00 00 1400 00 2800 00 1e00 00 2c01 0700 00 02 111111 00 00 01 02"
                                                "0201 00 01 00 010100 04 00000000"));

    // The cast makes a type outside the named ones. Storing it still works, so the reader has to
    // reject it, and so does the writing of the record.
    trend->dataType.value = TrendDataType{31};
    EXPECT_THROW(Load(Stored(*trend)), CArchiveException);
    EXPECT_THAT(Refusal(*trend).toStdString(), testing::HasSubstr("Data Map"));
}

TEST_F(Charts, ATimeChartWritesWhatItsStorageModeNeeds)
{
    auto chart = Placed<CUnitTimeChart>();
    chart->gridColor = kGrey1;
    chart->frameColor = kGrey2;
    chart->lines.resize(2);
    // Only the first line has a scale. Its 100 and 1 come out in the opposite order, as 01000000
    // 64000000.
    chart->lines[0].scale = TrendScale{SampleSize::DWord, OperandFormat::Unsigned, 100, 1, true, {}};
    chart->lines[1].color = kGrey3;
    chart->lines[1].style = TrendStyle::Dot;
    chart->SetValueSections(2);
    chart->SetTimeSections(4);
    const QByteArray head = Hex("58 ff 0000 0000 0a00 00 1400 00 2800 00 1e00 00");
    const QByteArray lines = Hex("02 03 000000 00 01 03 04 01000000 64000000 333333 01 00 05 1e000000");
    EXPECT_EQ(Record(*chart), head + Hex("01 05 05 111111 ffffff 222222 01 0a000000 01000000 00000000 00 00") + lines);

    // Without a grid the record drops both 05 counts, the grid colour and the ffffff after it, and
    // keeps the frame colour 222222. The changed storage mode brings in the period, 09000000,
    // which the first record lacks.
    chart->hasGrid = false;
    chart->storageMode = StorageMode::RotateOverwrite;
    chart->period = 9;
    EXPECT_EQ(Record(*chart), head + Hex("00 222222 00 00 09000000 0a000000 01000000 00000000 00 00 00 00") + lines);

    EXPECT_EQ(chart->GetPropertyCount(), 5 + 9 + 3);
    // Index 9 is the last time scale, because index 10 already belongs to the current address.
    // Changing the number of time sections therefore shifts the properties behind them.
    EXPECT_EQ(chart->GetProperty(9)->name, "Time Scale4");
    EXPECT_EQ(chart->GetProperty(10)->link, &chart->currentAddress.link);

    // Storage holds 32 characters of a name. The clone comes back with the cut name, yet both
    // store the same bytes, since the original's 40 characters are cut as well.
    chart->lines[1].name = QString(40, 'n');
    Bind(*chart, chart->lines[0].scale->marks[2].link);
    const auto copy = chart->CloneAs<CUnitTimeChart>();
    EXPECT_EQ(copy->lines[1].name, QString(32, 'n'));
    EXPECT_EQ(Stored(*copy), Stored(*chart));

    chart->SetTimeSections(255);
    EXPECT_THAT(Refusal(*chart).toStdString(), testing::HasSubstr("Time Chart"));
}

TEST_F(Charts, AnOldTimeChartIsReadAndADamagedOneRefused)
{
    const QByteArray noLink = Hex("ffffffff ffffffff");
    // Builds the old form around one replaceable count, so that the good file and the damaged ones
    // differ in those four bytes alone.
    const auto form = [&](const char* valueMarks) {
        return Hex("0000 01 22222200 11111100 00000000 00000000 03000000") + Hex(valueMarks) + Hex("00000000")
               + noLink.repeated(3) + Hex("40000000 ee 01 14000000 00000000") + noLink + Hex("00000000") + noLink
               + Hex("00000000 3c000000 00000000 00000000 01000000 33333300 02")
               + QByteArray("Oil").leftJustified(32, 0) + Hex("01 01000000 02000000 00 03 01 00000000") + noLink;
    };
    const auto chart = LoadOld<CUnitTimeChart>(InsertCommand::TimeChart, form("01000000"));
    EXPECT_EQ(chart->backColor, kGrey2);
    EXPECT_EQ(chart->timeGridCount, 5);
    EXPECT_EQ(chart->storageSize, 20);
    EXPECT_EQ(chart->lines.at(0).name, "Oil");
    EXPECT_EQ(chart->lines.at(0).scale->maximum, 2U);

    // No time marks and one value mark leave no section to divide by.
    chart->SetStoredRect({0, 0, 100, 100});
    EXPECT_FALSE(ExtentOf(Preview(*chart), kGrey2).IsEmpty());

    // Read low byte first, the counts are -1, 256 and 2147483647: one negative, one moderately too
    // large and one huge. They must end in an archive exception.
    for (const char* count : {"ffffffff", "00010000", "ffffff7f"})
        EXPECT_THROW(LoadOld<CUnitTimeChart>(InsertCommand::TimeChart, form(count)), CArchiveException) << count;
}

// One bound link changes the layout of the whole record: eight values gain a link byte, here 00,
// although only the pick-over link is bound. The mode has no link and stays a single byte in both
// forms.
TEST_F(Charts, AnXyTrendHasEightLinksOrNone)
{
    auto curve = Placed<CUnitXyCurve>();
    curve->horDistance.value = 1;
    curve->verDistance.value = 2;
    curve->mode.value = XyCurveMode::Dot;
    curve->color.value = kGrey1;
    curve->realCount.value = 3;
    EXPECT_EQ(Record(*curve), Hex("51 00 0000 0000 0a00 1400 2800 1e00 0100 0200 01 111111 0300 00"));
    Bind(*curve, curve->pickOver.link);
    EXPECT_EQ(Record(*curve),
              BoundRecord("51", "0a00 00 1400 00 2800 00 1e00 00 0100 00 0200 00 01 111111 00 0300 00 010100"));
}

// The second byte is ff even with nothing bound and a unit count of 0000, so the link bytes are
// present from the start. The trailing look is the same in both records, as none of the changed
// fields belongs to it.
TEST_F(Charts, AnXyPolyMapIsWrittenEvenWithoutLinks)
{
    auto map = Placed<CUnitXyCurveEx>();
    const QByteArray look = Hex("01 000000 00 ffffff 00 000000 00 000000 00 04000000 00 01000000 00");
    EXPECT_EQ(Record(*map), Hex("5b ff 0000 0000 0a00 00 1400 00 2800 00 1e00 00 00 00 64000000 01 00000000 00 00"
                                "00 64000000 00000000 01 01 00 64000000 00000000 01 01 02 00 02")
                                + look);

    map->sharedBlock = false;
    map->registerBuffer = true;
    map->redraw.value = true;
    map->yAxis.registerCode = 300;
    map->yAxis.range = {OperandFormat::Unsigned, 0, 9, 5};
    Bind(*map, map->yAxis.pickData.link);
    EXPECT_EQ(Record(*map),
              BoundRecord("5b", "0a00 00 1400 00 2800 00 1e00 00 00 01 64000000 00 00 00000000 00 00 2c010000 010100 00"
                                "00 64000000 00000000 01 01 03 09000000 05000000 01 10 02 01 02 00 00")
                  + look);
    EXPECT_EQ(map->GetProperty(9)->linkType, ValueType::NoValue);
}

TEST_F(Charts, AProcessOrbitRefusesAPathThatItsRecordCannotHold)
{
    auto orbit = Placed<CUnitPathProgress>();
    orbit->pathSet = true;
    // The length byte counts the closing zero, so three characters give 04 61626300. By that rule
    // 255 characters would need a length of 256, which no single byte holds. Unlike the trend's
    // record, this one puts the width, 1e00, before the height, 2800.
    orbit->filePath.value = "abc";
    orbit->frameColor = kGrey1;
    orbit->processedColor = kGrey2;
    orbit->secondUnprocessedColor = kGrey3;
    orbit->unit = LengthUnit::Millimetre;
    EXPECT_EQ(Record(*orbit), Hex("63 ff 0000 0000 0a00 00 1400 00 1e00 2800 01 04 61626300 00 01 00 00"
                                  "ffffff 111111 000000 222222 333333 000000 03"));
    orbit->fileName.value = QString(255, 'x');
    EXPECT_THAT(Refusal(*orbit).toStdString(), testing::HasSubstr("Process Orbit"));

    const auto old = LoadOld<CUnitPathProgress>(InsertCommand::PathProgress,
                                                Hex("0000 11111100 22222200 33333300 00000000 06000000"));
    EXPECT_EQ(old->frameColor, kGrey3);
    EXPECT_EQ(CUnitPathProgress::GetUnitName(old->unit), "um");
    // A unit outside the known range has an empty name instead of failing.
    EXPECT_EQ(CUnitPathProgress::GetUnitName(LengthUnit{7}), "");
}

} // namespace
