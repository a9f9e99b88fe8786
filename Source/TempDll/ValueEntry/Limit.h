#pragma once

#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/ValueEntry/InputShape.h"

namespace valueentry {

/// A limit is stored as the register holds a number: with decimals, as that many times ten or sixteen.
QString FormatLimit(uint32_t value, const NumberFormat& number);
/// 0 for a text that is no number.
uint32_t ParseLimit(const QString& text, const NumberFormat& number);

/// A working copy of one limit of a number input.
class CLimit
{
public:
    /// `number` is the display page's, and is followed while the sheet is open.
    CLimit(const InputShape& shape, LimitSide side, const NumberFormat& number);

    /// Fills `text`, once the format is known in which the user will first see it.
    void Show();
    /// What `text` stands for in the present format.
    uint32_t Value() const;
    /// Into the range check, and as a text for the keypad.
    void Write();

    bool used;
    QString text;
    OptionalRegister source;

private:
    Linked<int32_t>& Checked() const;
    bool IsDoubleWord() const;
    void WriteKeypadText(CUnitActVarWrite& writer) const;
    /// The end of the register's range, which the first generation shows for a limit that is off.
    QString ExtremeText() const;

    const InputShape& m_shape;
    LimitSide m_side;
    const NumberFormat& m_number;
    uint32_t m_loaded;
    bool m_loadedIsFloat;
    /// A text rounds, so a limit that the user leaves alone is taken from here.
    std::optional<QString> m_untouchedText;
};

} // namespace valueentry
