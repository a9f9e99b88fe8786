/*
 * Types into number and text input templates and checks which registers and displayed texts
 * change, and when. A test inserts its templates and adjusts parts found by child path, then calls
 * Run, and after that taps, types and reads the registers back. Keys go either to the keypad that
 * pops up over the screen or to a keyboard that stands on it. An entry stays pending until "\r"
 * confirms it or "\x1b" drops it, so several tests look at the registers between those two
 * moments.
 */
#include "Content/ContentTest.h"

#include "KeypadSupport/Keypad.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyWindow.h"

namespace {

constexpr int kNumberInput = 163;
constexpr int kDoubleWordInput = 168;
constexpr int kTextInput = 121;

class InputTemplatesTest : public ContentTest
{
protected:
    // The tap comes first because it brings up the keypad that the keys are typed on. Without "\r"
    // in the keys the entry is left open, which lets a caller check the half-typed state or go on
    // typing.
    void Enter(const CUnit& field, const QString& keys)
    {
        Tap(Middle(field));
        kestrum::TypeOnKeypad(*this, *m_project, keys);
    }
};

TEST_F(InputTemplatesTest, ANumberIsWrittenOnlyWhenItIsConfirmed)
{
    CUnit& field = Insert(kNumberInput);
    Run();
    Psw().SetWord(kRegister, 42);
    Step();
    EXPECT_TRUE(Shows(At<CUnitText>(field, {2, 2, 2}), "42"));

    // The backspace takes the 9 away again: 1239, then 123, then 1234. The echo shows this while
    // the register still holds 42.
    Enter(field, "1239\b4");
    EXPECT_TRUE(Shows(At<CUnitText>(field, {2, 2, 1}), "1234"));
    EXPECT_EQ(Psw().GetWord(kRegister), 42);
    kestrum::TypeOnKeypad(*this, *m_project, "\x1b");
    EXPECT_EQ(Psw().GetWord(kRegister), 42);

    // Confirming an empty entry must keep the old 42 and not write a zero.
    Enter(field, "\r");
    EXPECT_EQ(Psw().GetWord(kRegister), 42);
    // \x7f empties the entry, so the 9 typed before it leaves no trace in the confirmed -15.
    Enter(field, "9\x7f"
                 "-15\r");
    // The word holds -15 as 65521, hence the cast to a signed type before comparing.
    EXPECT_EQ(int16_t(Psw().GetWord(kRegister)), -15);
    EXPECT_TRUE(Shows(At<CUnitText>(field, {2, 2, 2}), "-15"));
    EXPECT_FALSE(kestrum::OpenKeypad(*this, *m_project));
}

TEST_F(InputTemplatesTest, ADoubleWordTakesTenDigits)
{
    CUnit& field = Insert(kDoubleWordInput);
    Run();

    // Ten digits and a sign: too large for one word, but within the 32 bits of a signed double
    // word.
    Enter(field, "-2000000001\r");

    EXPECT_EQ(int32_t(Psw().GetDWord(kRegister)), -2000000001);
    EXPECT_TRUE(Shows(At<CUnitText>(field, {2, 2, 2}), "-2000000001"));
}

TEST_F(InputTemplatesTest, ATextReplacesALongerOneAndLeavesNoEchoNorCapitals)
{
    constexpr int kNumberEcho = 420;
    constexpr int kTextEcho = 140;
    constexpr int kShift = 202;
    CUnit& field = Insert(kTextInput);
    Run();

    Enter(field, "Pump #12 too long\r");
    EXPECT_TRUE(Shows(At<CUnitText>(field, {3, 3, 2}), "Pump #12"));
    // The field keeps eight characters, two to a word, so it fills four words. The fifth word
    // staying 0 shows that the rest of the long text was cut off.
    EXPECT_EQ(Psw().GetWord(kRegister + 4), 0);
    EXPECT_FALSE(Psb().GetBit(kShift));
    Enter(field, "ab\r");
    // The first character is in the low byte: 'a' is 0x61 and 'b' is 0x62. The zero upper word
    // shows that the "mp" of the longer text was wiped.
    EXPECT_EQ(Psw().GetDWord(kRegister), 0x6261u);

    Enter(field, "xY");
    EXPECT_EQ(Psw().GetWord(kTextEcho), 'x' | 'Y' << 8);
    // A number pad beside the keyboard shows only what is typed into numbers.
    EXPECT_EQ(Psw().GetWord(kNumberEcho), 0);
    kestrum::TypeOnKeypad(*this, *m_project, "\x1b");
    EXPECT_EQ(Psw().GetDWord(kRegister), 0x6261u);
    EXPECT_EQ(Psw().GetWord(kTextEcho), 0);
    EXPECT_FALSE(Psb().GetBit(kShift));
}

TEST_F(InputTemplatesTest, AnInputIsLabelledInTheEditorOnlyWithTheRegisterThatItHolds)
{
    for (const int input : {kNumberInput, kDoubleWordInput, kTextInput}) {
        SCOPED_TRACE(input);
        std::vector<CUnitActVar*> variables;
        Insert(input).CollectVariables(variables);
        // This has to be an assertion, as the next line reads the first element.
        ASSERT_EQ(variables.size(), 1u);
        EXPECT_EQ(variables[0]->GetText(), QString("PSW%1").arg(kRegister));
    }
}

TEST_F(InputTemplatesTest, WhileOneInputWaitsNeitherAnotherNorAButtonBehindTheKeypadActs)
{
    constexpr int kButton = 105;
    CUnit& first = Insert(kNumberInput, {20, 20});
    CUnit& second = Insert(kNumberInput, {20, 400});
    // Both inputs come from one template and would share a register, so each gets its own before
    // Run.
    At<CUnitActVar>(second, {2, 1, 3, 1, 2, 1, 1}).address.value = 300;
    At<CUnitActVar>(first, {2, 1, 3, 1, 2, 1, 1}).address.value = 301;
    Insert(kButton, {130, 60});
    Run();
    Enter(second, "7\r");
    // The 7 proved that the second input works. Back at 0, its register would betray a later
    // write.
    Psw().SetWord(300, 0);

    Enter(first, "5");
    Tap(Middle(second));
    Tap(kestrum::OpenKeypad(*this, *m_project)->origin + QPoint(20, 15));
    kestrum::TypeOnKeypad(*this, *m_project, "6\r");

    // The 5 and the 6 join into 56, so the two taps between them neither ended the entry nor added
    // to it.
    EXPECT_EQ(Psw().GetWord(301), 56);
    EXPECT_EQ(Psw().GetWord(300), 0);
    EXPECT_FALSE(Psb().GetBit(kRegister));
}

TEST_F(InputTemplatesTest, TheKeyboardsThatStandOnAScreenServeInputsWithoutAPopUp)
{
    CUnit& number = Insert(kNumberInput, {20, 20});
    CUnit& text = Insert(kTextInput, {280, 20});
    // Chooses the alternative of each template that goes without the pop-up, so that the standing
    // keyboards serve them.
    At<CUnitAlter>(number, {2, 3}).current.value = 1;
    At<CUnitAlter>(text, {3, 2}).current.value = 1;
    At<CUnitActVar>(text, {3, 1, 4, 1, 1, 1}).address.value = 300;
    const CUnit& keypad = Insert(10, {20, 100});
    const CUnit& keyboard = Insert(26, {280, 100});
    Run();

    Tap(Middle(number));
    kestrum::TypeOn(*this, keypad, {}, "80\r");
    Tap(Middle(text));
    kestrum::TypeOn(*this, keyboard, {}, "Ok\r");

    EXPECT_EQ(Psw().GetWord(kRegister), 80);
    EXPECT_EQ(Psw().GetWord(300), 'O' | 'k' << 8);
    SaveScreenshot(Picture(), "content-keyboards");
}

TEST_F(InputTemplatesTest, EveryKeypadOfEveryModelFitsItsDisplayAndEntersAValue)
{
    const NewProjectSettings models[] = {{"RH20", "RH700"},  {"RH20", "RH430"},        {"RH20", "RH570"},
                                         {"RA20", "RA1010"}, {"RA20", "RA1010", true}, {"PC", "PC720"}};
    for (const NewProjectSettings& model : models) {
        for (const int window : {60006, 60010, 60021, 60028, 60022, 60029, 60007}) {
            SCOPED_TRACE(QString("%1 %2").arg(model.model).arg(window).toStdString());
            const bool isText = window == 60007;
            NewProject(model);
            const QRect display({}, m_project->GetLcdSize());
            CUnit& field = Insert(isText ? kTextInput : kNumberInput, display.center() - QPoint(60, 20));
            auto& call = isText ? At<CUnitAct>(field, {3, 2, 1}) : At<CUnitAct>(field, {2, 3, 1});
            // The window number is held both by the call and by the window placers within it, so
            // the two are changed together.
            call.operand.value = window;
            for (const UnitPtr& placer : call.contained)
                dynamic_cast<CUnitWindow&>(*placer).windowNumber.value = window;
            Run();

            Enter(field, "10");
            const auto keypad = kestrum::OpenKeypad(*this, *m_project);
            ASSERT_TRUE(keypad);
            EXPECT_TRUE(display.contains(QRect(keypad->origin, keypad->window->GetSize())));
            // The file name has no mark for rotation, so a rotated model would write over the
            // pictures of the upright one.
            if (!model.rotated)
                SaveScreenshot(Picture(), QString("keypad-%1-%2").arg(model.model).arg(window));
            kestrum::TypeOnKeypad(*this, *m_project, "\r");
            // The same keys give the number 10 in a number input, but the two characters '1' and
            // '0' in a text input.
            EXPECT_EQ(Psw().GetWord(kRegister), isText ? '1' | '0' << 8 : 10);
        }
    }
}

} // namespace
