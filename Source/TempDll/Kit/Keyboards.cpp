/*
 * Lists a project's keyboard windows as choices, previews the chosen one, and changes the window
 * number in the action that opens it. An owner that is not a CHstyProject gives no choices and an
 * empty preview. The number also stands in the window units inside the action, so a change has to
 * reach both.
 */
#include "TempDll/Kit/Keyboards.h"

#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyWindow.h"
#include "TempDll/Kit/SubPart.h"

#include <QPainter>

namespace {

constexpr QSize kKeyboardPreviewSize(160, 150);

void DrawKeyboard(QPainter& painter, const QRect& area, const CHstyWindow& window)
{
    QImage picture(window.GetSize(), QImage::Format_RGB32);
    if (picture.isNull())
        return;
    picture.fill(ToQColor(window.GetBackColor()));
    {
        // The inner painter has a block of its own because it must finish with the picture before
        // that is scaled and drawn.
        QPainter inner(&picture);
        // The parts alone, without the register names that the editor writes on them.
        for (const CHstyUnit* node : window.GetPartNodes()) {
            if (const CUnit* part = node->GetPart())
                part->Draw(inner);
        }
    }
    if (picture.width() > area.width() || picture.height() > area.height())
        picture = picture.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The + 1 rounds the halved gap up: a picture 155 wide in an area of 160 starts at 3, not 2.
    painter.drawImage(area.left() + (area.width() - picture.width() + 1) / 2,
                      area.top() + (area.height() - picture.height() + 1) / 2, picture);
}

} // namespace

QString KeyboardName(int number)
{
    return QString("%1_%2").arg(QCoreApplication::translate("Keyboards", "KeyBoard")).arg(number);
}

std::vector<Choice> KeyboardChoices(CUnitOwner& owner, bool numeric)
{
    std::vector<Choice> choices;
    if (const auto* project = dynamic_cast<CHstyProject*>(&owner)) {
        for (const int number : project->GetKeyboardWindows(numeric))
            choices.emplace_back(KeyboardName(number), number);
    }
    return choices;
}

CField& AddKeyboardPreview(CForm& form, CUnitOwner& owner, std::function<std::optional<int>()> window)
{
    const auto* project = dynamic_cast<CHstyProject*>(&owner);
    // The number is asked for at each drawing, so the picture follows the choice. The project is
    // held as a plain pointer and must outlive the preview.
    return form.Preview(kKeyboardPreviewSize, [project, window](QPainter& painter, const QRect& area) {
        const std::optional<int> number = window();
        if (const CHstyWindow* found = project && number ? project->FindWindowByNumber(*number) : nullptr)
            DrawKeyboard(painter, area, *found);
    });
}

// m_window refers to the action's own parameter, so SetWindow changes the action although it is
// const, and this object must not outlive it.
CKeyboardCall::CKeyboardCall(CUnit& call) : m_call(call), m_window(ParameterWord(call, {})) {}

void CKeyboardCall::SetWindow(int number) const
{
    m_window = number;
    for (CUnit* unit : GetPlacers()) {
        auto& placer = static_cast<CUnitWindow&>(*unit);
        placer.windowNumber.value = number;
        placer.DeleteContained(placer.windowNumber.link);
    }
}

std::vector<CUnit*> CKeyboardCall::GetPlacers() const
{
    std::vector<CUnit*> placers;
    for (const UnitPtr& unit : m_call.contained) {
        if (dynamic_cast<CUnitWindow*>(unit.get()))
            placers.push_back(unit.get());
    }
    return placers;
}
