#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TextStateGallery/TextGallery.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitNumbers.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

#include <QRegularExpression>

namespace statetext {

/// One state: the text that the part shows while its register holds the value.
struct State
{
    int value = 0;
    QString text;
    /// None for a text without languages.
    QStringList languages;
};

/// The sub-parts of a value-dependent text: the group of its states, each an If on a comparison with its text.
struct States
{
    explicit States(CUnit& part)
        : group(LastChild(part)), value(SubPart<CUnitActVar>(group, {-1})), first(SubPart<CUnitAlterIf>(group, {1})),
          firstText(SubPart<CUnitText>(first, {1}))
    {
        for (int index = 1; index <= int(group.children.size()); ++index) {
            SubPart<CUnitActOpteCompare>(group, {index, -1});
            SubPart<CUnitText>(group, {index, 1});
        }
    }

    CUnit& group;
    CUnitActVar& value;
    CUnitAlterIf& first;
    CUnitText& firstText;
};

CUnitText& TextOf(CUnit& state)
{
    return SubPart<CUnitText>(state, {1});
}

CUnitActOpteCompare& CompareOf(CUnit& state)
{
    return SubPart<CUnitActOpteCompare>(state, {-1});
}

/// The columns of the list: the value, which can be typed into, and the text, which its dialog edits.
constexpr int kValueColumn = 0;
constexpr int kTextColumn = 1;

/// The number at the start of a value typed into the list: a sign and decimal digits, or 0 without them.
int LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d{1,18}"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    return int(std::clamp<qlonglong>(match.captured().trimmed().toLongLong(), INT32_MIN, INT32_MAX));
}

void WriteTexts(CUnitText& text, const State& state)
{
    text.SetLanguageTexts(state.text, state.languages);
}

/// The dialog of a state's texts.
class CLangSetDlg
{
    Q_DECLARE_TR_FUNCTIONS(statetext::CLangSetDlg)

public:
    /// `sample` lends the texts its font and colours.
    CLangSetDlg(const CUnitText& sample) : m_scratch(sample.CloneAs<CUnitText>()) {}

    /// Edits the texts of `state`; false after Cancel.
    bool Edit(State& state)
    {
        WriteTexts(*m_scratch, state);
        // The panel goes before the dialog that holds it.
        CFormDialog dialog(tr("More Language"));
        CDlgMultiLanguage languages(m_scratch->GetPanel());
        languages.HideFont();
        languages.SetLanguageInfo(*m_scratch);
        dialog.Embed(languages);
        if (!dialog.DoModal())
            return false;
        languages.GetLanguageInfo(*m_scratch);
        state.text = m_scratch->text.value;
        state.languages.clear();
        for (const CUnitText::LangSet& language : m_scratch->languages)
            state.languages.push_back(language.text);
        return true;
    }

private:
    std::unique_ptr<CUnitText> m_scratch;
};

/// The "Display" page, with the table of the states in the order in which the part has them.
class CPageStates : public CPageTextEx
{
    Q_DECLARE_TR_FUNCTIONS(statetext::CPageStates)

public:
    CPageStates(CUnit& part, States& states)
        : CPageTextEx(part, states.firstText), m_states(states), m_language(CUnitText::GetCurrentLanguage())
    {
        for (const UnitPtr& state : states.group.children) {
            const CUnitText& text = TextOf(*state);
            State& entry = m_table.emplace_back();
            entry.value = CompareOf(*state).rightOperand.value;
            entry.text = text.text.value;
            for (const CUnitText::LangSet& language : text.languages)
                entry.languages.push_back(language.text);
        }

        Gallery().GetSample().text.value = m_table.front().text;
        AddAspectAndAlignment(*this);
        m_list = &Add<CListEditor<State>>({}, m_table, QStringList{tr("Value"), tr("Text description of string")},
                                          [this](const State& state) { return Describe(state); });
        m_list
            ->AddButton(
                tr("&Add"), [this] { return NewState(); }, SIZE_MAX, CListEditor<State>::Insert::AfterSelected)
            .EditButton(tr("Modi&fy"), [this](State& state) { return CLangSetDlg(m_states.firstText).Edit(state); })
            .DeleteButton(tr("&Delete"), 1, CTableField::Prompt(tr("At least a text string, can not be removed")))
            .MoveButtons(tr("Move Up"), tr("Move Down"))
            .Named(tr("States"));
        // The value can also be typed into the list, in the decimal, hexadecimal and float characters.
        m_list->EditableCells([this](int row, int column, const QString& text) { EditValue(row, column, text); })
            .CellCharacters(kValueColumn, QStringLiteral("0123456789.AaBbCcDdEeFf+-"))
            .FixedColumn(kTextColumn);
        AddCoilControl(*this);
    }

protected:
    bool OnApply() override
    {
        if (const QString problem = PanelProblem(); !problem.isEmpty())
            return RefuseAsError(*m_list, problem);
        return CPageTextEx::OnApply();
    }

    void WritePart() override
    {
        CUnit& group = m_states.group;
        CUnitAlterIf& first = m_states.first;
        group.children.resize(1);
        CompareOf(first).rightOperand.value = m_table.front().value;
        WriteTexts(m_states.firstText, m_table.front());
        for (size_t index = 1; index < m_table.size(); ++index) {
            UnitPtr state = first.Clone();
            // The editor shows the first state alone.
            dynamic_cast<CUnitAlterIf&>(*state).SetCondition(false);
            CompareOf(*state).rightOperand.value = m_table[index].value;
            WriteTexts(TextOf(*state), m_table[index]);
            group.children.push_back(std::move(state));
        }
        for (const UnitPtr& state : group.children) {
            CUnitText& text = TextOf(*state);
            text.digits.value = uint8_t(std::min<qsizetype>(text.text.value.size() + 1, UINT8_MAX));
        }

        // Each state publishes its comparison's left operand, and the group all of them, after their own properties.
        group.ClearAllPublished(false);
        for (int member = 1; member <= int(group.children.size()); ++member) {
            CUnit& state = *group.GetChild(member - 1);
            state.ClearAllPublished(false);
            state.PublishMemberProperty(0, -1, 0);
            group.PublishMemberProperty(0, member, state.GetPropertyCount());
        }
        group.SetPublishedName(0, "Value");
        group.SetPublishedContained(0, &m_states.value);
    }

private:
    /// The panel numbers the records of the part's tree in 16 bits, and each state takes as many as the first.
    QString PanelProblem() const
    {
        // The units of the part, counted as the model counts them, that still go to the panel.
        constexpr int64_t kMostUnits = int64_t(kNoUnitNumber) + 1;
        const int64_t perState = m_states.first.CountUnits();
        int64_t others = Part().CountUnits();
        for (const UnitPtr& state : m_states.group.children)
            others -= state->CountUnits();
        const int64_t most = (kMostUnits - others) / perState;
        if (int64_t(m_table.size()) <= most)
            return {};
        return tr("A variable text goes to the panel as %1 states at most; this one has %2.")
            .arg(most)
            .arg(m_table.size());
    }

    QStringList Describe(const State& state) const
    {
        QString shown = state.languages.isEmpty() ? state.text : state.languages.value(m_language);
        return {QString::number(state.value), shown};
    }

    /// Takes a value typed into the list, unless another state has it; an emptied cell keeps the value it had.
    void EditValue(int row, int column, const QString& text)
    {
        if (column != kValueColumn)
            return;
        const int value = LeadingNumber(text);
        bool taken = false;
        for (int other = 0; other < int(m_table.size()); ++other)
            taken = taken || (other != row && m_table[other].value == value);
        if (taken)
            ShowMessage({tr("The current set of values\u200B\u200B, has been used, please check carefully!"),
                         MessageKind::Warning, MessageButtons::Ok, tr("Prompt")});
        if (!text.isEmpty() && !taken)
            m_table.at(row).value = value;
    }

    /// Takes the first free value after the selected state's.
    std::optional<State> NewState()
    {
        State state;
        if (!CLangSetDlg(m_states.firstText).Edit(state)) {
            SetModified();
            return std::nullopt;
        }
        const State* anchor = m_list->Selected();
        state.value = (anchor ? anchor : &m_table.back())->value + 1;
        while (std::ranges::any_of(m_table, [&](const State& taken) { return taken.value == state.value; }))
            ++state.value;
        return state;
    }

    States& m_states;
    int m_language;
    std::vector<State> m_table;
    CListEditor<State>* m_list = nullptr;
};

/// Gives every state the first one's font and colours, which the pages after the table may have changed.
void FollowFirstState(States& states)
{
    const CUnitText& first = states.firstText;
    for (const UnitPtr& state : states.group.children) {
        CUnitText& text = TextOf(*state);
        if (&text == &first)
            continue;
        text.font = first.font;
        text.foreColor.value = first.foreColor.value;
        text.backColor.value = first.backColor.value;
        text.displayMode = first.displayMode;
        for (CUnitText::LangSet& language : text.languages)
            language.font = first.font;
    }
}

void Show(CUnit& part, QWidget* view)
{
    States states(part);
    FollowFirstState(states);

    CProperty sheet(CPageStates::tr("Variable string"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(states.value).AddStation().AddDataType();
    auto& page = sheet.Add<CPageStates>(part, states);
    page.AddFontPage(sheet);
    page.AddColorAndPositionPages(sheet);
    sheet.DoModal();
    FollowFirstState(states);
}

} // namespace statetext

EXPORT_PROPERTY_SHEET(statetext::Show)
