/*
 * Checks the bytes that the data actions (queues, arrays, structures, spells and alarm lists) give
 * out, and how their values outlive copying, undo, archives and old files. A typical test builds a
 * part on the fixture's project, sets its fields and compares one of two forms with hex text:
 * OwnStoredFields for the file, Record for what is sent. The two forms differ in order and width,
 * so a match in one says nothing about the other. The StructureMembers test does without the
 * fixture and gives each path a new project, so that no path sees another's changes.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/input/UnitActSpell.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

class DataActions : public PartTest
{
protected:
    /// Bytes of an old file, in which "-" is a link to nothing.
    static QByteArray Old(QByteArray hex) { return Hex(hex.replace("-", "ffffffff ffffffff").constData()); }

    // Gives each field a different number, so that two swapped fields show up in the hex. The
    // length of 300 (0x012C) doesn't fit in a byte, which shows where a form keeps just the low
    // byte, 2c.
    template <class Queue>
    std::unique_ptr<Queue> MakeQueue()
    {
        auto queue = Make<Queue>();
        queue->operand.value = 9;
        queue->dataLength.value = 300;
        queue->baseAddress.value = 1;
        queue->headAddress.value = 2;
        queue->endAddress.value = 3;
        return queue;
    }
};

TEST_F(DataActions, EachQueueActionHasItsOwnRecord)
{
    // The part that three of the records share: the length as the single byte 2c, then base, head
    // and end. A zero follows head and end, which have no variable bound, but none follows the
    // base.
    const QByteArray ring = Hex("2c 01000000 02000000 00 03000000 00");
    const auto record = MakeQueue<CUnitActQueueRecord>();
    // The file form puts the base before the length and keeps all four bytes of 300, unlike the
    // record.
    EXPECT_EQ(OwnStoredFields(*record), Hex("09000000 00  01000000 2c010000 02000000 03000000  00 00 00 00"));
    EXPECT_EQ(Record(*record), Hex("3d ff 0000 0000 09000000") + ring);

    const auto locate = MakeQueue<CUnitActQueueLocate>();
    locate->itemCount.value = 5;
    EXPECT_EQ(Record(*locate), Hex("46 ff 0000 0000 09000000") + ring + Hex("05000000"));

    const auto pick = MakeQueue<CUnitActQueuePick>();
    pick->pickingNumber.value = 4;
    pick->dataType = ItemType::String;
    pick->stringLength = 12;
    pick->ready.value = 0;
    EXPECT_EQ(Record(*pick),
              Hex("3c ff 0000 0000 09000000 0400 0000 05 0c00 00 00") + ring + Hex("01 00  00000000 00  01 01"));

    const auto search = MakeQueue<CUnitActQueueSearch>();
    search->direction = QueueDirection::Back;
    // A search doesn't contain the shared ring: it sends the length in full as 2c010000, and no
    // zero stands between the addresses.
    EXPECT_EQ(Record(*search),
              Hex("52 00 0000 0000 09000000 2c010000 01000000 02000000 03000000  00000000 00000000 01 00"));
}

TEST_F(DataActions, AnOldPickLacksItsLaterFields)
{
    const QByteArray queue = OldCommonForm(InsertCommand::ActQueuePick) + Old("0100 09000000 - 0100")
                             + Old("01000000 02000000 00000000 00000000 - - - -");
    // Each tail opens with its own number, 1 to 4, and a higher number has more fields behind it.
    // What a tail lacks must get a default: number 1 has no string length and loads 0xFFFF, 2 has
    // no ready value and loads 1, 3 has no direction and loads Back.
    const auto load = [&](const char* fields) { return Load(queue + Old(fields), 99)->CloneAs<CUnitActQueuePick>(); };
    EXPECT_EQ(load("0100  04 0300 00 0000  - -")->stringLength, 0xFFFF);
    EXPECT_EQ(load("0200  04 0300 00 0000 0c00  - -")->ready.value, 1);
    EXPECT_EQ(load("0300  04 0300 00 0000 0c00  - -  00 -")->direction, QueueDirection::Back);
    EXPECT_EQ(load("0400  04 0300 00 0000 0c00  - -  00 -  06000000 - 00 00")->traversalStart.value, 6);
}

TEST_F(DataActions, AnArraySendsEveryTextInEveryLanguage)
{
    CUnitActArray array(m_project);
    array.Resize(2, PROPERTYTYPE::Text);
    array.SetElementTexts(0, "unused", {"A", "B"});
    array.SetElementText(1, "xy");
    // The width field is 2, the longest text in bytes, and a text that fills it has no terminator:
    // xy is just 7879. It appears twice because SetElementText gives one text to both languages,
    // while A and B were set apart.
    EXPECT_EQ(Record(*array.Clone()), Hex("16 00 0000 0000  05 0200 0200 0000  00 02  4100 4200  7879 7879"));
    array.wideText = true;
    // Wide text doubles the width to 4 bytes for the same two characters.
    EXPECT_EQ(Record(array), Hex("16 00 0000 0000  05 0400 0200 0000  00 02  41000000 42000000  78007900 78007900"));
    EXPECT_EQ(array.GetElementValue(0), std::nullopt);

    array.currentIndex.value = 1;
    EXPECT_EQ(array.Evaluate(), CVariantData(QString("xy")));
    // Indexes start at 0, so 2 is one past the last element.
    array.currentIndex.value = 2;
    EXPECT_EQ(array.Evaluate(), CVariantData::NoValue());
}

TEST_F(DataActions, ResizingAnArrayKeepsItsValuesAndDropsItsVariables)
{
    CUnitSimArray array(m_project);
    array.Resize(1, PROPERTYTYPE::Int);
    array.SetElementValue(0, 258);
    Bind(array, *array.GetElementLink(0));
    // Asking for the count and type that the array already has returns false and leaves value and
    // variable alone: 258 (0x0102) goes out as 02010000, followed by its link.
    EXPECT_FALSE(array.Resize(1, PROPERTYTYPE::Int));
    EXPECT_EQ(Record(array), Hex("5d ff 0000 0100") + kPsw300Record + Hex("04 0300 0100 0000 00  02010000 01 0100"));
    // A real change drops the variable, so the header counts none, but the value survives: as an
    // Enum, 258 comes out as its low byte 02, and the new second element as 00.
    EXPECT_TRUE(array.Resize(2, PROPERTYTYPE::Enum));
    EXPECT_EQ(Record(array), Hex("5d 00 0000 0000  01 0300 0200 0000  02 00"));
}

TEST_F(DataActions, OldArraysLoadWithTheirTextWidth)
{
    const QByteArray common = OldCommonForm(InsertCommand::ActArray);
    EXPECT_EQ(Record(*Load(common + Old("0100 01000000 00000000 0a  07000000  -"), 99)),
              Hex("16 00 0000 0000  04 0100 0100 0000 00 01  07000000"));
    // The file gives a width of 3, and the loaded array keeps it although the text needs less.
    // Recomputing it from the longest text would yield a shorter record.
    EXPECT_EQ(Record(*Load(common + Old("0200 00000000 - - 08 01000000 03000000  610000 -"), 99)),
              Hex("16 00 0000 0000  05 0300 0100 0000 00 01  610000"));
}

TEST_F(DataActions, AStructureTellsItsSizeInWords)
{
    CUnitActStruct part(m_project);
    part.members = {{ItemType::Word, {0x1234}}, {ItemType::String, {3}}, {ItemType::Bool, {1}}};
    // The 04 is the size in words: one for the Word, two for the three-byte string and one for the
    // Bool. A string member's value is its length, and the record fills that many bytes with 65.
    EXPECT_EQ(Record(part), Hex("3e ff 0000 0000  03 00 00  03 3412 00  05 0300 656565 00  01 01 00  04  00 00"));
    // 600 bytes are 300 words by themselves, more than a one-byte size can state, and the record
    // is refused.
    part.members[1].value.value = 600;
    EXPECT_TRUE(Refusal(part).startsWith("Struct: "));
}

// The archive keeps one byte of each value, so 1000 (0x3E8) comes back as 0xE8 = 232, 0x6362 as
// 0x62 and 300 (0x12C) as 0x2C = 44. The copy made by CloneSharingAttached has to keep the whole
// numbers.
TEST_F(DataActions, AStructureKeepsWholeValuesInItsDownloadCopyAndTheLowByteInAFile)
{
    CUnitActStruct part(m_project);
    // Only code puts such values into a structure; the editor refuses them.
    part.members = {{ItemType::DWord, {1000}}, {ItemType::Word, {0x6362}}, {ItemType::String, {300}}};
    // The cast to a reference throws when a copy has another type, so a wrong type can't pass as
    // an empty list.
    const auto values = [](const CUnit& unit) {
        std::vector<int32_t> found;
        for (const STRUCT_DATA& member : dynamic_cast<const CUnitActStruct&>(unit).members)
            found.push_back(member.value.value);
        return found;
    };
    EXPECT_THAT(values(*part.CloneSharingAttached()), testing::ElementsAre(1000, 0x6362, 300));
    // The form of templates, subtree files and the clipboard.
    EXPECT_THAT(values(*CopyThroughArchive(part, m_project, kPortableContext)), testing::ElementsAre(232, 0x62, 44));
}

TEST(StructureMembers, TakeNoValueThatAFileCantKeepAndKeepTheirValuesOnEveryPath)
{
    const std::vector<int32_t> before{255, 0x62, 254};
    const std::vector<int32_t> after{1, 0x13, 200};
    const auto values = [](const CUnit& unit) {
        std::vector<int32_t> found;
        for (const STRUCT_DATA& member : dynamic_cast<const CUnitActStruct&>(unit).members)
            found.push_back(member.value.value);
        return found;
    };
    // Goes through SetMembers, which checks the values and reports success, instead of writing the
    // members directly as the test above does.
    const auto set = [](CUnit& unit, const std::vector<int32_t>& numbers) {
        auto& structure = dynamic_cast<CUnitActStruct&>(unit);
        return structure.SetMembers(
            {{ItemType::DWord, {numbers[0]}}, {ItemType::Word, {numbers[1]}}, {ItemType::String, {numbers[2]}}});
    };

    using Path = std::function<std::vector<int32_t>(CTestProject&, CHstyUnit&)>;
    // Builds a path for the table. The flag is captured by value because it is a parameter that is
    // gone once this lambda returns; the other captures refer to locals of the test, which outlive
    // the table.
    const auto changedAndUndone = [&](bool redone) -> Path {
        return [&, redone](CTestProject& project, CHstyUnit& node) {
            {
                // The inner block ends the scope before Undo is called, so that the edit is a
                // finished step by then.
                const CUndoScope scope(&node, "Edit");
                // The state is recorded before the change, since it is what Undo returns to.
                node.RecordState();
                set(*node.GetPart(), after);
            }
            CUndoManager& history = *project.GetUndoManager();
            // An empty list can't equal the three expected numbers, so a failed step shows up as a
            // mismatch under the path's name.
            if (!history.Undo() || (redone && !history.Redo()))
                return std::vector<int32_t>{};
            return values(*node.GetPart());
        };
    };
    const std::tuple<const char*, Path, std::vector<int32_t>> paths[] = {
        {"a duplicate, as a batch copy makes",
         [&](CTestProject&, CHstyUnit& node) { return values(*node.GetPart()->Clone()); }, before},
        {"a copy of its screen",
         [&](CTestProject& project, CHstyUnit& node) {
             const auto copy = node.GetPage()->Clone(&project).As<CHstyPic>();
             return values(*copy->GetPartNodes().front()->GetPart());
         },
         before},
        {"an undone change", changedAndUndone(false), before},
        {"a redone change", changedAndUndone(true), after},
        {"a template or the clipboard",
         [&](CTestProject& project, CHstyUnit& node) {
             return values(*CopyThroughArchive(*node.GetPart(), project, kPortableContext));
         },
         before},
        {"a saved and reopened project",
         [&](CTestProject& project, CHstyUnit&) {
             // Declared before the reopened project, so that the folder is deleted after it. The
             // values are copied out while both still exist.
             const QTemporaryDir folder;
             const QString path = folder.filePath("a.plx");
             CHstyProject reopened;
             if (!project.Save(path) || !reopened.Open(path))
                 return std::vector<int32_t>{};
             return values(*reopened.GetUserScreens().FindByNumber(1)->GetPartNodes().front()->GetPart());
         },
         before},
    };
    for (const auto& [name, path, expected] : paths) {
        CTestProject project;
        auto& structure = project.Add<CUnitActStruct>(project.Screen(1));
        ASSERT_TRUE(set(structure, before));
        EXPECT_EQ(path(project, *project.Screen(1).GetPartNodes().front()), expected) << name;
    }

    // A value above a byte, or below 0, is refused, and the members stay.
    CMessageLog messages;
    CTestProject project;
    CUnitActStruct structure(project);
    ASSERT_TRUE(set(structure, before));
    // Each list has exactly one bad value: 256 just above the range, 0x6362 far above it and -1
    // just below.
    for (const std::vector<int32_t>& refused : {std::vector<int32_t>{256, 0, 0}, {0, 0x6362, 0}, {0, 0, -1}})
        EXPECT_FALSE(set(structure, refused));
    EXPECT_EQ(values(structure), before);
    // Three texts for three refusals: each reports once, and the accepted call adds nothing.
    EXPECT_EQ(messages.Take(), QStringList(3, "A member of a structure takes a value between 0 and 255."));
}

TEST_F(DataActions, ExactlyTheVariablesThatAreNoLongerHeldAreDeleted)
{
    CUnitActStruct part(m_project);
    part.members.resize(3);
    for (int address = 300; STRUCT_DATA & member : part.members)
        Bind(part, member.value.link, address++);
    // Members 0 and 2 are handed back with their links, so the variables at 300 and 302 stay, and
    // the one at 301, which no member holds now, goes.
    part.SetMembers({part.members[0], part.members[2]});
    EXPECT_EQ(part.contained.size(), 2u);
    EXPECT_EQ(part.members[1].value.link.GetContainUnit<CUnitActVar>()->GetText(), "PSW302");

    CUnitActSpell spell(m_project);
    spell.operand.value = int(SpellState::Normal);
    spell.SetDataCount(5);
    Bind(spell, *spell.GetProperty(2)->link);
    // Unlike the array's Resize, setting the same count again lets go of the bound variable: the
    // record counts none.
    spell.SetDataCount(5);
    EXPECT_EQ(Record(*spell.Clone()), Hex("3f ff 0000 0000  02 00 05"));
}

TEST_F(DataActions, AnAlarmListSendsItsSizeWithoutLinks)
{
    CUnitAlarm alarm(m_project);
    alarm.SetStoredRect(Rect::FromSize(1, 2, 3, 4));
    alarm.alignment = AlarmAlignment::Right;
    alarm.messages = {{2}, {1}};
    EXPECT_EQ(OwnStoredFields(alarm), Hex("01000000 02 0200  0200 00 00  0100 00 00"));
    Bind(alarm, alarm.messages.back().shown.link);
    EXPECT_EQ(alarm.GetProperty(5)->name, "Scroll Message2");
    // The bound second message takes six bytes, 00 01 0100 0100, against four for the unbound
    // first one. Link bytes follow the position but not the size, which goes out as 4, then 3.
    EXPECT_EQ(Record(*alarm.Clone()),
              Hex("57 ff 0000 0100") + kPsw300Record
                  + Hex("0100 00 0200 00 0400 0300  0100 02  00 00 00 00  0200  00 00 0200  00 01 0100 0100"));
}

} // namespace
