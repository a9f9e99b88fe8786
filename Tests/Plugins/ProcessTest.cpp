/*
 * Tests the parts that picture a process: dynamic pictures, animations, valves, pumps, pipes,
 * vessels, instruments and the orbit. Most tests set a part up through its sheet and check the
 * units inside it with SubPart, or run the project and judge what the panel shows after registers
 * change. A cancelled or refused sheet is checked against a clone taken beforehand. Some tests
 * also set the editor's drawing beside the panel's. Since RunOnPanel reopens the project, a unit
 * is looked up again after it, while a reference held across a sheet relies on the sheet changing
 * that unit in place.
 */
#include "Content/kit/Style.h"
#include "Platform/Paths.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/DialGeometry.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/project/PicList.h"
#include "PlavEx/project/RunData.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/PreviewFit.h"
#include "TempDll/Kit/SubPart.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace std::chrono_literals;
namespace palette = content::palette;

namespace {

class ProcessTest : public PluginTest
{
protected:
    /// Chooses the file in the dialog that the button opens.
    static void ChooseFile(CUser& user, const QString& button, const QString& path)
    {
        user.Open(button, [&](CUser& files) {
            // Relies on the window being Qt's own file dialog. The file is selected first, as
            // accept takes what is selected then; accept is protected in QFileDialog, so it is
            // called by its name.
            auto& dialog = static_cast<QFileDialog&>(files.Window());
            dialog.selectFile(path);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }

    QString RedPicture()
    {
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        // BMP keeps the pixels as they are, so the red arrives exact and can be compared with
        // kRed.
        const QString path = m_files.filePath("red.bmp");
        EXPECT_TRUE(red.save(path));
        return path;
    }

    /// Whether a pixel within `reach` of the point is red, as a pointer is; the panel has fewer colours than its red.
    static bool IsRedNear(const QImage& screen, QPoint point, int reach)
    {
        // A reach of 1 looks at 3 by 3 pixels, a reach of 2 at 5 by 5, which absorbs the rounding
        // of the pointer's place.
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const QColor pixel = screen.pixelColor(point + QPoint(dx, dy));
                if (pixel.red() > 160 && pixel.green() < 100)
                    return true;
            }
        }
        return false;
    }

    // The folder and its pictures vanish with the fixture, so a path from it is good within one
    // test.
    QTemporaryDir m_files;
};

TEST(PreviewFit, APictureFillsTheSideOfTheBoxThatItReachesFirst)
{
    const QRect box(130, 10, 200, 125);
    struct Case
    {
        QSize picture;
        QRect stretched;
        QRect shrunk;
    };
    for (const auto& [picture, stretched, shrunk] : {
             // The width is reached first: 400 by 200 becomes 200 by 100, and 25 of the 125 rows
             // stay free. Half of that is 12.5, which stretching rounds down to y = 22 and
             // shrinking up to y = 23; the two functions differ in this throughout.
             Case{{400, 200}, {130, 22, 200, 100}, {130, 23, 200, 100}},
             Case{{100, 100}, {167, 10, 125, 125}, {180, 23, 100, 100}},
             // Wider than the box in proportion, though not twice as wide as high.
             Case{{190, 100}, {130, 20, 200, 105}, {135, 23, 190, 100}},
             Case{{50, 250}, {217, 10, 25, 125}, {218, 10, 25, 125}},
         }) {
        SCOPED_TRACE(testing::PrintToString(picture));
        EXPECT_EQ(StretchIntoBox(picture, box), stretched);
        EXPECT_EQ(ShrinkIntoBox(picture, box), shrunk);
    }
    // A picture without width has no proportion to keep, so the result is an empty rectangle.
    EXPECT_EQ(StretchIntoBox({0, 10}, box), QRect());
}

TEST_F(ProcessTest, ADynamicPictureShowsThePictureOfItsRegistersValue)
{
    Insert("Dynamic Map", [](CUser& user) {
        user.Type("Address", "300");
        EXPECT_EQ(user.Tab("Map").Entries("Pictures").size(), 16);
    });
    RunOnPanel();

    // The colour differs from one value to the next, so a panel that stayed on an earlier picture
    // would fail.
    for (const auto& [value, color] : {std::pair(1, palette::kGood), {3, palette::kDanger}, {7, palette::kGood}}) {
        m_panel.Psw().SetWord(300, value);
        EXPECT_TRUE(IsFilledWith(OnPanel(0), color)) << value;
    }
}

TEST_F(ProcessTest, APictureFromAFileReachesThePartOnlyOnOk)
{
    Insert("Dynamic Map");
    const QString red = RedPicture();
    const UnitPtr before = Part(0).Clone();
    // The file dialog is accepted but the sheet is not, so Inspect cancels it and the picture has
    // to be dropped.
    Inspect(0, [&](CUser& user) { ChooseFile(user.Tab("Map").Choose("Pictures", 2), "Changing..", red); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [&](CUser& user) {
        ChooseFile(user.Type("Address", "300").Tab("Map").Choose("Pictures", 2), "Changing..", red);
    });
    // The picture selected on the page becomes the part's current one on OK.
    EXPECT_EQ(dynamic_cast<CUnitAlter&>(Part(0)).current.value, 2);
    RunOnPanel();
    m_panel.Psw().SetWord(300, 2);
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kRed));
    m_panel.Psw().SetWord(300, 1);
    EXPECT_FALSE(IsFilledWith(OnPanel(0), kRed));
}

TEST_F(ProcessTest, ARotateAnimationStepsAtItsPeriodAndPlaysTheFramesOfItsOrder)
{
    Insert("Rotate Animal", [](CUser& user) { user.Tab("Animation").Type("ms", "400"); });
    EXPECT_EQ(Part(0).children.size(), 4);
    RunOnPanel();
    // Four frames in 400 ms: one each 100 ms.
    const auto [changes, pictures] = Watch(0, 16);
    // 16 looks of 50 ms cover 800 ms, or 8 frames of 100 ms. One more or less depends on where in
    // a frame the watching starts.
    EXPECT_NEAR(changes, 8, 1);
    EXPECT_EQ(pictures, 4);

    // The comma at the end must not add a frame: the list is 2 and 0, and the panel then shows two
    // pictures.
    Edit(0, [](CUser& user) { user.Tab("Animation").Click("Random").Type("Frames", "2,0,"); });
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).list, (std::vector<int32_t>{2, 0}));
    RunOnPanel();
    EXPECT_EQ(Watch(0, 16).second, 2);

    // Back in the continuous order the list of two no longer counts, and the four frames play
    // again.
    Edit(0, [](CUser& user) { user.Tab("Animation").Click("Continue"); });
    RunOnPanel();
    EXPECT_EQ(Watch(0, 16).second, 4);
}

TEST_F(ProcessTest, ARandomOrderOfMoreFramesThanItsCountCanHoldIsRefused)
{
    Insert("Rotate Animal");
    const UnitPtr before = Part(0).Clone();
    QStringList frames;
    // The numbers run from 0 to 3 and are valid frames, so the refusal can come from nothing but
    // their count, one above 255.
    for (int frame = 0; frame < 256; ++frame)
        frames << QString::number(frame % 4);
    Inspect(0, [&](CUser& user) {
        user.Tab("Animation").Click("Random").Type("Frames", frames.join(','));
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_TRUE(LastMessage().contains("at most 255")) << LastMessage().toStdString();
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

TEST_F(ProcessTest, FramesAreAddedAfterTheSelectedOneAndCanAllBeDeleted)
{
    Insert("Rotate Animal");
    // A clone, since the sheet replaces the frames on OK and a pointer to the old one would
    // dangle.
    const UnitPtr second = Part(0).children[1]->Clone();
    Edit(0, [](CUser& user) {
        user.Tab("Animation clip").Choose("", 0).Open("Add", [](CUser& library) {
            library.Choose("Materials", 0).Click("Open");
        });
        EXPECT_EQ(user.Text(""), "Picture1");
    });
    ASSERT_EQ(Part(0).children.size(), 5);
    // The click before the double click picked a frame, which the sheet replaced: a new frame elsewhere in its memory
    // would pass for it, and take the next double click.
    const CUnit* picked = View().GetTool().GetSelection().at(0).sub;
    EXPECT_TRUE(!picked
                || std::ranges::any_of(Part(0).children, [&](const UnitPtr& frame) { return frame.get() == picked; }));
    // The new frame went in behind frame 0, so the former second frame moves from index 1 to 2.
    EXPECT_TRUE(Part(0).children[2]->IsEqualTo(*second));
    // The end is the index of the last frame: 3 becomes 4 with the fifth frame, and -1 once no
    // frame is left.
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).end, 4);

    Edit(0, [](CUser& user) {
        // The following frames move up after a deletion, so row 0 is deleted five times.
        for (int frame = 0; frame < 5; ++frame)
            user.Choose("", 0).Click("Delete");
    });
    EXPECT_TRUE(Part(0).children.empty());
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).end, -1);
}

TEST_F(ProcessTest, ADoubleClickOnAFrameEditsItsCopyUntilOk)
{
    Insert("Rotate Animal");
    const auto openFrame = [](CUser& user, int row, const CUser::Script& script) {
        auto* list = user.Tab("Animation clip").Window().findChild<QTreeWidget*>();
        ASSERT_TRUE(list);
        const QModelIndex line = list->model()->index(row, 0);
        // The signal is emitted directly, with no mouse involved, so the row needs no place on the
        // screen.
        DriveDialog([&] { emit list->doubleClicked(line); }, script);
    };
    // The frame's own sheet edits the page's copy, which reaches the part only with the animation's OK.
    const UnitPtr before = Part(0).Clone();
    // Read before the sheets open; the cancelled one must leave this width, and the accepted one
    // must halve it for frame 1 and leave frame 2 alone.
    const int width = Part(0).children[1]->GetStoredRect().Width();
    const auto narrow = [&](CUser& frame) {
        EXPECT_EQ(frame.Caption(), "Group");
        EXPECT_TRUE(frame.Tab("Position").Type("Width", QString::number(width / 2)).Ok());
    };
    Inspect(0, [&](CUser& user) { openFrame(user, 1, narrow); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [&](CUser& user) { openFrame(user, 1, narrow); });
    EXPECT_EQ(Part(0).children[1]->GetStoredRect().Width(), width / 2);
    EXPECT_EQ(Part(0).children[2]->GetStoredRect().Width(), width);
}

TEST_F(ProcessTest, AValveFlowsOnlyWhileItsFlowBitIsOnAndBackwardsWhenReversed)
{
    const auto valve = [](bool reverse) {
        return [=](CUser& user) {
            user.Type("Valve object > Address", "300").SetChecked("Flow of objects", true).Type("Address #2", "301");
            user.Tab("Valve").Click(reverse ? "Direction > Reverse" : "Direction > Normal");
            user.Tab("Speed").Type("Speed", "10");
        };
    };
    // Both valves listen to bits 300 and 301, so they start together and their pictures can be
    // compared at the same moments.
    const int forward = Insert("Valve", valve(false));
    const int backward = Insert("Valve", valve(true));
    RunOnPanel();
    const QImage closed = OnPanel(forward);
    EXPECT_EQ(Watch(forward, 10).first, 0);

    m_panel.Psb().SetBit(300, true);
    const QImage open = OnPanel(forward);
    EXPECT_NE(open, closed);
    // An open valve without flow shows another picture than a closed one, but stands still.
    EXPECT_EQ(Watch(forward, 10).first, 0);

    m_panel.Psb().SetBit(301, true);
    // Ten is the fastest speed: a pass over the three frames takes 300 ms.
    std::vector<QImage> forwards;
    std::vector<QImage> backwards;
    // In the middle of each frame.
    m_panel.Advance(50ms);
    for (int step = 0; step < 3; ++step) {
        forwards.push_back(OnPanel(forward));
        backwards.push_back(OnPanel(backward));
        m_panel.Advance(100ms);
    }
    EXPECT_NE(forwards[0], forwards[1]);
    EXPECT_NE(forwards[1], forwards[2]);
    // The same frames, each followed by the one before it.
    std::vector<int> frames;
    for (const QImage& picture : backwards)
        frames.push_back(int(std::ranges::find(forwards, picture) - forwards.begin()));
    for (int step = 1; step < 3; ++step) {
        ASSERT_LT(frames[step], 3);
        // One step back in a ring of three: from 2 to 1 gives (2 - 1 + 3) % 3 = 1, and from 0 to 2
        // gives (0 - 2 + 3) % 3 = 1. A forward step would give 2.
        EXPECT_EQ((frames[step - 1] - frames[step] + 3) % 3, 1);
    }
}

TEST_F(ProcessTest, ATouchOnAValveDoesWhatItsOperationSays)
{
    const int valve = Insert("Valve", [](CUser& user) {
        user.Type("Valve object > Address", "300").Tab("Valve").Click("Operation > Reverse");
    });
    RunOnPanel();
    // The first tap turns the bit on and the second off, so an operation that just sets the bit
    // fails in the second round.
    for (const bool open : {true, false}) {
        Tap(valve);
        m_panel.Advance(200ms);
        EXPECT_EQ(m_panel.Psb().GetBit(300), open);
    }
}

TEST_F(ProcessTest, TheSpeedMustLieWithinItsRange)
{
    Insert("Pump");
    for (const auto& [minimum, maximum, speed, message] : {
             // A range from 5 to 5 is empty even though the speed lies on it; the other two speeds
             // miss the range of 1 to 10 by one on either side.
             std::tuple("5", "5", "5", "Minimum should be less than Maximum"),
             std::tuple("1", "10", "11", "Speed should be less than or equal to Maximum"),
             std::tuple("1", "10", "0", "Speed should be greater than or equal to Minimum"),
         }) {
        Inspect(0, [&, minimum = minimum, maximum = maximum, speed = speed](CUser& user) {
            user.Tab("Speed").Type("Min", minimum).Type("Max", maximum).Type("Speed", speed);
            EXPECT_FALSE(user.Ok());
        });
        EXPECT_TRUE(LastMessage().contains(message)) << LastMessage().toStdString();
    }
    // The maximum itself is allowed: 4 in a range from 2 to 4.
    Edit(0, [](CUser& user) { user.Tab("Speed").Type("Min", "2").Type("Max", "4").Type("Speed", "4"); });
    const auto& speed = SubPart<CUnitActConvert>(Part(0), {2, -1, -3});
    EXPECT_EQ(speed.operand.value, 4);
}

TEST_F(ProcessTest, APumpTurnsWhileItsBitIsOnAtTheSpeedOfItsRegister)
{
    Insert("Pump", [](CUser& user) {
        user.Type("Address", "300").Tab("Speed").Click("Register").Open("Speed register", Register("PSW", 310));
    });
    RunOnPanel();
    EXPECT_EQ(Watch(0, 10).first, 0);
    m_panel.Psb().SetBit(300, true);
    m_panel.Psw().SetWord(310, 10);
    // The count of changes in the same 20 looks stands for the speed: more at 10 than at 1, and at
    // 1 still more than none.
    const int fast = Watch(0, 20).first;
    m_panel.Psw().SetWord(310, 1);
    const int slow = Watch(0, 20).first;
    EXPECT_GT(fast, slow);
    EXPECT_GT(slow, 0);

    Edit(0, [](CUser& user) { user.Tab("Speed").Click("Constant"); });
    // With a constant, nothing may stay behind in the unit that took the speed from the register.
    EXPECT_TRUE(SubPart(Part(0), {2, -1, -3}).contained.empty());
}

TEST_F(ProcessTest, AnotherFigureKeepsTheDirection)
{
    const auto pipe = [](const QString& direction) {
        return [=](CUser& user) {
            user.Tab("Aspect").Click(direction).Open(
                "Change Aspect", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 2).Ok()); });
        };
    };
    const int order = Insert("Pipe", pipe("Order"));
    const int reverse = Insert("Pipe", pipe("Reverse"));
    const auto frame = [this](int index, int frame) {
        // Draws a clone moved to the origin, so the part itself stays put and the different places
        // of the two pipes don't show in the comparison.
        UnitPtr copy = SubPart(Part(index), {1}).children.at(frame)->Clone();
        copy->MoveTo({0, 0}, true);
        QImage picture(copy->GetRect().Size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        copy->Draw(painter);
        return picture;
    };
    EXPECT_NE(frame(order, 0), frame(order, 2));
    // A reversed pipe holds the same frames from back to front. After the new figure, its frame 0
    // has to be frame 2 of the other pipe and the reverse, which fails if the gallery puts the
    // frames in as they come.
    EXPECT_EQ(frame(reverse, 0), frame(order, 2));
    EXPECT_EQ(frame(reverse, 2), frame(order, 0));
    EXPECT_EQ(dynamic_cast<const CUnitAlter&>(SubPart(Part(reverse), {1})).current.value, 1);
}

TEST_F(ProcessTest, ARetortsLevelFollowsItsRegisterAndBlinksOutsideItsLimit)
{
    Insert("Retort", [](CUser& user) {
        user.Type("Address", "300").Tab("Range").SetChecked("Alarm", true).SetChecked("Check Max", true);
        user.Type("Max limit", "80").Click("Alarm Fast");
    });
    RunOnPanel();
    // The fluid is measured by its colour. The count at 0 is taken off later, as the part may show
    // that colour elsewhere too.
    const auto fluid = [this] { return CountPixels(OnPanel(0), palette::kAccent); };
    m_panel.Psw().SetWord(300, 0);
    const int empty = fluid();
    m_panel.Psw().SetWord(300, 40);
    const int low = fluid();
    m_panel.Psw().SetWord(300, 80);
    const int high = fluid();
    EXPECT_LT(empty, low);
    // 80 is twice 40, so the fluid above the empty level has to double. The tenth allows for rows
    // of pixels that are cut off.
    EXPECT_NEAR(high - empty, 2 * (low - empty), (low - empty) / 10);
    // The limit of 80 itself is still inside, so nothing blinks; 90 is beyond it and does.
    EXPECT_EQ(Watch(0, 10).first, 0);

    m_panel.Psw().SetWord(300, 90);
    EXPECT_GT(Watch(0, 10).first, 4);
}

TEST_F(ProcessTest, ARetortRefusesAnEmptyRangeAndClearsItsLimitsWithoutAnAlarm)
{
    Insert("Retort", [](CUser& user) { user.Tab("Range").SetChecked("Alarm", true).SetChecked("Check Min", true); });
    // This reference is used again after both sheets, so they have to change the unit in place. A
    // sheet that put a new one there would leave it dangling.
    const auto& limits = SubPart<CUnitActRange>(Part(0), {-2, -1});
    EXPECT_TRUE(limits.lowerEnabled);
    Inspect(0, [](CUser& user) {
        user.Tab("Range").Type("Max", "20").Type("Min", "20");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_TRUE(LastMessage().contains("Minimum should be less than Maximum")) << LastMessage().toStdString();

    Edit(0, [](CUser& user) { user.Tab("Range").SetChecked("Alarm", false); });
    EXPECT_FALSE(limits.lowerEnabled);
    // Switching the alarm off clears the limits but keeps the unit that holds them.
    EXPECT_TRUE(SubPart(Part(0), {-2}).contained.size() == 1);
}

TEST_F(ProcessTest, TheColourOfTheVesselReachesIt)
{
    Insert("Retort", [](CUser& user) { PickColor(user, "Color Reactor", kRed); });
    EXPECT_EQ(SubPart(Part(0), {1}).GetPublishedIntByName("CapsuleColor"), int(kRed));
    // The published value alone doesn't prove that the vessel paints with it, so the drawing is
    // checked too.
    EXPECT_GT(CountPixels(InEditor(0), kRed), 100);
}

TEST_F(ProcessTest, AScaleOfTooFewTicksShowsOneDivision)
{
    // No division at all can't be drawn: the 0 for the main scale is raised to 1.
    Insert("Retort", [](CUser& user) { user.Tab("Scale").Type("Main Scale", "0").Type("Slave Scale", "1"); });
    // An axis and the two ends.
    EXPECT_EQ(SubPart(Part(0), {2, 1}).children.size(), 3 + 3);
    // Cut by hand to four children, the scale has fewer than the six of one division. The sheet
    // must still open and show 1 and 1.
    SubPart(Part(0), {2, 1}).children.resize(4);
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Tab("Scale").Text("Main Scale"), "1");
        EXPECT_EQ(user.Text("Slave Scale"), "1");
    });
}

TEST_F(ProcessTest, AnInstrumentPointsAtItsFirstMiddleAndLastMarkForItsMinimumMiddleAndMaximum)
{
    Insert("Instrument", [](CUser& user) { user.Type("Address", "300"); });
    const UnitList& marks = SubPart(Part(0), {8, 1}).children;
    // With an odd number of marks, size / 2 is exactly the middle one, which belongs to the middle
    // of the range.
    ASSERT_EQ(marks.size() % 2, 1);
    const auto origin = [](const CUnit& unit) { return QPoint(unit.x.value, unit.y.value); };
    const QPoint pivot = origin(SubPart(Part(0), {10, 2, 1}));
    // Where each mark meets the rim.
    const std::array<QPoint, 3> rims{origin(*marks.front()), origin(*marks[marks.size() / 2]), origin(*marks.back())};
    RunOnPanel();
    const auto pointsAt = [&](QPoint rim) {
        m_panel.Step();
        m_panel.Step();
        const QImage screen = m_panel.Picture();
        // Six tenths of the way from the pivot to the rim lie on the pointer, clear of the cap and
        // short of the marks.
        return IsRedNear(screen, pivot + (rim - pivot) * 6 / 10, 1);
    };
    for (const auto& [value, mark] : {std::pair(0, 0), {50, 1}, {100, 2}}) {
        m_panel.Psw().SetWord(300, value);
        // The other two marks are looked at as well, so a pointer left standing at an earlier
        // value fails.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(pointsAt(rims[other]), other == mark) << value << " " << other;
    }
}

TEST_F(ProcessTest, AResizedInstrumentsPointerReachesTowardsItsMarksOnThePanel)
{
    Insert("Instrument", [](CUser& user) { user.Type("Address", "300"); });
    // Whether the pointer reaches, at the middle of the range, a point of the ground near the rim, which the length
    // before the resize fell short of.
    const auto reachesRim = [this](const QString& name) {
        // Looked up on each call, since the resize moves these units and the run before reopened
        // the project.
        const CUnit& pivot = SubPart(Part(0), {10, 2, 1});
        const QPoint origin(pivot.x.value, pivot.y.value);
        const UnitList& marks = SubPart(Part(0), {8, 1}).children;
        const CUnit& middle = *marks[marks.size() / 2];
        // At eight tenths of the way a pointer of the old length ends too early; a look closer to
        // the pivot would miss that.
        const QPoint tip = origin + (QPoint(middle.x.value, middle.y.value) - origin) * 8 / 10;
        RunOnPanel();
        m_panel.Psw().SetWord(300, 50);
        m_panel.Step();
        m_panel.Step();
        const QImage screen = m_panel.Picture();
        SaveScreenshot(screen.copy(Part(0).GetRect().Normalized().ToQRect()), name);
        return IsRedNear(screen, tip, 2);
    };
    EXPECT_TRUE(reachesRim("instrument-as-placed"));
    const int side = Part(0).GetRect().Width() * 3 / 2;
    Edit(0, [side](CUser& user) {
        user.Tab("Position").Type("Width", QString::number(side)).Type("Height", QString::number(side));
    });
    ASSERT_EQ(Part(0).GetRect().Width(), side);
    EXPECT_TRUE(reachesRim("instrument-resized-in-its-sheet"));

    // One pixel inside the corner, where the handle is. The click has to come first, as it selects
    // the part whose handle the drag then takes.
    const QPoint corner = Part(0).GetRect().Normalized().BottomRight() - QPoint(1, 1);
    Click(Middle(0));
    Hover(corner);
    Drag(corner, corner + QPoint(side / 3, side / 3));
    // The drag adds a third, so 4/3 of the side is expected; asking for 5/4 leaves room for
    // rounding and still proves that the drag resized the part.
    ASSERT_GT(Part(0).GetRect().Width(), side * 5 / 4);
    EXPECT_TRUE(reachesRim("instrument-resized-by-its-handle"));
}

TEST_F(ProcessTest, AResizedInstrumentKeepsItsRoundFaceWholeCapAndCleanGroundInTheEditorAndOnThePanel)
{
    Insert("Instrument", [](CUser& user) { user.Type("Address", "300"); });
    const auto isColor = [](const QColor& pixel, ColorRef color) {
        const QColor wanted = ToQColor(color);
        // The panel has fewer colours than the editor, so a channel may be up to 15 away from the
        // colour wanted.
        return std::abs(pixel.red() - wanted.red()) < 16 && std::abs(pixel.green() - wanted.green()) < 16
               && std::abs(pixel.blue() - wanted.blue()) < 16;
    };
    // The pointer stands up, at the middle of the range: below the pivot only the ground and the cap show.
    const auto check = [&](const QString& name) {
        SCOPED_TRACE(name.toStdString());
        RunOnPanel();
        m_panel.Psw().SetWord(300, 50);
        const QImage panel = OnPanel(0);
        const QImage editor = InEditor(0);
        QImage both(editor.width() * 2 + 8, editor.height(), QImage::Format_RGB32);
        both.fill(Qt::white);
        // The painter is a temporary that ends with its statement, so the picture is complete when
        // it is saved.
        QPainter(&both).drawImage(0, 0, editor);
        QPainter(&both).drawImage(editor.width() + 8, 0, panel);
        SaveScreenshot(both, "instrument-" + name + "-editor-and-panel");

        const Rect part = Part(0).GetRect().Normalized();
        const CUnit& pivot = SubPart(Part(0), {10, 2, 1});
        // Both pictures are cropped to the part, so places on the page are made relative to its
        // corner.
        const QPoint centre = QPoint(pivot.x.value, pivot.y.value) - part.TopLeft();
        const Rect cap = dynamic_cast<const CUnitPaintArc&>(SubPart(Part(0), {11})).GetArc().ellipse;
        const Rect ground = dynamic_cast<const CUnitPaintArc&>(SubPart(Part(0), {7})).GetArc().ellipse;
        for (const auto& [where, picture] : {std::pair("editor", editor), {"panel", panel}}) {
            SCOPED_TRACE(where);
            // The face is an ellipse: a tenth of the way in along the diagonal lies outside it, with the screen.
            const QColor screen = picture.pixelColor(0, 0);
            // Measured from the middle in half axes this point is at (-0.8, -0.8), 1.13 away and
            // so outside; the next one is at (0, -0.8) and inside.
            EXPECT_EQ(picture.pixelColor(part.Width() / 10, part.Height() / 10), screen);
            EXPECT_NE(picture.pixelColor(part.Width() / 2, part.Height() / 10), screen);
            int edges = 0;
            int holes = 0;
            // Two pixels at the rim are left out, where the ground runs into its surroundings.
            for (int y = ground.top - part.top + 2; y < ground.bottom - part.top - 2; ++y) {
                for (int x = ground.left - part.left + 2; x < ground.right - part.left - 2; ++x) {
                    const QPoint point(x, y);
                    const QPointF offset = point - centre;
                    // The distance in half axes, 1 on the edge, which also works for a stretched
                    // ellipse: in a cap 20 wide and 10 high, 5 to the right gives 0.5.
                    const double inCap =
                        std::hypot(offset.x() / (cap.Width() / 2.0), offset.y() / (cap.Height() / 2.0));
                    const double inGround =
                        std::hypot(offset.x() / (ground.Width() / 2.0), offset.y() / (ground.Height() / 2.0));
                    // Above the pivot stands the pointer, on the panel; in the editor it rests elsewhere.
                    if (y <= centre.y() && (where == std::string("editor") || std::abs(offset.x()) <= 3))
                        continue;
                    // The band from 0.7 to 1.3 around the cap's edge and the outer tenth of the
                    // ground are not judged, as colours blend there.
                    if (inCap < 0.7)
                        holes += !isColor(picture.pixelColor(point), palette::kSteel);
                    else if (inCap > 1.3 && inGround < 0.9)
                        edges += !isColor(picture.pixelColor(point), palette::kPaper);
                }
            }
            EXPECT_EQ(edges, 0) << "a zone shows inside the ground";
            EXPECT_EQ(holes, 0) << "the cap has an opening";
        }
    };
    check("as-placed");
    const int side = Part(0).GetRect().Width() * 3 / 2;
    Edit(0, [side](CUser& user) {
        user.Tab("Position").Type("Width", QString::number(side)).Type("Height", QString::number(side));
    });
    check("resized-in-its-sheet");
    const QPoint corner = Part(0).GetRect().Normalized().BottomRight() - QPoint(1, 1);
    Click(Middle(0));
    Hover(corner);
    // Three times as far across as down, so the part is no longer square and its circles become
    // ellipses.
    Drag(corner, corner + QPoint(side / 3, side / 9));
    check("stretched-by-its-handle");
}

TEST_F(ProcessTest, TheExamplesInstrumentDrawsItsTicksInTheEditorAsOnThePanel)
{
    // Declines to save the project that the fixture opened, which gives way to the example.
    m_messages.answers = {Answer::No};
    RunWithFile(Command::Open, ProgramPath("Examples/Modbus.plx"));
    m_messages.Take();
    const auto pages = Project().GetUserScreens().GetPages();
    const auto overview = std::ranges::find(pages, 2, &CHstyPic::GetNumber);
    ASSERT_NE(overview, pages.end());
    CHstyPic& screen = **overview;
    const auto nodes = screen.GetPartNodes();
    const auto gauge = std::ranges::find(nodes, PartKind::Instrument,
                                         [](const CHstyUnit* node) { return node->GetPart()->GetKind(); });
    ASSERT_NE(gauge, nodes.end());
    CUnit& part = *(*gauge)->GetPart();

    m_panel.Start(BuildRunData(Project(), RunMode::Offline));
    // The word is set before Load so that the panel turns to this screen; the check below makes
    // sure that it did before pictures are compared.
    m_panel.Pfw().SetWord(1, uint16_t(screen.GetNumber()));
    m_panel.Load();
    m_panel.Advance(std::chrono::milliseconds(200));
    ASSERT_EQ(m_panel.CurrentScreen(), screen.GetNumber());
    const Rect area = part.GetRect().Normalized();
    const QImage panel = m_panel.Picture().copy(area.ToQRect()).convertToFormat(QImage::Format_RGB32);
    QImage page(screen.GetSize(), QImage::Format_RGB32);
    page.fill(ToQColor(screen.GetBackColor()));
    QPainter painter(&page);
    part.Draw(painter);
    // Ended before the copy, so that the drawing is complete in the page.
    painter.end();
    const QImage editor = page.copy(area.ToQRect());

    // On the face beyond the zones, where no pointer reaches, the ticks run to the left and up on its left half.
    const Rect dial = dynamic_cast<const CUnitPaintArc&>(SubPart(part, {4})).GetArc().ellipse;
    const CUnit& pivot = SubPart(part, {10, 2, 1});
    const QPoint centre = QPoint(pivot.x.value, pivot.y.value) - area.TopLeft();
    int differing = 0;
    for (int y = 0; y < editor.height(); ++y) {
        for (int x = 0; x < editor.width(); ++x) {
            const QPointF offset = QPoint(x, y) - centre;
            const QPointF fromMiddle = QPointF(x, y) - QPointF(area.Width() / 2.0, area.Height() / 2.0);
            // Divided by the whole width and height, so the edge of the face is at 0.5, and 0.47
            // keeps clear of its smoothed rim.
            const bool onFace = std::hypot(fromMiddle.x() / area.Width(), fromMiddle.y() / area.Height()) < 0.47;
            // 1 is the edge of the dial here, so what remains is the ring between the zones and
            // the rim.
            if (onFace && std::hypot(offset.x() / (dial.Width() / 2.0), offset.y() / (dial.Height() / 2.0)) > 1.05)
                differing += editor.pixel(x, y) != panel.pixel(x, y);
        }
    }
    QImage both(editor.width() * 2 + 8, editor.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter(&both).drawImage(0, 0, editor);
    QPainter(&both).drawImage(editor.width() + 8, 0, panel);
    SaveScreenshot(both, "instrument-of-the-example-editor-and-panel");
    EXPECT_EQ(differing, 0) << "the editor draws the ticks or the face otherwise than the panel";
}

TEST_F(ProcessTest, TheHalfInstrumentWritesItsTextBelowThePivot)
{
    Insert("Instrument");
    Edit(0, [](CUser& user) {
        user.Tab("Display").Open("Change", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 2).Ok()); });
    });
    const Rect text = SubPart(Part(0), {9, 1}).GetRect().Normalized();
    const Rect cap = SubPart(Part(0), {11}).GetRect().Normalized();
    const Rect face = SubPart(Part(0), {1}).GetRect().Normalized();
    SaveScreenshot(InEditor(0), "instrument-half");
    // The text has to fit between the lower edge of the cap and that of the face; higher up the
    // cap would cover it.
    EXPECT_GE(text.top, cap.bottom);
    EXPECT_LE(text.bottom, face.bottom);
}

TEST_F(ProcessTest, AnInstrumentRefusesAnEmptyRangeAndKeepsItsTextUntilOk)
{
    Insert("Instrument");
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Set").Type("Max", "0").Type("Min", "0");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_TRUE(LastMessage().contains("illegal measure")) << LastMessage().toStdString();
    // Closed without OK, so both alignments are dropped with the sheet.
    Inspect(0, [](CUser& user) { user.Tab("Display").Click("Right").Click("Bottom"); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [](CUser& user) { user.Tab("Display").Click("Right"); });
    EXPECT_EQ(SubPart<CUnitText>(Part(0), {9, 1}).hAlign.value, HorAlign::Right);
}

TEST_F(ProcessTest, AnInstrumentsTextTakesItsLanguagesFromTheLibraryOnlyOnOk)
{
    Insert("Instrument");
    const UnitPtr before = Part(0).Clone();
    const auto languages = [](CUser& user) {
        // The library's own OK hands the languages to the sheet, not yet to the part; the
        // cancelled run below proves the difference.
        user.Tab("Display").Click("More Language").Open("Text Library", [](CUser& labels) {
            labels.Choose("Language Count", "2").Type("Language 2 text", "Niveau").Ok();
        });
    };
    Inspect(0, languages);
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, languages);
    const auto& text = SubPart<CUnitText>(Part(0), {9, 1});
    ASSERT_EQ(text.GetLanguageCount(), 2);
    // The first language keeps the text that the part had; only the second was typed.
    EXPECT_EQ(text.languages[0].text, "Level");
    EXPECT_EQ(text.languages[1].text, "Niveau");
    RunOnPanel();
    // Fetched anew, because RunOnPanel reopened the project and the reference above belongs to the
    // closed one.
    EXPECT_TRUE(SubPart<CUnitText>(Part(0), {9, 1}).IsMultiLanguage());
}

TEST_F(ProcessTest, AnInstrumentRefusesMoreMarksThanThePanelCanNumber)
{
    Insert("Instrument");
    const UnitPtr before = Part(0).Clone();
    // Too many main marks, too many marks between two of them, and two modest numbers that go too
    // far only together.
    for (const auto& [main, sub] : {std::pair("65536", "1"), {"2", "65534"}, {"300", "220"}}) {
        Inspect(0, [&, main = main, sub = sub](CUser& user) {
            user.Tab("Set").Type("Main Scale", main).Type("Slave Scale", sub);
            EXPECT_FALSE(user.Ok()) << main << " " << sub;
        });
        EXPECT_TRUE(LastMessage().contains("at most 65517 marks")) << LastMessage().toStdString();
        EXPECT_TRUE(Part(0).IsEqualTo(*before));
    }
}

TEST_F(ProcessTest, AnInstrumentWithFewerThanTwoMainMarksIsRefused)
{
    Insert("Instrument");
    // Breaks the part directly, since one mark alone leaves no range between a first and a last
    // one.
    SubPart(Part(0), {8, 1}).children.resize(1);
    // Called without a script, as no sheet is to open. The answer is true even so: the call dealt
    // with the part by its message.
    EXPECT_TRUE(ShowPluginProperty(Part(0), &View()));
    EXPECT_TRUE(LastMessage().contains("isn't built like a part of its kind")) << LastMessage().toStdString();
}

TEST_F(ProcessTest, ANewFigureKeepsTheScaleOfAnInstrument)
{
    Insert("Instrument", [](CUser& user) { user.Tab("Set").Type("Main Scale", "5"); });
    const QImage before = InEditor(0);
    Edit(0, [](CUser& user) {
        user.Tab("Display").Open("Change", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 2).Ok()); });
    });
    // Proves that the figure did change; otherwise the kept scale and zone below would mean
    // nothing.
    EXPECT_NE(InEditor(0), before);
    EXPECT_EQ(SubPart(Part(0), {8, 1}).children.size(), 5);
    EXPECT_EQ(ZoneLimit(SubPart(Part(0), {5, 1})), 90);
}

TEST_F(ProcessTest, ANewVesselKeepsTheLevelOfATank)
{
    Insert("Retort", [](CUser& user) { user.Type("Address", "300"); });
    const QImage before = InEditor(0);
    Edit(0, [](CUser& user) {
        user.Tab("manner").Open("Changing", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 0).Ok()); });
    });
    EXPECT_NE(InEditor(0), before);
    RunOnPanel();
    m_panel.Psw().SetWord(300, 0);
    const int empty = CountPixels(OnPanel(0), palette::kAccent);
    m_panel.Psw().SetWord(300, 100);
    // The new vessel must still be tied to register 300: between 0 and 100 the fluid has to grow
    // by a clear area, not by a few stray pixels.
    EXPECT_GT(CountPixels(OnPanel(0), palette::kAccent), empty + 500);
}

/// On a model that offers the process orbit.
class OrbitTest : public ProcessTest
{
protected:
    OrbitTest()
    {
        // The base has already opened its own project by now. The answer must be set before
        // closing it, and the messages are taken afterwards so that LastMessage starts afresh in
        // the test.
        m_messages.answers = {Answer::No};
        EXPECT_TRUE(m_frame.CloseProject());
        m_frame.ShowProject(CreateProject({.series = "RA20", .model = "RA1010", .name = "Project"}));
        m_messages.Take();
        QApplication::processEvents();
    }
};

TEST_F(OrbitTest, AnOrbitKeepsItsFileWhileNoneIsSetAndRuns)
{
    Insert("Process Orbit", [](CUser& user) {
        user.Tab("Orbit").Type("X > Bit Len", "6").Type("X > Float Len", "3").Choose("Units", "um");
        user.SetChecked("Set Path", true).Type("File path", "jobs").Type("File name", "plate.nc");
    });
    // Held through the sheets below, so it shows what they change in place.
    const auto& orbit = SubPart<CUnitPathProgress>(Part(0), {1});
    EXPECT_EQ(orbit.unit, LengthUnit::Micrometre);
    EXPECT_EQ(orbit.fileName.value, "plate.nc");
    // The lengths typed for the X axis reach these two labels, while label 2 keeps its own.
    for (const int label : {4, 5}) {
        EXPECT_EQ(SubPart<CUnitText>(Part(0), {label}).digits.value, 6);
        EXPECT_EQ(SubPart<CUnitText>(Part(0), {label}).decimals.value, 3);
    }
    EXPECT_NE(SubPart<CUnitText>(Part(0), {2}).digits.value, 6);

    Edit(0, [](CUser& user) { user.Tab("Orbit").SetChecked("Set Path", false); });
    EXPECT_FALSE(orbit.pathSet);
    // Switching the path off keeps the old folder in the part, though the sheet then shows the
    // names empty.
    EXPECT_EQ(orbit.filePath.value, "jobs");
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Tab("Orbit").Text("File name"), "");
        user.SetChecked("Set Path", true).Type("File name", "gear.nc");
    });
    EXPECT_EQ(orbit.fileName.value, "gear.nc");
    // The sheet opened with empty names and only the file was typed, so its OK replaces the kept
    // "jobs" with nothing.
    EXPECT_EQ(orbit.filePath.value, "");

    // The panel draws the path; here the page loads and shows the numbers of the axes.
    RunOnPanel();
    EXPECT_GT(CountPixels(OnPanel(0), palette::kSlate), 40);
}

} // namespace
