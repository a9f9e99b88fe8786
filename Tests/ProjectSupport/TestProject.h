#pragma once

#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/project/RunData.h"

/// A project for tests to fill: it has no pages at first, an undo history, and a Modbus RTU device on its PLC port.
/// While it lives it is the active project.
class CTestProject : public CHstyProject
{
public:
    /// By default 800 x 480 in true colour.
    explicit CTestProject(const QString& series = "RH20", const QString& model = "RH700");

    /// The screen of that number, which is added if there is none. The number decides on the list.
    CHstyScreen& Screen(int number = 1);
    /// Likewise; the size is that of a new window.
    CHstyWindow& Window(int number, QSize size = {100, 75});

    /// A new part that is on no page yet.
    template <class Unit>
    std::unique_ptr<Unit> Make(const Rect& rect = {})
    {
        auto part = std::make_unique<Unit>(*this);
        part->SetStoredRect(rect);
        return part;
    }
    /// A new part on a page.
    template <class Unit>
    Unit& Add(CHstyPic& page, const Rect& rect = {})
    {
        return static_cast<Unit&>(*page.AddNewUnit(Make<Unit>(rect)).GetPart());
    }

    /// A read, or a write, of one of the panel's own registers.
    template <class Variable = CUnitActVarRead>
    std::unique_ptr<Variable> Psb(int address)
    {
        auto variable = Make<Variable>();
        variable->SetBitObject(kLocalLink);
        variable->address.value = address;
        return variable;
    }
    template <class Variable = CUnitActVarRead>
    std::unique_ptr<Variable> Psw(int address)
    {
        auto variable = Make<Variable>();
        variable->SetWordObject(kLocalLink);
        variable->address.value = address;
        return variable;
    }

    /// A read, or a write, of a run of the panel's own words at once.
    template <class Variable = CUnitActVarRead>
    std::unique_ptr<Variable> PswBlock(int address, int words)
    {
        auto variable = Make<Variable>();
        variable->SetMultiWordObject(kLocalLink);
        variable->address.value = address;
        variable->count = words;
        return variable;
    }

    /// The bytes of RunData.vom.
    QByteArray Compile(RunMode mode = RunMode::Offline) { return BuildRunData(*this, mode); }
};
