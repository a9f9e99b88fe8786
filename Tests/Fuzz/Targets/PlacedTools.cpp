/*
 * Fills a fresh project for each listed device model with the units its available tools can make,
 * then hands it to the caller's function. The project ends with its round of the loop, so a
 * callback must copy out whatever it wants to keep.
 */
#include "Fuzz/Targets/TargetKit.h"

#include "PlavEx/editing/CmdTool.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/tree/UndoScope.h"

namespace fuzz {

void ForEachToolProject(const std::function<void(CTestProject&)>& use)
{
    constexpr std::pair<const char*, const char*> kModels[] = {{"RH20", "RH700"}, {"PC", "PC1080"}, {"RA20", "RA1010"}};
    for (const auto& [series, model] : kModels) {
        CTestProject project(series, model);
        CHstyScreen& screen = project.Screen();
        int placed = 0;
        for (const ToolSet& set : ToolSet::All()) {
            for (const auto& group : set.groups) {
                for (const InsertTool& tool : group) {
                    if (!tool.IsAvailable(project))
                        continue;
                    CCmdTool maker;
                    maker.SetTool(&tool);
                    const CHstyPtr<CHstyUnit> node = maker.CreateUnit(project);
                    // Drops what making the unit may have said, whether or not a unit came of it.
                    Messages().Take();
                    if (!node)
                        continue;
                    // Side by side, as a click on a free place would put them.
                    const Rect rect = node->GetPart()->GetRect();
                    // Eight columns by six rows, then from the start again: with placed = 9 the
                    // corner is (100, 80), and with placed = 48 it is (10, 10) once more.
                    const QPoint corner(10 + 90 * (placed % 8), 10 + 70 * (placed / 8 % 6));
                    node->GetPart()->MoveBy(corner.x() - rect.left, corner.y() - rect.top);
                    node->ClampPartInto(screen.GetBounds());
                    const CUndoScope scope(&project, "New Unit");
                    screen.AddChild(node.get());
                    ++placed;
                }
            }
        }
        use(project);
    }
}

} // namespace fuzz
