#pragma once

#include "Forms/FormPage.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/input/UnitActSpell.h"

/// The size of an array, the kind of its values and the element that it gives at first.
class CPageArray : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageArray)

public:
    explicit CPageArray(CUnitSimArray& array);

private:
    bool OnValidate() override;
    bool OnApply() override;

    CUnitSimArray& m_array;
    CField* m_unitsField;
    int32_t m_units;
    int32_t m_current;
    PROPERTYTYPE m_format;
};

/// The members of a structure, each a type and a value, and the member that the structure gives.
class CPageStruct : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageStruct)

public:
    explicit CPageStruct(CUnitActStruct& structure);

private:
    bool OnApply() override;
    STRUCT_DATA* Selected() const { return m_list->Selected(); }

    CUnitActStruct& m_structure;
    int32_t m_index;
    std::vector<STRUCT_DATA> m_members;
    CListEditor<STRUCT_DATA>* m_list;
};

/// The state of text entry, and how many characters the spell action offers.
class CPageSpell : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageSpell)

public:
    explicit CPageSpell(CUnitActSpell& spell);

private:
    bool OnApply() override;

    CUnitActSpell& m_spell;
    int32_t m_status;
    int32_t m_count;
};
