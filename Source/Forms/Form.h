#pragma once

#include "Forms/Bound.h"
#include "Forms/Choices.h"
#include "Forms/Field.h"
#include "Forms/OperandText.h"

#include <memory>

class CFormPanel;
class QGridLayout;
class QPainter;
class QRect;
class QSize;
class QTabWidget;

/// A container of controls, declared in the order in which they appear. Each control is bound to a variable, which
/// must be a working copy: it changes as the user edits, and only then. An empty label means none.
class CForm : public CField
{
public:
    using TextSource = std::function<QString()>;

    /// As a number of columns: everything on one line, each control as wide as it needs.
    static constexpr int kOneLine = 0;

    explicit CForm(QWidget* widget, int columns = 1);
    ~CForm() override;

    /// A titled frame, filled line by line with `columns` controls each.
    CForm& Group(const QString& title, int columns = 1);
    /// As a group without a frame. Two groups side by side are two groups in `Columns(2)`.
    CForm& Columns(int columns);
    CForm& Column() { return Columns(1); }
    /// Controls on one line.
    CForm& Row(const QString& label = {});
    /// Tabs declared one after the other share a tab bar.
    CForm& Tab(const QString& title);
    /// A panel with a class of its own, usually a member of the page; it is validated and refreshed with this form.
    CField& Embed(CFormPanel& panel);

    /// An integer; without limits, those of the variable's type. The upper limit may be a function.
    CField& Number(const QString& label, BoundInt value);
    CField& Number(const QString& label, BoundInt value, qint64 lowest, qint64 highest);
    CField& Number(const QString& label, BoundInt value, qint64 lowest, std::function<qint64()> highest);
    /// As Number, with arrows.
    CField& Spin(const QString& label, BoundInt value, qint64 lowest, qint64 highest);
    /// As Number, with a list of suggestions.
    CField& NumberCombo(const QString& label, BoundInt value, const QStringList& suggestions);
    CField& Slider(const QString& label, BoundInt value, int lowest, int highest);
    CField& Real(const QString& label, BoundReal value);
    CField& Real(const QString& label, BoundReal value, double lowest, double highest);
    /// A 32-bit word shown and typed in an OperandFormat. A text that isn't a number leaves the word as it was.
    CField& Operand(const QString& label, BoundInt word, BoundInt format, OperandStyle style = {});
    /// A number with decimals, held as ScaledValueToText has it.
    CField& ScaledValue(const QString& label, BoundInt word, BoundInt format, BoundInt digits, BoundInt decimals);
    /// "Dec", "Hex", "Float", "Unsigned".
    CField& FormatCombo(const QString& label, BoundInt format);
    /// A format combo, and below it the operand that it formats; returns the operand.
    CField& FormattedOperand(const QString& formatLabel, BoundInt format, const QString& label, BoundInt word,
                             OperandStyle style = {});
    CForm& FormatRadios(BoundInt format, int columns = 4);
    /// Four numbers with dots; the first is the highest byte.
    CField& IpAddress(const QString& label, BoundInt address);

    CField& Text(const QString& label, BoundText text, int maxLength = kAnyLength);
    /// A text in an edit as wide as a number.
    CField& ShortText(const QString& label, BoundText text);
    CField& Password(const QString& label, BoundText text, int maxLength = kAnyLength);
    CField& MultiLine(const QString& label, BoundText text);
    /// A text with a list of suggestions.
    CField& TextCombo(const QString& label, BoundText text, CChoices suggestions);

    CField& Check(const QString& text, BoundInt flag);
    /// A value that no choice stands for shows no selection, and stays until the user chooses.
    CField& Combo(const QString& label, BoundInt value, CChoices choices);
    CField& List(const QString& label, BoundInt value, CChoices choices);
    /// Without `columns`, short texts share a line. `At(i)` of the result is one button.
    CForm& Radios(BoundInt value, const CChoices& choices, std::optional<int> columns = {});
    CForm& Radios(const QString& label, BoundInt value, const CChoices& choices, std::optional<int> columns = {});
    /// One button of a group whose buttons stand apart.
    CField& Radio(BoundInt value, const Choice& choice);

    /// The action calls SetModified if it changed something.
    CField& Button(const QString& text, Hook action);
    /// A button that shows a value and opens a dialog for it; `choose` returns whether it was changed.
    CField& Chooser(const QString& label, TextSource text, std::function<bool()> choose);

    /// A sentence for the user; a long one wraps.
    CField& Note(const QString& text);
    /// A value that is only shown.
    CField& Label(const QString& label, TextSource text);
    /// A picture of at least this size, painted anew after every edit.
    CField& Preview(const QSize& size, std::function<void(QPainter&, const QRect&)> paint);
    /// Any widget: a member of the page, or one made with `new`, which the form then owns.
    CField& Custom(const QString& label, QWidget* widget);
    /// Leaves a cell empty.
    void Skip();

    /// A control of a class derived from CField.
    template <std::derived_from<CField> Field, class... Arguments>
    Field& Add(const QString& label, Arguments&&... arguments)
    {
        auto field = std::make_unique<Field>(std::forward<Arguments>(arguments)...);
        Field& added = *field;
        m_owned.push_back(std::move(field));
        Place(label, added);
        return added;
    }

    CField& At(int index) const { return *m_fields.at(index); }

    /// The rules of CField, returning the form so that it can be kept and filled.
    template <class Rule>
    CForm& EnabledWhen(Rule&& rule)
    {
        CField::EnabledWhen(std::forward<Rule>(rule));
        return *this;
    }

    template <class Rule>
    CForm& VisibleWhen(Rule&& rule)
    {
        CField::VisibleWhen(std::forward<Rule>(rule));
        return *this;
    }

    /// Checks every control; on the first problem shows its message and returns false.
    bool Validate();

protected:
    /// Runs once, before the form is first shown.
    virtual void OnInitDialog();
    /// Checks that span several controls, after each has passed its own: `return Refuse(message)`.
    virtual bool OnValidate();

    /// Brings the outermost form to life, once.
    void Initialize();
    bool IsStarted() const override { return m_started; }
    /// The layout around the controls.
    QBoxLayout& Frame() const { return *m_frame; }

private:
    static constexpr int kAnyLength = 32767;

    void Start() override;
    void Update(bool enabled, bool visible, bool reload) override;
    bool Verify() override;

    void Place(const QString& label, CField& field);
    void PlaceOnLine(CField& field);
    void PlaceInGrid(CField& field);
    void Adopt(CField& field);
    bool Grows() const;
    void AlignLabels();
    void CollectAligned(std::vector<CForm*>& forms);

    int m_columns;
    int m_cells = 0;
    QBoxLayout* m_frame;
    QGridLayout* m_grid;
    QTabWidget* m_openTabs = nullptr;
    /// For a row without a label: takes the label of its first control into the label column around it.
    std::function<void(QLabel*)> m_hoistLabel;
    std::vector<CField*> m_fields;
    std::vector<std::pair<CField*, int>> m_lines;
    std::vector<std::unique_ptr<CField>> m_owned;
    bool m_started = false;
};
