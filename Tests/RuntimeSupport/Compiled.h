#pragma once

// Parts for the projects that tests and benchmarks compile with the editor's model.

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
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
