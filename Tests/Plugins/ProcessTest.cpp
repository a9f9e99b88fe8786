#include "Content/kit/Style.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/PreviewFit.h"
#include "TempDll/Kit/SubPart.h"

#include <QFileDialog>
#include <QTemporaryDir>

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
            auto& dialog = static_cast<QFileDialog&>(files.Window());
            dialog.selectFile(path);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }

    QString RedPicture()
    {
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString path = m_files.filePath("red.bmp");
        EXPECT_TRUE(red.save(path));
        return path;
    }

    /// How often the picture of the part changes in `steps` of 50 ms, and how many pictures it shows.
    std::pair<int, int> Watch(int index, int steps)
    {
        QImage last = OnPanel(index);
        std::vector<QImage> seen{last};
        int changes = 0;
        for (int step = 0; step < steps; ++step) {
            m_panel.Advance(50ms);
            QImage now = OnPanel(index);
            changes += now != last;
            if (std::ranges::find(seen, now) == seen.end())
                seen.push_back(now);
            last = std::move(now);
        }
        return {changes, int(seen.size())};
    }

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
    EXPECT_EQ(StretchIntoBox({0, 10}, box), QRect());
}

TEST_F(ProcessTest, ADynamicPictureShowsThePictureOfItsRegistersValue)
{
    Insert("Dynamic Map", [](CUser& user) {
        user.Type("Address", "300");
        EXPECT_EQ(user.Tab("Map").Entries("Pictures").size(), 16);
    });
    RunOnPanel();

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
    Inspect(0, [&](CUser& user) { ChooseFile(user.Tab("Map").Choose("Pictures", 2), "Changing..", red); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [&](CUser& user) {
        ChooseFile(user.Type("Address", "300").Tab("Map").Choose("Pictures", 2), "Changing..", red);
    });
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
    EXPECT_NEAR(changes, 8, 1);
    EXPECT_EQ(pictures, 4);

    Edit(0, [](CUser& user) { user.Tab("Animation").Click("Random").Type("Frames", "2,0,"); });
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).list, (std::vector<int32_t>{2, 0}));
    RunOnPanel();
    EXPECT_EQ(Watch(0, 16).second, 2);

    Edit(0, [](CUser& user) { user.Tab("Animation").Click("Continue"); });
    RunOnPanel();
    EXPECT_EQ(Watch(0, 16).second, 4);
}

TEST_F(ProcessTest, ARandomOrderOfMoreFramesThanItsCountCanHoldIsRefused)
{
    Insert("Rotate Animal");
    const UnitPtr before = Part(0).Clone();
    QStringList frames;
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
    const UnitPtr second = Part(0).children[1]->Clone();
    Edit(0, [](CUser& user) {
        user.Tab("Animation clip").Choose("", 0).Open("Add", [](CUser& library) {
            library.Choose("Materials", 0).Click("Open");
        });
        EXPECT_EQ(user.Text(""), "Picture1");
    });
    ASSERT_EQ(Part(0).children.size(), 5);
    EXPECT_TRUE(Part(0).children[2]->IsEqualTo(*second));
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).end, 4);

    Edit(0, [](CUser& user) {
        for (int frame = 0; frame < 5; ++frame)
            user.Choose("", 0).Click("Delete");
    });
    EXPECT_TRUE(Part(0).children.empty());
    EXPECT_EQ(SubPart<CUnitActAnimalRotateEx>(Part(0), {-1}).end, -1);
}

} // namespace
