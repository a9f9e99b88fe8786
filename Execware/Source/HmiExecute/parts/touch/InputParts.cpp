#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/touch/ReceiveDigital.h"
#include "Platform/CodePage.h"

namespace kestrum {

namespace {

/// Takes a text from a keypad.
class CReceiveString final : public CReceiveInput
{
    void LoadFields(CRecordReader& in) override
    {
        m_startText = in.U8().link;
        m_maxLength = in.U8().stored;
        in.Raw().U8();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        const auto text = [this] { return FixedField(m_text, m_maxLength); };
        return number == 0 || number == 1
               || AnswerParam(number, value, kNoParam, kNoParam, int{m_wasEntered}, text, text, int{m_isActive});
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (!Receive(run, result, false))
            return false;
        if (result)
            m_isActive = false;
        return true;
    }

    void OnKey(CRunContext& run, int keyCode) override
    {
        // Enter as the first key keeps the text that the input started from, as a number input does; emptying it
        // would wipe the register of an operator who only looked.
        if (std::exchange(m_isFirstKey, false) && keyCode != kBackspaceKey && keyCode != kEnterKey)
            m_text.clear();
        CReceiveInput::OnKey(run, keyCode);
    }

    int m_maxLength = 0;
};

/// A key of a keypad: hands its code to the pending input.
class CUserInput final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.U8(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // A double-byte character comes as a word, which mustn't be taken for a negative number.
        CHmiDigital linked;
        const int keyCode = m_operand.link.GetValue(run, linked) ? linked.GetLong() : m_operand.stored;
        if (run.pendingInput)
            run.pendingInput->OnKey(run, keyCode);
        return Done(result);
    }
};

/// Takes a text from the PC's keyboard, in an edit box over the part's place.
class CInputChar final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_maxLength = in.U8();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(
            number, value, m_x, m_y, m_height, m_width, m_maxLength,
            [this] { return FixedField(m_text, m_maxLength.stored); }, m_isOpen, m_wasEntered, std::ssize(m_text));
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        for (LinkedInt* field : {&m_x, &m_y, &m_height, &m_width, &m_maxLength})
            field->stored = (*field)(run);
        m_maxLength.stored = std::clamp(m_maxLength.stored, 0, int{INT16_MAX});
        if (run.dialogInputOpen || !CTurn::CanWait())
            return false;

        run.dialogInputOpen = m_isOpen = true;
        m_wasEntered = false;
        const Rect box = Rect::FromSize(m_x.stored, m_y.stored, m_width.stored, m_height.stored);
        run.Host().EditText({box.Translated(Page().Origin()), FromCodePage(m_text), m_maxLength.stored},
                            run.WithTurn([this, &run](const std::optional<QString>& text) { End(run, text); }));
        if (!run.Wait([this] { return !m_isOpen; }))
            return false;
        run.dialogInputOpen = false;
        if (result)
            result->SetBool(m_wasEntered);
        return true;
    }

    void End(CRunContext& run, const std::optional<QString>& text)
    {
        if (text)
            m_text = ToCodePage(*text).toStdString();
        m_wasEntered = text.has_value();
        m_isOpen = false;
        // The edit box may have taken the release of the key that opened it.
        if (run.capturedTouch)
            run.capturedTouch->OnTouchUp(run);
    }

    LinkedInt m_maxLength;
    std::string m_text;
    bool m_isOpen = false;
    bool m_wasEntered = false;
};

} // namespace

void AddInputParts(CUnitFactory& factory)
{
    factory.Add<CUserInput>(PanelCode::UserInput);
    factory.Add<CReceiveString>(PanelCode::ReceiveString);
    factory.Add<CReceiveDigital>(PanelCode::ReceiveDigital, false);
    factory.Add<CReceiveDigital>(PanelCode::ReceiveDigitalDDW, true);
    factory.Add<CInputChar>(PanelCode::InputChar);
}

} // namespace kestrum
