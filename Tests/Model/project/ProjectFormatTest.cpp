/*
 * Checks the stored project byte by byte, and what loading does when bytes are damaged. The
 * fixture stores a small tree, a with its child a1 and then b, into a byte array in which each
 * record begins at a block that BlockOffset() can locate. Tests change single bytes there and load
 * the result into a second project. The XML listing, the cipher and the zipped source record for
 * the panel start from the same project or from plain bytes.
 */
#include "Model/tree/SampleTree.h"

#include "PlavEx/project/HstyProjectSource.h"
#include "PlavEx/project/ProjectCipher.h"
#include "PlavEx/transfer/DownContext.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <zip.h>

namespace {

// Blocks of 1024 bytes follow the first 65536 bytes. Block 1, at 66560, holds the catalog.
constexpr qsizetype BlockOffset(int block)
{
    return 65536 + block * 1024;
}

const QString kDamagedText = "Data validation error, please check the file is damaged!";

// Unpacks the first entry and answers an empty array when the bytes are no consistent archive. The
// zip source reads straight from the array, which must outlive the archive.
QByteArray OnlyEntryOf(const QByteArray& zipped)
{
    zip_source_t* source = zip_source_buffer_create(zipped.data(), size_t(zipped.size()), 0, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_CHECKCONS, nullptr);
    zip_stat_t status;
    if (!archive || zip_stat_index(archive, 0, 0, &status) != 0)
        return {};
    QByteArray content(qsizetype(status.size), 0);
    zip_file_t* entry = zip_fopen_index(archive, 0, 0);
    zip_fread(entry, content.data(), status.size);
    // The entry is closed before its archive. Discarding, unlike closing, writes nothing back.
    zip_fclose(entry);
    zip_discard(archive);
    return content;
}

/// Blocks 2 to 8 hold the project, the top node, a, a1, b and the two pictures.
class ProjectFormat : public testing::Test
{
protected:
    ProjectFormat()
    {
        // The picture goes to a1, not to a, since the chained Add answers the newest node. It is
        // stored in block 7, and b's green one in block 8.
        project.Top().Add("a").Add("a1").picture = project.RefPlain(Qt::red);
        project.Top().Add("b").picture = project.RefPlain(Qt::green);
        file = CProjectFile::Store(project);
    }

    CMessageLog messages;
    CSampleProject project;
    CSampleProject reopened;
    QByteArray file;
};

} // namespace

TEST_F(ProjectFormat, BeginsWithTheHeaderAndTheCatalog)
{
    EXPECT_EQ(file.first(36), "velmo_display_file" + Hex("00 7700 07000000 76322e452e3600 0a000000"));
    // The header's checksum adds up the little-endian 32-bit words from position 65536 to the end,
    // and overflow simply wraps around. It is stored right behind the first 36 bytes.
    uint32_t sum = 0;
    for (qsizetype at = 65536; at < file.size(); at += 4)
        sum += qFromLittleEndian<uint32_t>(file.constData() + at);
    CTArchive rest(file.sliced(36));
    EXPECT_EQ(rest.Read<uint32_t>(), sum);
    EXPECT_TRUE(rest.Read<QString>().contains(QRegularExpression(R"(^Modify Time \d{4}:\d\d:\d\d \d\d:\d\d:\d\d$)")));

    // Nine cells of 36 bytes and fifteen child flags; the project's cell, after its GUID; its empty name.
    EXPECT_EQ(file.mid(BlockOffset(1), 4), Hex("84010000"));
    EXPECT_EQ(file.mid(BlockOffset(1) + 24, 20), Hex("01000000 02000000 04000000 03fdffff 0a000000"));
    EXPECT_EQ(file.mid(BlockOffset(2), 4), Hex("fffeff00"));

    ASSERT_TRUE(reopened.Load(file));
    EXPECT_EQ(reopened.Top().Outline(), "a(a1),b");
    EXPECT_TRUE(reopened.At(1).GetGuid() == project.At(1).GetGuid());
    EXPECT_FALSE(reopened.IsModified());
    // Storing into memory does not count as saving: the project stays modified, while the loaded
    // one starts unmodified.
    EXPECT_TRUE(project.IsModified());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ProjectFormat, DamagedNodesAreLeftOutAndTheUserIsTold)
{
    // Each change still parses: only the checksums show them.
    file[BlockOffset(3) + 4] = 2;
    file[BlockOffset(4) + 4] = 'x';
    file[BlockOffset(7) + 12] = 1;
    ASSERT_TRUE(reopened.Load(file));
    EXPECT_EQ(reopened.Top().Outline(), "b");
    EXPECT_EQ(reopened.At(0).picture.ResolveAs<CHstyMap>()->GetBitmap().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(messages.Take(),
              QStringList{kDamagedText + "\nThe project is incomplete. Items that could not be loaded: 3"});
}

TEST_F(ProjectFormat, ADamagedCatalogOrProjectRecordFailsTheLoad)
{
    // Works on a copy and inverts one byte, so the value surely differs and the cases don't add
    // up.
    const auto changed = [this](qsizetype at) { return QByteArray(file).replace(at, 1, QByteArray(1, ~file[at])); };
    // Two changes hit the catalog, one the project's own record, and the last file ends before the
    // catalog. None of them can be loaded in part, so the message has no count of lost items.
    for (const QByteArray& damaged : {changed(BlockOffset(1) + 3), changed(BlockOffset(1) + 24),
                                      changed(BlockOffset(2) + 1), file.first(BlockOffset(1))}) {
        EXPECT_FALSE(CSampleProject().Load(damaged));
        EXPECT_EQ(messages.Take(), QStringList{kDamagedText});
    }
}

TEST_F(ProjectFormat, TheXmlFormListsTheCells)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(CProjectFile::ExportXml(project, folder.filePath("a.xml")));
    EXPECT_TRUE(FileBytes(folder.filePath("a.xml")).startsWith("<?xml "));
    // Simplifying reduces line breaks and indentation to single blanks, so only the content is
    // compared. FileAddress counts blocks: 2 is the project and 8 the last picture.
    EXPECT_THAT(FileBytes(folder.filePath("a.xml")).simplified().toStdString(),
                testing::AllOf(testing::StartsWith(R"(<?xml version = "1.0" encoding= "UTF-8" ?> <Root> )"
                                                   R"(<Project SaveID="1" FileLength="4" FileAddress="2" )"
                                                   R"(ChildCount="10"> <Sample0 )"),
                               testing::HasSubstr(R"(<EditSourceMap1 SaveID="1" FileLength="36" FileAddress="8"/> )"
                                                  R"(</EditSourceMapList8>)")));
    // The folder does not exist and is not created, so the export fails with one message.
    EXPECT_FALSE(CProjectFile::ExportXml(project, folder.filePath("missing/a.xml")));
    EXPECT_EQ(messages.Take().size(), 1);
}

TEST_F(ProjectFormat, TheCipherZeroesAnEntryThatIsExchangedWithItself)
{
    // The fixed bytes at both ends pin down the cipher itself. A round trip alone would still pass
    // if both directions changed in the same way.
    const QByteArray encrypted = EncryptProject(QByteArray(5008, 0));
    EXPECT_EQ(encrypted.first(27), "velmo_Encrypt_file" + Hex("00 940f11e32a9770a2"));
    EXPECT_EQ(encrypted.last(8), Hex("a633b6a945f64a61"));
    EXPECT_EQ(DecryptProject(encrypted), QByteArray(5008, 0));
}

TEST_F(ProjectFormat, TheSourceRecordIsTheZippedProjectInTheFormThatItWasOpenedIn)
{
    // The flag decides the form: a project that was opened encrypted is packed encrypted, and the
    // other one plain.
    for (const bool encrypted : {false, true}) {
        project.SetWasEncrypted(encrypted);
        CTArchive image;
        CDownContext context(DownKind::Panel);
        ASSERT_TRUE(CHstyProjectSource(&project).WriteDownload(image, context));

        CTArchive record(image.GetBufferBytes());
        // The record starts with the length of the zipped bytes, which has to be read first to
        // know how much follows.
        const QByteArray packed = OnlyEntryOf(record.ReadBytes(record.Read<uint32_t>()));
        ASSERT_EQ(IsEncryptedProject(packed), encrypted);
        CSampleProject uploaded;
        // The encrypted form is unlocked before loading, as Load gets plain project bytes here.
        ASSERT_TRUE(uploaded.Load(encrypted ? DecryptProject(packed) : packed));
        EXPECT_EQ(uploaded.Top().Outline(), "a(a1),b");
        // Writing the source for the panel is no save, so the project remains modified.
        EXPECT_TRUE(project.IsModified());
    }
}
