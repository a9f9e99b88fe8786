/*
 * Edits the actions that call or manage windows, run code and loop. The pages work on copies of
 * the action's values, and OnApply writes them back. Three of them always accept; the code page
 * can refuse, because changed code must compile first.
 */
#include "PlavEx/pages/actions/ProgramPages.h"

#include "Forms/controls/LineEdit.h"
#include "Forms/fields/TextFields.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/tree/HstyRoot.h"

namespace {

/// The panel takes a window's number in 16 bits.
constexpr int kHighestWindow = UINT16_MAX;

} // namespace

CPageCall::CPageCall(CUnitActCall& call)
    : CFormPage(tr("Window")), m_call(call), m_window(call.operand.value), m_popUp(call.popUp.value)
{
    Number(tr("Window &ID"), m_window, 0, kHighestWindow);
    Combo(tr("Pop &Sign"), m_popUp, {tr("Pop"), tr("Hide")});
}

bool CPageCall::OnApply()
{
    m_call.operand.value = m_window;
    m_call.popUp.value = m_popUp;
    return true;
}

CPageWindow::CPageWindow(CUnitActWindow& action)
    : CFormPage(tr("Window")), m_action(action), m_window(action.operand.value), m_act(action.act),
      m_mode(action.mode.value)
{
    Number(tr("Window &ID"), m_window, 0, kHighestWindow);
    Combo(tr("&Act"), m_act, {tr("Open"), tr("Close"), tr("Hold")});
    // Only an opening action has a mode; the others keep theirs.
    Group(tr("Mode")).Radios(m_mode, {tr("&Hide"), tr("&Show"), tr("&Independence")}).EnabledWhen([this] {
        // The test reads the page's copy, not the action, so it follows the choice in the combo
        // before the page is applied.
        return m_act == WindowAct::Open;
    });
}

bool CPageWindow::OnApply()
{
    m_action.operand.value = m_window;
    m_action.act = m_act;
    // The mode is written for closing and holding too. Its field is disabled then, so the mode
    // survives until the action opens a window again.
    m_action.mode.value = m_mode;
    return true;
}

CPageCode::CPageCode(CUnitActCode& action)
    : CFormPage(tr("Program")), m_action(action), m_name(action.name), m_code(action.code)
{
    Text(tr("Name"), m_name);
    // The editor is made here, not left to the field, because its caret signal is needed below.
    auto* edit = new CLineEdit;
    Add<CMultiLineField>(tr("Code"), edit, m_code);
    // The caret's line counts from 0 and is shown from 1, so m_caretLine 0 reads "1".
    CField& line = Label(tr("Line"), [this] { return QString::number(m_caretLine + 1); });
    // The editor is also the context object, so the connection ends with it. The label's text is
    // computed from m_caretLine, which is why the line is stored before Refresh.
    QObject::connect(edit, &CLineEdit::CaretLineChanged, edit, [this, &line](int caretLine) {
        m_caretLine = caretLine;
        line.Refresh();
    });
}

// Unchanged code isn't compiled again, so a change of the name alone can't fail. When compiling
// fails, the name stays unwritten as well.
bool CPageCode::OnApply()
{
    // Nothing is written before the code compiles, so that Cancel keeps the code that ran before.
    if (m_code != m_action.code && !m_action.SetCodeAndCompile(m_code))
        return false;
    m_action.name = m_name;
    return true;
}

CPageFor::CPageFor(CUnitActFor& loop)
    : CFormPage(tr("Step")), m_loop(loop), m_start(loop.operand.value), m_stop(loop.endValue.value), m_step(loop.step)
{
    Number(tr("&Run Value"), m_start);
    Number(tr("&Stop Value"), m_stop);
    Number(tr("St&ep"), m_step);
}

bool CPageFor::OnApply()
{
    m_loop.operand.value = m_start;
    m_loop.endValue.value = m_stop;
    m_loop.step = m_step;
    return true;
}
