/*
 * Builds a project in code with one data grid on a screen and returns its compiled run data. The
 * grid starts as a template part, is placed and optionally linked to words, then gets its rows and
 * columns from the datagrid helpers. The project is then saved and compiled from the reopened
 * copy, so the result holds what the file format keeps. A step that fails throws with its message.
 */
#include "ProjectSupport/GridProject.h"

#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/project/RunData.h"

#include <QTemporaryDir>

/// The screen of that number, which is added if there is none.
static CHstyPic& ScreenOf(CHstyProject& project, int number)
{
    if (CHstyPic* screen = project.GetScreen(number))
        return *screen;
    const CHstyPtr<CHstyPic> page = project.GetUserScreens().CreatePage();
    page->ApplyDefaultTemplate();
    // A later call with the same number finds the page by it and returns the same screen.
    page->SetNumber(number);
    project.GetUserScreens().AddChild(page);
    return *page;
}

/// A key at GridShape::kKeyBox that leads to that screen.
static void AddJumpKey(CHstyProject& project, CHstyPic& page, int to)
{
    // The key and both labels share one box, so the texts lie exactly over the key.
    const auto placed = [&]<class Unit>(std::unique_ptr<Unit> part) {
        part->SetStoredRect(GridShape::kKeyBox);
        return part;
    };
    auto key = placed(std::make_unique<CUnitKey>(project));
    for (const char* label : {"Off", "On"})
        key->AddChild(placed(std::make_unique<CUnitText>(project))).text.value = label;
    key->AddChild(std::make_unique<CUnitGroup>(project));
    auto jump = std::make_unique<CUnitActJump>(project);
    jump->operand.value = to;
    key->AddChild(std::move(jump));
    page.AddNewUnit(std::move(key));
}

QByteArray GridProject(const GridShape& shape)
{
    const std::unique_ptr<CHstyProject> project = CreateProject({"RH20", "RH700"});
    SetActiveProject(project.get());
    CHstyPic* screen = &ScreenOf(*project, 1);
    if (shape.behindKey) {
        CHstyPic& key = *screen;
        // From here on the grid and the pass mark go to screen 2, and screen 1 holds just the key.
        screen = &ScreenOf(*project, 2);
        AddJumpKey(*project, key, 2);
        AddJumpKey(*project, *screen, 1);
    }
    UnitPtr part = LoadUnitTemplate(shape.extended ? 150 : 134, *project);
    if (!part)
        throw std::runtime_error("The grid's template didn't load.");
    part->MoveTo({shape.left, shape.top});
    // The part has been moved from, so the grid is reached through what AddNewUnit returns.
    CUnit& grid = *screen->AddNewUnit(std::move(part)).GetPart();
    for (const auto& [address, link] :
         {std::pair{shape.leftRegister, &grid.x.link}, {shape.topRegister, &grid.y.link}}) {
        // Zero means no link: that edge keeps its place from MoveTo, and word 0 can't serve as a
        // source.
        if (address == 0)
            continue;
        auto word = std::make_unique<CUnitActVarRead>(*project);
        word->SetWordObject(kLocalLink);
        word->address.value = address;
        grid.AttachContained(*link, std::move(word));
    }

    const datagrid::Parts parts(grid);
    datagrid::Common common = datagrid::ReadCommon(parts);
    common.visibleRows = shape.rows;
    // With 5 rows and 12 names the grid shows 5 of 12 rows; with no names the total equals the
    // shown rows.
    common.totalRows = std::max(shape.rows, shape.names);
    common.cellHeight = GridShape::kCellHeight;
    common.staticColumn = shape.names > 0;
    common.staticWidth = shape.names > 0 ? GridShape::kCellWidth : 0;
    datagrid::ColumnSettings settings;
    for (int column = 0; column < shape.columns; ++column) {
        settings.columns.push_back({.title = QString("C%1").arg(column + 1),
                                    .width = GridShape::kCellWidth,
                                    .decimals = 0,
                                    .type = datagrid::ColumnType::Word,
                                    .align = HorAlign::Right});
    }
    // As the sheet does.
    if (const QString problem = datagrid::ShapeProblem(parts, common, settings.columns, false); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    datagrid::ApplyCommon(parts, common);
    // The fonts come from the grid's own parts, so applying the columns keeps those it already
    // has.
    std::tie(settings.titleFont, settings.cellFont) = datagrid::ReadFonts(parts);
    if (const QString message = datagrid::ApplyColumns(parts, settings); !message.isEmpty())
        throw std::runtime_error(message.toStdString());

    // After the grid, so that the word tells that the grid has been drawn.
    if (shape.passMark != 0) {
        auto mark = std::make_unique<CUnitActVarWrite>(*project);
        mark->SetWordObject(kLocalLink);
        // Set after SetWordObject, so that this object type is the one that stays.
        mark->objectType = kObjectPfw;
        mark->address.value = shape.passMark;
        mark->data.value = "1";
        screen->AddNewUnit(std::move(mark));
    }
    // As the editor hands it over: saved, opened again and compiled.
    const QTemporaryDir folder;
    // The folder is deleted on return; the run data is held in memory and outlives it.
    const QString path = folder.filePath("Project.plx");
    CHstyProject reopened;
    if (!project->Save(path) || !reopened.Open(path))
        throw std::runtime_error("The grid's project didn't save.");
    SetActiveProject(&reopened);
    QByteArray runData = BuildRunData(reopened, RunMode::Offline);
    // Cleared before the reopened project is destroyed on return, so that the active project
    // doesn't point to a dead object.
    SetActiveProject(nullptr);
    return runData;
}
