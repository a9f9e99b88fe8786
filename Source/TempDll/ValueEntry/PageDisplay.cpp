/*
 * Edits how a number input shows its value and hands the format on to whatever depends on it. The
 * base class keeps the format itself; the overrides here pass its changes to the sheet's
 * CPageLimit while the sheet is open. WritePart then copies the chosen format to the typed text,
 * the input, its range and the keypad.
 */
#include "TempDll/ValueEntry/PageDisplay.h"

#include "Forms/FormSheet.h"
#include "TempDll/Kit/EntryOptions.h"
#include "TempDll/ValueEntry/PageLimit.h"

namespace valueentry {

CPageDisplay::CPageDisplay(const InputShape& shape)
    : CPageNumberEx(shape.part, shape.shown, {&shape.typed, &shape.shown}), m_shape(shape),
      m_password(shape.shown.specialType == TextSpecialType::Password),
      m_enable(shape.part, shape.key.operating.link, ObjectKind::Bit)
{
    // The double-word variant offers formats of its own and no password box, so m_password keeps
    // what the part had.
    if (shape.variant == Variant::DoubleWord) {
        AddNumberFormat(*this, std::vector<Choice>{{tr("&Dec"), OperandFormat::OldDec},
                                                   {tr("&Hex"), OperandFormat::OldHex},
                                                   {tr("&Float"), OperandFormat::OldFloat},
                                                   {tr("&Unsigned"), OperandFormat::OldUnsigned}});
    } else {
        AddNumberFormat(*this).Check(tr("Password"), m_password);
    }
    AddAspectAndAlignment(*this);
    AddCoilControl(*this, tr("Show control"));
    if (shape.variant != Variant::First)
        AddEnableControl(*this, m_enable);
}

void CPageDisplay::OnFormatChange()
{
    auto& limits = *Sheet()->FindPage<CPageLimit>();
    // The first variant's keypad doesn't follow the format, and a limits page that isn't created
    // yet is left alone.
    if (m_shape.variant != Variant::First && limits.IsCreated())
        limits.FollowFormat();
}

void CPageDisplay::OnDigitsChange()
{
    // The limits and their texts have to be written in the new format.
    if (m_shape.variant != Variant::First)
        Sheet()->FindPage<CPageLimit>()->Create();
}

bool CPageDisplay::OnApply()
{
    // A refusal by CheckDigits keeps the base class from applying anything.
    return CheckDigits() && CPageNumberEx::OnApply();
}

void CPageDisplay::WriteText(CUnitText& text)
{
    CPageNumberEx::WriteText(text);
    // Set after the base class has written the text, so that the choice made here is what remains.
    text.specialType = m_password ? TextSpecialType::Password : TextSpecialType::Normal;
}

void CPageDisplay::WritePart()
{
    const NumberFormat& number = GetNumberFormat();
    // What is being typed is a text, in which the point and the sign take places of their own.
    const bool hasSign = BasicFormat(number.format) == OperandFormat::Dec || IsFloatFormat(number.format);
    // Five digits, two of them decimals, in a signed format need 5 + 1 + 1 = 7 places. The sum is
    // capped at 255.
    m_shape.typed.SetDigits(std::min(number.digits + (number.decimals > 0) + hasSign, int{UINT8_MAX}), number.decimals);

    m_shape.input.format = m_shape.range.format = number.format;
    m_shape.input.total.value = number.digits;
    m_shape.input.floatLength.value = number.decimals;
    for (CUnit* placer : m_shape.keypad.GetPlacers())
        SetTextRegion(*placer);
    if (m_shape.secrecy)
        SwitchOn(*m_shape.secrecy, m_password);

    // The key is a text region itself in the first variant. In the others it takes the part's
    // rectangle and the enabling register.
    if (m_shape.variant == Variant::First) {
        SetTextRegion(m_shape.key);
    } else {
        m_shape.key.SetStoredRect(Part().GetStoredRect());
        m_enable.WriteTo(m_shape.key, m_shape.key.operating.link);
    }
}

} // namespace valueentry
