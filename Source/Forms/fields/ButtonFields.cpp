#include "Forms/fields/ButtonFields.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

QAbstractButton* ButtonOfField(const CField& field)
{
    return static_cast<QAbstractButton*>(&field.Widget());
}

/// Enter stays the key of the dialog's OK.
QPushButton* NewFormButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CCheckField::CCheckField(const QString& text, BoundInt flag)
    : CField(new QCheckBox(text), Extent::Natural), m_flag(std::move(flag))
{
    On(ButtonOfField(*this), &QAbstractButton::clicked, [this](bool checked) {
        m_flag.Set(checked);
        Edited();
    });
}

void CCheckField::Load(bool)
{
    ButtonOfField(*this)->setChecked(m_flag.Get() != 0);
}

CRadioField::CRadioField(BoundInt value, const Choice& choice, bool amongItsGroup)
    : CField(new QRadioButton(choice.text), Extent::Natural), m_value(std::move(value)), m_own(choice.value)
{
    ButtonOfField(*this)->setAutoExclusive(amongItsGroup);
    On(ButtonOfField(*this), &QAbstractButton::clicked, [this] {
        if (m_value.Get() == m_own)
            return Load(true);
        m_value.Set(m_own);
        Edited();
    });
}

void CRadioField::Load(bool)
{
    // An exclusive button can't be turned off, which a group without a selection needs.
    QAbstractButton* button = ButtonOfField(*this);
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(m_value.Get() == m_own);
    button->setAutoExclusive(exclusive);
}

CButtonField::CButtonField(const QString& text, Hook action) : CField(NewFormButton(text), Extent::Natural)
{
    On(ButtonOfField(*this), &QAbstractButton::clicked, [this, action = std::move(action)] {
        action();
        Refresh();
    });
}

CChooserField::CChooserField(std::function<QString()> text, std::function<bool()> choose)
    : CField(NewFormButton({}), Extent::Short), m_text(std::move(text))
{
    On(ButtonOfField(*this), &QAbstractButton::clicked, [this, choose = std::move(choose)] {
        if (choose())
            Edited();
    });
}

void CChooserField::Load(bool)
{
    QString text = m_text();
    Widget().setToolTip(text.toHtmlEscaped());
    ButtonOfField(*this)->setText(text.replace('&', "&&"));
}
