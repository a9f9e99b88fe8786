/*
 * Opens damaged project files in their plain, enciphered and old forms, and expects each to be
 * refused with a message or to survive being drawn, stored and compiled. DamageProject takes a
 * stored file apart, harms one place and puts it together again with fitting checksums, so that
 * the damage reaches the code behind the checksum tests. The fixture's Open writes the result to
 * disk, loads it into a new project and hands that to UseProject.
 */
#include "Support/Test.h"

#include "Damage/Samples.h"
#include "Damage/Trials.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/ProjectCipher.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/tree/BlockFile.h"
#include "ProjectSupport/OldProjectFile.h"
#include "Support/MessageLog.h"

#include <QTemporaryDir>
#include <QtEndian>

namespace {

// sizeof counts the closing null, so this is 19: the 18 characters of the name and the null.
constexpr qsizetype kVersionPosition = sizeof "velmo_display_file";

/// Each cell once for every so many of its bytes, so that large records get their share of the damage.
void ListCells(CCatalogCell& cell, std::vector<CCatalogCell*>& cells)
{
    constexpr uint32_t kBytesPerEntry = 16;
    // Rounds up: 1 to 16 bytes give one entry, 17 give two, and an empty record gives none and is
    // never picked.
    cells.insert(cells.end(), (cell.fileLength + kBytesPerEntry - 1) / kBytesPerEntry, &cell);
    for (const auto& child : cell.children) {
        if (child)
            ListCells(*child, cells);
    }
}

/// Damages a node's record or the catalog, and makes the checksums agree; or damages what has no checksum.
QByteArray DamageProject(const QByteArray& sample, CMutator& mutator)
{
    CBlockFile file(sample);
    const auto length = qFromLittleEndian<uint32_t>(file.ReadChain(CBlockFile::kCatalogBlock, 4).constData());
    // The chain holds a length, a checksum and the cells, and the length counts the last two. For
    // 100 bytes of cells it is 104: 108 bytes are read and the first 8 dropped. The chain written
    // below keeps to this.
    CTArchive in(file.ReadChain(CBlockFile::kCatalogBlock, 4 + length).sliced(8));
    CCatalogCell catalog;
    catalog.SerializeTree(in);

    enum Place { kHeader, kLinks, kEnd, kCatalog, kAnyRecordFromHere, kPlaceCount = 16 };
    // Draws 0 to 3 name the places listed; the other twelve of sixteen all mean a record.
    const qsizetype place = mutator.Below(kPlaceCount);
    if (place >= kAnyRecordFromHere) {
        std::vector<CCatalogCell*> cells;
        ListCells(catalog, cells);
        CCatalogCell& cell = *mutator.OneOf(cells);
        const QByteArray record = mutator.Damage(file.ReadChain(cell.fileAddress, cell.fileLength));
        file.WriteChain(cell.fileAddress, record);
        // The cell must describe the damaged record before the catalog is written out, or the
        // record would fail its checksum before anything parsed it.
        cell.fileLength = uint32_t(record.size());
        cell.checksum = CTArchive::CheckSumOf(record);
    }

    CTArchive out;
    catalog.SerializeTree(out);
    // Damaged before its checksum is taken, so the sum agrees with the damaged cells.
    const QByteArray cells = place == kCatalog ? mutator.Damage(out.GetBufferBytes()) : out.GetBufferBytes();
    CTArchive chain;
    chain << uint32_t(cells.size() + 4) << CTArchive::CheckSumOf(cells);
    chain.Write(cells);
    file.WriteChain(CBlockFile::kCatalogBlock, chain.View());

    // The free blocks at the end only cost time.
    const uint32_t usedBlocks = file.FindFreeBlock(CBlockFile::kFirstNodeBlock);
    QByteArray bytes = file.GetBytes().left(CBlockFile::kHeaderBytes + usedBlocks * CBlockFile::kBlockBytes);
    if (place == kHeader && mutator.OneIn(2))
        bytes[kVersionPosition] = char(kSchemaVersion - mutator.Below(kSchemaVersion - 99));
    else if (place == kHeader)
        mutator.Alter(bytes, kVersionPosition, kVersionPosition + 16);
    else if (place == kLinks)
        mutator.Alter(bytes, CBlockFile::kHeaderBytes, CBlockFile::kHeaderBytes + 4 * usedBlocks);
    else if (place == kEnd)
        bytes.truncate(mutator.Below(bytes.size()));
    return bytes;
}

// Opens one damaged file for each trial, each in a project of its own. The samples are stored in
// memory and kept by index, so only the first draw of each pays for making it.
class DamagedProject : public testing::Test
{
protected:
    bool Open(CMutator& mutator, const QByteArray& bytes,
              bool (CHstyProject::*open)(const QString&) = &CHstyProject::Open)
    {
        PutQuickly(m_path, bytes);
        m_messages.answers = {Answer::Yes}; // To the backup of an old project.
        CHstyProject project;
        const bool opened = (project.*open)(m_path);
        // Taken before the project is used, so that only messages from the opening itself count.
        const QStringList said = m_messages.Take();
        if (opened)
            UseProject(project, mutator);
        else
            EXPECT_FALSE(said.isEmpty()) << "refused without a word";
        // Clears what using the project has said; left in the log, it could hide a silent refusal
        // in the next trial.
        m_messages.Take();
        return opened;
    }

    CMessageLog m_messages;
    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("damaged.plx");
    CSamples m_samples{[](int index) { return CProjectFile::Store(*MakeSampleProject(index)); }};
};

TEST_F(DamagedProject, Plain)
{
    RunTrials(60, [&](CMutator& mutator) { return Open(mutator, DamageProject(m_samples.Draw(mutator), mutator)); });
}

TEST_F(DamagedProject, Encrypted)
{
    // What lies behind the cipher is the plain file, so most of the damage is done to the enciphered bytes.
    const QByteArray whole = EncryptProject(CProjectFile::Store(*MakeSampleProject(0)));
    RunTrials(40, [&](CMutator& mutator) {
        // One in four is damaged first and enciphered properly afterwards, so that the damage gets
        // past the cipher to the reader of the plain file.
        if (mutator.OneIn(4))
            return Open(mutator, EncryptProject(DamageProject(m_samples.Draw(mutator), mutator)));
        constexpr qsizetype kHeads = 64;
        // The length is drawn below a power of two that is itself drawn, from 1 to 131072, so
        // short remainders come up far more often than an even draw would give.
        return Open(mutator,
                    mutator.Damage(whole.first(kHeads)) + whole.mid(kHeads, mutator.Below(1 << mutator.Below(18))));
    });
}

TEST_F(DamagedProject, OldFormat)
{
    const QByteArray sample = OldProjectOfVersion50();
    RunTrials(40, [&](CMutator& mutator) {
        QByteArray bytes = mutator.Damage(sample);
        // Damage may have cut the file off before its version byte.
        if (bytes.size() > kVersionPosition && mutator.OneIn(4))
            bytes[kVersionPosition] = char(mutator.Below(60));
        // Open goes on to fetch the present system pages, which takes ten times as long.
        const bool whole = mutator.OneIn(32) || !bytes.startsWith(sample.first(kVersionPosition));
        // A file whose opening name is broken goes through Open, as does one in 32 of the rest.
        return Open(mutator, bytes, whole ? &CHstyProject::Open : &CHstyProject::LoadFromFile);
    });
}

} // namespace
