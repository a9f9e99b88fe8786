#pragma once

#include "Forms/fields/ChoiceFields.h"
#include "Platform/Color.h"

/// A list of names, each behind a square of its colour.
class CColorListBox : public CListField
{
public:
    /// The value of a choice is its entry number, for which `colorOf` gives the colour.
    CColorListBox(BoundInt selected, const CChoices& entries, std::function<ColorRef(int entry)> colorOf);

protected:
    void Load(bool always) override;

private:
    CChoices m_entries;
    std::function<ColorRef(int)> m_colorOf;
};
