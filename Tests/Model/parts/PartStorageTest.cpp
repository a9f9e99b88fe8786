/*
 * Compares the stored form of parts and their panel records byte by byte, and loads stored bytes
 * of several layouts back into parts. Load reads one tree and throws CArchiveException for data it
 * can't accept. A link is written as the number of its source unit in the tree, so writing and
 * reading have to agree on the order of the units. Template files put a signature and a version
 * before the stored form, and report errors as messages instead of exceptions.
 */
#include "Model/parts/PartTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/parts/PartNode.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>

namespace {

using PartStorage = PartTest;

TEST_F(PartStorage, TheSharedFormHasItsFixedLayout)
{
    CUnitActJump jump(m_project);
    jump.SetStoredRect(Rect::FromSize(1, 2, 3, 4));
    jump.SetKind(PartKind::JumpFunction, 1);
    jump.userName = "A";
    jump.saveMode = 6;
    jump.operand.value = 9;
    // After the type number come the counts of contained units, children and published properties.
    // The rectangle is stored as width, height, x, y, and the name as ff fe ff, its length and
    // UTF-16.
    EXPECT_EQ(Stored(jump), Hex("54270000 0000 0000 00000000 01 00000000 2d000100 00"
                                "03000000 04000000 01000000 02000000 00000000 06000000 fffeff01 4100 01"
                                "000000000000f03f 000000000000f03f 0000000000000000 0000000000000000"
                                "00 00 00 00 00000000 00 01000000 00"
                                "09000000 00"));
}

TEST_F(PartStorage, ALinkNamesItsSourceByItsPlaceInTheTree)
{
    // The stored form has the contained units first, and a panel record the children.
    CUnitActOpteGeneral sum(m_project);
    CUnit& window = sum.AddChild(Make<CUnitActWindow>());
    Bind(sum, sum.operand.link);
    sum.SetLink(sum.rightOperand.link, window, CUnit::kPropertyY);

    // The part itself is 0. Here the variable is 1 and the window 2; in the record below the
    // window is 1 and the variable 2, as children come first there.
    EXPECT_EQ(OwnStoredFields(sum), Hex("00000000 01 01000000 00 00000000 02 02000000 01 01000000"
                                        "00 00 00000000 00000000 00 00000000 64000000 00"));
    EXPECT_EQ(Record(sum), Hex("28 ff 0100 2e 00 0000 0000 0000 0000 0000 01 0100") + kPsw300Record
                               + Hex("00 00 00000000 01 0200 00 00000000 02 0100 01 00 00"));
}

TEST_F(PartStorage, ALinkOutOfTheTreeIsLostInACopy)
{
    CUnitActJump jump(m_project);
    CUnitActWindow outside(m_project);
    jump.SetLink(jump.operand.link, outside, CUnit::kPropertyY);

    // A source outside the tree has no number, and ffff is written in its place.
    EXPECT_EQ(OwnStoredFields(jump), Hex("00000000 02 ffff0000 01 01000000"));
    EXPECT_EQ(Record(jump), Hex("18 ff 0000 0000 0000 02 ffff 01"));
    EXPECT_FALSE(jump.CloneAs<CUnitActJump>()->operand.IsRelated());
}

// A part counts its sub-units as every file before did, in 16 bits, up to 65534; from 65535 on the count follows
// 0xFFFF in 32 bits. A link's 32 bits name any unit, and one out of the tree is never taken for the 65535th.
TEST_F(PartStorage, ATreeOfMoreThan65535PartsKeepsEachPartAndEveryLink)
{
    // 65534 is 0xfffe and still fits; 65535 is the mark itself and is written again in 32 bits,
    // and 65537 is 0x10001, stored as 01000100.
    for (const auto& [children, count] :
         {std::pair{65534, "feff"}, {65535, "ffff ffff0000"}, {65537, "ffff 01000100"}}) {
        CUnitActJump root(m_project);
        CUnitActWindow outside(m_project);
        for (int i = 0; i < children; ++i)
            root.AddChild(Make<CUnitActJump>());
        auto& last = static_cast<CUnitActJump&>(*root.children.back());
        auto& first = static_cast<CUnitActJump&>(*root.children.front());
        // With 65535 children the last one has the number 65535, or 0xffff, the same digits that
        // mark a link out of the tree. So one link goes to it and another out of the tree.
        first.SetLink(first.operand.link, last, CUnit::kPropertyY);
        last.SetLink(last.operand.link, outside, CUnit::kPropertyY);

        const QByteArray stored = Stored(root);
        // The count of children starts at byte 6, after 4 bytes of type number and 2 for the count
        // of contained units.
        EXPECT_EQ(stored.mid(6, Hex(count).size()), Hex(count)) << children;
        const UnitPtr loaded = Load(stored);
        ASSERT_EQ(loaded->children.size(), size_t(children));
        EXPECT_EQ(static_cast<CUnitActJump&>(*loaded->children.front()).operand.link.GetLinkUnit(),
                  loaded->children.back().get());
        EXPECT_FALSE(static_cast<CUnitActJump&>(*loaded->children.back()).operand.IsRelated()) << children;
    }
}

TEST_F(PartStorage, ReadsTheOldLayoutsWithTheirByteWideLinks)
{
    const QByteArray noLink = Hex("ff ff 000000");
    const auto jumpOfLayout3 = [&](const QByteArray& subUnits, const QByteArray& operand) {
        return Hex("5b800000 0300") + subUnits + Hex("01 01 ffffffff 00 03000000 04000000 01000000 02000000")
               + noLink.repeated(4) + Hex("0100") + operand;
    };
    const QByteArray child = jumpOfLayout3(Hex("00 0000 00"), Hex("07000000") + noLink);
    const QByteArray published = Hex("01 0200 4944 0f000000") + noLink + Hex("01 01 01 00");
    // The part's operand is linked to unit 00, the part itself, and the published ID takes its 7
    // from the child.
    const UnitPtr part = Load(jumpOfLayout3(Hex("00 0100") + child + published, Hex("00000000 ff 00 00 00 01")), 99);

    EXPECT_EQ(part->GetRect(), Rect::FromSize(1, 2, 3, 4));
    EXPECT_TRUE(part->HasFlag(UnitFlag::System));
    EXPECT_EQ(part->GetPublishedIntByName("id"), 7);
    EXPECT_EQ(part->GetProperty(0)->link->GetLinkUnit(), part.get());
}

TEST_F(PartStorage, StoredIdsAreReadByTheTableOfTheirVersion)
{
    EXPECT_EQ(CUnitFactory::CommandToTypeId(InsertCommand::CameraPic), TypeId::CameraPic);
    EXPECT_EQ(CUnitFactory::CommandToTypeIdOld(33121), TypeId::Unknown);
    EXPECT_EQ(CUnitFactory::CommandToTypeIdOld(32967), TypeId::CameraPic);
    EXPECT_EQ(CUnitFactory::CommandToTypeIdOld(33182), TypeId::Unknown);
    EXPECT_EQ(CUnitFactory::CommandToTypeId101(33182), TypeId::MarcoDCMap);
    EXPECT_EQ(CUnitFactory::CommandToTypeId(InsertCommand(1)), TypeId::Unknown);

    EXPECT_TRUE(CUnitFactory::Instance().CreateStored(32859, 101, m_project)->Is(InsertCommand::ActJump));
    // At version 102 the number 32859 is no longer read as a command's, and is refused.
    EXPECT_THROW(CUnitFactory::Instance().CreateStored(32859, 102, m_project), CArchiveException);
    EXPECT_THROW(Load(Hex("35270000")), CArchiveException) << "the selection tool's id has no record";
}

TEST_F(PartStorage, NoFileCanExhaustTheStackOrTheMemory)
{
    // Each repetition is a unit with one contained unit, so the data nests 100000 deep.
    EXPECT_THROW(Load(Hex("54270000 0100").repeated(100000)), CArchiveException);
    // Claims 0x7fffffff published properties with no data behind the count, so the count alone
    // must not decide how much memory is taken.
    EXPECT_THROW(Load(Hex("54270000 0000 0000 ffffff7f")), CArchiveException);

    // A published property whose member is that very property.
    CUnitActJump jump(m_project);
    jump.AddPublishedMember("Loop", PROPERTYTYPE::Int, jump, 0);
    jump.published[0]->members[0].SetSource(jump, 0, ExPropType::Published);
    // Looking up the value must end although it leads back to itself; it gives -1.
    EXPECT_EQ(Load(Stored(jump))->GetPublishedInt(0), -1);
}

TEST_F(PartStorage, AttachedPartsAreCopiedByACloneAndSharedByAnUndoState)
{
    CUnitActJump group(m_project);
    CUnit& trend = group.AddChild(Make<CUnitActJump>());
    trend.AddAttached(Psw(300));
    CUnit* pick = trend.GetFirstAttachedPart();

    const UnitPtr clone = group.Clone();
    EXPECT_TRUE(clone->IsEqualTo(group));
    EXPECT_NE(clone->GetChild(0)->GetFirstAttachedPart(), pick);

    const UnitPtr state = group.CloneSharingAttached();
    // The undo state still holds the attached part, so pick stays valid after this.
    trend.ClearAttached();
    EXPECT_EQ(state->GetChild(0)->GetFirstAttachedPart(), pick);
    EXPECT_FALSE(clone->IsEqualTo(group));
}

TEST_F(PartStorage, TemplateFilesReportWhatGoesWrong)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("jump.vot");
    CMessageLog messages;
    CUnitActJump jump(m_project);
    Bind(jump, jump.operand.link);

    ASSERT_TRUE(SaveTemplateFile(jump, path));
    const QByteArray bytes = FileBytes(path);
    // The signature is followed by the version, 0x77, and the stored form, which starts with the
    // type number.
    EXPECT_TRUE(bytes.startsWith("VO_TEMP_FG" + Hex("77000000 54270000")));
    EXPECT_TRUE(LoadUnitTemplate(path, m_project)->IsEqualTo(jump));
    PutFile(path, "VOSHOWTEMP" + OldCommonForm(InsertCommand::ActJump) + Hex("0100 05000000 ffffffff ffffffff"));
    EXPECT_EQ(LoadUnitTemplate(path, m_project)->GetOwnValue(0), CVariantData::Int(5));
    // A missing file gives no part and no message, unlike a file with the wrong content.
    EXPECT_FALSE(LoadUnitTemplate(folder.filePath("none.vot"), m_project));
    EXPECT_THAT(messages.Take(), testing::IsEmpty());

    PutFile(path, "something else");
    EXPECT_FALSE(LoadUnitTemplate(path, m_project));
    EXPECT_EQ(messages.Take(), QStringList{"UnFormat File !"});
    PutFile(path, bytes.chopped(1));
    EXPECT_FALSE(LoadUnitTemplate(path, m_project));
    // The folder in this path is a regular file, so nothing can be created there.
    EXPECT_FALSE(SaveTemplateFile(jump, path + "/below a file.vot"));
    EXPECT_EQ(messages.Take().size(), 2);
}

} // namespace
