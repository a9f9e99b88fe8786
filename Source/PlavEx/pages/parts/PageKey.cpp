/*
 * Edits whether a key is a touch area with a size or a keypad key with a code. On a panel of the
 * standard family the kind can't be changed and the key list is empty. OnApply writes size and
 * kind each time, but the code only after an edit of the kind or the keypad group.
 */
#include "PlavEx/pages/parts/PageKey.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitKey.h"

// m_chosenKey is computed from m_noCode, so m_noCode must stay declared before it.
CPageKey::CPageKey(CUnitKey& key)
    : CFormPage(tr("Key")), m_key(key),
      m_keys(key.GetPanel().IsStandardFamily() ? QStringList() : key.GetPanel().GetKeyCodeTable()),
      m_touch(key.touchKey), m_size(key.width.value, key.height.value), m_noCode(key.keyCode.value == CUnitKey::kNoKey),
      m_chosenKey(m_noCode ? -1 : key.GetPanel().FindKeyOfCode(key.keyCode.value))
{
    const auto codeEdited = [this] { m_codeEdited = true; };
    Combo(tr("&Kind"), m_touch, {{tr("Touch Key"), true}, {tr("Enter Key"), false}})
        .OnChange(codeEdited)
        .EnabledWhen([&key] { return !key.GetPanel().IsStandardFamily(); });

    CForm& touch = Group(tr("Touch"), 2).EnabledWhen(m_touch);
    touch.Number(tr("&Width"), m_size.rwidth());
    touch.Number(tr("&Height"), m_size.rheight());

    CForm& keypad = Group(tr("Enter Key"), 2).EnabledWhen([this] { return !m_touch; });
    keypad.Combo(tr("&Code(0x)"), m_chosenKey, m_keys).EnabledWhen([this] { return !m_noCode; });
    keypad.Check(tr("&Setting"), m_noCode);
    keypad.OnChange(codeEdited);
}

bool CPageKey::OnApply()
{
    m_key.width.value = m_size.width();
    m_key.height.value = m_size.height();
    m_key.touchKey = m_touch;
    // A touch key, a ticked box or an index outside the list, such as -1 for no choice, gives
    // kNoKey.
    const bool hasCode = !m_touch && !m_noCode && m_chosenKey >= 0 && m_chosenKey < m_keys.size();
    if (m_codeEdited)
        m_key.keyCode.value = hasCode ? uint8_t(CPanel::GetCodeOfKey(m_keys[m_chosenKey])) : CUnitKey::kNoKey;
    return true;
}
