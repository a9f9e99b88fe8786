#include "Model/display/DisplayPartTest.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/special/UnitCameraPic.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/display/special/UnitMarcoDCMap.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/special/UnitWindow.h"

using SpecialParts = DisplayPartTest;

TEST_F(SpecialParts, Records)
{
    const auto window = Place<CUnitWindow>();
    window->totalLength.value = 320;
    window->windowLength.value = 200;
    window->direction = WindowDirection::Vertical;
    EXPECT_EQ(Record(*window), Hex("34 00 0000 0000 0100 0200 0300 0400 4001 c800 01"));

    const auto print = Place<CUnitPrint>();
    print->cut = true;
    EXPECT_EQ(Record(*print), Hex("3a 00 0000 0000 0100 0200 0300 0400 01 00"));

    const auto camera = Place<CUnitCameraPic>();
    camera->ipAddress.value = 0xC0A80102;
    camera->port.value = 80;
    EXPECT_EQ(Record(*camera), Hex("64 ff 0000 0000 0100 00 0200 00 0400 00 0300 00"
                                   "0201a8c0 00 5000 00 00 ffffff 9001 2c01 ff 00 00"));

    const auto canvas = Place<CUnitMarcoDCMap>();
    canvas->id = 9;
    EXPECT_EQ(Record(*canvas), Hex("65 ff 0000 0000 0100 00 0200 00 0400 0300 09000000 00 ffffff"));
    canvas->transparent = true;
    EXPECT_EQ(Record(*canvas), Hex("65 ff 0000 0000 0100 00 0200 00 0400 0300 09000000 01"));

    const auto browser = Place<CUnitExplorer>();
    browser->address = "a.b";
    EXPECT_EQ(Record(*browser), Hex("c8 00 0000 0000 0100 0200 0300 0400 04 612e6200"));
    browser->address = QString(254, u'a');
    EXPECT_EQ(Refusal(*browser), "");
    browser->address += u'a';
    EXPECT_TRUE(Refusal(*browser).contains("Browser"));
}

TEST_F(SpecialParts, AnEventExportCarriesItsHeadingsAndEventsThroughACopy)
{
    const auto source = Make<CUnitHstyEventDump>();
    source->columnTitles = {"A", "", "C"};
    source->fileNameMode = EventFileNaming::SuffixNumber;
    source->fileNameParam = 7;
    source->clearAfterExport = true;
    source->AddMessage(*Psw(300), "Hot", true);
    source->SetRegister(*Psw(400));
    EXPECT_TRUE(source->CreateRegisterVariable()->MatchesAll(*Psw(400)));
    source->registerKind = 3;

    const auto copy = Make<CUnitHstyEventDump>();
    copy->CopyCommonFrom(*source->Clone());
    const auto text = [](const QByteArray& bytes) { return char(bytes.size() + 1) + Hex("000000") + bytes + '\0'; };
    EXPECT_EQ(Record(*copy), Hex("68 00 0000 0000 02") + text("CE.csv") + Hex("0700 00 01") + text("NO") + text("A")
                                 + text("") + text("C") + text("Alarm Object") + text("Trigger condition")
                                 + Hex("01000000") + text("PSW300") + text("Hot") + text("Down Edge")
                                 + Hex("03 90010000 64000000 00 00"));
}

TEST_F(SpecialParts, AWindowOpensWhereItOverflowsLeast)
{
    const int spacing = m_project.GetPanel().GetWindowSpace().width();
    const int margin = m_project.GetPanel().GetMarginSpace().width();
    const auto part = Place<CUnitWindow>({0, 0, 50, 10});
    part->totalLength.value = 320;
    part->windowLength.value = 200;
    for (const auto& [x, position] :
         {std::pair{10, 60 + spacing}, {250, 50 - spacing}, {136, margin}, {135, 120 - margin}}) {
        part->x.value = x;
        EXPECT_EQ(part->ComputePosition(), position);
    }

    part->ApplyStaticConfig(false);
    EXPECT_EQ(part->Evaluate(), CVariantData::NoValue());
    part->ApplyStaticConfig(true);
    EXPECT_EQ(part->Evaluate(), CVariantData::Int(120 - margin));
    Bind(*part, part->height.link);
    EXPECT_EQ(part->Evaluate(), CVariantData::NoValue());
}

TEST_F(SpecialParts, ReadsEarlierFiles)
{
    const QByteArray camera = Hex("00000000 00 50000000 00 00 ffffff00 90010000 2c010000 10000000");
    EXPECT_EQ(LoadFields<CUnitCameraPic>(102, camera)->gray, 16);
    EXPECT_TRUE(LoadFields<CUnitCameraPic>(116, camera + Hex("01000000"))->colorMode);

    const QByteArray noLink = Hex("ffffffff ffffffff");
    const QByteArray window = Hex("01 40010000 c8000000") + noLink + noLink;
    EXPECT_EQ(LoadFields<CUnitWindow>(0, Hex("0100") + window)->windowNumber.value, -1);
    EXPECT_EQ(LoadFields<CUnitWindow>(0, Hex("0200") + window + Hex("07000000") + noLink)->windowNumber.value, 7);
    EXPECT_EQ(LoadFields<CUnitExplorer>(0, Hex("0100 03 612e62"))->address, "a.b");
    EXPECT_FALSE(LoadFields<CUnitPrint>(0, Hex("0100 01"))->cut);
    EXPECT_EQ(m_project.GetPrinterPoints(), 1);
}
