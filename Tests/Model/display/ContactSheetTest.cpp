/*
 * Parts are rendered into small cells, which are checked and then joined into labelled sheets.
 * Dress makes an empty part visible, Add renders it into m_cells, ExpectAllDifferent compares the
 * cells, and Save lays them out in a grid. Cells keep the order in which they were added, so the
 * order of the loops decides the layout. A check sees only the cells added before it, and so does
 * a sheet.
 */
#include "Model/display/FigureTest.h"

#include "Platform/Brushes.h"
#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/tracking/FocusBase.h"

namespace {

/// Sheets of previews in build/screenshots, for a person to look at.
class ContactSheet : public FigureTest
{
protected:
    static constexpr QSize kCell{130, 100};
    // Ends at 78 in a cell 100 high, which leaves 22 pixels below the part for the label.
    static constexpr Rect kPlace{10, 8, 120, 78};
    static constexpr ColorRef kPaper = Rgb(225, 230, 235);
    static constexpr ColorRef kBlue = Rgb(20, 90, 200);
    static constexpr ColorRef kAmber = Rgb(255, 190, 40);

    /// Gives a new part a size, and something to show if it starts out empty.
    void Dress(CUnit& part)
    {
        part.SetRect(kPlace);
        // The casts are separate tests and not an else chain, so a part that matches more than one
        // gets each matching treatment. The arc starts at the top middle and ends at the left
        // middle, which makes a pie of three quarters.
        if (auto* arc = dynamic_cast<CUnitPaintArc*>(&part))
            arc->SetArc({kPlace, {65, 8}, {10, 43}, true});
        if (auto* fold = dynamic_cast<CUnitPaintFold*>(&part)) {
            fold->SetVertices(QPolygon({{10, 78}, {40, 8}, {65, 45}, {120, 20}, {100, 78}}));
            // A closed figure can show a fill, which the fill sheet relies on.
            fold->SetOpen(false);
        }
        if (auto* level = dynamic_cast<CUnitPaintFoldEx*>(&part))
            level->blockSize.value = 25;
        if (auto* block = dynamic_cast<CUnitBlock*>(&part))
            block->blockWidth.value = block->blockHeight.value = 40;
        if (auto* code = dynamic_cast<CUnitQRCode*>(&part))
            code->text.value = "Plavenor";
        if (auto* chart = dynamic_cast<CUnitTimeChart*>(&part)) {
            chart->timeGridCount = chart->valueGridCount = 2;
            chart->gridColor = Rgb(190, 190, 190);
            chart->lines.emplace_back().color = kBlue;
        }
        if (auto* animation = dynamic_cast<CUnitMoveAnimal*>(&part))
            animation->SetPath(QPolygon({{10, 78}, {40, 8}, {80, 60}, {120, 20}}));
        if (auto* picture = dynamic_cast<CUnitMap*>(&part)) {
            // The picture is 22 by 14 with a blue stripe on rows 5 to 8, leaving five amber rows
            // above and below it.
            CPaint flag({22, 14}, kAmber);
            flag->fillRect(0, 5, 22, 4, ToQColor(kBlue));
            picture->SetPictureBitmap(flag.DetachBitmap());
        }
        if (auto* band = dynamic_cast<CUnitHorselamp*>(&part)) {
            band->AddChild(Dressed<CUnitText>());
            band->messages.push_back({1, {}});
        }
        // A group is known by its command here, not by a cast. Its children go through Dressed and
        // so back into Dress; the recursion ends there because neither child is a group.
        if (part.Is(InsertCommand::Group)) {
            part.AddChild(Dressed<CUnitPaintEllipse>());
            part.AddChild(Dressed<CUnitBlock>());
        }
    }

    template <class Unit>
    std::unique_ptr<Unit> Dressed()
    {
        auto part = Make<Unit>();
        Dress(*part);
        return part;
    }

    // Keeps the rendered pixels and not the part, so a caller may change the same part and add it
    // again. The selection marks are drawn last, on top of the part.
    void Add(const CUnit& part, const QString& label, bool selected = false)
    {
        CPaint canvas(kCell, kPaper);
        part.Draw(canvas.Painter());
        if (selected)
            part.CreateFocusRect()->Draw(canvas.Painter());
        m_cells.emplace_back(canvas.DetachBitmap(), label);
    }

    void Save(const QString& name, int columns) const
    {
        // Rounds up, so a last row that is only partly filled still gets its space: 13 cells in 12
        // columns give (13 + 11) / 12 = 2 rows. The number of columns must not be zero.
        const int rows = (int(m_cells.size()) + columns - 1) / columns;
        CPaint sheet({columns * kCell.width(), rows * kCell.height()}, kPaper);
        QFont small;
        small.setPixelSize(11);
        sheet->setFont(small);
        sheet->setPen(Qt::darkBlue);
        for (int i = 0; const auto& [image, label] : m_cells) {
            // Cells run left to right, then down: with 12 columns, cell 13 lands in column 1 of
            // row 1, at pixel 130, 100.
            const QRect cell({i % columns * kCell.width(), i / columns * kCell.height()}, kCell);
            sheet->drawImage(cell, image);
            sheet->drawText(cell.adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom, label);
            ++i;
        }
        SaveScreenshot(sheet.DetachBitmap(), name);
    }

    /// No two cells look the same.
    void ExpectAllDifferent() const
    {
        // Compares each cell with those before it, so a pair is looked at once and no cell meets
        // itself. The work grows with the square of the number of cells.
        for (auto cell = m_cells.begin(); cell != m_cells.end(); ++cell) {
            for (auto earlier = m_cells.begin(); earlier != cell; ++earlier)
                EXPECT_FALSE(cell->first == earlier->first) << qPrintable(cell->second + " = " + earlier->second);
        }
    }

    std::vector<std::pair<QImage, QString>> m_cells;
};

TEST_F(ContactSheet, EveryClassDrawsWithoutChangingThePart)
{
    const CUnitFactory& factory = CUnitFactory::Instance();
    // The list comes from the factory, so a newly registered class is tested without an entry
    // here. If it draws nothing when empty, it needs a branch in Dress, or the check for a blank
    // cell fails.
    for (const TypeId id : factory.GetTypeIds()) {
        const UnitPtr part = factory.Create(id, m_project);
        Dress(*part);
        // Taken after Dress, so that only a change made by drawing can alter the stored bytes.
        const QByteArray before = Stored(*part);
        Add(*part, part->GetKindName());
        EXPECT_EQ(Stored(*part), before) << int(id);
        EXPECT_FALSE(m_cells.back().first == CPaint(kCell, kPaper).DetachBitmap()) << "blank: " << int(id);
    }
    Save("parts", 12);
}

TEST_F(ContactSheet, EveryFillOnEveryShape)
{
    const std::array<ColorRef, 5> colors{kBlue, kWhite, kAmber, Rgb(200, 0, 0), kBlack};
    std::vector<std::pair<QString, std::function<void(CUnitPaint&)>>> fills{
        {"None", [](CUnitPaint& shape) { shape.ResetFill(); }},
        {"Solid", [](CUnitPaint& shape) { shape.SetSolidFill(kAmber); }},
        {"Meek",
         [](CUnitPaint& shape) {
             shape.SetMeekFill({kAmber, 50});
         }},
        {"Dot", [](CUnitPaint& shape) { shape.SetDotFill(3); }},
        {"Hatch",
         [](CUnitPaint& shape) {
             shape.SetHatchFill({kBlue, kWhite, 5, {}});
         }},
        {"Centre",
         [](CUnitPaint& shape) {
             shape.SetCentreFill({kWhite, kBlue, 0.4F, 0.4F, 0.1F, 0.1F});
         }},
    };
    for (int mode = 0; mode <= int(LinearMode::Angle); ++mode) {
        // The count of colours runs through 2, 3, 4 and 5 as the mode rises and never exceeds the
        // five colours given.
        const LinearFill linear{0, 0, colors, {0.3F, 0.6F, 0.8F}, uint8_t(2 + mode % 4), LinearMode(mode), 30};
        // The fill is captured by value because the function is called long after this pass of the
        // loop has ended.
        fills.emplace_back(QString("Linear %1").arg(mode),
                           [linear](CUnitPaint& shape) { shape.SetLinearFill(linear); });
    }

    const std::unique_ptr<CUnitPaint> shapes[] = {Dressed<CUnitPaintRect>(), Dressed<CUnitPaintRectRound>(),
                                                  Dressed<CUnitPaintEllipse>(), Dressed<CUnitPaintArc>(),
                                                  Dressed<CUnitPaintFold>()};
    for (const auto& shape : shapes) {
        for (const auto& [name, apply] : fills) {
            apply(*shape);
            // The frame width is set for each fill, so the wide frame of the solid cell does not
            // carry over to the next one.
            shape->frameWidth.value = name == "Solid" ? 5 : 1;
            // The unfilled cell is also the selected one, so each shape shows its selection marks
            // once.
            Add(*shape, name, name == "None");
        }
    }

    auto trend = Dressed<CUnitTrend>();
    for (const TrendDirection direction : {TrendDirection::Horizontal, TrendDirection::Vertical}) {
        for (const TrendStyle style : {TrendStyle::Fold, TrendStyle::Dot, TrendStyle::Column}) {
            trend->direction.value = direction;
            trend->style.value = style;
            Add(*trend, "Trend");
        }
    }
    auto chart = Dressed<CUnitTimeChart>();
    chart->hasGrid = false;
    Add(*chart, "No grid");
    auto level = Dressed<CUnitPaintFoldEx>();
    level->blockColor.value = kBlue;
    for (int direction = 0; direction <= int(BandDirection::Left); ++direction) {
        level->direction = BandDirection(direction);
        Add(*level, QString("Band %1").arg(direction));
    }
    ExpectAllDifferent();
    // With one column for each fill, a shape takes exactly one row. The trends, the chart and the
    // bands follow from the sixth row on.
    Save("fills", int(fills.size()));
}

TEST_F(ContactSheet, EveryHatchAndDotPattern)
{
    auto rect = Dressed<CUnitPaintRect>();
    for (int style = 0; style < kHatchStyleCount; ++style) {
        rect->SetHatchFill({kBlue, kWhite, style, {}});
        // Styles count from 0 in the code, while the labels count from 1.
        Add(*rect, QString("Hatch %1").arg(style + 1));
    }
    for (int density = CPaintDot::kMinDensity; density <= CPaintDot::kMaxDensity; ++density) {
        rect->SetDotFill(density);
        Add(*rect, QString("Dot %1").arg(density));
    }
    ExpectAllDifferent();
    Save("hatches", 11);
}

} // namespace
