/*
 * Checks how a project's resource lists share, number, drop, draw and save their entries, and how
 * a CHstyPFW block stores and sends its ranges. A number list that counts its comparisons takes
 * the place of pictures where the cost of a lookup matters. The other resource tests mostly go
 * through CSampleProject: a Ref call enters a picture and hands back a CResRef, and the entry
 * lives as long as it is referenced.
 */
#include "Model/tree/SampleTree.h"

#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyPFW.h"

namespace {

QRgb FirstPixelOf(const CResRef& reference)
{
    // Gives 0 for a reference without a picture. qRgb() sets alpha to 255, so 0 can't pass for an
    // expected colour, not even black.
    auto* map = reference.ResolveAs<CHstyMap>();
    return map && !map->GetBitmap().isNull() ? map->GetBitmap().pixel(0, 0) : 0;
}

/// Black and white pixels as "#." rows, separated by "/".
QString PatternOf(const QImage& picture)
{
    QStringList rows(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            rows[y] += qGray(picture.pixel(x, y)) < 128 ? '#' : '.';
    }
    return rows.join('/');
}

/// A resource of one number, which counts how often it is compared.
class CNumberRes : public CHstyRes
{
public:
    // The counter belongs to the list and is held by reference, so a number must not outlive its
    // list.
    CNumberRes(CHstyRoot* owner, int number, int& comparisons)
        : CHstyRes(owner), m_number(number), m_comparisons(comparisons)
    {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CNumberRes>(owner, 0, m_comparisons); }
    QString GetTypeName() const override { return QStringLiteral("Number"); }
    bool Serialize(CTArchive& ar) override { return ar.Fields(m_number), true; }
    bool IsSameAs(const CHsty& other) const override
    {
        ++m_comparisons;
        const auto* number = dynamic_cast<const CNumberRes*>(&other);
        return number && number->m_number == m_number;
    }
    // Must agree with IsSameAs(): equal numbers need equal hashes, or the list would miss an equal
    // entry.
    size_t SameHash() const override { return qHash(m_number); }

private:
    int m_number;
    int& m_comparisons;
};

class CNumberList : public CResList
{
public:
    using CResList::CResList;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CNumberList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CNumberRes>(owner, 0, m_comparisons); }
    QString GetTypeName() const override { return QStringLiteral("NumberList"); }

    int Add(int number) { return AddResource(MakeNode<CNumberRes>(GetOwner(), number, m_comparisons)); }

    mutable int m_comparisons = 0;
};

} // namespace

// Tens of thousands of pictures: each new one is compared only with those of its hash, not with every one before it.
TEST(Resources, ANewOneIsComparedOnlyWithThoseThatMayEqualIt)
{
    CSampleProject project;
    const auto list = MakeNode<CNumberList>(&project);
    for (int number = 0; number < 10000; ++number)
        ASSERT_EQ(list->Add(number), number);
    EXPECT_EQ(list->m_comparisons, 0);

    EXPECT_EQ(list->Add(7000), 7000);
    EXPECT_EQ(list->m_comparisons, 1);
    // Released entries are filled again from the first, and what stands in them is found.
    ASSERT_TRUE(list->ReleaseResourceAt(9999));
    ASSERT_TRUE(list->ReleaseResourceAt(20));
    ASSERT_TRUE(list->ReleaseResourceAt(10));
    // Entry 9999 was the last and is cut off, while 10 and 20 stay as empty entries so that later
    // indexes don't move.
    EXPECT_EQ(list->GetChildCount(), 9999);
    EXPECT_EQ(list->Add(-1), 10);
    EXPECT_EQ(list->Add(-2), 20);
    EXPECT_EQ(list->Add(-3), 9999);
    EXPECT_EQ(list->Add(-1), 10);
    // 20 left with its entry, so it counts as new and is appended without a comparison.
    EXPECT_EQ(list->Add(20), 10000);
    EXPECT_EQ(list->m_comparisons, 2);
}

TEST(Resources, AreHeldOnceKeepTheirIndexesAndGoWithTheirLastReference)
{
    CSampleProject project;
    const CResRef red = project.RefPlain(Qt::red);
    CResRef green = project.RefPlain(Qt::green);
    CResRef blue = project.RefPlain(Qt::blue);
    CResRef greenAgain = project.RefPlain(Qt::green);
    EXPECT_EQ(greenAgain.GetIndex(), 1);

    green.Reset();
    EXPECT_TRUE(greenAgain.Resolve());
    greenAgain.Reset();
    EXPECT_FALSE(project.Pictures().GetChildAt(1));
    EXPECT_EQ(FirstPixelOf(blue), qRgb(0, 0, 255));
    // The freed entry is used again. The reference is a temporary, so cyan leaves entry 1 at the
    // end of this statement.
    EXPECT_EQ(project.RefPlain(Qt::cyan).GetIndex(), 1);
    blue.Reset();
    EXPECT_EQ(project.Pictures().GetChildCount(), 1);

    EXPECT_FALSE(project.RefResource(ResourceType::ViewMaps, MakeNode<CEditSourceMap>(&project)).IsValid());

    // The project is a temporary and dies here, while the reference lives on and must resolve to
    // nothing.
    const CResRef orphan = CSampleProject().RefPlain(Qt::red);
    EXPECT_FALSE(orphan.Resolve());
}

TEST(Resources, APictureIsStoredBottomUpInPaddedRows)
{
    QImage picture(1, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    picture.setPixel(0, 1, qRgb(4, 5, 6));
    CEditSourceMap map(nullptr);
    map.SetPixels(picture);
    // After width, height and a zero comes the lower pixel (4, 5, 6) as 06 05 04, blue first, then
    // a byte that pads the row from 3 to 4.
    EXPECT_EQ(map.GetStoredForm(), Hex("01000000 02000000 00000000 06050400 03020100"));
    EXPECT_EQ(map.GetPixels(), picture);

    // Claims 2147483647 pixels each way with a single byte behind the header.
    CTArchive huge(Hex("ffffff7f ffffff7f 00000000 00"));
    EXPECT_THROW(map.Serialize(huge), CArchiveException);
    EXPECT_TRUE(map.GetBitmap().isNull());
}

TEST(Resources, AViewTurnsThenStretchesOrTiles)
{
    CSampleProject project;
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    const CResRef source = project.RefPicture(ResourceType::Pictures, picture);

    // The source is a black pixel left of a white one. 450 degrees count as 90, which turns black
    // to the top; 270 turns it to the bottom. 45 isn't a quarter turn and leaves the picture
    // unturned.
    const std::tuple<bool, int, const char*> views[] = {{true, 0, "##../##.."},
                                                        {false, 0, "#.#./#.#."},
                                                        {true, 450, "####/...."},
                                                        {false, 270, "..../####"},
                                                        {true, 45, "##../##.."}};
    for (const auto& [stretched, rotation, pattern] : views) {
        const CResRef view = project.RefViewMap(source, {4, 2}, stretched, rotation);
        EXPECT_EQ(PatternOf(view.ResolveAs<CHstyMap>()->GetBitmap()), pattern) << rotation;
        EXPECT_TRUE(view == project.RefViewMap(source, {4, 2}, stretched, rotation));
    }
}

TEST(Resources, OnlyThoseInUseAreSavedAlsoWhenOnlyAViewUsesThem)
{
    CSampleProject project;
    const CResRef unused = project.RefPlain(Qt::red);
    // Only the view goes on holding green, as the inner reference ends with this statement. Red is
    // referenced too, but not from the tree.
    project.Top().Add("a").picture = project.RefViewMap(project.RefPlain(Qt::green), {8, 8}, true, 0);

    CSampleProject reopened;
    ASSERT_TRUE(reopened.Load(CProjectFile::Store(project)));
    EXPECT_FALSE(reopened.Pictures().GetChildAt(0));
    // The view isn't loaded yet, so this seems to be the only reference to its picture.
    CResRef(&reopened, ResourceType::Pictures, 1).Reset();
    EXPECT_EQ(FirstPixelOf(reopened.At(0).picture), qRgb(0, 255, 0));
}

TEST(Resources, OneThatOnlyAnUndoStateHoldsSurvivesASave)
{
    CSampleProject first;
    first.Top().Add("a").picture = first.RefPlain(Qt::red);
    first.Top().Add("b").picture = first.RefPlain(Qt::green);
    CSampleProject project;
    ASSERT_TRUE(project.Load(CProjectFile::Store(first)));
    {
        const CUndoScope scope(&project);
        project.Top().DeleteChildAt(0);
    }
    // Stored for its effect on the project: no node uses red now, but the undo step still needs
    // it.
    CProjectFile::Store(project);
    project.History().Undo();
    EXPECT_EQ(FirstPixelOf(project.At(0).picture), qRgb(255, 0, 0));
}

TEST(PfwBlock, StoresTheUserRangesAndSendsTheSystemBlockAhead)
{
    struct Project : CHstyRoot
    {
        void FillSystemBlock(SystemBlock& block) const override { block[1] = 0x0102; }
    } project;
    CHstyPFW pfw(&project);
    EXPECT_FALSE(pfw.AddRange(300, 300));
    // Both bounds belong to the range, so 300 to 302 holds three values.
    EXPECT_EQ(pfw.AddRange(300, 302), 1);
    ASSERT_TRUE(pfw.SetRangeValues(1, {1, 2, 3}));
    pfw.SetRangeBounds(1, 301, 303);
    // Values stay with their addresses when the bounds move: 300 drops out with its 1, 301 and 302
    // keep 2 and 3, and 303 starts at 0.
    const QByteArray ranges = Hex("01000000 2d010000 2f010000 0200 0300 0000");
    EXPECT_EQ(pfw.GetStoredForm(), ranges);

    CTArchive image;
    CDownContext context(DownKind::OfflineSimulation);
    pfw.WriteDownload(image, context);
    // The system block is 256 words of two bytes, low byte first: word 0 is 0, word 1 is 0x0102,
    // and 508 zero bytes follow.
    EXPECT_EQ(image.GetBufferBytes(), Hex("0000 0201") + QByteArray(508, 0) + ranges);

    // The first claims values for 0 to 2147483647 but brings one, the second ends at 1, before its
    // start at 5.
    for (const char* damaged : {"01000000 00000000 ffffff7f 0000", "01000000 05000000 01000000"}) {
        CTArchive in(Hex(damaged));
        EXPECT_THROW(pfw.Serialize(in), CArchiveException);
    }
}

TEST(PfwBlock, EveryEditMarksItModified)
{
    CHstyPFW pfw(nullptr);
    // Run in this order on one block: each later edit needs the range 1 that the first one adds.
    const std::function<void()> edits[] = {[&] { pfw.AddRange(300, 301); },
                                           [&] {
                                               pfw.SetRangeValues(1, {1, 2});
                                           },
                                           [&] { pfw.SetRangeBounds(1, 300, 305); }, [&] { pfw.RemoveRange(1); }};
    for (const auto& edit : edits) {
        pfw.MarkSaved();
        edit();
        EXPECT_TRUE(pfw.IsModified());
    }
    EXPECT_EQ(pfw.RemoveRange(0), 1);
}
