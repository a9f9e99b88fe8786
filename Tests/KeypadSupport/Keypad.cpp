/*
 * Types on the keypad of a running panel by touching its picture, as a user would. OpenKeypad
 * finds the window that shows, FindCodeKey searches the keypad's tree of parts for the key that
 * enters a code, and TypeOn taps the centre of that key, after Shift if the other layer is
 * showing. The results point into the project's parts, so the project must outlive them.
 */
#include "KeypadSupport/Keypad.h"

#include "HmiExecute/core/HmiPic.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActInput.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/project/HstyWindow.h"

namespace kestrum {

namespace {

// Set while the second layer shows; TypeOn compares it with FoundKey::shifted.
constexpr int kShiftBit = 202;

struct FoundKey
{
    const CUnit* key;
    /// For a key of one of the two layers.
    const CUnit* shiftKey = nullptr;
    bool shifted = false;
};

// Searches depth first and returns the parent of the input action, since that is the part to
// touch. On the way back up, a CUnitAlter marks its child as a layer: index 1 is the shifted one,
// and the layer's last child is taken for its Shift key. A code on both layers is found on the
// first.
std::optional<FoundKey> FindCodeKey(const CUnit& unit, int code)
{
    for (size_t index = 0; index < unit.children.size(); ++index) {
        const CUnit& child = *unit.children[index];
        if (const auto* input = dynamic_cast<const CUnitActInput*>(&child); input && input->operand.value == code)
            return FoundKey{&unit};
        if (std::optional<FoundKey> found = FindCodeKey(child, code)) {
            if (dynamic_cast<const CUnitAlter*>(&unit))
                return FoundKey{found->key, child.children.back().get(), index == 1};
            return found;
        }
    }
    return {};
}

} // namespace

std::optional<ShownKeypad> OpenKeypad(CRig& panel, CHstyProject& project)
{
    // Lets the panel run a step first, so that the picture and the pages agree.
    panel.Step();
    const QImage picture = panel.Picture();
    for (const CHstyWindow* window : project.GetSysWindows().Children<CHstyWindow>()) {
        const CHmiPic* page = panel.Runtime().Envir().FindWindowPic(window->GetNumber());
        const QRect box(page ? page->Origin() : QPoint(), window->GetSize());
        if (!page || !picture.rect().contains(box))
            continue;
        // A window counts as shown when two opposite corners have one colour and the pixel just
        // inside differs. For a window at (10, 20) of 100 by 50, those are (10, 20), (109, 69) and
        // (11, 21).
        const QRgb frame = picture.pixel(box.topLeft());
        if (picture.pixel(box.bottomRight()) == frame && picture.pixel(box.topLeft() + QPoint(1, 1)) != frame)
            return ShownKeypad{window, box.topLeft()};
    }
    return {};
}

void TypeOn(CRig& panel, const CUnit& keypad, QPoint origin, const QString& keys)
{
    for (const QChar character : keys) {
        const std::optional<FoundKey> found = FindCodeKey(keypad, character.unicode());
        if (!found)
            throw std::runtime_error("The keypad has no key for code " + std::to_string(character.unicode()));
        // The bit is read anew for each character, so Shift is tapped only on a change of layer.
        // The tap goes to the wanted layer's Shift key, which relies on both layers having it at
        // the same spot.
        if (found->shiftKey && panel.Psb().GetBit(kShiftBit) != found->shifted)
            panel.Tap(origin + found->shiftKey->GetStoredRect().Center());
        panel.Tap(origin + found->key->GetStoredRect().Center());
    }
}

void TypeOnKeypad(CRig& panel, CHstyProject& project, const QString& keys)
{
    const std::optional<ShownKeypad> keypad = OpenKeypad(panel, project);
    if (!keypad)
        throw std::runtime_error("No keypad is open.");
    // The window's first part is taken for the keypad, so nothing may stand before it.
    TypeOn(panel, *keypad->window->GetPartNodes().at(0)->GetPart(), keypad->origin, keys);
}

} // namespace kestrum
