// The sheets of the actions that work on queues, arrays, structures, input, windows, code, loops, data loggers and
// files, worked through their controls.

#include "EditorSupport/EditorTest.h"

#include "PlavEx/macros/MacroFunc.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActCopyFile.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/parts/actions/files/UnitActDelFile.h"
#include "PlavEx/parts/actions/files/UnitActDownFile.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/input/UnitActSpell.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Drives the property sheets of block actions as a user would and checks what the parts hold
// afterwards. A test creates a part with Make, and a script then types, clicks and chooses in its
// sheet while DriveDialog runs ShowProperty. Edit ends the sheet with OK itself, while Look leaves
// the ending to the script. Refused entries keep the sheet open and leave a message, so a script
// can correct the value and go on; the messages are taken and compared after the sheet has closed.
// Hold and AddressOf follow the variables behind links, to show which ones survive an edit.
class BlockActionSheets : public EditorTest
{
protected:
    // Creates the part through the factory and parks it in m_parts, so the returned reference
    // stays usable while further parts are made. The cast to a reference throws std::bad_cast when
    // the id yields another class than Unit, which fails the test there and then. Without a
    // template argument the caller gets the CUnitAct base, enough for reading operand.
    template <class Unit = CUnitAct>
    Unit& Make(TypeId id)
    {
        m_parts.push_back(CUnitFactory::Instance().Create(id, Project()));
        return dynamic_cast<Unit&>(*m_parts.back());
    }

    /// A word register of the panel in the link, held by the part.
    CUnitActVar& Hold(CUnit& holder, EXPROPERTY& link, int address)
    {
        // The holder takes the variable over from the unique_ptr, so the reference returned below
        // is good only as long as the holder keeps that variable.
        auto* word = holder.AttachContained(link, std::make_unique<CUnitActVarRead>(Project()));
        word->SetWordObject(kLocalLink);
        // AddressOf later reads this back as text: address 300 gives "PSW300".
        word->address.value = address;
        return *word;
    }

    // Gives an empty string when the link holds no variable, so a test can tell a released
    // variable from a kept one with one comparison.
    static QString AddressOf(const EXPROPERTY& link)
    {
        const auto* variable = link.GetContainUnit<CUnitActVar>();
        return variable ? variable->GetText() : QString();
    }

    /// Works the part's sheet, which must then close with OK.
    static void Edit(CUnit& part, const CUser::Script& script)
    {
        // The script must leave the sheet in a state that OK accepts. A refused OK inside the
        // script is fine as long as the bad value is replaced before the script returns.
        // ShowProperty's result is dropped here; a test that needs it calls DriveDialog directly.
        DriveDialog([&] { part.ShowProperty(nullptr); },
                    [&](CUser& user) {
                        script(user);
                        EXPECT_TRUE(user.Ok());
                    });
    }

    /// The part's sheet, ended with OK after the script.
    static void Look(CUnit& part, const CUser::Script& script)
    {
        // Only the script runs here, so the script has to end the sheet itself, with Cancel or Ok.
        DriveDialog([&] { part.ShowProperty(nullptr); }, script);
    }

    // Keeps the parts until the test's fixture goes, which is what the references from Make depend
    // on.
    UnitList m_parts;
};

} // namespace

TEST_F(BlockActionSheets, QueuesKeepTheirRingAndRefuseWhatThePanelCantHold)
{
    // Two pages carry a control captioned "Count", and the caption means the one on the page in
    // front. The 5 typed first lands in itemCount; after the switch to the Queue page, the 8 lands
    // in operand.
    auto& locate = Make<CUnitActQueueLocate>(TypeId::ActQueueLocate);
    Edit(locate, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "location");
        EXPECT_EQ(user.Tabs(), (QStringList{"Location", "Queue", "Position"}));
        user.Type("Count", "5").Type("Function ID", "12").Tab("Queue");
        // The refused OK leaves the sheet open with its entries intact: 5 and 12 were typed before
        // it and are still stored at the end. The 256 has to be replaced by 2 for the closing OK
        // to pass.
        EXPECT_FALSE(user.Type("Length", "256").Ok());
        user.Type("Count", "8").Type("Length", "2").Type("Base", "400").Type("Head", "398").Type("Tail", "399");
    });
    // Taking the messages also empties the list, so each later check in the test sees only what
    // came after this one.
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 255."});
    EXPECT_EQ((std::array{locate.itemCount.value, locate.controlInformation.value, locate.operand.value,
                          locate.dataLength.value, locate.baseAddress.value, locate.headAddress.value,
                          locate.endAddress.value}),
              (std::array{5, 12, 8, 2, 400, 398, 399}));

    auto& search = Make<CUnitActQueueSearch>(TypeId::ActQueueSearch);
    Edit(search, [](CUser& user) {
        EXPECT_EQ(user.Tabs(), (QStringList{"Direction", "Queue", "Position"}));
        user.Click("Back");
    });
    EXPECT_EQ(search.direction, QueueDirection::Back);

    auto& pick = Make<CUnitActQueuePick>(TypeId::ActQueuePick);
    Edit(pick, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Pick");
        // The record keeps its counts in 16 bits.
        EXPECT_FALSE(user.Type("Picking Units", "65536").Ok());
        // Picking Units is corrected to 3 first, so the second refusal can only come from the
        // length of 70000. Each refused OK adds one message, hence two equal ones below.
        EXPECT_FALSE(user.Type("Picking Units", "3").Type("Length", "70000").Ok());
        // With String chosen, Length fills stringLength (20) while Pick Length fills dataLength
        // (10).
        user.Choose("Bit Type", "String").Type("Length", "20").Type("Pick Length", "10");
    });
    EXPECT_EQ(m_messages.Take(), (QStringList{"Please enter an integer between 0 and 65535.",
                                              "Please enter an integer between 0 and 65535."}));
    EXPECT_EQ(std::tuple(pick.pickingNumber.value, pick.dataType, pick.stringLength, pick.dataLength.value),
              std::tuple(3, ItemType::String, 20, 10));
}

TEST_F(BlockActionSheets, AnArrayTakesItsSizeFormatAndFirstIndex)
{
    auto& array = Make<CUnitActArray>(TypeId::ActArray);
    array.Resize(3, PROPERTYTYPE::Int);
    // A marker value in the first element, used at the end to show that growing the array keeps
    // what it held.
    array.SetElementValue(0, 7);
    // Starts as true so that the false after Cancel must have come from ShowProperty.
    bool accepted = true;
    DriveDialog([&] { accepted = array.ShowProperty(nullptr); },
                [](CUser& user) {
                    EXPECT_EQ(user.Caption(), "Array");
                    EXPECT_EQ(user.Text("Units"), "3");
                    EXPECT_EQ(user.Text("Format"), "INT");
                    // Indices start at 0, so five units allow 0 to 4 and a current index of 5 is
                    // refused.
                    EXPECT_FALSE(user.Type("Units", "5").Type("Current ID", "5").Ok());
                    // The 6 would be valid, but Cancel discards it and the array keeps its three
                    // units.
                    user.Type("Units", "6").Cancel();
                });
    EXPECT_EQ(m_messages.Take(), QStringList{"Invalid Value"});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(array.GetCount(), 3);

    // The same index 5 passes now, because six units make it the last valid one.
    DriveDialog([&] { accepted = array.ShowProperty(nullptr); },
                [](CUser& user) { EXPECT_TRUE(user.Type("Units", "6").Type("Current ID", "5").Ok()); });
    EXPECT_TRUE(accepted);
    // Element 0 still reads 7 after the array grew from 3 to 6.
    EXPECT_EQ(std::tuple(array.GetCount(), array.currentIndex.value, array.GetElementValue(0)),
              std::tuple(6, 5, std::optional(7)));

    auto& simple = Make<CUnitSimArray>(TypeId::SimArray);
    Edit(simple, [](CUser& user) { user.Type("Units", "2").Choose("Format", "TEXT"); });
    EXPECT_EQ(std::pair(simple.GetCount(), simple.GetFormat()), std::pair(2, PROPERTYTYPE::Text));
}

TEST_F(BlockActionSheets, StructureMembersAreInsertedAfterTheSelectionAndDeletedWithTheirOwnVariables)
{
    auto& structure = Make<CUnitActStruct>(TypeId::ActStruct);
    Edit(structure, [](CUser& user) {
        // A new structure has no members, so there is nothing to delete and no selected member
        // whose value could be edited.
        EXPECT_FALSE(user.IsEnabled("Delete"));
        EXPECT_FALSE(user.IsEnabled("Value"));
        user.Click("Add");
        // An entry reads as index, bar, value. Typing a value rewrites the selected entry at once,
        // before OK.
        EXPECT_EQ(user.Entries("Members"), QStringList{"0|0"});
        user.Type("Value", "1");
        EXPECT_EQ(user.Entries("Members"), QStringList{"0|1"});
        // The second Add goes after member 0 and becomes member 1 with the value 2. Choosing
        // member 0 again and adding once more puts a new member between them, so the one with
        // value 2 moves to index 2. The new member is then the selected one.
        user.Type("Value", "12").Click("Add").Type("Value", "2").Choose("Members", "0").Click("Add");
        EXPECT_EQ(user.Entries("Members"), (QStringList{"0|12", "1|0", "2|2"}));
        EXPECT_EQ(user.Text("Members"), "1|0");
        user.Choose("Bit Length", "Word").Type("Value", "34");
        EXPECT_FALSE(user.Type("Value #1", "256").Ok());
        // The 255 is the last value typed for the selected member, so it replaces the earlier 34
        // in members[1], while Index goes to the structure's operand.
        user.Type("Value", "255").Type("Index", "2");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 255."});
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(structure.members.size(), 3u);
    EXPECT_EQ(std::tuple(structure.members[1].type, structure.members[1].value.value, structure.operand.value),
              std::tuple(ItemType::Word, 255, 2));

    // Members 0, 1 and 2 get the variables at 300, 301 and 302, so each address tells which member
    // a surviving variable belonged to.
    for (int address = 300; STRUCT_DATA & member : structure.members)
        Hold(structure, member.value.link, address++);
    // Cancel keeps every member; deleting the middle one frees its own variable, and no other.
    Look(structure, [](CUser& user) { user.Choose("Members", "1").Click("Delete").Cancel(); });
    EXPECT_EQ(structure.members.size(), 3u);
    Edit(structure, [](CUser& user) {
        user.Choose("Members", "1").Click("Delete");
        // The member behind the deleted one moves up to index 1, keeps its value 2 and becomes the
        // selection.
        EXPECT_EQ(user.Text("Members"), "1|2");
    });
    ASSERT_EQ(structure.members.size(), 2u);
    // The count shows that the deleted member's variable left the structure; the addresses below
    // show that 301 was the one, since 300 and 302 remain.
    EXPECT_EQ(structure.contained.size(), 2u);
    EXPECT_EQ(AddressOf(structure.members[0].value.link), "PSW300");
    EXPECT_EQ(AddressOf(structure.members[1].value.link), "PSW302");
    Edit(structure, [](CUser& user) {
        // After the last member goes, the selection falls to the remaining one, so a second Delete
        // works without choosing again. With the list empty, the button is disabled.
        user.Choose("Members", "1").Click("Delete").Click("Delete");
        EXPECT_FALSE(user.IsEnabled("Delete"));
    });
    EXPECT_TRUE(structure.contained.empty());
}

TEST_F(BlockActionSheets, ASpellKeepsTheKeysThatStay)
{
    auto& spell = Make<CUnitActSpell>(TypeId::ActSpell);
    spell.SetDataCount(5);
    // One variable sits on a property that remains when the count drops from 5 to 3, the other on
    // a property that goes.
    Hold(spell, *spell.GetProperty(2)->link, 300);
    Hold(spell, *spell.GetProperty(6)->link, 304);
    Edit(spell, [](CUser& user) {
        EXPECT_EQ(user.Text("Count"), "5");
        user.Click("Capital");
    });
    // Clicking Capital stores 1 in operand and leaves the variable alone, since the count didn't
    // change.
    EXPECT_EQ(std::pair(spell.operand.value, AddressOf(*spell.GetProperty(2)->link)), std::pair(1, QString("PSW300")));
    Edit(spell, [](CUser& user) { user.Type("Count", "3"); });
    EXPECT_EQ(spell.GetDataCount(), 3);
    EXPECT_EQ(AddressOf(*spell.GetProperty(2)->link), "PSW300");
    // Of the two variables held, the one on the dropped key must be released too, not just become
    // unreachable through the properties.
    EXPECT_EQ(spell.contained.size(), 1u);
}

TEST_F(BlockActionSheets, OneValueActionsShowTheirValueInTheirOwnBase)
{
    auto& input = Make(TypeId::ActInput);
    // The sheet shows this value in base 16 without a prefix, so 0x41 appears as "41", and "7F"
    // typed back is stored as 127.
    input.operand.value = 0x41;
    Edit(input, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "User Input");
        EXPECT_EQ(user.Text("Input ASCII(16 Hex)"), "41");
        user.Type("Input ASCII(16 Hex)", "7F");
    });
    EXPECT_EQ(input.operand.value, 127);

    auto& jump = Make(TypeId::ActJump);
    // Only the leading digits count: "12abc" gives 12. A text with no leading digits, such as
    // "screen" below, is accepted by OK but leaves the stored 12 as it was.
    Edit(jump, [](CUser& user) { user.Type("Screen Jump ID", "12abc"); });
    EXPECT_EQ(jump.operand.value, 12);
    Edit(jump, [](CUser& user) { user.Type("Screen Jump ID", "screen"); });
    EXPECT_EQ(jump.operand.value, 12);

    // What the panel can't hold is refused, not cut: a character and a function number take a byte, a screen two.
    struct Limit
    {
        TypeId id;
        QString caption;
        QStringList refused;
        QString most;
        int32_t stored;
    };
    // Each refused number lies just outside the range. "100" in base 16 is 256, one above FF, and
    // 65536 is one above the largest 16-bit value. Only the first entry has to name Limit, which
    // settles the element type of the list.
    for (const Limit& limit : {Limit{TypeId::ActInput, "Input ASCII(16 Hex)", {"100", "-1"}, "FF", 255},
                               {TypeId::ActJump, "Screen Jump ID", {"65536", "-1"}, "65535", 65535},
                               {TypeId::ActSpecial, "Function No", {"256"}, "255", 255}}) {
        auto& action = Make(limit.id);
        Edit(action, [&](CUser& user) {
            // The refusals happen in one open sheet, one after another, and the largest allowed
            // value typed last lets it close.
            for (const QString& text : limit.refused)
                EXPECT_FALSE(user.Type(limit.caption, text).Ok()) << qPrintable(text);
            user.Type(limit.caption, limit.most);
        });
        EXPECT_EQ(action.operand.value, limit.stored) << qPrintable(limit.caption);
    }
    // Messages from all three sheets are taken together, in order: two for the character, two for
    // the screen, one for the function. The character's upper bound is printed in the field's own
    // base, as ff.
    EXPECT_EQ(m_messages.Take(),
              (QStringList{"Please enter a number between 0 and ff.", "Please enter a number between 0 and ff.",
                           "Please enter a number between 0 and 65535.", "Please enter a number between 0 and 65535.",
                           "Please enter a number between 0 and 255."}));

    auto& loop = Make<CUnitActFor>(TypeId::ActFor);
    // A loop may start below zero, so -1 has to come back as it was typed.
    Edit(loop, [](CUser& user) { user.Type("Run Value", "-1").Type("Stop Value", "10").Type("Step", "2"); });
    EXPECT_EQ(std::tuple(loop.operand.value, loop.endValue.value, loop.step), std::tuple(-1, 10, 2));
}

TEST_F(BlockActionSheets, APasswordActionStoresALevelOnlyWhenOneIsChosen)
{
    auto& password = Make(TypeId::ActPassword);
    // A level above 0 shows as a checked box with its entry chosen. Unchecking disables the level,
    // and OK then stores 0, which stands for no password.
    password.operand.value = 3;
    Edit(password, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Password"));
        EXPECT_EQ(user.Text("Level"), "Level3");
        user.Click("Password");
        EXPECT_FALSE(user.IsEnabled("Level"));
    });
    EXPECT_EQ(password.operand.value, 0);

    // A level that no entry stands for isn't stored as no protection.
    password.operand.value = 12;
    Edit(password, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Password"));
        // For the level 12 the box is checked but no entry is chosen. OK refuses this until a
        // level is picked, so the 12 can't silently turn into 0.
        EXPECT_EQ(user.Text("Level"), "");
        EXPECT_FALSE(user.Ok());
        user.Choose("Level", "Level4");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please choose a level."});
    EXPECT_EQ(password.operand.value, 4);
}

TEST_F(BlockActionSheets, WindowsInputAndMacroCalls)
{
    auto& window = Make<CUnitActWindow>(TypeId::ActWindow);
    Edit(window, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Window state");
        // Independence has to be clicked before Close is chosen, because Close disables the mode
        // buttons. The disabled choice still counts: the mode is stored as Independent along with
        // the Close act.
        user.Type("Window ID", "7").Click("Independence").Choose("Act", "Close");
        EXPECT_FALSE(user.IsEnabled("Hide") || user.IsEnabled("Show") || user.IsEnabled("Independence"));
    });
    EXPECT_EQ(std::tuple(window.operand.value, window.act, window.mode.value),
              std::tuple(7, WindowAct::Close, WindowOpenMode::Independent));

    auto& call = Make<CUnitActCall>(TypeId::ActCall);
    Edit(call, [](CUser& user) {
        EXPECT_FALSE(user.Type("Window ID", "65536").Ok());
        // Hide is stored as 1 in popUp.
        user.Type("Window ID", "9").Choose("Pop Sign", "Hide");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 65535."});
    EXPECT_EQ(std::pair(call.operand.value, call.popUp.value), std::pair(9, 1));

    auto& input = Make<CUnitActInputdata>(TypeId::ActInputdata);
    Edit(input, [](CUser& user) {
        // The panel takes the digits in one byte.
        EXPECT_FALSE(user.Type("Total", "256").Ok());
        // Choosing Error stores 0 in result; the second part below shows that Right stores 1.
        user.Click("Numeric").Click("Hex").Choose("Input", "Error").Type("Total", "6").Type("Bit > Float", "2");
        user.Choose("Source", "Spell Input");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(std::tuple(input.mode, input.format, input.result.value, input.total.value, input.floatLength.value,
                         input.source),
              std::tuple(InputMode::Numeric, OperandFormat::Hex, 0, 6, 2, InputSource::Spell));
    // The same class made under the double-word id. Its sheet hides Hex, and the Float format set
    // beforehand must survive an edit that touches only the result.
    auto& wide = Make<CUnitActInputdata>(TypeId::ActInputdataDDW);
    wide.format = OperandFormat::Float;
    Edit(wide, [](CUser& user) {
        EXPECT_FALSE(user.IsShown("Hex"));
        user.Choose("Input", "Right");
    });
    EXPECT_EQ(std::pair(wide.format, wide.result.value), std::pair(OperandFormat::Float, 1));

    // The macro sheet lists the functions found under the project's Macros node, so they have to
    // be in place before the sheet opens.
    auto& functions = dynamic_cast<CHstyList&>(*Project().GetFixedChild(ResourceType::Macros));
    for (const char* name : {"Fill", "Stir"}) {
        const auto function = MakeNode<CMacroFunc>(&Project());
        function->SetName(name);
        functions.AddChild(function);
    }
    auto& macro = Make<CUnitActInvokeMacroFunc>(TypeId::ActInvokeMacroFunc);
    // Names a function that the project doesn't have. The sheet shows it as the current text
    // without adding it to the entries, and OK keeps it, so editing the mode doesn't lose the
    // reference.
    macro.functionName = "Gone";
    Edit(macro, [](CUser& user) {
        EXPECT_EQ(user.Text("Name"), "Gone");
        EXPECT_EQ(user.Entries("Name"), (QStringList{"Fill", "Stir"}));
        user.Click("Serial");
    });
    EXPECT_EQ(std::pair(macro.functionName, macro.execMode), std::pair(QString("Gone"), MacroExecMode::Serial));
    Edit(macro, [](CUser& user) { user.Choose("Name", "Stir"); });
    // The index is the function's place in the project's list, counted from 0, so Stir after Fill
    // is 1.
    EXPECT_EQ(std::pair(macro.functionName, macro.GetFunctionIndex()), std::pair(QString("Stir"), 1));
}

TEST_F(BlockActionSheets, CodeIsStoredOnlyOnceItCompiles)
{
    auto& code = Make<CUnitActCode>(TypeId::ActCode);
    code.name = "Old";
    code.code = "PSW(300)++;";
    // The script cancels after a refused OK, so it needs Look rather than Edit.
    Look(code, [](CUser& user) {
        EXPECT_EQ(user.Text("Line"), "1");
        auto& edit = dynamic_cast<QPlainTextEdit&>(user.Find("Code"));
        edit.setFocus();
        edit.moveCursor(QTextCursor::End);
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(user.Text("Line"), "2");
        user.Type("Name", "Mixer").Type("Code", "PSW(300) = ;");
        EXPECT_FALSE(user.Ok());
        user.Cancel();
    });
    // Only the start is compared, which pins the line number and the severity but leaves the
    // compiler's wording free.
    EXPECT_THAT(m_messages.Take().join('\n').toStdString(), testing::StartsWith("Line1: error: "));
    // Name and code are stored together or not at all: the new name was valid, yet it is dropped
    // along with the code.
    EXPECT_EQ(std::pair(code.name, code.code), std::pair(QString("Old"), QString("PSW(300)++;")));

    Edit(code, [](CUser& user) { user.Type("Name", "Mixer").Type("Code", "PSW(301) = 5;"); });
    EXPECT_EQ(std::pair(code.name, code.code), std::pair(QString("Mixer"), QString("PSW(301) = 5;")));
}

TEST_F(BlockActionSheets, ADataLoggerEditsItsFieldsAndKeepsTheSourcesOfThoseThatStay)
{
    auto& logger = Make<CUnitActDataBase>(TypeId::ActDataBase);
    Edit(logger, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "DataBase");
        EXPECT_EQ(user.Text("Type"), "");
        EXPECT_EQ(user.Text("Length"), "1") << "a length that Add takes";
        EXPECT_EQ(dynamic_cast<QLineEdit&>(user.Find("Password")).echoMode(), QLineEdit::Password);
        user.Type("Server", "plant").Type("Table", "Batches").Type("Password", "s3cret").Click("Auto ID");
        // A length of 0 adds no field and leaves no message; the single message taken after the
        // sheet belongs to the length of 70000.
        user.Type("Name", "Temp").Choose("Type", "WORD").Type("Length", "0").Click("Add");
        EXPECT_EQ(user.Entries("Fields"), QStringList());
        // Two fields may carry the same name. Each Add selects the field it made, so Delete below
        // removes the second Level.
        user.Type("Length", "2").Click("Add").Type("Name", "Level").Click("Add").Click("Add");
        EXPECT_EQ(user.Entries("Fields"), (QStringList{"Temp", "Level", "Level"}));
        EXPECT_EQ(user.Text("Fields"), "Level");
        user.Click("Delete");
        // Deleting clears the selection instead of moving to a neighbour, as the structure sheet
        // does, so Delete stays disabled until a field is chosen.
        EXPECT_EQ(user.Text("Fields"), "");
        EXPECT_FALSE(user.IsEnabled("Delete"));
        // The image keeps a field's length in 16 bits.
        user.Type("Length", "70000").Click("Add");
        EXPECT_EQ(user.Entries("Fields"), (QStringList{"Temp", "Level"}));
        // No Add or Modify follows, so this 4 stays in the input only, and Level is stored with
        // the length 2 that it was added with.
        user.Type("Length", "4");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 65535."});
    EXPECT_EQ(std::tuple(logger.login.server, logger.tableName, logger.login.password, logger.autoId),
              std::tuple("plant", "Batches", "s3cret", true));
    ASSERT_EQ(logger.fields.size(), 2u);
    EXPECT_EQ(std::tuple(logger.fields[1].name, logger.fields[1].type, logger.fields[1].length),
              std::tuple("Level", FieldType::Word, 2));

    Hold(logger, logger.fields[0].value.link, 300);
    Hold(logger, logger.fields[1].value.link, 301);
    Edit(logger, [](CUser& user) {
        // Choosing a field loads its name, type and length into the inputs, where Modify picks
        // them up again.
        user.Choose("Fields", "Temp");
        EXPECT_EQ(std::tuple(user.Text("Name"), user.Text("Type"), user.Text("Length")),
                  std::tuple("Temp", "WORD", "2"));
        // The two changes differ in their effect on the source. Temp gets only a new length and
        // keeps its variable at 300; Level changes from WORD to DWORD, so its variable at 301 is
        // released.
        user.Type("Length", "4").Click("Modify").Choose("Fields", "Level").Choose("Type", "DWORD").Click("Modify");
        EXPECT_EQ(user.Entries("Fields"), (QStringList{"Temp", "Level"}));
    });
    EXPECT_EQ(std::pair(int(logger.fields[0].length), logger.fields[1].type), std::pair(4, FieldType::DWord));
    EXPECT_EQ(AddressOf(logger.fields[0].value.link), "PSW300");
    EXPECT_EQ(AddressOf(logger.fields[1].value.link), "");
    EXPECT_EQ(logger.contained.size(), 1u);
    // A new name releases the source as a new type does, even though type and length stay the
    // same. That was the last variable, so nothing is left in contained.
    Edit(logger, [](CUser& user) { user.Choose("Fields", "Temp").Type("Name", "Heat").Click("Modify"); });
    EXPECT_TRUE(logger.contained.empty());

    // What the image can't hold is refused: a long login text, and a 256th field.
    Edit(logger, [](CUser& user) {
        EXPECT_FALSE(user.Type("Table", QString(33, 'T')).Ok());
        user.Type("Table", QString(32, 'T')).Type("Name", "F").Choose("Type", "BIT").Type("Length", "1");
        // The logger already has two fields, Heat and Level, so the loop adds 253 more and stops
        // at 255, where Add becomes disabled.
        for (int field = 2; field < 255; ++field)
            user.Click("Add");
        EXPECT_EQ(user.Entries("Fields").size(), 255);
        EXPECT_FALSE(user.IsEnabled("Add"));
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter at most 32 bytes."});
    EXPECT_EQ(logger.fields.size(), 255u);
}

TEST_F(BlockActionSheets, WhatAFileActionOrADataLoggerAppliedStaysAfterCancel)
{
    // One sheet with the entries made before Apply, those made between Apply and Cancel, and a
    // check that the first were kept and the second dropped.
    struct Case
    {
        TypeId id;
        CUser::Script applied;
        CUser::Script cancelled;
        std::function<bool(CUnit&)> holds;
    };
    const Case cases[] = {
        {TypeId::ActDownFile, [](CUser& user) { user.Type("File Name", "a.csv"); },
         [](CUser& user) { user.Type("File Path", "usb"); },
         [](CUnit& part) {
             const auto& down = dynamic_cast<CUnitActDownFile&>(part);
             return down.fileName.value == "a.csv" && down.filePath.value.isEmpty();
         }},
        {TypeId::ActDelFile, [](CUser& user) { user.Type("Progress", "30"); },
         [](CUser& user) { user.Type("Status Offset", "5"); },
         [](CUnit& part) {
             const auto& deletion = dynamic_cast<CUnitActDelFile&>(part);
             // Compares with the typed 5 rather than with a default, so the check holds whatever
             // offset a new part starts with.
             return deletion.progressRegister == 30 && deletion.statusOffset != 5;
         }},
        {TypeId::ActEnumerate, [](CUser& user) { user.Type("Row", "4"); },
         [](CUser& user) { user.Type("File Msg", "90"); },
         [](CUnit& part) {
             const auto& listing = dynamic_cast<CUnitActEnumerate&>(part);
             return listing.rows == 4 && listing.fileMessageRegister != 90;
         }},
        {TypeId::ActDataBase,
         [](CUser& user) { user.Type("Table", "Batches").Type("Name", "Temp").Choose("Type", "WORD").Click("Add"); },
         [](CUser& user) { user.Type("Server", "plant").Type("Name", "Level").Click("Add"); },
         [](CUnit& part) {
             const auto& logger = dynamic_cast<CUnitActDataBase&>(part);
             // Covers the field list as well as the texts: Temp was added before Apply and stays,
             // Level came after it and goes, which leaves one field.
             return logger.tableName == "Batches" && logger.login.server.isEmpty() && logger.fields.size() == 1;
         }},
    };
    for (const Case& sheet : cases) {
        // The common base is enough here, since each case's check casts to the class that it
        // needs.
        CUnit& part = Make<CUnit>(sheet.id);
        Look(part, [&](CUser& user) {
            sheet.applied(user);
            user.Apply();
            sheet.cancelled(user);
            user.Cancel();
        });
        EXPECT_TRUE(sheet.holds(part)) << qPrintable(part.GetKindName());
    }
}

TEST_F(BlockActionSheets, FileActionsShowTheRegistersThatTheyUse)
{
    auto& down = Make<CUnitActDownFile>(TypeId::ActDownFile);
    Edit(down, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Down File");
        EXPECT_FALSE(user.IsShown("Progress"));
        user.Type("File Path", "recipes").Type("File Name", "a.csv").Type("Out Reg", "20").Type("Status Offset", "2");
    });
    EXPECT_EQ(std::tuple(down.filePath.value, down.fileName.value, down.outRegister, down.statusOffset),
              std::tuple("recipes", "a.csv", 20, 2));
    auto& deletion = Make<CUnitActDelFile>(TypeId::ActDelFile);
    Edit(deletion, [](CUser& user) {
        // The panel takes the offset in 16 bits.
        EXPECT_FALSE(user.Type("Status Offset", "65536").Ok());
        user.Type("Status Offset", "65535").Type("Progress", "30");
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Please enter an integer between 0 and 65535."});
    EXPECT_EQ(std::pair(deletion.statusOffset, deletion.progressRegister), std::pair(65535, 30));

    auto& copy = Make<CUnitActCopyFile>(TypeId::ActCopyFile);
    // Target and progress are applied before the source name is typed, so Cancel drops only the
    // name and it stays empty.
    Look(copy, [](CUser& user) {
        user.Type("Target Path", "usb").Type("Copy Progress", "40").Apply();
        user.Type("Source Name", "b.csv").Cancel();
    });
    EXPECT_EQ(std::tuple(copy.targetPath.value, copy.progressRegister, copy.fileName.value), std::tuple("usb", 40, ""));

    auto& listing = Make<CUnitActEnumerate>(TypeId::ActEnumerate);
    Edit(listing, [](CUser& user) {
        // What a new part shows before anything is chosen; the search folder and the format start
        // out empty.
        EXPECT_EQ(std::tuple(user.Text("Search Dir"), user.Text("Format"), user.Text("Row"), user.Text("Out format")),
                  std::tuple("", "", "0", "Full file name,Full file name"));
        EXPECT_EQ(user.Entries("Format"), (QStringList{"doc", "cad", "mc", "*"}));
        user.Type("Row", "4").Type("File Msg", "90").Choose("Out format", "Full file name,File comments");
    });
    EXPECT_EQ(std::tuple(listing.rows, listing.fileMessageRegister, listing.outputFormat),
              std::tuple(4, 90, EnumerateFormat::Comments));
    // The filter is matched without regard to case, and OK writes back the entry's own spelling,
    // so "MC" becomes "mc".
    listing.filter = "MC";
    Edit(listing, [](CUser& user) { EXPECT_EQ(user.Text("Format"), "mc"); });
    EXPECT_EQ(listing.filter, "mc");
    // A filter that isn't among the entries is shown as it stands and survives OK unchanged.
    listing.filter = "txt";
    Edit(listing, [](CUser& user) { EXPECT_EQ(user.Text("Format"), "txt"); });
    EXPECT_EQ(listing.filter, "txt");
}

TEST_F(BlockActionSheets, EachSheetHasItsCaptionAndPages)
{
    using enum TypeId;
    // The pages leave out Position, which is appended for the comparison because it comes last on
    // each of these sheets.
    struct Sheet
    {
        TypeId id;
        QString caption;
        QStringList pages;
    };
    const Sheet sheets[] = {
        {ActQueueRecord, "Record", {"Queue"}},
        {ActQueueLocate, "location", {"Location", "Queue"}},
        {ActQueueSearch, "Search", {"Direction", "Queue"}},
        {ActQueuePick, "Pick", {"Pick"}},
        {ActArray, "Array", {"Array"}},
        {SimArray, "Array", {"Array"}},
        {ActStruct, "Struct", {"Struct"}},
        {ActSpell, "Spell", {"Spell"}},
        {ActDatalocationInput, "Location Input", {"Object"}},
        {ActInput, "User Input", {"Object"}},
        {ActJump, "Screen Jump", {"Object"}},
        {ActNot, "NOT", {"Object"}},
        {ActOpenpassword, "Open Password", {"Object"}},
        {ActSpecial, "Special function", {"Object"}},
        {ActInputchar, "Input Char", {"Char"}},
        {ActInputdata, "Input data", {"Input"}},
        {ActInputdataDDW, "Input data", {"Input"}},
        {ActPassword, "Password", {"Password"}},
        {ActCall, "Call window", {"Window"}},
        {ActWindow, "Window state", {"Window"}},
        {ActInvokeMacroFunc, "Call macro", {"Function"}},
        {ActCode, "Code", {"Program"}},
        {ActFor, "For", {"Step"}},
        {ActDataBase, "DataBase", {"Data Logger Item"}},
        {ActCopyFile, "Copy File", {"Copy File"}},
        {ActEnumerate, "Enumerate", {"Enum File"}},
        {ActDelFile, "Delete File", {"File"}},
        {ActDownFile, "Down File", {"File"}},
    };
    // A contact sheet of the first pages, four to a row.
    constexpr int kColumns = 4;
    constexpr QSize kCell{440, 480};
    // The number of rows is rounded up so that a partly filled last row still fits: 28 sheets give
    // (28 + 3) / 4 = 7 rows, and a 29th would open an eighth.
    QImage contact(kCell.width() * kColumns, kCell.height() * int((std::size(sheets) + kColumns - 1) / kColumns),
                   QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs filling before anything is drawn on it.
    contact.fill(Qt::white);
    QPainter painter(&contact);
    for (int number = 0; const Sheet& sheet : sheets) {
        CUnit& part = Make<CUnit>(sheet.id);
        SCOPED_TRACE(qPrintable(part.GetKindName()));
        // The saved bytes from before the sheet opens. Pressing OK without touching anything must
        // give the same bytes, which also catches changes in fields that have no control on the
        // sheet.
        const QByteArray before = SaveToBuffer(part);
        Look(part, [&](CUser& user) {
            EXPECT_EQ(user.Caption(), sheet.caption);
            EXPECT_EQ(user.Tabs(), sheet.pages + QStringList{"Position"});
            EXPECT_EQ(user.CutTexts(), QStringList());
            // Cells fill row by row: number 5 goes to column 1 of row 1, at (440, 480).
            const QPoint at(number % kColumns * kCell.width(), number / kColumns * kCell.height());
            painter.drawText(at + QPoint(8, 16), sheet.caption);
            // The picture is scaled to fit 424 by 448 and starts 24 pixels down, below the
            // caption, so it ends at 472 at most and stays inside its 480-pixel cell.
            painter.drawPixmap(
                at + QPoint(8, 24),
                user.Window().grab().scaled(kCell - QSize(16, 32), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            ++number;
            EXPECT_TRUE(user.Ok());
        });
        EXPECT_EQ(SaveToBuffer(part), before) << "an untouched sheet changed the part";
    }
    // Finishes painting before the image is handed on to be saved.
    painter.end();
    SaveScreenshot(contact, "action-sheets");
}
