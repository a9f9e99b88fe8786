/*
 * Builds one alarm window and one print window in the active project and exports each to the
 * template path that the project's panel names. Each window holds a part that closes it by its own
 * number: the OK button of the alarm, and the last step of the print run. The windows stay in the
 * project after the export.
 */
#include "Content/projects/WindowTemplates.h"

#include "Content/figures/Aspects.h"
#include "Content/figures/KeyFigures.h"
#include "Content/kit/Output.h"
#include "Content/projects/TemplateProjects.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/project/HstyWindow.h"

namespace content {

namespace {

CHstyWindow& AddAlarmWindow(CHstyProject& project)
{
    // Numbers the window and is also what the OK button closes, so the two can't drift apart.
    constexpr int kNumber = kAlarmWindowNumbers.first;
    CHstyWindow& window =
        AddWindow(project.GetAlarmWindows(), kNumber, {}, {320, 160},
                  List(Box({0, 0, 320, 40}, palette::kDanger),
                       EditableText({16, 0, 304, 40}, "Alarm", {kWhite, BoldFont(kTextPixels), HorAlign::Left}),
                       EditableText({16, 48, 304, 96}, "Alarm message", {.align = HorAlign::Left}),
                       ActionButton({.rect = {204, 104, 304, 146}, .caption = "OK", .color = palette::kSlate},
                                    CloseWindow(kNumber))
                           .Kind(PartKind::WindowKeyEx2)));
    window.SetExactBackColor(palette::kPaper);
    window.SetBorder(WindowBorder::SingleFrame);
    return window;
}

CHstyWindow& AddPrintWindow(CHstyProject& project)
{
    constexpr int kNumber = kPrintWindowNumbers.first;
    // Sizes the print part and the window alike, so the sheet fills the window.
    constexpr Rect kSheet{0, 0, 384, 256};
    // The first run draws the user's parts, which come after this one; the final run prints what they drew.
    Part frame = If(Read(Psb(psb::kFinalBackgroundRun)), Group(Part(Make<CUnitPrint>(kSheet)), CloseWindow(kNumber)));
    return AddWindow(project.GetPrintWindows(), kNumber, {}, kSheet.Size(),
                     List(std::move(frame).Unpreviewed().System()));
}

} // namespace

// Needs a project that BeginProject has made active, and that is still alive.
void WriteWindowTemplates()
{
    CHstyProject& project = *GetActiveProject();
    const auto save = [](CHstyWindow& window, const QString& path) {
        RequireWritten(window.ExportToFile(WithFolder(path)), path);
    };
    save(AddAlarmWindow(project), project.GetPanel().GetAlarmWindowTemplate());
    save(AddPrintWindow(project), project.GetPanel().GetPrintWndTemplate());
}

} // namespace content
