/*
 * Exports a node with its children to a file and imports it into another node, whole and cut
 * short. Each test starts from the tree "a(b),x(y)" and judges the outcome by the outline, the
 * reported messages and the undo history.
 */
#include "Model/tree/SampleTree.h"

#include <QTemporaryDir>

namespace {

class SubtreeFile : public testing::Test
{
protected:
    SubtreeFile()
    {
        project.Top().Add("a").Add("b");
        project.Top().Add("x").Add("y");
    }

    QTemporaryDir folder;
    // Built from folder, which must stay declared before it.
    const QString path = folder.filePath("a.stp");
    CMessageLog messages;
    CSampleProject project;
};

} // namespace

TEST_F(SubtreeFile, ReplacesTheContentButNotTheIdentityAsOneStep)
{
    ASSERT_TRUE(project.At(0).ExportToFile(path));
    const QByteArray tag = Hex("fffeff0c 5600 4f00 5f00 4800 5300 5400 5900 5f00 4600 4c00 4100 4700");
    const QByteArray content = Hex("77000000 fffeff01 6100 01000000 01000000 fffeff01 6200 01000000 00000000");
    EXPECT_EQ(FileBytes(path), tag + content);

    // Lowers the tag's letters but leaves its marker and length byte, so the import has to ignore
    // case.
    PutFile(path, tag.first(4) + tag.sliced(4).toLower() + content);
    const Guid identity = project.At(1).GetGuid();
    {
        const CUndoScope scope(&project);
        ASSERT_TRUE(project.At(1).ImportFromFile(path));
    }
    EXPECT_EQ(project.Top().Outline(), "a(b),a(b)");
    EXPECT_TRUE(project.At(1).GetGuid() == identity);
    project.History().Undo();
    EXPECT_EQ(project.Top().Outline(), "a(b),x(y)");
}

TEST_F(SubtreeFile, AFailureIsReportedAndChangesNothing)
{
    EXPECT_FALSE(project.At(0).ExportToFile(folder.filePath("missing/a.stp")));
    EXPECT_EQ(messages.Take().size(), 1);

    ASSERT_TRUE(project.At(0).ExportToFile(path));
    const QByteArray whole = FileBytes(path);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        PutFile(path, whole.first(size));
        // A scope in which nothing changed must not leave an undo step.
        const CUndoScope scope(&project);
        EXPECT_FALSE(project.At(1).ImportFromFile(path));
        // The tag takes 28 bytes: 4 of marker and length, then 12 characters of two bytes. A file
        // cut inside it isn't recognised at all.
        EXPECT_EQ(messages.Take().value(0) == "UnFormat File !", size < 28) << size;
    }
    EXPECT_EQ(project.Top().Outline(), "a(b),x(y)");
    EXPECT_FALSE(project.History().CanUndo());
}
