/*
 * Builds the property sheet of a key that acts on a bit and carries a lamp. Show binds one
 * CBitOperation to the key's actions; the register page edits the bit through it, and the general
 * page edits the mode through a copy that refers to the same actions. The general page takes
 * drafts of its settings when it is built, and its OnApply writes them back to the key. The figure
 * page edits four figures, and its preview combines the state that the base page shows with a
 * choice of released or pressed.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/BitOperation.h"
#include "TempDll/Kit/Blink.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/PageLampFigure.h"
#include "TempDll/Kit/Plugin.h"

namespace bulbkey {

/// What the key does, how its lamp blinks, and what keeps it from acting.
class CPageLampButton : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(bulbkey::CPageLampButton)

public:
    CPageLampButton(CUnitKey& key, const CBitOperation& operation);

protected:
    bool OnApply() override;

private:
    CUnitKey& m_key;
    CBitOperation m_operation;
    CBlinkBranches m_released;
    CBlinkBranches m_pressed;
    // Refers to the word in the key itself, while m_password is the draft that the controls edit.
    // Only OnApply carries the draft over.
    int32_t& m_storedLevel;

    // The drafts start here. Members are initialised in the order of declaration, so m_released
    // must stay above m_blink, m_storedLevel above m_password, and m_delayTime and m_delayRegister
    // above m_delayed.
    BitMode m_mode;
    Blink m_blink;
    PasswordLevel m_password;
    OptionalRegister m_control;
    OptionalRegister m_enable;
    OptionalRegister m_delayRegister;
    int32_t m_delayTime;
    bool m_delayed;
};

// The blink shown is that of the released lamp. If the pressed lamp differs, it takes the same
// blink when the page applies. The delay counts as checked if the constant is above 0 or a
// register is linked.
CPageLampButton::CPageLampButton(CUnitKey& key, const CBitOperation& operation)
    : CFormPage(tr("General")), m_key(key), m_operation(operation), m_released(SubPart(key, {1})),
      m_pressed(SubPart(key, {2})), m_storedLevel(ParameterWord(key, {-1})), m_mode(operation.GetMode()),
      m_blink(m_released.Read()), m_password(m_storedLevel), m_control(key, key.control.link, ObjectKind::Bit),
      m_enable(key, key.operating.link, ObjectKind::Bit),
      m_delayRegister(key, key.delayTime.link, ObjectKind::Register), m_delayTime(key.delayTime.value),
      m_delayed(m_delayTime > 0 || m_delayRegister.used)
{
    Group(tr("Button")).Radios(m_mode, {tr("S&et ON"), tr("Se&t OFF"), tr("&Reverse"), tr("ON &Instant")}, 4);
    AddBlinkControls(Columns(2), m_blink, tr("Twinkle"));

    const RegisterOptions options{.caption = tr("Control"),
                                  .setUp = [](CObjItem& item) { item.AddStaticFrame(tr("Control")); }};
    CForm& control = Group(tr("Control"));
    AddPasswordLevel(control, m_password);
    AddOptionalRegister(control, tr("Coil control"), m_control, options);
    AddOptionalRegister(control, tr("Enable control"), m_enable, options);
    control.Note(tr("The key is locked while this bit is ON.")).VisibleWhen(m_enable.used);
    control.Check(tr("Delay"), m_delayed);
    // Makes the field for a constant time. It edits m_delayTime directly, and the lower bound of 0
    // keeps negative delays out.
    const auto addTime = [this](CForm& row) -> CField& {
        return row.Number({}, m_delayTime, 0, std::numeric_limits<int32_t>::max()).Suffix(tr("ms"));
    };
    AddConstantOrRegister(control, tr("Time"), m_delayRegister, addTime, options).EnabledWhen(m_delayed);
}

bool CPageLampButton::OnApply()
{
    m_operation.SetMode(m_mode);
    m_released.Write(m_blink);
    m_pressed.Write(m_blink);
    m_storedLevel = m_password.Stored();
    m_control.WriteTo(m_key, m_key.control.link);
    m_enable.WriteTo(m_key, m_key.operating.link);
    // Without a delay both the constant and the linked register go, because the constructor takes
    // either one as a sign that the delay is on. The draft keeps its number, so a time of 500
    // comes back if the delay is checked again before the sheet closes.
    m_key.delayTime.value = m_delayed ? m_delayTime : 0;
    if (m_delayed)
        m_delayRegister.WriteTo(m_key, m_key.delayTime.link);
    else
        m_key.DeleteContained(m_key.delayTime.link);
    return true;
}

/// The figures of ON and OFF, each released and pressed.
class CPageFigure : public CPageLampFigure
{
    Q_DECLARE_TR_FUNCTIONS(bulbkey::CPageFigure)

public:
    explicit CPageFigure(CUnit& key)
        : CPageLampFigure(tr("Aspect"), key, {{1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, "LampButtonExGallery",
                          {{"KeyColor", tr("Key Color")}, {"GroundColor", tr("Back Color")}})
    {
        CForm& aspect = Group(tr("Aspect"), 2);
        CForm& preview = aspect.Column();
        AddPreview(preview);
        preview.Radios(m_pressed, {tr("Released"), tr("Pressed")}, 2).ViewOnly();
        AddFigureButtons(aspect.Column(), tr("C&hange"), tr("C&ustomer"), tr("&Save"), [] { return true; });
        AddTextControls(*this, tr("Text"));
    }

protected:
    int GetPreviewedState() const override
    {
        // The figures are listed released first: 0 and 1 are released, 2 and 3 pressed. If the
        // base page shows state 1 and "Pressed" is chosen, the preview takes 1 + 2 = 3, the last
        // figure.
        constexpr int kFirstPressedState = 2;
        return CPageLampFigure::GetPreviewedState() + (m_pressed ? kFirstPressedState : 0);
    }

private:
    bool m_pressed = false;
};

void Show(CUnit& part, QWidget* view)
{
    auto& key = Expect<CUnitKey>(&part);
    const CBitOperation operation(key);

    CProperty sheet(CPageFigure::tr("LampButton"), part, view);
    auto& registers = sheet.Add<CObjPageCommon>();
    const CObjItem& operated = operation.AddItemTo(registers).AddStaticFrame(CPageFigure::tr("Operate Object"));
    registers.AddItem(SubPart<CUnitActVar>(key, {-2}))
        .AddStation()
        .AddCheckFrame(CPageFigure::tr("Monitoring object"))
        .SetOwner(operated);
    sheet.Add<CPageLampButton>(key, operation);
    sheet.Add<CPageFigure>(key).AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace bulbkey

EXPORT_PROPERTY_SHEET(bulbkey::Show)
