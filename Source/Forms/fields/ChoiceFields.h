#pragma once

#include "Forms/Bound.h"
#include "Forms/Choices.h"
#include "Forms/Field.h"

/// A control that lists choices and selects the one whose value its variable has.
class CChoiceField : public CField
{
protected:
    CChoiceField(QWidget* widget, Extent extent, BoundInt value, CChoices choices);

    virtual void ShowTexts(const QStringList& texts) = 0;
    /// -1 is no selection.
    virtual void ShowSelection(int index) = 0;

    void Load(bool always) override;
    /// The user has selected an entry.
    void Chosen(int index);

private:
    BoundInt m_value;
    CChoices m_choices;
    std::vector<Choice> m_listed;
    bool m_showing = false;
};

/// A drop-down list.
class CComboField : public CChoiceField
{
public:
    CComboField(BoundInt value, CChoices choices);

protected:
    void ShowTexts(const QStringList& texts) override;
    void ShowSelection(int index) override;
};

/// A list box.
class CListField : public CChoiceField
{
public:
    CListField(BoundInt value, CChoices choices);

protected:
    void ShowTexts(const QStringList& texts) override;
    void ShowSelection(int index) override;
};
