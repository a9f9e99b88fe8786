#pragma once

// Parts for the projects that tests and benchmarks compile with the editor's model.

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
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

/// Copies the value into the retentive word in every pass, where a test can read it from the file.
inline void KeepInPfw(CTestProject& project, int word, UnitPtr source)
{
    auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
    copy.SetRegister({.linkIndex = kLocalLink,
                      .kind = ObjectKind::Register,
                      .objectType = kObjectPfw,
                      .dataType = DataType::Word,
                      .addressMode = 1,
                      .address = word});
    copy.AttachContained(copy.data.link, std::move(source));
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

/// A list of parts, which an initializer list can't hold.
std::vector<UnitPtr> PartList(auto... parts)
{
    std::vector<UnitPtr> list;
    (list.push_back(std::move(parts)), ...);
    return list;
}

/// One part that runs them all in their order: a branch or a key runs a single part.
inline UnitPtr Together(CTestProject& project, std::vector<UnitPtr> parts)
{
    if (parts.size() == 1)
        return std::move(parts.front());
    auto group = project.Make<CUnitGroup>();
    for (UnitPtr& part : parts)
        group->AddChild(std::move(part));
    return group;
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

/// A group on screen 1 that copies properties of its parts to words from PSW3000 on, at every pass. A group
/// without links would be taken apart by the compiler, and links resolve only within one tree.
class CWatchedGroup
{
public:
    static constexpr int kFirstWatched = 3000;
    static constexpr int kCommandBit = 899;
    static constexpr int kCommandWord = 2996;

    explicit CWatchedGroup(CTestProject& project)
        : m_project(project), m_group(project.Add<CUnitGroup>(project.Screen(1)))
    {
        m_group.AttachContained(m_group.x.link, project.Psw(kFirstWatched - 1));
    }

    template <class Unit>
    Unit& Add(std::unique_ptr<Unit> part)
    {
        return m_group.AddChild(std::move(part));
    }

    /// Has the double word PSW2996 posted as a location command, for the parts added after it, in each pass that
    /// finds PSB899 set; the pass clears the bit.
    void PostCommands()
    {
        auto& posting = Add(m_project.Make<CUnitAlterIf>());
        posting.AttachContained(posting.current.link, m_project.Psb(kCommandBit));
        auto post = m_project.Make<CUnitActDatalocationInput>();
        auto command = m_project.Psw(kCommandWord);
        command->dataType = DataType::DWord;
        post->AttachContained(post->operand.link, std::move(command));
        auto done = m_project.Psb<CUnitActVarWrite>(kCommandBit);
        done->data.value = "0";
        posting.AddChild(Together(m_project, PartList(std::move(post), std::move(done))));
    }

    /// The address of the word that follows the property, or of the first of the `words` that its value fills.
    int Watch(CUnit& part, int property, int words = 1)
    {
        auto write = m_project.Psw<CUnitActVarWrite>(0);
        if (words > 1) {
            write->SetMultiWordObject(kLocalLink);
            write->dataType = DataType::Regs;
            write->count = words;
        }
        write->address.value = kFirstWatched + m_watched;
        auto& added = Add(std::move(write));
        if (!added.SetLink(added.data.link, part, property))
            throw std::logic_error("the part has no such property");
        m_watched += words;
        return added.address.value;
    }

private:
    CTestProject& m_project;
    CUnitGroup& m_group;
    int m_watched = 0;
};
