#include "ProjectSupport/GridProject.h"

#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/project/RunData.h"

#include <QTemporaryDir>

QByteArray GridProject(const GridShape& shape)
{
    const std::unique_ptr<CHstyProject> project = CreateProject({"RH20", "RH700"});
    SetActiveProject(project.get());
    CHstyPic* screen = project->GetScreen(1);
    if (!screen) {
        const CHstyPtr<CHstyPic> page = project->GetUserScreens().CreatePage();
        page->ApplyDefaultTemplate();
        page->SetNumber(1);
        project->GetUserScreens().AddChild(page);
        screen = page.get();
    }
    UnitPtr part = LoadUnitTemplate(shape.extended ? 150 : 134, *project);
    if (!part)
        throw std::runtime_error("The grid's template didn't load.");
    part->MoveTo({shape.left, shape.top});
    CUnit& grid = *screen->AddNewUnit(std::move(part)).GetPart();
    for (const auto& [address, link] :
         {std::pair{shape.leftRegister, &grid.x.link}, {shape.topRegister, &grid.y.link}}) {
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
    std::tie(settings.titleFont, settings.cellFont) = datagrid::ReadFonts(parts);
    if (const QString message = datagrid::ApplyColumns(parts, settings); !message.isEmpty())
        throw std::runtime_error(message.toStdString());

    // As the editor hands it over: saved, opened again and compiled.
    const QTemporaryDir folder;
    const QString path = folder.filePath("Project.plx");
    CHstyProject reopened;
    if (!project->Save(path) || !reopened.Open(path))
        throw std::runtime_error("The grid's project didn't save.");
    SetActiveProject(&reopened);
    QByteArray runData = BuildRunData(reopened, RunMode::Offline);
    SetActiveProject(nullptr);
    return runData;
}
