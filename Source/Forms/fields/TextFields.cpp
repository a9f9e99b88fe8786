/*
 * Binds text variables to a line edit, a combo box and an edit of several lines. The first two
 * leave storing to CTypedField, while the last does its own: it remembers the text it last saw in
 * the variable, so that Load leaves the user's typing alone. Both ways use a flag to tell the
 * program's changes from the user's.
 */
#include "Forms/fields/TextFields.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

constexpr int kTextEditWidth = 140;

TypedControl NewTextEdit()
{
    auto* edit = new QLineEdit;
    edit->setMinimumWidth(kTextEditWidth);
    return {edit, edit};
}

class CFewLinesEdit : public QPlainTextEdit
{
public:
    QSize sizeHint() const override { return {kTextEditWidth * 3 / 2, fontMetrics().lineSpacing() * 5}; }
};

} // namespace

CTextField::CTextField(BoundText text, int maxLength, bool masked) : CTextField(NewTextEdit(), std::move(text))
{
    // A longer stored text is shown cut, but CTypedField compares with the text as the edit
    // returned it, so the variable keeps its full text until an edit changes it.
    Edit().setMaxLength(maxLength);
    if (masked)
        Edit().setEchoMode(QLineEdit::Password);
}

CTextField::CTextField(TypedControl control, BoundText text, Extent extent)
    : CTypedField(control, std::move(text), extent)
{}

CTextComboField::CTextComboField(BoundText text, CChoices suggestions)
    : CTextField(NewComboEdit({}), std::move(text)), m_suggestions(std::move(suggestions))
{}

void CTextComboField::Load(bool always)
{
    std::vector<Choice> suggestions = m_suggestions.Get();
    const bool changed = suggestions != m_listed;
    if (changed) {
        m_listed = std::move(suggestions);
        // Clearing and filling the combo box also changes its edit text. Quietly keeps that out of
        // the variable, and the forced Load below then puts the variable's text back. The cast
        // needs the control to be a QComboBox.
        Quietly([this] {
            auto& combo = static_cast<QComboBox&>(Widget());
            combo.clear();
            for (const Choice& choice : m_listed)
                combo.addItem(choice.text);
        });
    }
    CTextField::Load(always || changed);
}

CMultiLineField::CMultiLineField(BoundText text) : CMultiLineField(new CFewLinesEdit, std::move(text))
{
    // Tab moves on to the next control and can't be typed here. An edit passed to the other
    // constructor keeps its own setting.
    m_edit.setTabChangesFocus(true);
}

CMultiLineField::CMultiLineField(QPlainTextEdit* edit, BoundText text)
    : CField(edit, Extent::Full), m_edit(*edit), m_text(std::move(text))
{
    On(edit, &QPlainTextEdit::textChanged, [this] {
        if (m_showing)
            return;
        m_text.Set(m_edit.toPlainText().replace('\n', "\r\n"));
        // Read back so that the next Load finds nothing new; setPlainText would move the cursor to
        // the start and clear the undo history.
        m_seen = m_text.Get();
        Edited();
    });
}

void CMultiLineField::Load(bool always)
{
    if (!always && m_seen == m_text.Get())
        return;
    m_seen = m_text.Get();
    const QScopedValueRollback showing(m_showing, true);
    m_edit.setPlainText(m_seen);
}
