/*
 * Edits the actions that hold several values: an array, a structure and the characters of a spell
 * action. Unlike a page that only copies fields, these resize or replace what the part contains,
 * so the checks on size and index come before the part is changed. The array checks in OnValidate,
 * while the structure checks at the start of OnApply and can still refuse there.
 */
#include "PlavEx/pages/actions/DataPages.h"

#include "Forms/Refusal.h"

namespace {

/// The panel counts elements and takes the first index in 16 bits.
constexpr int kMostElements = UINT16_MAX;
/// The panel counts the members, and takes the index, in one byte.
constexpr int kMostMembers = UINT8_MAX;

} // namespace

CPageArray::CPageArray(CUnitSimArray& array)
    : CFormPage(tr("Array")), m_array(array), m_units(array.GetCount()), m_current(array.currentIndex.value),
      m_format(array.GetFormat())
{
    m_unitsField = &Number(tr("&Units"), m_units, 0, kMostElements);
    Number(tr("&Current ID"), m_current, 0, kMostElements);
    Combo(tr("&Format"), m_format,
          {"COLOR", "COORD", "MULTISTATE", "LINESTYLE", "LINEWIDTH", "ALIGNHOR", "ALIGNVER", "ENUM", "TEXT", "BOOL",
           "INT", "ASC", "FONT", "TEXTMODE", "TEXTTYPE", "INDEX"});
}

// With 10 units the indexes 0 to 9 pass and 10 is refused. With 0 units the bound is raised to 1,
// so index 0 passes and an array can be left empty.
bool CPageArray::OnValidate()
{
    // An empty array has no element to give, whatever its index; one with elements must give one of them.
    if (m_current >= std::max(m_units, 1))
        return RefuseAsError(*m_unitsField, tr("Invalid Value"), tr("Error"));
    return true;
}

bool CPageArray::OnApply()
{
    // Resizing keeps the values of the elements that stay, and changes nothing if neither the count nor the format
    // changed.
    m_array.Resize(m_units, m_format);
    m_array.currentIndex.value = m_current;
    return true;
}

CPageStruct::CPageStruct(CUnitActStruct& structure)
    : CFormPage(tr("Struct")), m_structure(structure), m_index(structure.operand.value),
      m_members(structure.members.begin(), structure.members.end())
{
    Number(tr("&Index"), m_index, 0, kMostMembers);
    CForm& data = Group(tr("Data"));
    m_list = &data.Add<CListEditor<STRUCT_DATA>>(
        {}, m_members, QStringList{tr("Member"), tr("Value")}, [this](const STRUCT_DATA& member) {
            // The row number is the distance from the start of the vector, so this works only
            // while the list passes a reference to the element itself. A copy of the member would
            // give a meaningless number.
            const auto index = &member - m_members.data();
            return QStringList{QString::number(index), QString::number(member.value.value)};
        });
    m_list
        ->AddButton(
            tr("&Add"), [] { return std::optional<STRUCT_DATA>(std::in_place); }, kMostMembers,
            CListEditor<STRUCT_DATA>::Insert::AfterSelected)
        .DeleteButton(tr("&Delete"));
    m_list->Named(tr("Members"));

    // Both fields below edit whichever member is selected. Without a selection the getters fall
    // back to -1, which is no entry's position, and to 0. The setters dereference the selection
    // without a test and rely on this condition.
    const auto selected = [this] { return Selected() != nullptr; };
    data.Combo(tr("&Bit Length"),
               {[this] { return Selected() ? int(Selected()->type) : -1; },
                [this](int type) { Selected()->type = ItemType(type); }},
               {"Bool", "Byte", "Word", "DWord", "String"})
        .EnabledWhen(selected);
    data.Number(tr("&Value"),
                {[this] { return Selected() ? Selected()->value.value : 0; },
                 [this](int32_t value) { Selected()->value.value = value; }},
                0, CUnitActStruct::kHighestValue)
        .EnabledWhen(selected);
}

bool CPageStruct::OnApply()
{
    // The size is checked before the part is touched, so a refusal leaves the structure as it was
    // and tells the user both the limit and the size reached.
    const qint64 words = CUnitActStruct::RecordWords(m_members);
    if (words > CUnitActStruct::kMostRecordWords) {
        return RefuseAsError(*m_list, tr("A structure packs its members into %1 words at most; these take %2.")
                                          .arg(CUnitActStruct::kMostRecordWords)
                                          .arg(words));
    }
    // The structure may turn the members down itself; the index is then not written either.
    if (!m_structure.SetMembers(m_members))
        return false;
    m_structure.operand.value = m_index;
    return true;
}

CPageSpell::CPageSpell(CUnitActSpell& spell)
    : CFormPage(tr("Spell")), m_spell(spell), m_status(spell.operand.value), m_count(spell.GetDataCount())
{
    Group(tr("Status")).Radios(m_status, {tr("&Chinese"), tr("C&apital"), tr("&Normal")});
    Number(tr("C&ount"), m_count, 0, UINT8_MAX);
}

bool CPageSpell::OnApply()
{
    m_spell.operand.value = m_status;
    // Resizes only on a real change, so applying a new status alone leaves the data as it is.
    if (m_count != m_spell.GetDataCount())
        m_spell.ResizeData(m_count);
    return true;
}
