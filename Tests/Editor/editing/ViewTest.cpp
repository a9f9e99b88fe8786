#include "EditorSupport/EditorTest.h"

#include "PlavEx/editing/Arranging.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/editing/ViewCommands.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QTest>

using Rects = std::vector<Rect>;

class Editing : public EditorTest
{
protected:
    /// Draws the rectangles and selects them all.
    void DrawAll(const Rects& rects)
    {
        for (const Rect& rect : rects)
            Draw("Rectangle", rect);
        Press(Qt::Key_A, Qt::ControlModifier);
    }

    int SelectedCount() const { return View().GetTool().GetSelCount(); }
    const Rects m_three{{10, 10, 30, 30}, {100, 50, 140, 90}, {200, 100, 220, 160}};
};

TEST_F(Editing, PartsAreDrawnDraggedAndResizedAtEveryZoom)
{
    for (const int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        View().SetZoom(zoom);
        Draw("Rectangle", {20, 30, 120, 90});
        ASSERT_EQ(PartRects(), (Rects{{20, 30, 120, 90}}));
        Drag({70, 60}, {110, 80});
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 160, 110}}));
        Drag({160, 110}, {200, 150});
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 200, 150}}));

        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(PartRects(), (Rects{{60, 50, 160, 110}}));
        Run(Command::Undo);
        Run(Command::Undo);
        EXPECT_EQ(PartCount(), 0);
        EXPECT_EQ(SelectedCount(), 0);
        EXPECT_FALSE(IsEnabled(Command::Undo));
    }
    EXPECT_THAT(m_frame.findChild<QListWidget*>()->item(1)->text().toStdString(),
                testing::MatchesRegex(R"(Undo : \(Move Unit : .*_[0-9]+\[20, 30\] -> \[60, 50\]\))"));
}

TEST_F(Editing, AToolWaitsForThePictureAndCanBeCancelled)
{
    Tool("Ellipse").trigger();
    Hover({-5, -5});
    EXPECT_TRUE(Tool("Ellipse").isChecked());
    Hover({50, 50});
    EXPECT_TRUE(View().IsTracking());
    EXPECT_FALSE(IsEnabled(Command::Save));

    QTest::mouseClick(&View(), Qt::RightButton);
    Drag({50, 50}, {90, 90});
    EXPECT_EQ(PartCount(), 0);
    EXPECT_FALSE(Tool("Ellipse").isChecked());
    EXPECT_FALSE(Tool("explorer").isEnabled());
}

TEST_F(Editing, ClicksAndTheRubberBandSelect)
{
    DrawAll(m_three);
    Click({120, 70}, Qt::ShiftModifier);
    EXPECT_EQ(SelectedCount(), 2);
    Click({400, 400});
    EXPECT_EQ(SelectedCount(), 0);
    Drag({300, 300}, {50, 40});
    EXPECT_EQ(SelectedCount(), 2);

    // A locked part stays behind when the others are dragged, but the arrow keys move it.
    Part(1).locked = true;
    Drag({210, 130}, {230, 130});
    Press(Qt::Key_Down);
    EXPECT_EQ(PartRects(), (Rects{m_three[0], {100, 51, 140, 91}, {220, 101, 240, 161}}));
}

TEST_F(Editing, ArrangingCommandsAreOneStepEach)
{
    DrawAll(m_three);
    const std::pair<Command, Rects> cases[] = {
        {Command::AlignLeft, {{10, 10, 30, 30}, {10, 50, 50, 90}, {10, 100, 30, 160}}},
        {Command::AlignCenter, {{105, 10, 125, 30}, {95, 50, 135, 90}, {105, 100, 125, 160}}},
        {Command::AlignBottom, {{10, 140, 30, 160}, {100, 120, 140, 160}, {200, 100, 220, 160}}},
        {Command::SameSize, {{10, 10, 30, 30}, {100, 50, 120, 70}, {200, 100, 220, 120}}},
        {Command::DistributeHorizontally, {{10, 10, 30, 30}, {95, 50, 135, 90}, {200, 100, 220, 160}}},
        {Command::DistributeVertically, {{10, 10, 30, 30}, {100, 45, 140, 85}, {200, 100, 220, 160}}},
    };
    for (const auto& [command, expected] : cases) {
        Run(command);
        EXPECT_EQ(PartRects(), expected) << int(command);
        Run(Command::Undo);
        EXPECT_EQ(PartRects(), m_three);
    }
    ArrangeInGrid(View(), 2, 5, 5);
    EXPECT_EQ(PartRects(), (Rects{{10, 10, 30, 30}, {35, 10, 75, 50}, {10, 35, 30, 95}}));
}

TEST_F(Editing, GroupingLosesAndDuplicatesNothing)
{
    DrawAll(m_three);
    Click({20, 20}, Qt::ShiftModifier);
    Run(Command::Global);
    EXPECT_EQ(SelectedCount(), 2);
    Click({20, 20}, Qt::ShiftModifier);
    EXPECT_THAT(ContextMenuCommands(View()), testing::Not(testing::Contains(Command::Group)));

    // The group goes where its first member was, and each member leaves its own list.
    Run(Command::Group);
    EXPECT_EQ(PartCount(), 0);
    EXPECT_EQ(View().ListOf(*View().GetTool().GetFirstNode()).GetChildCount(), 1);
    Run(Command::Local);
    EXPECT_EQ(PartRects(), (Rects{{10, 10, 220, 160}}));

    Run(Command::Ungroup);
    EXPECT_THAT(PartRects(), testing::UnorderedElementsAreArray(m_three));
    Run(Command::Ungroup);
    EXPECT_EQ(PartCount(), 3);
}

TEST_F(Editing, OfSeveralPathsOneMovesTheGroupAndTheOthersStay)
{
    Draw("Rectangle", m_three[0]);
    for (const int top : {200, 300}) {
        Tool("Move Animal").trigger();
        Hover({100, top});
        Click({100, top});
        for (int x = 101; x <= 200; ++x)
            Hover({x, top});
        DoubleClick({200, top});
    }
    ASSERT_EQ(PartCount(), 3);
    Run(Command::SelectAll);
    Run(Command::Group);
    ASSERT_EQ(PartCount(), 2);
    EXPECT_TRUE(Part(0).Is(InsertCommand::MoveAnimal));
    EXPECT_EQ(Part(1).GetPosition(), QPoint(100, 300));
    const CUnit& member = *Part(1).GetChild(0);
    EXPECT_TRUE(member.x.IsRelated());
    EXPECT_EQ(member.GetPosition(), QPoint(100, 300));
}

TEST_F(Editing, PastesStepAsideAndStayInThePicture)
{
    Draw("Rectangle", {700, 10, 790, 50});
    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PartRects(), (Rects{{700, 10, 790, 50}, {710, 20, 800, 60}, {710, 30, 800, 70}}));

    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(PartCount(), 2);
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), &Project());
    Run(Command::Paste);
    EXPECT_EQ(Part(2).GetRect(), (Rect{710, 40, 800, 80}));
}

TEST_F(Editing, ADamagedClipboardPastesNothing)
{
    DrawAll(m_three);
    Run(Command::Copy);
    auto* damaged = new QMimeData;
    damaged->setData(kPartClipboardFormat,
                     QApplication::clipboard()->mimeData()->data(kPartClipboardFormat).chopped(9));
    QApplication::clipboard()->setMimeData(damaged);

    Run(Command::Paste);
    EXPECT_EQ(PartRects(), m_three);
    EXPECT_THAT(m_messages.Take().join(' ').toStdString(), testing::HasSubstr("Clipboard"));
}

TEST_F(Editing, RestackingChangesWhatAClickHits)
{
    DrawAll({{10, 10, 100, 100}, {50, 50, 150, 150}});
    Click({400, 400});
    Click({70, 70});
    EXPECT_THAT(ContextMenuCommands(View()), testing::Not(testing::Contains(Command::MoveTop)));
    Run(Command::MoveBottom);
    Click({400, 400});
    Click({70, 70});
    Press(Qt::Key_Delete);
    EXPECT_EQ(PartRects(), (Rects{{50, 50, 150, 150}}));
}
