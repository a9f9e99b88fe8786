/*
 * Builds the property sheet of a key that jumps to a screen, either directly or after a password
 * is entered on a keyboard. The page holds references into the part's own parameters beside plain
 * copies that its controls edit. OnApply carries the copies back through the references, so the
 * part stays as it was until then.
 */
#include "PlavEx/display/containers/UnitKey.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Keyboards.h"
#include "TempDll/Kit/Plugin.h"

namespace screenhop {

/// With "Log On" the key needs its level to be open; with "Validate" it asks for the password on a keyboard.
enum class Mode { LogOn, Validate };

constexpr int kValidateBranch = 0;
constexpr int kLogOnBranch = 1;
constexpr int kLastScreen = 65535;

// The second child is either the keyboard call itself or an AlterIf around it; in that case the
// call lies at {1, 1} below it.
CUnit& FindKeyboardCall(CUnit& part)
{
    CUnit& second = SubPart(part, {2});
    return second.Is(InsertCommand::AlterIf) ? SubPart(second, {1, 1}) : second;
}

/// Where the key leads, and how it treats its password.
class CPageScreenHop : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(screenhop::CPageScreenHop)

public:
    explicit CPageScreenHop(CUnit& part)
        : CFormPage(tr("Operate")), m_branch(ParameterWord(part, {1, 4})),
          m_directJump(ParameterWord(part, {1, 4, 2, 1})), m_validatedJump(ParameterWord(part, {1, 4, 1, 1, 1, 1, 1})),
          m_keyboardCall(FindKeyboardCall(part)), m_screen(m_directJump),
          m_mode(m_branch == kValidateBranch ? Mode::Validate : Mode::LogOn), m_keyboard(m_keyboardCall.GetWindow())
    {
        const auto validates = [this] { return m_mode == Mode::Validate; };

        Number(tr("Screen ID"), m_screen, 1, kLastScreen);
        Group(tr("Mode")).Radios(m_mode, {tr("Log On"), tr("Validate")});
        CForm& keyboard = Group(tr("KeyBoard"));
        keyboard.Combo({}, m_keyboard, KeyboardChoices(part.GetOwner(), true))
            .Named(tr("KeyBoard"))
            .EnabledWhen(validates);
        AddKeyboardPreview(keyboard, part.GetOwner(),
                           [this, validates] { return validates() ? std::optional(m_keyboard) : std::nullopt; });
    }

protected:
    bool OnApply() override
    {
        m_branch = m_mode == Mode::Validate ? kValidateBranch : kLogOnBranch;
        // Both branches get the same screen, so changing the mode later keeps the target. Only the
        // direct jump is read when the page opens.
        m_directJump = m_validatedJump = m_screen;
        m_keyboardCall.SetWindow(m_keyboard);
        return true;
    }

private:
    // The references and the keyboard call must stay declared before the copies below, which are
    // initialised from them.
    int32_t& m_branch;
    int32_t& m_directJump;
    int32_t& m_validatedJump;
    CKeyboardCall m_keyboardCall;

    int m_screen;
    Mode m_mode;
    int m_keyboard;
};

void Show(CUnit& part, QWidget* view)
{
    CKeyPartSheet sheet(CPageScreenHop::tr("Screen Jump"), part, view);
    sheet.Add<CPageScreenHop>(part);
    sheet.AddKeyPages(SubPart<CUnitKey>(part, {1}));
    sheet.DoModal();
}

} // namespace screenhop

EXPORT_PROPERTY_SHEET(screenhop::Show)
