// The controls that a form offers.

#include "Forms/Form.h"
#include "Forms/fields/ButtonFields.h"
#include "Forms/fields/ChoiceFields.h"
#include "Forms/fields/Edits.h"
#include "Forms/fields/NumberFields.h"
#include "Forms/fields/OperandField.h"
#include "Forms/fields/PreviewField.h"
#include "Forms/fields/TextFields.h"

#include <QLabel>
#include <QSlider>

namespace {

/// Short texts share a line; long ones stand one below the other.
int RadioColumns(const std::vector<Choice>& choices)
{
    // Both are counted in characters, so the result is an estimate that doesn't depend on the
    // font.
    constexpr qsizetype kLineLength = 56;
    constexpr qsizetype kButtonLength = 5;
    qsizetype longest = 0;
    for (const Choice& choice : choices)
        longest = std::max(longest, PlainLabel(choice.text).size());
    const int count = static_cast<int>(choices.size());
    // A longest text of 9 gives 56 / 14 = 4 buttons to a line. One of 60 would give 0, which is
    // raised to 1.
    const int fitting = std::max<int>(1, kLineLength / (longest + kButtonLength));
    // An empty list must still give 1, because 0 columns would mean kOneLine.
    if (count <= fitting)
        return std::max(count, 1);
    // Two or three buttons that don't fit on one line aren't split unevenly, but stacked.
    if (count <= 3)
        return 1;
    // Spreads the buttons evenly: six with room for four need (6 + 3) / 4 = 2 lines, and so (6 +
    // 1) / 2 = 3 columns, instead of a line of four and one of two.
    const int lines = (count + fitting - 1) / fitting;
    return (count + lines - 1) / lines;
}

} // namespace

CField& CForm::Number(const QString& label, BoundInt value)
{
    // The value is copied, not moved, as the same call also asks it for its limits and the order
    // in which arguments are evaluated isn't fixed. NumberCombo and Real do likewise.
    return Number(label, value, value.Lowest(), value.Highest());
}

CField& CForm::Number(const QString& label, BoundInt value, qint64 lowest, qint64 highest)
{
    // Wraps the fixed limit in a function, so that fixed and changing upper limits share one path.
    return Number(label, std::move(value), lowest, [highest] { return highest; });
}

CField& CForm::Number(const QString& label, BoundInt value, qint64 lowest, std::function<qint64()> highest)
{
    return Add<CIntegerField>(label, NewShortEdit(), std::move(value), lowest, std::move(highest));
}

CField& CForm::Spin(const QString& label, BoundInt value, qint64 lowest, qint64 highest)
{
    return Add<CIntegerField>(label, NewSpinEdit(lowest, highest), std::move(value), lowest,
                              [highest] { return highest; });
}

CField& CForm::NumberCombo(const QString& label, BoundInt value, const QStringList& suggestions)
{
    return Add<CIntegerField>(label, NewComboEdit(suggestions), value, value.Lowest(),
                              [highest = value.Highest()] { return highest; });
}

CField& CForm::Slider(const QString& label, BoundInt value, int lowest, int highest)
{
    constexpr int kSliderWidth = 140;
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(lowest, highest);
    slider->setMinimumWidth(kSliderWidth);
    // The field lives on the heap, held by m_owned, so the reference captured below stays valid
    // when more controls are added.
    CField& field = Custom(label, slider);
    On(slider, &QSlider::valueChanged, [&field, value](int position) {
        // The variable is set before Edited, so that whatever reacts to the edit finds the new
        // value.
        value.Set(position);
        field.Edited();
    });
    return field.OnRefresh([slider, value] {
        // Without the blocker, setValue would emit valueChanged and a refresh would count as an
        // edit. It also protects a value outside the range: with limits 0 and 100, a 120 is shown
        // as 100, but the variable keeps 120 until the user moves the slider.
        const QSignalBlocker quiet(slider);
        slider->setValue(static_cast<int>(value.Get()));
    });
}

CField& CForm::Real(const QString& label, BoundReal value)
{
    return Real(label, value, value.Lowest(), value.Highest());
}

CField& CForm::Real(const QString& label, BoundReal value, double lowest, double highest)
{
    return Add<CRealField>(label, std::move(value), lowest, highest);
}

CField& CForm::Operand(const QString& label, BoundInt word, BoundInt format, OperandStyle style)
{
    return Add<COperandField>(label, std::move(word), std::move(format), style);
}

CField& CForm::ScaledValue(const QString& label, BoundInt word, BoundInt format, BoundInt digits, BoundInt decimals)
{
    return Add<CScaledField>(label, std::move(word), std::move(format), std::move(digits), std::move(decimals));
}

CField& CForm::FormattedOperand(const QString& formatLabel, BoundInt format, const QString& label, BoundInt word,
                                OperandStyle style)
{
    // The format is copied here and moved only in the last call, since the combo and the operand
    // are both bound to it.
    FormatCombo(formatLabel, format);
    return Operand(label, std::move(word), std::move(format), style);
}

CField& CForm::FormatCombo(const QString& label, BoundInt format)
{
    return Combo(label, std::move(format), {tr("Dec"), tr("Hex"), tr("Float"), tr("Unsigned")});
}

CForm& CForm::FormatRadios(BoundInt format, int columns)
{
    return Radios(std::move(format), {tr("&Dec"), tr("&Hex"), tr("&Float"), tr("&Unsigned")}, columns);
}

CField& CForm::IpAddress(const QString& label, BoundInt address)
{
    return Add<CIpAddressField>(label, std::move(address));
}

CField& CForm::Text(const QString& label, BoundText text, int maxLength)
{
    return Add<CTextField>(label, std::move(text), maxLength, false);
}

CField& CForm::ShortText(const QString& label, BoundText text)
{
    return Add<CTextField>(label, NewShortEdit(), std::move(text), Extent::Short);
}

CField& CForm::Password(const QString& label, BoundText text, int maxLength)
{
    // Differs from Text only in the last argument.
    return Add<CTextField>(label, std::move(text), maxLength, true);
}

CField& CForm::MultiLine(const QString& label, BoundText text)
{
    return Add<CMultiLineField>(label, std::move(text));
}

CField& CForm::TextCombo(const QString& label, BoundText text, CChoices suggestions)
{
    return Add<CTextComboField>(label, std::move(text), std::move(suggestions));
}

CField& CForm::Check(const QString& text, BoundInt flag)
{
    // The text belongs to the check box itself, so the label stays empty and in a grid the control
    // also covers the label column.
    return Add<CCheckField>({}, text, std::move(flag));
}

CField& CForm::Combo(const QString& label, BoundInt value, CChoices choices)
{
    return Add<CComboField>(label, std::move(value), std::move(choices));
}

CField& CForm::List(const QString& label, BoundInt value, CChoices choices)
{
    return Add<CListField>(label, std::move(value), std::move(choices));
}

CForm& CForm::Radios(BoundInt value, const CChoices& choices, std::optional<int> columns)
{
    return Radios({}, std::move(value), choices, columns);
}

CForm& CForm::Radios(const QString& label, BoundInt value, const CChoices& choices, std::optional<int> columns)
{
    // The choices are read once, here, so the number of buttons is settled when they are declared.
    // The same list decides the columns and fills the group.
    const std::vector<Choice> buttons = choices.Get();
    // A caller who passes 0 columns gets the buttons on one line, as 0 is kOneLine.
    CForm& group = Add<CForm>(label, new QWidget, columns.value_or(RadioColumns(buttons)));
    // Each button takes its own copy of the binding to the one variable. They are added in the
    // order of the choices, which is why At(i) finds the button of choice i.
    for (const Choice& choice : buttons)
        group.Add<CRadioField>({}, value, choice, true);
    return group;
}

CField& CForm::Radio(BoundInt value, const Choice& choice)
{
    return Add<CRadioField>({}, std::move(value), choice, false);
}

CField& CForm::Button(const QString& text, Hook action)
{
    return Add<CButtonField>({}, text, std::move(action));
}

CField& CForm::Chooser(const QString& label, TextSource text, std::function<bool()> choose)
{
    return Add<CChooserField>(label, std::move(text), std::move(choose));
}

CField& CForm::Note(const QString& text)
{
    constexpr qsizetype kLongestLine = 60;
    auto* note = new QLabel(text);
    note->setTextFormat(Qt::PlainText);
    // Goes by the number of characters: 60 stay on one line, 61 may wrap. A wrapping label needs a
    // width to wrap at, so it gets the full one, while a short note keeps its natural width.
    note->setWordWrap(text.size() > kLongestLine);
    return Add<CField>({}, note, note->wordWrap() ? Extent::Full : Extent::Natural);
}

CField& CForm::Label(const QString& label, TextSource text)
{
    auto* shown = new QLabel;
    shown->setTextFormat(Qt::PlainText);
    // The source is called at each refresh, not just now, so whatever it captures must live as
    // long as the form.
    return Add<CField>(label, shown, Extent::Natural).OnRefresh([shown, text] { shown->setText(text()); });
}

CField& CForm::Preview(const QSize& size, std::function<void(QPainter&, const QRect&)> paint)
{
    return Add<CPreviewField>({}, size, std::move(paint));
}
