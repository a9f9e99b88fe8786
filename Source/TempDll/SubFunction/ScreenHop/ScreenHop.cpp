#include "Forms/FormDialog.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "TempDll/Kit/SubFunction.h"

namespace screenhop {

/// The screen-number words of the panel: the start screen and the previous one.
enum class Target { StartScreen, PreviousScreen, Number };
constexpr int kStartScreenWord = 0;
constexpr int kPreviousScreenWord = 2;
constexpr int kLastScreen = 65534;

/// The jump leads to a fixed screen, or to the one whose number a word of the panel holds.
CUnitActJump& JumpOf(const CUnit& part)
{
    return FirstChild<CUnitActJump>(part);
}

CUnitActVar* WordOf(const CUnitActJump& jump)
{
    return dynamic_cast<CUnitActVar*>(jump.operand.link.GetContainUnit());
}

Target TargetOf(const CUnitActJump& jump)
{
    const CUnitActVar* word = WordOf(jump);
    if (!word)
        return Target::Number;
    return word->address.value == kPreviousScreenWord ? Target::PreviousScreen : Target::StartScreen;
}

class CDlgJump : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(screenhop::CDlgJump)

public:
    CDlgJump(CUnitActJump& jump, QWidget* parent)
        : CFormDialog(tr("Screen ID"), parent), m_jump(jump), m_target(TargetOf(jump)), m_number(jump.operand.value)
    {
        Radios(m_target, {tr("&Start Screen"), tr("&Previous Screen"), tr("Screen &ID")});
        Number(tr("Screen &ID"), m_number, 1, kLastScreen).Named(tr("Screen number")).EnabledWhen([this] {
            return m_target == Target::Number;
        });
    }

protected:
    bool OnOK() override
    {
        if (m_target == Target::Number) {
            m_jump.operand.value = m_number;
            m_jump.DeleteContained(m_jump.operand.link);
            return true;
        }
        CUnitActVar* word = WordOf(m_jump);
        if (!word) {
            auto made = std::make_unique<CUnitActVarRead>(m_jump.GetOwner());
            made->SetWordObject(kLocalLink);
            word = m_jump.AttachContained(m_jump.operand.link, std::move(made));
        }
        // The word is set whatever its address mode, so that it never keeps an earlier target.
        word->address.value = m_target == Target::StartScreen ? kStartScreenWord : kPreviousScreenWord;
        return true;
    }

private:
    CUnitActJump& m_jump;
    Target m_target;
    int m_number;
};

void Show(CUnit& part, QWidget* view)
{
    CDlgJump(JumpOf(part), view).DoModal();
}

QString Describe(const CUnit& part)
{
    const CUnitActJump& jump = JumpOf(part);
    switch (TargetOf(jump)) {
    case Target::StartScreen:
        return WordOf(jump)->address.value == kStartScreenWord ? CDlgJump::tr("Jump to the start screen screen")
                                                               : QString();
    case Target::PreviousScreen: return CDlgJump::tr("ScreenHop To Previous");
    case Target::Number: return CDlgJump::tr("Jump to Screen%1").arg(jump.operand.value);
    }
    return {};
}

void Copy(CUnit& destination, const CUnit& source)
{
    CUnitActJump& to = JumpOf(destination);
    const CUnitActJump& from = JumpOf(source);
    to.operand.value = from.operand.value;
    const CUnitActVar* word = WordOf(from);
    if (!word) {
        to.DeleteContained(to.operand.link);
    } else if (CUnitActVar* own = WordOf(to)) {
        own->CopyFrom(*word);
    } else {
        auto made = word->CreateLike();
        made->CopyFrom(*word);
        to.AttachContained(to.operand.link, std::move(made));
    }
}

} // namespace screenhop

EXPORT_SUB_FUNCTION(screenhop::Show, screenhop::Describe, screenhop::Copy)
