#include "Forms/fields/ChoiceFields.h"

#include <QComboBox>
#include <QListWidget>
#include <QScopedValueRollback>

namespace {

class CCompactList : public QListWidget
{
public:
    QSize sizeHint() const override { return {fontMetrics().averageCharWidth() * 24, fontMetrics().height() * 8}; }
};

} // namespace

CChoiceField::CChoiceField(QWidget* widget, Extent extent, BoundInt value, CChoices choices)
    : CField(widget, extent), m_value(std::move(value)), m_choices(std::move(choices))
{}

void CChoiceField::Load(bool)
{
    const QScopedValueRollback showing(m_showing, true);
    if (std::vector<Choice> choices = m_choices.Get(); choices != m_listed) {
        m_listed = std::move(choices);
        QStringList texts;
        for (const Choice& choice : m_listed)
            texts << choice.text;
        ShowTexts(texts);
    }
    const auto selected = std::ranges::find(m_listed, m_value.Get(), &Choice::value);
    ShowSelection(selected == m_listed.end() ? -1 : static_cast<int>(selected - m_listed.begin()));
}

void CChoiceField::Chosen(int index)
{
    if (m_showing || index < 0 || m_listed.at(index).value == m_value.Get())
        return;
    m_value.Set(m_listed[index].value);
    Edited();
}

CComboField::CComboField(BoundInt value, CChoices choices)
    : CChoiceField(new QComboBox, Extent::Short, std::move(value), std::move(choices))
{
    constexpr int kShortestEntry = 8;
    auto* combo = static_cast<QComboBox*>(&Widget());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(kShortestEntry);
    On(combo, &QComboBox::activated, [this](int index) { Chosen(index); });
}

void CComboField::ShowTexts(const QStringList& texts)
{
    auto& combo = static_cast<QComboBox&>(Widget());
    combo.clear();
    combo.addItems(texts);
    combo.setMaximumWidth(std::max(combo.maximumWidth(), combo.sizeHint().width()));
}

void CComboField::ShowSelection(int index)
{
    static_cast<QComboBox&>(Widget()).setCurrentIndex(index);
}

CListField::CListField(BoundInt value, CChoices choices)
    : CChoiceField(new CCompactList, Extent::Full, std::move(value), std::move(choices))
{
    auto* list = static_cast<QListWidget*>(&Widget());
    On(list, &QListWidget::itemSelectionChanged, [this, list] { Chosen(list->row(list->selectedItems().value(0))); });
}

void CListField::ShowTexts(const QStringList& texts)
{
    // Items are kept, since this may run inside the list's own signal, and so that the list doesn't scroll.
    auto& list = static_cast<QListWidget&>(Widget());
    while (list.count() > texts.size())
        delete list.takeItem(list.count() - 1);
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setText(texts[row]);
    list.addItems(texts.mid(list.count()));
}

void CListField::ShowSelection(int index)
{
    static_cast<QListWidget&>(Widget()).setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}
