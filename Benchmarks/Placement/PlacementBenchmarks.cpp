#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/CmdTool.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/project/PlacedRings.h"
#include "PlavEx/tree/UndoManager.h"
#include "ProjectSupport/TestProject.h"

#include "Figures.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSmallScreenCount = 20;
constexpr int kLargeScreenCount = 200;
constexpr int kNumbersPerScreen = 100;
constexpr int kPastedParts = 100;
/// Of each, the small and the large project in turn, which one first changing from pair to pair.
constexpr int kPlacePairs = 101;
constexpr int kPastePairs = 25;

const InsertTool kSampleSave{.name = "Sample Save", .templateKind = PartKind::RealTrendPick};

/// A project of screens of numbers from the PLC, and a view of its first screen.
struct Plant
{
    explicit Plant(int screens)
    {
        for (int screen = 1; screen <= screens; ++screen) {
            for (int index = 0; index < kNumbersPerScreen; ++index) {
                auto number = project.Make<CUnitText>(Rect::FromSize(index % 10 * 80, index / 10 * 48, 70, 30));
                number->displayMode = TextMode::Number;
                auto variable = project.Make<CUnitActVarRead>();
                variable->SetWordObject(kPlcLink);
                variable->address.value = screen * kNumbersPerScreen + index;
                number->AttachContained(number->text.link, std::move(variable));
                project.Screen(screen).AddNewUnit(std::move(number));
            }
        }
        view.emplace(project, project.Screen(1));
    }

    CTestProject project;
    std::optional<CChildView> view;
};

/// Times `work` in the large and in the small plant, in turn, and gives the large one's median in milliseconds and the
/// ratio of the two with its spread. `tidy` runs untimed after each.
void Measure(benchmark::State& state, const std::string& name, int pairs, Plant& small, Plant& large,
             const std::function<void(Plant&)>& work, const std::function<void(Plant&)>& tidy)
{
    figures::CPairs times;
    for (int pair = 0; pair < pairs; ++pair) {
        double ms[2] = {};
        for (const int turn : {0, 1}) {
            const bool isLarge = (turn + pair) % 2 == 0;
            Plant& plant = isLarge ? large : small;
            SetActiveProject(&plant.project);
            ms[isLarge] = figures::Milliseconds([&] { work(plant); });
            tidy(plant);
        }
        times.Add(ms[1], ms[0]);
    }
    state.counters[name + "_ms"] = times.WorkMs();
    figures::Report(state, name + "_vs_small", times);
}

CHstyPtr<CHstyUnit> PlaceSampleSave(CHstyProject& project)
{
    CCmdTool tool;
    tool.SetTool(&kSampleSave);
    return tool.CreateUnit(project);
}

/// Whether the rings that the project keeps are those that a look at every part finds, and a part placed against them
/// is stored as one placed against those: with samplers on a few screens first, so that there are rings to count.
bool PlacesAsAFullLookDoes(Plant& plant)
{
    SetActiveProject(&plant.project);
    for (const int screen : {2, 7, 19}) {
        CHstyPtr<CHstyUnit> node = PlaceSampleSave(plant.project);
        if (!node)
            return false;
        plant.project.Screen(screen).AddNewUnit(node->TakePart());
    }
    CHstyPtr<CHstyUnit> placed = PlaceSampleSave(plant.project);
    CRingIndex full(plant.project);
    UnitPtr expected = LoadUnitTemplate(int(PartKind::RealTrendPick), plant.project);
    if (!placed || !expected)
        return false;
    expected->visible = true;
    CPlacedRings(plant.project, full).MakeRoomFor(*expected);
    StartOnTheFirstDevice(*expected, plant.project);
    return plant.project.GetRingIndex().Rings() == full.Rings() && placed->GetPart()->IsEqualTo(*expected);
}

/// A Sample Save placed by its tool into 200 screens of 100 numbers, against the same in 20 screens.
void PlacePart(benchmark::State& state)
{
    Plant small(kSmallScreenCount);
    Plant large(kLargeScreenCount);
    for ([[maybe_unused]] auto _ : state) {
        Measure(
            state, "place_part_large", kPlacePairs, small, large,
            [](Plant& plant) {
                if (CHstyPtr<CHstyUnit> node = PlaceSampleSave(plant.project))
                    plant.project.Screen(1).AddNewUnit(node->TakePart());
            },
            [](Plant& plant) {
                CHstyPic& screen = plant.project.Screen(1);
                screen.DeleteChild(screen.GetPartNodes().back());
            });
    }
    if (!PlacesAsAFullLookDoes(large))
        state.SkipWithError("placing against the rings that the project keeps differs from placing against them all");
}
BENCHMARK(PlacePart)->Iterations(1);

/// A paste of 100 Sample Saves into either plant, each of which gets a ring of its own.
void Paste100(benchmark::State& state)
{
    CTestProject source;
    for (int index = 0; index < kPastedParts; ++index) {
        UnitPtr part = LoadUnitTemplate(int(PartKind::RealTrendPick), source);
        if (!part) {
            state.SkipWithError("the template of the sampler is missing");
            return;
        }
        part->visible = true;
        source.Screen(1).AddNewUnit(std::move(part));
    }
    CChildView copied(source, source.Screen(1));
    copied.SelectAll();
    if (!CopyParts(copied)) {
        state.SkipWithError("nothing was copied");
        return;
    }

    Plant small(kSmallScreenCount);
    Plant large(kLargeScreenCount);
    for ([[maybe_unused]] auto _ : state) {
        Measure(
            state, "paste_100_large", kPastePairs, small, large, [](Plant& plant) { PasteParts(*plant.view); },
            [](Plant& plant) { plant.project.GetUndoManager()->Undo(); });
    }
    if (large.project.Screen(1).GetChildCount() != kNumbersPerScreen)
        state.SkipWithError("the pastes were not undone");
}
BENCHMARK(Paste100)->Iterations(1);

} // namespace
