/*
 * Checks the page on which a part's register is chosen, and the smaller pieces built around it:
 * the address entry, the page that can locate addresses by itself and the rows that open a
 * register dialog. A test binds variables to items of the page, works the controls through a CUser
 * and then reads the variables. Controls hold the choice until OK or Apply, and a refusal anywhere
 * leaves every bound variable as it was. Items are added before the CUser is made for the sheet.
 */
#include "Forms/pages/PageTest.h"

#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormDialog.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/DeviceField.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"

#include <QTemporaryDir>

using testing::ElementsAre;

namespace {

// The base's project and messages are constructed before the sheet and destroyed after it, and the
// page is a reference to what the sheet's Add returned.
struct ObjectPage : PageTest
{
    CProperty sheet{"Register"};
    CObjPageCommon& page = sheet.Add<CObjPageCommon>();
};

} // namespace

TEST_F(ObjectPage, TheChoiceArrivesInEveryBoundVariable)
{
    auto read = Word(kLocalLink, 300);
    CUnitActVarWrite write(project);
    // One item feeds two variables: the choice goes to both, and the set data only to the one that
    // writes.
    page.AddItem(*read).SetVar(write).AddUnitType().AddStation().AddDataType().AddRegNumber().AddSetData();

    CUser user(sheet);
    EXPECT_EQ(user.Entries("Device").size(), 2);
    EXPECT_THAT(user.Entries("ObjType"), ElementsAre("PSW", "PFW"));
    // A local register has neither a station nor a count, so these controls wait for the PLC
    // device and the register group chosen below.
    EXPECT_FALSE(user.IsShown("Number of registers") || user.IsEnabled("Station > Station"));
    // The order matters: the device and the unit type decide which object types are listed, and
    // "3x" isn't among those of the local registers.
    user.Choose("Device", 1).Choose("Unit Type", "Register Group").Choose("ObjType", "3x").Screenshot("object-page");
    user.Type("Address", "12").Type("Station > Station", "9").Type("Number of registers", "4").Type("Set Data", "7");
    ASSERT_TRUE(user.Ok());

    const RegisterAddress expected{.linkIndex = kPlcLink,
                                   .station = 9,
                                   .kind = ObjectKind::Block,
                                   .objectType = 2,
                                   .dataType = DataType::Regs,
                                   .address = 12,
                                   .count = 4};
    EXPECT_EQ(read->GetRegister(), expected);
    EXPECT_EQ(write.GetRegister(), expected);
    EXPECT_EQ(write.data.value, "7");
}

TEST_F(ObjectPage, TheLocalRegistersStartAt256)
{
    auto variable = Word(kPlcLink, 100);
    page.AddItem(*variable).AddStation();
    CUser user(sheet);
    // 100 lies below the local registers' start, so changing the device raises it to 256; 300 lies
    // above and is kept when the device changes there and back.
    EXPECT_EQ(user.Choose("Device", "Local registers").Text("Address"), "256");
    EXPECT_EQ(user.Choose("Device", 1).Type("Address", "300").Choose("Device", 0).Text("Address"), "300");
    EXPECT_FALSE(user.Type("Address", "16384").Ok());
    // 256 is where a change of device lands and not a lower limit: a typed 30 is accepted.
    EXPECT_TRUE(user.Type("Address", "30").Ok()) << "a system register that is open to the user";
}

TEST_F(ObjectPage, EverySystemRegisterOfTheRuntimeCanBeChosen)
{
    struct Case
    {
        const char* object;
        int address;
    };
    // Naming Case in the first entry gives the whole list its element type.
    for (const Case& chosen :
         {Case{"PSB", 15}, {"PSB", 2}, {"PSB", 68}, {"PSW", 0}, {"PSW", 22}, {"PSW", 438}, {"PFW", 60}, {"PFW", 101}}) {
        SCOPED_TRACE(chosen.object + std::to_string(chosen.address));
        // These hide the fixture's sheet and page, so that each address is chosen on a page
        // without leftovers from the case before.
        CProperty sheet{"Register"};
        CObjPageCommon& page = sheet.Add<CObjPageCommon>();
        auto variable = Word(kLocalLink, 300);
        page.AddItem(*variable).AddUnitType().AddStation();
        CUser user(sheet);
        // PSB counts bits and the others count words, so the unit type has to be set before the
        // object type is offered.
        user.Choose("Unit Type", std::string_view(chosen.object) == "PSB" ? "Bit" : "Register")
            .Choose("ObjType", chosen.object)
            .Type("Address", QString::number(chosen.address));
        // A refused address ends the test here, with the page's messages in the output.
        ASSERT_TRUE(user.Ok()) << messages.Take().join(", ").toStdString();
        EXPECT_EQ(variable->GetRegister().address, chosen.address);
    }
}

TEST_F(ObjectPage, APortWithoutAFittingObjectCannotBeChosen)
{
    auto variable = Word(kLocalLink, 300);
    // The names are matched without regard to case. The PLC has no "psw", so choosing it springs
    // back to the local registers.
    page.AddItem(*variable).AddStation().OnlyObjects({"psw"});
    CUser user(sheet);
    EXPECT_EQ(user.Choose("Device", 1).Text("Device"), "Local registers");
    EXPECT_THAT(user.Entries("ObjType"), ElementsAre("PSW"));
}

TEST_F(ObjectPage, NothingIsWrittenOnOpeningOrBeforeARefusal)
{
    auto first = Word(kPlcLink, 1), second = Word(kPlcLink, 2);
    // An odd object type and a register group, so that a page that wrote its own defaults on
    // opening would change the bytes compared below.
    first->objectType = 99;
    second->SetMultiWordObject(kPlcLink);
    const QByteArray before = SaveToBuffer(*first) + SaveToBuffer(*second);
    page.AddItem(*first).AddStaticFrame("First").AddStation();
    // The upper limit comes first: 10 and 1 allow 1 to 10 registers.
    page.AddItem(*second).AddStaticFrame("Second").AddStation().AddRegNumber().SetRegNumberLimit(10, 1);

    CUser user(sheet);
    // This change is valid, but must stay unwritten because the other item is refused.
    user.Type("First > Address", "5");
    EXPECT_FALSE(user.Type("Second > Address", "65536").Ok());
    EXPECT_FALSE(user.Type("Second > Address", "1").Type("Second > Station", "300").Ok());
    // The refusal has put the highest station, 247, in place of 300, so the next OK gets past the
    // station and fails on the count.
    EXPECT_EQ(user.Text("Second > Station"), "247");
    EXPECT_FALSE(user.Type("Number of registers", "11").Ok());
    EXPECT_THAT(messages.Take(), ElementsAre("Invalid field value![0 - 65535]", "Designated station number is invalid",
                                             "Register number range is 1 ~ 10!"));
    EXPECT_EQ(SaveToBuffer(*first) + SaveToBuffer(*second), before);
}

TEST_F(ObjectPage, AVirtualStationIsKeptAndChecked)
{
    SerialPara serial = project.GetComList().GetPort(kPlcLink)->GetSerialPara();
    serial.virtualStation = true;
    // The parameters above are a copy, so the changed ones have to be set on the port again.
    project.GetComList().GetPort(kPlcLink)->SetSerialPara(serial);
    auto variable = Word(kPlcLink, 1);
    // The virtual station is kept in the variable's network number.
    variable->network = 5;
    page.AddItem(*variable).AddStation();

    CUser user(sheet);
    EXPECT_EQ(user.Text("VirStaNO"), "5");
    EXPECT_FALSE(user.Type("VirStaNO", "0").Ok());
    EXPECT_THAT(messages.Take(), ElementsAre("VirStation must be 1 to 247!"));
    // Nothing is typed in between: the refused 0 was replaced by 1, the lowest valid station, and
    // this OK stores it.
    EXPECT_TRUE(user.Ok());
    EXPECT_EQ(variable->network, 1);
}

TEST_F(ObjectPage, ANetworkDeviceIsChosenByItsLinkIndex)
{
    CComInfo network(nullptr, LinkKind::Network);
    // The device is found by its display name on the page, but the variable stores its link index.
    network.SetDisplayName("Line 1");
    network.SetDeviceFile("velmo_nq2", true);
    project.ApplyPortDeviceChange(kFirstNetLink, network);
    auto variable = Word(kLocalLink, 300);
    page.AddItem(*variable).AddStation();

    CUser user(sheet);
    EXPECT_FALSE(user.Choose("Device", "Line 1").Type("Station > Station", "256").Ok());
    // The refusal has corrected 256 to 255. A network device's stations go up to 255, where the
    // serial port above stopped at 247.
    EXPECT_TRUE(user.Ok());
    EXPECT_EQ(std::pair(variable->linkIndex, variable->GetStation()), std::pair(kFirstNetLink, 255));
}

TEST_F(ObjectPage, AVariableOfAMissingPortIsOfferedTheLocalRegisters)
{
    auto variable = Word(kPlcLink, 400);
    // No device is on link 9, so the page falls back to the local link but keeps the address 400.
    variable->linkIndex = 9;
    page.AddItem(*variable).AddStation();
    EXPECT_TRUE(CUser(sheet).Ok());
    EXPECT_EQ(variable->GetText(), "PSW400");
}

TEST_F(ObjectPage, AClearedItemFollowsItsOwnerOrSetsItsState)
{
    auto read = Word(kLocalLink, 300), write = Word(kLocalLink, 300), other = Word(kLocalLink, 500);
    bool off = false;
    const CObjItem& owner = page.AddItem(*read).AddStaticFrame("Read").AddStation().AddDataType();
    // Read and write start on the same register, so the check frame starts cleared and its address
    // can't be edited.
    page.AddItem(*write).AddCheckFrame("Write").AddStation().SetOwner(owner);
    page.AddItem(*other).AddCheckFrame("Other").ItemNoObjNO().SetItemState(off);

    CUser user(sheet);
    user.Screenshot("object-page-items");
    EXPECT_FALSE(user.IsEnabled("Write > Address"));
    // Only the owner's controls are changed, and Apply carries both the address and the data type
    // over to the write variable.
    user.Type("Read > Address", "310").Choose("Data Type", "DWord").Click("Other").Apply();
    EXPECT_EQ(write->GetRegister(), read->GetRegister());
    // One click on the frame turned the bound flag from false to true.
    EXPECT_TRUE(off);

    // Once its frame is checked, the write variable takes its own address and no longer the
    // owner's 310.
    user.Click("Write").Type("Write > Address", "320").Choose("Data Type", "Word").Apply();
    EXPECT_EQ(write->GetText(), "PSW320");
    EXPECT_EQ(write->dataType, DataType::Word);
}

TEST_F(ObjectPage, IndirectAddressesAreBuiltKeptAndRemoved)
{
    CUnitActVarRead bit(project);
    bit.SetBitObject(kLocalLink);
    page.AddItem(bit).AddStation();
    CUser user(sheet);
    // A bit inside a word: the address names the word and the sub-address the bit in it, and each
    // can be made indirect.
    user.Choose("ObjType", "PSW")
        .Type("Address", "400")
        .Type("Sub-address", "3")
        .Click("indirect")
        .Click("indirect #2");
    user.Open("Indirect Object", [](CUser& nested) {
        nested.Type("Address", "500").Tab("Data").Type("Times", "2").Click("Unsigned").VisitTabs("indirect").Ok();
    });
    user.Open("Indirect Object #2", [](CUser& nested) { nested.Type("Address", "600").Ok(); });
    user.Screenshot("object-page-indirect").Apply();

    // The address becomes a small tree, PSW500 * 2 + 400: if PSW500 holds 10, the word used is 10
    // * 2 + 400 = 420.
    const auto* sum = bit.address.link.GetContainUnit<CUnitActOpteGeneral>();
    ASSERT_TRUE(sum);
    const auto* product = sum->operand.link.GetContainUnit<CUnitActOpteGeneral>();
    EXPECT_EQ(std::tie(sum->operation, sum->rightOperand.value), std::tuple(ArithmeticOperator::Plus, 400));
    EXPECT_EQ(std::tie(product->operation, product->rightOperand.value, product->leftFormat),
              std::tuple(ArithmeticOperator::Multiply, 2, OperandFormat::Unsigned));
    EXPECT_EQ(product->operand.link.GetContainUnit<CUnitActVar>()->GetText(), "PSW500");
    // The sub-address has no arithmetic around it: the register hangs directly on its link, and
    // the constant 3 is kept beside it.
    EXPECT_EQ(bit.subAddress.link.GetContainUnit<CUnitActVar>()->GetText(), "PSW600");
    EXPECT_EQ(bit.subAddress.value, 3);

    const QByteArray built = SaveToBuffer(bit);
    // Opening the dialog on the finished tree and accepting it must rebuild the same bytes.
    VisitAndAccept([&] { ChooseRegister(bit); });
    EXPECT_EQ(SaveToBuffer(bit), built);

    // PSB addresses bits directly, so the sub-address goes and takes its register with it,
    // although only the first "indirect" is clicked off.
    user.Choose("ObjType", "PSB").Click("indirect").Apply();
    EXPECT_FALSE(bit.HasSubAddress());
    EXPECT_TRUE(bit.contained.empty());
}

TEST(AddressEntry, IsReadInTheBaseInWhichItIsShown)
{
    const QTemporaryDir folder;
    PutFile(folder.filePath("d.ini"), "[hex]\nformat=16\n[octal]\nformat=8\n[names]\ntype=1\nChoices=A,B,C\n");
    const CProfile file(folder.filePath("d.ini"));
    const CDeviceField hex(file, "hex"), octal(file, "octal"), names(file, "names");

    AddressEntry entry;
    entry.Show(&hex, 26);
    EXPECT_EQ(entry.text, "1A");
    // The number is carried over and not its digits: 26 is 1A in hexadecimal and 32 in octal, as 3
    // * 8 + 2.
    entry.Show(&octal, entry.Value());
    EXPECT_EQ(entry.text, "32");
    // The list has three choices, so 26 names none of them and the entry falls back to the first.
    entry.Show(&names, entry.Value());
    EXPECT_EQ(entry.Value(), 0);
    entry.Show(&names, 2);
    EXPECT_EQ(entry.Value(), 2);
}

TEST_F(PageTest, AutoLocateIsOfferedForListedLocalRegistersAndOtherwiseDemandsAStart)
{
    auto variable = Word(kLocalLink, 10);
    CProperty sheet("Save");
    auto& page = sheet.Add<CPageAutoLocateObject>();
    page.SetPageTitle("Save");
    page.AddItem(*variable).AddStation();
    // Locating is offered only for the object types listed here, again without regard to case.
    page.AddSupportAutoLocateReg("psw");
    page.SetAutoLocate(true);

    CUser user(sheet);
    user.Screenshot("auto-locate");
    EXPECT_EQ(user.CurrentTab(), "Save");
    // While addresses are located automatically there is none to type.
    EXPECT_FALSE(user.IsEnabled("Address") || user.IsShown("indirect"));
    EXPECT_TRUE(sheet.Apply() && page.GetAutoLocate());

    // The PLC's registers aren't listed, so the option is cleared and disabled, and a start
    // address is now demanded.
    user.Choose("Device", 1);
    EXPECT_FALSE(user.IsChecked("Auto locate") || user.IsEnabled("Auto locate"));
    EXPECT_FALSE(user.Type("Address", "255").Ok());
    EXPECT_THAT(messages.Take(), ElementsAre("The Start Index must more than 256!"));
    // The refusal came before any write, so even the new device hasn't reached the variable.
    EXPECT_EQ(variable->GetText(), "PSW10");
    EXPECT_TRUE(user.Type("Address", "256").Ok());
    EXPECT_FALSE(page.GetAutoLocate());
}

TEST_F(PageTest, ARegisterRowEditsACopyUntilItIsWritten)
{
    CUnitActOpteGeneral part(project);
    // Each row works on its own copy of the register, and the part changes only through WriteTo.
    OptionalRegister limit(part, part.rightOperand.link, ObjectKind::Register);
    OptionalRegister coil(part, part.control.link, ObjectKind::Bit);
    int constant = 5;
    CFormDialog dialog("Registers");
    AddConstantOrRegister(dialog, "&Limit", limit, constant);
    AddOptionalRegister(dialog, "Coil control", coil);

    CUser user(dialog);
    // The constant and the register exclude each other: the check box enables one and disables the
    // other.
    EXPECT_FALSE(user.IsEnabled("Limit register"));
    user.Type("Limit", "6").Click("Register").Screenshot("register-rows");
    EXPECT_FALSE(user.IsEnabled("Limit"));
    user.Open("Limit register", [](CUser& nested) { nested.Choose("Device", 0).Type("Address", "700").Ok(); });
    // Cancel in the nested dialog leaves the row's copy at 700.
    user.Open("Limit register", [](CUser& nested) { nested.Type("Address", "800").Cancel(); });
    EXPECT_EQ(user.Text("Limit register"), "PSW700");
    EXPECT_TRUE(part.contained.empty());

    limit.WriteTo(part, part.rightOperand.link);
    // This row was never switched on, so writing it adds nothing and the part contains just the
    // limit's register.
    coil.WriteTo(part, part.control.link);
    ASSERT_EQ(part.contained.size(), 1U);
    EXPECT_EQ(part.rightOperand.link.GetContainUnit<CUnitActVar>()->GetText(), "PSW700");
    // Writing an unused row removes the register that was written before.
    limit.used = false;
    limit.WriteTo(part, part.rightOperand.link);
    EXPECT_TRUE(part.contained.empty());
}
