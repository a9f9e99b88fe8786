#pragma once

#include "PlavEx/parts/Unit.h"

// The model has no widgets, so the editor tells it how the sheet of each class is shown.

/// Shows a part's sheet modally, and answers what CUnit::ShowProperty is to answer.
using SheetBuilder = std::function<bool(CUnit& part, QWidget* parent)>;

/// Replaces the class's builder; an empty one removes it.
void RegisterSheet(TypeId id, SheetBuilder builder);

template <class Unit>
void RegisterSheet(TypeId id, bool (*show)(Unit& part, QWidget* parent))
{
    RegisterSheet(
        id, SheetBuilder([show](CUnit& part, QWidget* parent) { return show(dynamic_cast<Unit&>(part), parent); }));
}

bool HasSheet(TypeId id);

/// What a property plug-in exports as OnShowProperty, and may export as GetVarSpace and RefitVariables.
using ShowPropertyExport = void(CUnit* part, QWidget* parent);
using GetVarSpaceExport = int(CUnit* part);
using RefitVariablesExport = void(CUnit* part);

/// The file of the kind's plug-in; empty if the catalogue names none.
QString GetPropertyDllName(PartKind kind);
/// False if the part's kind has no plug-in that can be used.
bool ShowPluginProperty(CUnit& part, QWidget* parent);
/// After the part's registers were shifted or replaced one by one, lets its kind's plug-in bring the addresses that
/// follow them, and that are no registers of their own, back in line.
void RefitPluginVariables(CUnit& part);
