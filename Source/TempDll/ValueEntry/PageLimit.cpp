/*
 * Edits what surrounds the typing of a number: password level, notice, limits and the keypad
 * window. The edits stay in members until OnApply, which writes them together or, if the limits
 * are out of order, not at all. The window depends on the keypad and on whether a limit is in use,
 * so changes to the limit checks, the keypad or the format lead to ReadKeyboardNumber.
 */
#include "TempDll/ValueEntry/PageLimit.h"

#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/UnitOwner.h"

namespace valueentry {

namespace {

constexpr char kKeyboardSection[] = "KeyBoard";

/// The windows of the first generation, which doesn't look them up.
constexpr std::array kPlainWindows{60006, 60021, 60022, 60023, 60024, 60025, 60026};
constexpr std::array kLimitWindows{60010, 60028, 60029, 60030, 60031, 60032, 60033};

} // namespace

CPageLimit::CPageLimit(const InputShape& shape, const NumberFormat& number)
    : CFormPage(shape.variant == Variant::First ? tr("Input") : tr("Inputs")), m_shape(shape), m_number(number),
      m_password(shape.passwordLevel), m_notice(shape.notice), m_upper(shape, LimitSide::Upper, number),
      m_lower(shape, LimitSide::Lower, number), m_popUp(IsSwitchedOn(shape.popUp)), m_window(shape.keypad.GetWindow())
{
    const bool first = shape.variant == Variant::First;
    CUnitOwner& owner = shape.part.GetOwner();

    std::vector<Choice> choices;
    const int count = CProfile(CPanel::GetSoftwareIniPath()).Count(kKeyboardSection, "NumKeyBoardCount", 1);
    for (int keypad = 1; keypad <= count; ++keypad) {
        const int window = ListedWindow(keypad, -1);
        // A keypad is offered only if the owner knows the size of its window, so the numbers can
        // have gaps: 1 and 3, for instance, without 2.
        if (!owner.GetWindowSize(window))
            continue;
        m_keypads.push_back(keypad);
        choices.emplace_back(KeyboardName(keypad), keypad);
        // The limits are initialised before this body runs, so ListedWindow already looks among
        // the right windows. Without a match m_keypad stays 0 and the stored window is kept until
        // a keypad is chosen.
        if (window == m_window)
            m_keypad = keypad;
    }

    AddPasswordLevel(*this, m_password);
    m_notice.AddTo(*this, first ? tr("No&tify") : tr("Notice"));
    // The double-word variant gets no limit fields, but its limits still exist as they were read
    // and still count in HasLimit and OnApply.
    if (shape.variant != Variant::DoubleWord) {
        CForm& limits = Columns(2);
        AddLimit(limits, first ? tr("Max") : tr("Up Limit"), m_upper);
        AddLimit(limits, first ? tr("Min") : tr("Lower Limit"), m_lower);
    }

    CForm& keyboard = Group({});
    CForm& row = keyboard.Columns(2);
    row.Check(first ? tr("&Popup KeyBoard") : tr("Pop-up keyboard"), m_popUp);
    row.Combo({}, m_keypad, choices).Named(tr("Keyboard")).EnabledWhen(m_popUp).OnChange([this] {
        ReadKeyboardNumber();
    });
    AddKeyboardPreview(keyboard, owner, [this] { return m_popUp ? std::optional(m_window) : std::nullopt; });
}

void CPageLimit::AddLimit(CForm& form, const QString& name, CLimit& limit)
{
    // Switching a limit on or off can change HasLimit(), and with it the window of the same
    // keypad.
    const auto choose = [this] { ReadKeyboardNumber(); };
    if (m_shape.variant == Variant::First) {
        CForm& group = form.Group(name, 2);
        group.Check(&limit == &m_upper ? tr("&Check") : tr("Chec&k"), limit.used).OnChange(choose);
        group.ShortText({}, limit.text).Named(tr("%1 value").arg(name)).EnabledWhen(limit.used);
        return;
    }
    CForm& group = form.Group({}, 2);
    group.Check(name, limit.used).OnChange(choose);
    group.ShortText({}, limit.text).Named(tr("%1 value").arg(name)).EnabledWhen([&limit] {
        return limit.used && !limit.source.used;
    });
    group.Check(tr("Register"), limit.source.used).EnabledWhen(limit.used).OnChange(choose);
    group.Add<CRegisterButton>({}, *limit.source.variable, RegisterOptions{.caption = tr("Object"), .dataType = true})
        .Named(tr("%1 register").arg(name))
        .VisibleWhen([&limit] { return limit.used && limit.source.used; });
}

void CPageLimit::OnInitDialog()
{
    m_upper.Show();
    m_lower.Show();
}

void CPageLimit::FollowFormat()
{
    if (m_keypads.size() < 2)
        return;
    // The last but one of the available keypads serves for hexadecimal: of 1, 2, 3 and 4 it is 3.
    const int hexKeypad = m_keypads.end()[-2];
    if (BasicFormat(m_number.format) == OperandFormat::Hex)
        m_keypad = hexKeypad;
    else if (m_keypad == hexKeypad)
        m_keypad = m_keypads.front();
    else
        return;
    ReadKeyboardNumber();
}

int CPageLimit::ListedWindow(int keypad, int fallback) const
{
    // Keypad 2 is looked up as NUM_KEY_BOARD_II_2 while a limit is in use, and as NUM_KEY_BOARD_2
    // otherwise.
    const QString key = QString(HasLimit() ? "NUM_KEY_BOARD_II_%1" : "NUM_KEY_BOARD_%1").arg(keypad);
    return CProfile(CPanel::GetSoftwareIniPath()).Int(kKeyboardSection, key, fallback);
}

void CPageLimit::ReadKeyboardNumber()
{
    if (m_keypad == 0 && !m_keypads.empty())
        m_keypad = m_keypads.front();
    // With no keypad available m_keypad is still 0; raising it to 1 keeps the index below from
    // becoming negative.
    const int keypad = std::max(m_keypad, 1);
    const auto& windows = HasLimit() ? kLimitWindows : kPlainWindows;
    const bool inTable = m_shape.variant == Variant::First && keypad <= std::ssize(windows);
    // In the first variant keypad 2 means 60028 with a limit and 60021 without. Keypad 8 lies past
    // the seven entries and is looked up like those of the later variants, with the table's first
    // window as the fallback.
    m_window = inTable ? windows[keypad - 1] : ListedWindow(keypad, windows.front());
}

bool CPageLimit::CheckLimits()
{
    // The constant of a limit that follows a register isn't used, and its edit can't be reached.
    if (!m_upper.used || !m_lower.used || m_upper.source.used || m_lower.source.used)
        return true;
    // As the panel compares them.
    const OperandFormat format =
        BasicFormat(m_number.format) == OperandFormat::Hex ? OperandFormat::Unsigned : m_number.format;
    // Equal limits pass. A hexadecimal word with its top bit set ranks as a large number here, not
    // as a negative one.
    return OperandNumber(m_lower.Value(), format) <= OperandNumber(m_upper.Value(), format)
           || Refuse(LimitOrderMessage());
}

bool CPageLimit::OnApply()
{
    // Checked before the first write, so that a refusal leaves the part as it was.
    if (!CheckLimits())
        return false;
    m_shape.passwordLevel = m_password.Stored();
    m_upper.Write();
    m_lower.Write();
    m_notice.Write();
    SwitchOn(m_shape.popUp, m_popUp);
    m_shape.keypad.SetWindow(m_window);
    return true;
}

} // namespace valueentry
