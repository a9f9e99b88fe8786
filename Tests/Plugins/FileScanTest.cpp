/*
 * Sets up a file enumeration through a key's property sheets and checks the part that those sheets
 * leave behind. EditScan reopens the nested sheet for a change, and Find then digs the enumeration
 * out of the rebuilt key. The steps build on one another: the command register 40 and the format
 * typed at the start must survive the later edits of the folder.
 */
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "Plugins/PluginTest.h"

namespace {

class FileScanTest : public PluginTest
{
protected:
    // Goes depth first, the unit itself before its children, and gives null when the tree holds no
    // enumeration.
    static CUnitActEnumerate* Find(CUnit& unit)
    {
        if (auto* scan = dynamic_cast<CUnitActEnumerate*>(&unit))
            return scan;
        for (const UnitPtr& child : unit.children) {
            if (CUnitActEnumerate* scan = Find(*child))
                return scan;
        }
        return nullptr;
    }

    /// Works the sheet of the function key's enumeration.
    void EditScan(const CUser::Script& settings)
    {
        Edit(0, [&](CUser& user) {
            user.Choose("Functions", "Enumerate").Open("Modify", [&](CUser& sheet) {
                settings(sheet);
                EXPECT_TRUE(sheet.Ok());
            });
        });
    }
};

} // namespace

TEST_F(FileScanTest, TakesItsFolderFromATextOrFromRegistersAndKeepsATypeThatItsListLacks)
{
    Insert("Function Button", [](CUser& user) {
        user.Choose("All", "Enumerate").Click("Add");
        user.Open("Modify", [](CUser& sheet) {
            EXPECT_EQ(sheet.Caption(), "Enumerate");
            EXPECT_FALSE(sheet.IsShown("PCW"));
            sheet.Type("Folder", "recipes").Type("Command", "40").Type("Format", "mc").Choose("Output", 2);
            sheet.Screenshot("plugin-file-scan");
            EXPECT_TRUE(sheet.Ok());
        });
        EXPECT_EQ(user.Entries("Functions"), QStringList{"Enumerate"});
    });
    // Each OK of the key's sheet builds its sub-functions anew, so the enumeration is looked up after each.
    const auto scanNow = [this]() -> CUnitActEnumerate& { return *Find(Part(0)); };
    EXPECT_EQ(std::tuple(scanNow().folder.value, scanNow().filter, scanNow().commandRegister, scanNow().outputFormat),
              std::tuple("recipes", "mc", 40, EnumerateFormat::Comments));

    // The first pass turns the folder's text into a register, the second only moves that register
    // from 100 to 120. A variable left over from the first pass would make the count below 2.
    for (const int address : {100, 120}) {
        EditScan([&](CUser& sheet) {
            EXPECT_EQ(sheet.Text("Format"), "mc");
            sheet.SetChecked("Register", true).Type("PCW", QString::number(address));
        });
        const CUnitActEnumerate& scan = scanNow();
        ASSERT_EQ(scan.contained.size(), 1) << "one variable, which moves";
        const auto* folder = scan.folder.link.GetContainUnit<CUnitActVar>();
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(std::pair(folder->address.value, folder->count), std::pair(address, 6));
        EXPECT_EQ(scan.folder.value, "");
    }
    // The box is checked by now, so the click clears it and the folder is a text again.
    EditScan([](CUser& sheet) { sheet.Click("Register").Type("Folder", "logs"); });
    EXPECT_TRUE(scanNow().contained.empty());
    EXPECT_EQ(std::pair(scanNow().folder.value, scanNow().commandRegister), std::pair(QString("logs"), 40));
    RunOnPanel();
}
