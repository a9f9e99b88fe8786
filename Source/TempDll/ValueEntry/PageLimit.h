#pragma once

#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/EntryOptions.h"
#include "TempDll/ValueEntry/Limit.h"

namespace valueentry {

/// What happens when the operator touches a number input: the password, the keypad, the limits and the notice.
class CPageLimit : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(valueentry::CPageLimit)

public:
    /// `number` is the display page's, and is followed while the sheet is open.
    CPageLimit(const InputShape& shape, const NumberFormat& number);

    /// Chooses the hexadecimal keypad for that format, and leaves it for any other.
    void FollowFormat();

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    void AddLimit(CForm& form, const QString& name, CLimit& limit);
    bool CheckLimits();

    bool HasLimit() const { return m_upper.used || m_lower.used; }
    /// Keypads count from 1. Each has one window that shows the limits and one that doesn't.
    int ListedWindow(int keypad, int fallback) const;
    void ReadKeyboardNumber();

    const InputShape& m_shape;
    const NumberFormat& m_number;
    PasswordLevel m_password;
    CNoticeDraft m_notice;
    CLimit m_upper;
    CLimit m_lower;

    bool m_popUp;
    /// Those whose windows the project has.
    std::vector<int> m_keypads;
    /// 0 while the window is that of no listed keypad.
    int m_keypad = 0;
    int m_window;
};

} // namespace valueentry
