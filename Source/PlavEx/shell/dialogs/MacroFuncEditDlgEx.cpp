/*
 * Lets the user edit the source of a macro function, with help for register arguments. The dialog
 * loads the source into the text window and writes it back in OnOK(), which may also build the
 * project's macros. In the text window a typed "(" is first inserted by the base editor; then the
 * text before the cursor is examined, and a match opens the register dialog.
 */
#include "PlavEx/shell/dialogs/MacroFuncEditDlgEx.h"

#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Messages.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <Qsci/qscilexercpp.h>

CScintillaWnd::CScintillaWnd(CUnitOwner& project) : m_project(project)
{
    auto* language = new QsciLexerCPP(this);
    language->setFont(QFont("Liberation Mono", 10));
    setLexer(language);
    setUtf8(true);
    setAutoIndent(true);
    setTabWidth(4);
    setBraceMatching(SloppyBraceMatch);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, "0000");
    setMinimumSize(720, 420);
}

void CScintillaWnd::keyPressEvent(QKeyEvent* event)
{
    // The control would swallow Escape, which must reach the dialog so that it asks about the changes and closes.
    if (event->key() == Qt::Key_Escape && !isListActive() && !isCallTipActive()) {
        event->ignore();
        return;
    }
    QsciScintilla::keyPressEvent(event);
    if (event->text() != "(")
        return;
    int line = 0;
    int column = 0;
    getCursorPosition(&line, &column);
    // The text up to the cursor already ends in the typed "(". Here "x = Reads(" captures Reads,
    // while "MyRead(" fails at the word boundary and "Read (" at the space.
    if (const auto access = QRegularExpression(R"(\b(Reads?|Writes?)\($)").match(text(line).left(column));
        access.hasMatch())
        InsertRegister(access.captured(1));
}

void CScintillaWnd::InsertRegister(const QString& keyword)
{
    std::unique_ptr<CUnitActVar> variable;
    if (keyword.startsWith("Read"))
        variable = std::make_unique<CUnitActVarRead>(m_project);
    else
        variable = std::make_unique<CUnitActVarWrite>(m_project);
    if (keyword.endsWith('s'))
        variable->SetMultiWordObject(kPlcLink);
    // If no register is confirmed, just the typed "(" stays.
    if (EditRegister(*variable))
        replaceSelectedText(variable->GetMacroText());
}

CMacroFuncEditDlgEx::CMacroFuncEditDlgEx(CMacroComFunc& function, QWidget* parent)
    : CFormDialog(function.GetName(), parent), m_function(function), m_text(new CScintillaWnd(ProjectOf(function)))
{
    m_text->setText(function.GetSource());
    // Loading the text counts as a change, so without this reject() would ask about a text nobody
    // has touched.
    m_text->setModified(false);
    Custom({}, m_text).Named(tr("Source"));
}

void CMacroFuncEditDlgEx::reject()
{
    // Cancel fits neither branch below, so the dialog stays open with its text.
    const Answer answer =
        m_text->isModified() ? AskYesNoCancel(tr("Keep the changes to %1?").arg(m_function.GetName())) : Answer::No;
    if (answer == Answer::Yes)
        accept();
    else if (answer == Answer::No)
        CFormDialog::reject();
}

bool CMacroFuncEditDlgEx::OnOK()
{
    const CUndoScope scope(&m_function, tr("Edit") + " : " + m_function.GetName());
    // Stored before the build, which has to see the new text. It stays stored even if the user
    // then declines to close.
    m_function.SetSource(m_text->text());

    QString message;
    // The terms are tried in order: with the option off nothing is built, and the question appears
    // only after a failed build.
    return !CSourceOptionDat::Instance().GetMarcoExitBuild()
           || ProjectOf(m_function).GetMacros().BuildDownloadCode(message)
           || AskYesNo(message + '\n' + tr("Close the editor all the same?"));
}
