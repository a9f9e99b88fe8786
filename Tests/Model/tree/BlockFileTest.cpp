/*
 * Checks a file of 1024-byte blocks and the catalogue cells that are stored as a tree. After 65536
 * bytes the file consists of groups of 256 blocks, and the first block of a group is a table with
 * a 4-byte link for each block in it. Chains are written and read back by the number of their
 * first block.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/CatalogCell.h"

TEST(BlockFile, LinksBlocksThroughTheTableOfTheirGroup)
{
    CBlockFile file;
    file.WriteChain(2, QByteArray(1024, 'a'));
    file.WriteChain(1, QByteArray(1025, 'b'));

    const QByteArray bytes = file.GetBytes();
    EXPECT_EQ(bytes.size(), 65536 + 262144);
    // Block 1 links to 3 because 2 is taken; fdffffff ends a chain and feffffff marks a free
    // block.
    EXPECT_EQ(bytes.mid(65536, 20), Hex("00000000 03000000 fdffffff fdffffff feffffff"));
    EXPECT_EQ(bytes.mid(65536 + 3 * 1024 - 1, 3), Hex("61 62 00"));
    EXPECT_EQ(file.ReadChain(1, 1025), QByteArray(1025, 'b'));
    EXPECT_EQ(file.FindFreeBlock(2), 4u);

    file.WriteChain(1, "c");
    EXPECT_EQ(file.FindFreeBlock(2), 3u);
    EXPECT_EQ(file.GetBytes().at(65536 + 3 * 1024), 0);
    EXPECT_THROW(file.FindFreeBlock(0), CArchiveException);
}

TEST(BlockFile, AChainStepsOverTheNextGroupsTable)
{
    CBlockFile file;
    const QByteArray data = QByteArray(1024, 'a') + "b";
    file.WriteChain(255, data);
    EXPECT_EQ(file.GetBytes().size(), 65536 + 2 * 262144);
    // Block 256 holds the second group's table, so block 255 links on to 257, which is 0x101.
    EXPECT_EQ(file.GetBytes().mid(65536 + 255 * 4, 4), Hex("01010000"));
    EXPECT_EQ(file.ReadChain(255, 1025), data);
}

TEST(BlockFile, ADamagedLinkEndsTheChain)
{
    CBlockFile sound;
    sound.WriteChain(1, QByteArray(3000, 'a'));
    // To itself, back to the start, far beyond the file, to a link table, free.
    for (const char* link : {"02000000", "01000000", "01f0ff7f", "00010000", "feffffff"}) {
        const CBlockFile file(QByteArray(sound.GetBytes()).replace(65536 + 2 * 4, 4, Hex(link)));
        EXPECT_EQ(file.ReadChain(1, 0x7FFFFFFF).size(), 2048) << link;
    }
}

TEST(CatalogCell, KeepsItsStoredForm)
{
    CCatalogCell cell{{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}}, 1, 2, 3, 4, {}};
    cell.children.resize(2);
    cell.children[1] = std::make_unique<CCatalogCell>();
    cell.children[1]->guid.data1 = 7;
    // The last two numbers are stored in swapped order: the cell is built with 2 before 3, but 3
    // is written first.
    const QByteArray own = Hex("04030201 0605 0807 090a0b0c0d0e0f10 01000000 03000000 02000000");
    // The checksum 4 and the child count 2 come next, then 0 for the empty place and 1 ahead of
    // the child that exists.
    const QByteArray stored = own
                              + Hex("04000000 02000000 00000000 01000000"
                                    "07000000 0000 0000 0000000000000000 00000000 ffffffff 00000000 a55aa55a 00000000");
    CTArchive out;
    cell.SerializeTree(out);
    EXPECT_EQ(out.GetBufferBytes(), stored);

    CCatalogCell loaded;
    CTArchive in(stored);
    loaded.SerializeTree(in);
    EXPECT_FALSE(loaded.GetChildAt(0));
    EXPECT_EQ(loaded.GetChildAt(1)->guid.data1, 7u);

    CCatalogCell old;
    CTArchive withoutChecksum(own + Hex("00000000"), kPlainContext.OfVersion(101));
    old.SerializeTree(withoutChecksum);
    EXPECT_EQ(old.checksum, 0x5AA55AA5u);

    // Each cell claims one child, 100000 deep; loading must stop with an error before the
    // recursion uses up the stack.
    CTArchive endless((own + Hex("00000000 01000000 01000000")).repeated(100000));
    EXPECT_THROW(loaded.SerializeTree(endless), CArchiveException);
}
