/*
 * Builds a project, puts parts on its screens, runs it and compares the panel's picture with what
 * a test expects. NewProject comes first, then Insert or Place, then Run, which starts a copy
 * reopened from disk, so a part changed in m_project afterwards doesn't change the running panel.
 * CountPixels and Shows look at the running panel's picture, while Previewed draws m_project
 * itself.
 */
#include "Content/ContentTest.h"

#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/RunData.h"

#include <QPainter>

namespace {

/// The columns in which a picture has the colour, each as its rows; spacing and alignment don't count.
std::vector<std::vector<int>> InkColumns(const QImage& picture, ColorRef color)
{
    std::vector<std::vector<int>> columns;
    int top = picture.height();
    for (int x = 0; x < picture.width(); ++x) {
        std::vector<int> rows;
        for (int y = 0; y < picture.height(); ++y) {
            if (FromQRgb(picture.pixel(x, y)) == color)
                rows.push_back(y);
        }
        if (!rows.empty()) {
            top = std::min(top, rows.front());
            columns.push_back(std::move(rows));
        }
    }
    // One offset serves all columns, so their heights relative to each other survive: rows from 12
    // in one column and from 15 in another begin at 0 and 3.
    for (std::vector<int>& rows : columns)
        std::ranges::for_each(rows, [top](int& row) { row -= top; });
    return columns;
}

} // namespace

ContentTest::~ContentTest()
{
    // Checked here, so that messages from any step of the test body count.
    EXPECT_THAT(m_messages.texts, testing::IsEmpty());
}

void ContentTest::NewProject(const NewProjectSettings& model)
{
    // The assignment destroys the project before it, so references to that one's parts mustn't be
    // used any more.
    m_project = CreateProject(model);
    SetActiveProject(m_project.get());
}

CHstyPic& ContentTest::Screen(int number)
{
    CHstyPic* known = m_project->GetScreen(number);
    return known ? *known : AddPage(m_project->GetUserScreens(), number);
}

CHstyPic& ContentTest::AddPage(CPicList& list, int number)
{
    const CHstyPtr<CHstyPic> page = list.CreatePage();
    page->ApplyDefaultTemplate();
    page->SetNumber(number);
    list.AddChild(page);
    return *page;
}

CUnit& ContentTest::Insert(int templateNumber, QPoint position)
{
    return Place(LoadUnitTemplate(templateNumber, *m_project), position);
}

CUnit& ContentTest::Place(UnitPtr part, QPoint position)
{
    if (!part)
        throw std::runtime_error("The template didn't load.");
    part->MoveTo(position);
    return *Screen().AddNewUnit(std::move(part)).GetPart();
}

void ContentTest::Run()
{
    const QString path = DataFolder() + "/Project.plx";
    CHstyProject reopened;
    // A failed save or open ends only Run; the test goes on without a started panel.
    ASSERT_TRUE(m_project->Save(path) && reopened.Open(path));
    Start(BuildRunData(reopened, RunMode::Offline));
}

QImage ContentTest::Previewed()
{
    QImage picture(m_project->GetLcdSize(), QImage::Format_RGB32);
    picture.fill(ToQRgb(Screen().GetBackColor()));
    QPainter painter(&picture);
    Screen().DrawParts(painter);
    return picture;
}

int ContentTest::CountPixels(const Rect& area, ColorRef color) const
{
    int count = 0;
    for (const std::vector<int>& rows : InkColumns(Picture().copy(area.ToQRect()), color))
        count += int(rows.size());
    return count;
}

testing::AssertionResult ContentTest::Shows(const CUnitText& text, const QString& expected) const
{
    const Rect rect = text.GetStoredRect();
    // The sample borrows only the font and is drawn at the origin, white on black, whatever colour
    // the panel's text has.
    CUnitText sample(*m_project);
    sample.SetStoredRect({0, 0, 400, 100});
    sample.text.value = expected;
    sample.font = text.font;
    QImage drawn(sample.GetStoredRect().Size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    sample.Draw(painter);

    if (InkColumns(Picture().copy(rect.ToQRect()), text.foreColor.value) == InkColumns(drawn, kWhite))
        return testing::AssertionSuccess();
    SaveScreenshot(Picture(), "content-failure");
    return testing::AssertionFailure() << "The panel doesn't show \"" << expected.toStdString() << '"';
}
