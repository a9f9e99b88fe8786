/*
 * Tests the property sheets of single parts and of the alarm and print windows. Make creates a
 * part that the fixture owns, Edit runs a script on its sheet and closes it with OK, and the test
 * then compares the part's own fields. Many cases open one page before they change something on
 * another, because pages share the part and a page must not write back what it read earlier.
 */
#include "EditorSupport/EditorTest.h"

#include "Platform/Raster.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/pages/shapes/StopBar.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PrintWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

class PartSheets : public EditorTest
{
protected:
    // The id and Unit must agree: the cast to a reference throws std::bad_cast if the part created
    // is of another type. The part measures 100 x 50, which the test of turned pictures relies on.
    template <class Unit = CUnit>
    Unit& Make(TypeId id)
    {
        m_parts.push_back(CUnitFactory::Instance().Create(id, Project()));
        m_parts.back()->SetStoredRect({1100, 800, 1200, 850});
        return dynamic_cast<Unit&>(*m_parts.back());
    }

    // Returns the variable itself and not a copy, so a test can read the address again after a
    // sheet has changed it.
    CUnitActVar& AddBit(CUnit& holder, EXPROPERTY& link, int address)
    {
        CUnitActVar& bit = holder.GetBitVariable(link);
        bit.SetBitObject(kLocalLink);
        bit.address.value = address;
        return bit;
    }

    /// Works the part's sheet, which must then close with OK.
    static void Edit(CUnit& part, const CUser::Script& script)
    {
        DriveDialog([&] { part.ShowProperty(nullptr); },
                    [&](CUser& user) {
                        script(user);
                        EXPECT_TRUE(user.Ok());
                    });
    }

    // The image is saved when this is called, not when the script runs, under a name made of its
    // colour alone. Two images of one colour thus share a file; chained Open calls can use both,
    // since the first call is done before the argument of the next is evaluated.
    CUser::Script ChooseImage(QSize size, ColorRef color)
    {
        const QString path = m_folder.filePath(QString::number(color) + ".png");
        FilledImage(size, color).save(path);
        return [path](CUser& files) {
            files.Window().findChild<QLineEdit*>("fileNameEdit")->setText(path);
            static_cast<QDialog&>(files.Window()).accept();
        };
    }

    UnitList m_parts;
};

} // namespace

TEST_F(PartSheets, ASheetThatIsOnlyLookedAtChangesNothing)
{
    for (const TypeId id : CUnitFactory::Instance().GetTypeIds())
        Make(id);
    // A new event export names no word register, so its page would choose one.
    for (const UnitPtr& part : m_parts) {
        if (auto* events = dynamic_cast<CUnitHstyEventDump*>(part.get()))
            events->registerKind = kObjectPsw;
    }
    // And those whose pages have more to lose.
    Make<CUnitPaint>(TypeId::PaintLine).SetMeekFill({Rgb(0, 0, 255), 40});
    Make<CUnitPaint>(TypeId::PaintRect).SetHatchFill({.style = 52});
    // The count includes the two end colours, so 3 colours need one position between them.
    Make<CUnitPaint>(TypeId::PaintEllipse).SetLinearFill({.colors = {1, 2, 3}, .positions = {0.3f}, .count = 3});
    Make<CUnitPaint>(TypeId::PaintRectRound).SetCentreFill({.centreX = 0.123f, .centreY = 5});
    Make<CUnitPaintArc>(TypeId::PaintArc).SetPie(true);
    Make<CUnitPaintFold>(TypeId::PaintFold).SetOpen(false);
    Make<CUnitText>(TypeId::Text).SetLanguageTexts("a", {"b", "c"});
    Make<CUnitMap>(TypeId::Map).SetPictureFromBitmapWithKey(FilledImage({8, 8}, Rgb(0, 128, 0)), kBlack);
    auto& linked = Make<CUnitPaint>(TypeId::PaintRect);
    AddBit(linked, linked.SolidFillColor().link, 300);
    auto& key = Make<CUnitKey>(TypeId::Key);
    AddBit(key, key.operating.link, 300);

    int pageless = 0;
    for (int number = 0; const UnitPtr& part : m_parts) {
        // The number keeps the names apart where a kind occurs twice, and a slash in a kind's name
        // would otherwise act as a folder.
        const QString name = QStringLiteral("sheets/%1-%2").arg(number++).arg(part->GetKindName().replace('/', ' '));
        SCOPED_TRACE(qPrintable(name));
        const auto open = [&] { part->ShowProperty(nullptr); };
        // This type answers with a message instead of a sheet, so the visits below would have no
        // dialog to drive.
        if (part->GetTypeId() == TypeId::TimeChart) {
            open();
            pageless += m_messages.Take().join(' ').contains("no property page");
            continue;
        }
        // One snapshot serves both visits: a change that leaks through Cancel shows up as well as
        // one made by OK.
        const QByteArray before = SaveToBuffer(*part);
        VisitAndCancel(open);
        VisitAndAccept(open, name);
        EXPECT_EQ(SaveToBuffer(*part), before);
        EXPECT_EQ(m_messages.Take(), QStringList());
    }
    EXPECT_EQ(pageless, 1);
}

TEST_F(PartSheets, OutlinesAndPlainFills)
{
    auto& box = Make<CUnitPaintRectRound>(TypeId::PaintRectRound);
    Edit(box, [](CUser& user) {
        EXPECT_FALSE(user.IsShown("Light"));
        // Each refused OK shows one message, hence the two counted below: first for a thickness of
        // 300, then for a diameter of 0 on the other page.
        EXPECT_FALSE(user.Type("Thick", "300").Ok());
        EXPECT_FALSE(user.Type("Thick", "3").Tab("Round rectangle").Type("Round Diameter", "0").Ok());
        user.Type("Round Diameter", "30")
            .Tab("Fill")
            .Choose("Fill kind", "Dot")
            .Type("Value: 1", "8")
            .Screenshot("sheets/fill-dot")
            .Apply();
        user.Choose("Fill kind", "Meek").Screenshot("sheets/fill-meek");
        // The pattern list counts from 1 and the stored style from 0, so 53 becomes 52. X goes
        // into the first part of the origin.
        user.Choose("Fill kind", "Hatch").Choose("Pattern", "53").Type("X", "4");
    });
    EXPECT_EQ(m_messages.Take().size(), 2);
    EXPECT_EQ(box.frameWidth.value, 3);
    EXPECT_EQ(box.corner, 30);
    EXPECT_EQ(box.GetHatchFill(), (HatchFill{.style = 52, .origin = {4, 0}}));
    Edit(box, [](CUser& user) { user.Tab("Fill").Choose("Fill kind", "None"); });
    EXPECT_FALSE(box.IsFilled());

    auto& line = Make<CUnitPaint>(TypeId::PaintLine);
    Edit(line, [](CUser& user) { user.Type("Light", "-30"); });
    EXPECT_EQ(line.GetMeekFill().percent, -30);
    auto& arc = Make<CUnitPaintArc>(TypeId::PaintArc);
    Edit(arc, [](CUser& user) { user.Tab("Pie").Click("Pie"); });
    EXPECT_TRUE(arc.IsPie());
    auto& block = Make<CUnitPaintFoldEx>(TypeId::PaintFoldEx);
    Edit(block, [](CUser& user) { user.Click("Right->Left").Type("Block", "12"); });
    EXPECT_EQ(std::pair(block.direction, block.blockSize.value), std::pair(BandDirection::Left, 12));
}

TEST_F(PartSheets, Gradients)
{
    auto& box = Make<CUnitPaint>(TypeId::PaintRect);
    Edit(box, [](CUser& user) {
        // With both extra stops on there are 5 colours and 3 positions: 0.5 for the stop dragged
        // below, then 0.75 and 0.875, each halfway from its neighbour to the end.
        user.Tab("Fill").Choose("Fill kind", "Linear").Choose("Kind", 10).Click("Middle 2").Click("Middle 3");
        auto& bar = static_cast<CStopBar&>(user.Find("Stops"));
        QTest::mousePress(&bar, Qt::LeftButton, {}, {bar.StopToX(0.5f), 5});
        // The move is built by hand to carry the held left button. Its x of -50 lies left of the
        // bar, and the stop must halt at 3/274, about 0.011, instead of going below 0.
        QMouseEvent drag(QEvent::MouseMove, QPoint(-50, 5), QPoint(), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&bar, &drag);
        QTest::mouseRelease(&bar, Qt::LeftButton);
        // A negative angle is stored as its positive equal: 360 - 30 = 330.
        user.Click("Angle").Type("Degrees", "-30").Screenshot("sheets/fill-linear");
    });
    const LinearFill linear = box.GetLinearFill();
    EXPECT_THAT(linear.colors, testing::ElementsAre(kBlack, kWhite, testing::_, testing::_, kBlack));
    EXPECT_THAT(linear.positions, testing::ElementsAre(3.0f / 274, 0.75f, 0.875f));
    EXPECT_EQ(std::tuple(linear.count, linear.mode, linear.angle), std::tuple(5, LinearMode::Angle, 330));

    Edit(box, [](CUser& user) {
        user.Tab("Fill").Choose("Fill kind", "Centerar");
        auto sliders = user.Window().findChildren<QSlider*>();
        // findChildren also returns sliders that are not on show, so these are removed first and
        // the indexes count visible ones.
        sliders.removeIf([](const QSlider* slider) { return !slider->isVisible(); });
        sliders.at(0)->setValue(sliders.at(0)->maximum());
        sliders.at(2)->setValue(0);
    });
    EXPECT_EQ(box.GetCentreFill(), (CentreFill{kWhite, kBlack, 9, 0.5f, 0.5f, 0}));
}

TEST_F(PartSheets, ALargePolygonTurnsOnceAndKeepsItsNewSize)
{
    auto& polygon = Make<CUnitPaintFold>(TypeId::PaintFold);
    polygon.SetVertices({{10, 20}, {3010, 20}, {1510, 70}});
    Edit(polygon, [](CUser& user) {
        user.Tab("Position").Tab("Polygon");
        EXPECT_EQ(user.Entries("Points"), (QStringList{"P1=[0,0]", "P2=[3000,0]", "P3=[1500,50]"}));
        // 450 is a full turn plus 90 degrees. Seen from the corner (10, 20), the quarter turn
        // takes (3000, 0) to (0, -3000); moving the result back to that corner adds 3000, so P1
        // ends at (10, 3020) and P2 at (10, 20). The OK after Apply must neither turn the polygon
        // again nor bring back the size from the Position page.
        user.Open("Revolve", [](CUser& angle) { angle.Type("Angle", "450").Ok(); }).Apply();
    });
    EXPECT_EQ(polygon.GetVertices(), (QPolygon{{10, 3020}, {10, 20}, {60, 1520}}));
}

TEST_F(PartSheets, TextsAndNumbers)
{
    auto& text = Make<CUnitText>(TypeId::Text);
    Edit(text, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Value"));
        user.Type("Content", "Pump 1").Click("Right").Click("Transparent");
    });
    EXPECT_EQ(std::tuple(text.text.value, text.hAlign.value, text.transparent.value),
              std::tuple("Pump 1", HorAlign::Right, true));

    // Language texts are put in so that the change to a number has something to drop.
    text.SetLanguageTexts("a", {"b", "c"});
    Edit(text, [](CUser& user) {
        EXPECT_FALSE(user.Click("Number").Click("Hex").Type("Value", "123").Type("Digit", "x").Ok());
        user.Type("Digit", "4");
    });
    EXPECT_EQ(std::tuple(text.text.value, text.dataFormat, text.digits.value),
              std::tuple("123", OperandFormat::Hex, 4));
    EXPECT_FALSE(text.IsMultiLanguage());
}

TEST_F(PartSheets, AKeysEqualRegistersAreChangedTogether)
{
    auto& key = Make<CUnitKey>(TypeId::Key);
    const CUnitActVar& first = AddBit(key, key.operating.link, 300);
    const CUnitActVar& second = AddBit(key, key.control.link, 300);
    const CUnitActVar& other = AddBit(key, key.delayTime.link, 301);
    Edit(key, [](CUser& user) {
        user.Type("Width", "77").Tab("Object");
        // The two variables at 300 share one row. No row is chosen, so Change... works on the
        // first and must move both to 400, while 301 and the width typed on another page stay.
        EXPECT_EQ(user.Entries("Registers"), (QStringList{"1|READ,READ|PSB300", "2|READ|PSB301"}));
        user.Open("Change...", [](CUser& page) { page.Type("Address", "400").Ok(); });
    });
    EXPECT_THAT((std::array{first.address.value, second.address.value, other.address.value, key.width.value}),
                testing::ElementsAre(400, 400, 301, 77));
}

TEST_F(PartSheets, OkAfterApplyKeepsWhatALaterPageApplied)
{
    auto& polygon = Make<CUnitPaintFold>(TypeId::PaintFold);
    polygon.SetOpen(false);
    polygon.ResetFill();
    // The Color page is opened before the fill is applied; the OK that follows must not write back
    // the missing fill from that time.
    Edit(polygon, [](CUser& user) { user.Tab("Color").Tab("Fill").Choose("Fill kind", "Solid").Apply(); });
    EXPECT_TRUE(polygon.IsFilled());

    auto& text = Make<CUnitText>(TypeId::Text);
    Edit(text, [](CUser& user) {
        user.Tab("Font").Open("Art", [](CUser& style) { style.SetChecked("Brink", true).Ok(); }).Apply();
        user.Tab("Display").Type("Content", "Pump 2");
    });
    EXPECT_TRUE(text.artStyle.outline);
    EXPECT_EQ(text.text.value, "Pump 2");
}

TEST_F(PartSheets, TheObjectAndPositionPagesShareTheRegisterThatMovesAGroup)
{
    CUnit& group = Make(TypeId::Group);
    Edit(group, [](CUser& user) { user.Tab("Position").Click("Horizontal"); });
    Edit(group, [](CUser& user) {
        // Position is visited first so that both pages are open when the address changes; OK must
        // not let the old register return.
        user.Tab("Position").Tab("Object").Open("Change...", [](CUser& page) { page.Type("Address", "400").Ok(); });
    });
    Edit(group, [](CUser& user) {
        EXPECT_EQ(user.Entries("Registers"), QStringList{"1|READ|PSW400"});
        // Clicking Horizontal again takes the register away, and after Apply the Object page must
        // list nothing, without the sheet being reopened.
        user.Tab("Position").Click("Horizontal").Apply();
        EXPECT_EQ(user.Tab("Object").Entries("Registers"), QStringList());
    });
}

TEST_F(PartSheets, BeepsAndConversions)
{
    auto& beep = Make<CUnitActBeep>(TypeId::ActBeep);
    Edit(beep, [](CUser& user) { user.Click("Continue").Click("Close"); });
    EXPECT_EQ(std::pair(beep.mode, beep.operand.value), std::pair(BeepMode::Continuous, 1));

    auto& convert = Make<CUnitActConvert>(TypeId::ActConvert);
    Edit(convert, [](CUser& user) {
        // A leading 0 makes the number octal, so 010 is 8. The empty maximum ends up as 100.
        user.Type("Operand", "-5").Type("Source > Min", "010").Type("Source > Max", "");
        // Float is chosen before the maximum is typed; 2.5 is then kept as its 32-bit float
        // pattern, 0x40200000.
        user.Choose("Result > Format", "Float").Type("Result > Max", "2.5");
    });
    EXPECT_EQ(std::tuple(convert.operand.value, convert.source.low.value, convert.source.up.value),
              std::tuple(-5, 8u, 100u));
    EXPECT_EQ(std::pair(convert.target.format, convert.target.up.value), std::pair(OperandFormat::Float, 0x40200000u));
}

TEST_F(PartSheets, PicturesMasksAndTurns)
{
    auto& picture = Make<CUnitMap>(TypeId::Map);
    picture.SetPictureBitmap(FilledImage({8, 4}, Rgb(255, 0, 0)));
    Edit(picture, [&](CUser& user) {
        user.Tab("Position").Tab("Map").Click("Transparency").Click("Mask");
        // A mask must have the size of the picture: 3 x 3 is refused with the message below, and 8
        // x 4 is taken.
        user.Open("Changing", ChooseImage({3, 3}, kWhite)).Open("Changing", ChooseImage({8, 4}, kWhite));
        // Turns add up: 270 + 180 = 450, a quarter turn beyond a full one, so 100 x 50 becomes 50
        // x 100. The last choice alone would leave the size as it was.
        user.Choose("Turn by", "270°").Choose("Turn by", "180°");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Mask map is different than normal"});
    EXPECT_TRUE(picture.transparent);
    EXPECT_EQ(picture.GetRect().Size(), QSize(50, 100));

    // A picture of another size drops the mask, even one that was chosen just now.
    Edit(picture, [&](CUser& user) {
        user.Click("Mask")
            .Open("Changing", ChooseImage({8, 4}, kBlack))
            .Click("Normal")
            .Open("Changing", ChooseImage({6, 6}, 1));
        // The list now holds pictures 6, 20 and 30 pixels wide; Bitmap2 is the one of 20, so 30 is
        // the last of the two left.
        user.Open("Add", ChooseImage({20, 20}, 2))
            .Open("Add", ChooseImage({30, 30}, 3))
            .Choose("Pictures", "Bitmap2")
            .Click("Del");
    });
    EXPECT_FALSE(picture.transparent);
    ASSERT_EQ(picture.GetPictureBitmaps().size(), 2u);
    EXPECT_EQ(picture.GetPictureBitmaps().back().width(), 30);
}

TEST_F(PartSheets, AlarmAndPrintWindowsAreAddedThroughTheirSheets)
{
    // There is no part before the sheet opens, so Edit cannot be used; the window is looked up in
    // the project after OK.
    DriveDialog([&] { Project().GetAlarmWindows().OnTreeCommand(TreeCommand::Add); },
                [](CUser& user) {
                    user.VisitTabs("sheets/alarm-window").Tab("Object").Type("Address", "333").Tab("Alarm window");
                    EXPECT_FALSE(user.Type("Width", "10001").Ok());
                    EXPECT_TRUE(user.Type("Width", "300").Type("X", "40").Choose("Period", "After 1 min").Ok());
                });
    auto& alarm = dynamic_cast<CAlarmWindow&>(*Project().GetAlarmWindows().GetPages().at(0));
    // The period After 1 min is stored as 60, so the cycle counts seconds.
    EXPECT_EQ(std::tuple(alarm.GetSize().width(), alarm.GetPopupPosition().x(), alarm.GetPopupCycle()),
              std::tuple(300, 40, 60));
    EXPECT_EQ(alarm.GetTriggerVariable()->address.value, 333);

    DriveDialog([&] { Project().GetPrintWindows().OnTreeCommand(TreeCommand::Add); },
                [](CUser& user) {
                    user.VisitTabs("sheets/print-window")
                        .Tab("Print Window")
                        .SetChecked("Cut", true)
                        .Type("Name", "Ticket")
                        .Ok();
                });
    auto& print = dynamic_cast<CPrintWindow&>(*Project().GetPrintWindows().GetPages().at(0));
    EXPECT_EQ(print.GetName(), "Ticket");
    EXPECT_TRUE(print.GetPrintSettings().cut);
}
