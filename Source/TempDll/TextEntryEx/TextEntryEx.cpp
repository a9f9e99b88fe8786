#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/EntryOptions.h"
#include "TempDll/Kit/Keyboards.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

namespace textentry {

/// The sub-parts of a text input.
struct TextInputShape
{
    CUnit& part;
    CUnit& content = LastChild(part);
    CUnitKey& key = SubPart<CUnitKey>(content, {1});
    int32_t& passwordLevel = ParameterWord(key, {4, -1});
    CUnitActInputdata& input = SubPart<CUnitActInputdata>(key, {4, 1, -1});
    CUnitActVar& written = SubPart<CUnitActVar>(key, {4, 1, 1, 1});
    CUnitAlter& notice = SubPart<CUnitAlter>(key, {4, 1, 1, 2});
    CUnitAlter& popUp = SubPart<CUnitAlter>(content, {2});
    CKeyboardCall keyboard{SubPart(popUp, {1})};
    /// Shows what is being typed.
    CUnitText& typed = SubPart<CUnitText>(content, {3, 1});
    CUnitText& shown = SubPart<CUnitText>(content, {3, 2});
    CUnitActVar& read = SubPart<CUnitActVar>(shown, {-1});
};

/// The register page, whose count of registers gives the length of the text.
class CAscInputObject : public CObjPageCommon
{
public:
    explicit CAscInputObject(const TextInputShape& shape) : m_shape(shape)
    {
        // The panel takes the length as one byte.
        constexpr int kMostWords = UINT8_MAX / sizeof(uint16_t);
        AddItem(shape.read).SetVar(shape.written).AddStation().AddRegNumber().SetRegNumberLimit(kMostWords, 1);
    }

protected:
    bool OnApply() override
    {
        if (!CObjPageCommon::OnApply())
            return false;
        const int length = std::min(TextLengthOf(m_shape.read), int{UINT8_MAX});
        m_shape.input.total.value = length;
        m_shape.typed.digits.value = m_shape.shown.digits.value = uint8_t(length);
        return true;
    }

private:
    const TextInputShape& m_shape;
};

/// The "Display" page, which also has the password, the notice and the keyboard.
class CPageTextInput : public CPageTextEx
{
    Q_DECLARE_TR_FUNCTIONS(textentry::CPageTextInput)

public:
    explicit CPageTextInput(const TextInputShape& shape)
        : CPageTextEx(shape.part, shape.shown, {&shape.typed, &shape.shown}), m_shape(shape),
          m_password(shape.passwordLevel), m_notice(shape.notice),
          m_enable(shape.part, shape.key.operating.link, ObjectKind::Bit), m_popUp(IsSwitchedOn(shape.popUp)),
          m_window(shape.keyboard.GetWindow())
    {
        AddAspectAndAlignment(*this);
        AddPasswordLevel(*this, m_password);
        m_notice.AddTo(*this, tr("No&tify"));
        AddCoilControl(*this, tr("Show control"));
        AddEnableControl(*this, m_enable);

        CUnitOwner& owner = shape.part.GetOwner();
        CForm& keyboard = Group({});
        CForm& row = keyboard.Columns(2);
        row.Check(tr("&Popup KeyBoard"), m_popUp);
        row.Combo({}, m_window, KeyboardChoices(owner, false)).Named(tr("Keyboard")).EnabledWhen(m_popUp);
        AddKeyboardPreview(keyboard, owner, [this] { return m_popUp ? std::optional(m_window) : std::nullopt; });
    }

protected:
    void WritePart() override
    {
        m_shape.passwordLevel = m_password.Stored();
        SwitchOn(m_shape.popUp, m_popUp);
        m_shape.keyboard.SetWindow(m_window);
        for (CUnit* placer : m_shape.keyboard.GetPlacers())
            SetTextRegion(*placer);
        m_shape.key.SetStoredRect(Part().GetStoredRect());
        m_notice.Write();
        m_enable.WriteTo(m_shape.key, m_shape.key.operating.link);
    }

private:
    const TextInputShape& m_shape;
    PasswordLevel m_password;
    CNoticeDraft m_notice;
    OptionalRegister m_enable;
    bool m_popUp;
    int m_window;
};

void Show(CUnit& part, QWidget* view)
{
    const TextInputShape shape{part};

    CProperty sheet(CPageTextInput::tr("ASC Input"), part, view);
    sheet.Add<CAscInputObject>(shape);
    auto& display = sheet.Add<CPageTextInput>(shape);
    display.AddFontPage(sheet);
    display.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace textentry

EXPORT_PROPERTY_SHEET(textentry::Show)
