#pragma once

#include "Support/Test.h"

#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/NewProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/MessageLog.h"

class CUnitText;

/// A new project, made from the installed content, and a runtime to run it in. Any message fails the test.
class ContentTest : public testing::Test, public kestrum::CRig
{
protected:
    /// The register to which the variables of a new part are bound.
    static constexpr int kRegister = kFirstUserRegister;

    ContentTest() { NewProject({"RH20", "RH700"}); }
    ~ContentTest() override;

    void NewProject(const NewProjectSettings& model);
    /// Added if the project has no such screen.
    CHstyPic& Screen(int number = 1);
    CHstyPic& AddPage(CPicList& list, int number);

    /// Puts a part from the template of that number on the start screen.
    CUnit& Insert(int templateNumber, QPoint position = {100, 100});
    CUnit& Place(UnitPtr part, QPoint position);
    /// Saves the project, opens the file, compiles that and starts it.
    void Run();

    /// Throws unless the path leads to a `Unit`.
    template <class Unit = CUnit>
    static Unit& At(CUnit& root, std::initializer_list<int> path)
    {
        if (Unit* unit = FindUnit<Unit>(&root, path))
            return *unit;
        throw std::out_of_range("No such unit at " + testing::PrintToString(std::vector(path)));
    }
    static QPoint Middle(const CUnit& part) { return part.GetStoredRect().Center(); }

    /// The start screen as the editor draws it.
    QImage Previewed();
    /// How many of the panel's pixels in `area` have the colour.
    int CountPixels(const Rect& area, ColorRef color) const;
    /// Whether the panel shows `expected` in the rectangle, font and colour of `text`, however it is aligned.
    testing::AssertionResult Shows(const CUnitText& text, const QString& expected) const;

    CMessageLog m_messages;
    std::unique_ptr<CHstyProject> m_project;
};
