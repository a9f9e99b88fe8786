#pragma once

// Parts for the projects that tests and benchmarks compile with the editor's model.

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "ProjectSupport/TestProject.h"

/// A five-digit number, white on black.
inline CUnitText& AddNumber(CTestProject& project, CHstyPic& page, const Rect& box, UnitPtr source)
{
    auto& number = project.Add<CUnitText>(page, box);
    number.displayMode = TextMode::Number;
    number.SetDigits(5, 0);
    number.AttachContained(number.text.link, std::move(source));
    return number;
}

/// A key that reads "Off", or "On" while it is pressed, and runs one action at the press.
inline CUnitKey& AddKey(CTestProject& project, CHstyPic& page, const Rect& box, UnitPtr action)
{
    auto& key = project.Add<CUnitKey>(page, box);
    for (const char* label : {"Off", "On"})
        key.AddChild(project.Make<CUnitText>(box)).text.value = label;
    key.AddChild(project.Make<CUnitGroup>());
    key.AddChild(std::move(action));
    return key;
}

template <class Variable>
UnitPtr Writing(std::unique_ptr<Variable> variable, const QString& value)
{
    variable->data.value = value;
    return variable;
}

/// A rectangle of one colour, its frame too.
inline UnitPtr ColouredBox(CTestProject& project, const Rect& box, ColorRef color)
{
    auto shape = project.Make<CUnitPaintRect>(box);
    shape->SetSolidFill(color);
    shape->frameColor.value = color;
    return shape;
}

/// Adds one to the panel's word.
inline UnitPtr Incrementing(CTestProject& project, int word)
{
    auto plusOne = project.Make<CUnitActOpteGeneral>();
    plusOne->AttachContained(plusOne->operand.link, project.Psw(word));
    plusOne->rightOperand.value = 1;
    auto write = project.Psw<CUnitActVarWrite>(word);
    write->AttachContained(write->data.link, std::move(plusOne));
    return write;
}

constexpr ColorRef kReleasedGrey = Rgb(200, 200, 200);
constexpr ColorRef kPressedGrey = Rgb(100, 100, 100);

/// A key that is light grey, or dark grey while it is pressed, and runs `press` at the press and `release`, if there
/// is one, at the release.
inline std::unique_ptr<CUnitKey> GreyKey(CTestProject& project, const Rect& box, UnitPtr press, UnitPtr release = {})
{
    auto key = project.Make<CUnitKey>(box);
    key->AddChild(ColouredBox(project, box, kReleasedGrey));
    key->AddChild(ColouredBox(project, box, kPressedGrey));
    auto& released = key->AddChild(project.Make<CUnitGroup>());
    if (release)
        released.AddChild(std::move(release));
    if (press)
        key->AddChild(std::move(press));
    return key;
}
