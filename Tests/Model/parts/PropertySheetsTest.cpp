/*
 * Checks that a part whose kind has no plugin falls back to the sheet registered for its class.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/actions/UnitActLcd.h"

#include <QScopeGuard>

namespace {

using PropertySheets = PartTest;

TEST_F(PropertySheets, APartWhoseKindHasNoPluginShowsTheSheetOfItsClass)
{
    CUnitActLcd lcd(m_project);
    lcd.SetKind(PartKind(999));
    EXPECT_FALSE(lcd.ShowProperty(nullptr));

    // Registration isn't tied to the fixture, so the guard clears it however the test ends.
    const auto removeSheet = qScopeGuard([] { RegisterSheet(TypeId::ActLcd, {}); });
    RegisterSheet(
        TypeId::ActLcd, +[](CUnitActLcd& part, QWidget*) {
            // The changed operand proves which part the sheet received.
            part.operand.value = CUnitActLcd::kNoAction;
            return true;
        });
    EXPECT_TRUE(lcd.ShowProperty(nullptr));
    EXPECT_EQ(lcd.operand.value, CUnitActLcd::kNoAction);
}

} // namespace
