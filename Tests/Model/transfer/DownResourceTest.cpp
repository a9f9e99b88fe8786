/*
 * Checks the fonts and pictures that a download carries. The project hands out references to
 * shared resources, a download context gathers those in use and knows the panel and the base of
 * offsets, and the tests compare the written bytes or read them back. Repeating a request gives
 * the same reference, and what it leads to follows later changes of the default font or the panel
 * model. One-bit pictures are tested by themselves, without a project.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Raster.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/resources/Glyphs.h"
#include "PlavEx/transfer/resources/HstyDownMap.h"
#include "PlavEx/transfer/resources/HstyFont.h"
#include "PlavEx/transfer/resources/MapBits.h"
#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

TEST(DownFonts, EachKindHasItsCharacters)
{
    EXPECT_EQ(GetCharacters(FontKind::Number).join(""), "0123456789ABCDEF -+.");
    const QStringList bytes = GetCharacters(FontKind::SingleByte);
    EXPECT_EQ(std::tuple(bytes.size(), bytes[0], bytes['&']), std::tuple(256, "", "&"));
    const QStringList chinese = GetCharacters(FontKind::Gb2312);
    EXPECT_EQ(std::tuple(chinese.size(), chinese[0]), std::tuple(7426, QString(u'\x554A')));
    EXPECT_EQ(GetCharacters(FontKind::Unicode).size(), 65535);
    EXPECT_TRUE(GetCharacters(FontKind(4)).isEmpty());
}

TEST(DownFonts, TheTableLeadsToABitmapOfEachCharacter)
{
    constexpr uint32_t kBase = 1000;
    CTestProject project;
    const CResRef font = project.RefFont(FontKind::Number, {.height = 24});
    EXPECT_EQ(project.RefFont(FontKind::Number, {.height = 24}), font);
    EXPECT_NE(project.RefFont(FontKind::Number, {.height = 25}), font);
    CDownContext context(DownKind::Panel);
    context.panel = &project.GetPanel();
    // Written offsets include this base, so 1000 must be taken off again to seek in the buffer.
    context.SetPanelParam(kBase);
    // The index is not needed; the call enters the font in the context, and GetFonts then yields
    // it.
    context.GetFontIndex(font);
    CTArchive out;
    context.WriteObjectsWithOffsets(out, context.GetFonts());

    CTArchive in(out.GetBufferBytes());
    const int height = in.Read<uint16_t>();
    EXPECT_THAT(height, testing::AllOf(testing::Ge(22), testing::Le(24)));
    // These are the 20 characters, a 1, and the offset of the table: 0x3f2 is 1010, the base plus
    // the 10 header bytes.
    EXPECT_EQ(in.ReadBytes(8), Hex("1400 0100 f2030000"));
    QByteArray inked;
    for (int i = 0; i < 20; ++i) {
        // A table entry is 6 bytes: the width, then the offset of a size that is followed by the
        // bits.
        in.SeekTo(10 + 6 * i);
        const int width = in.Read<uint16_t>();
        ASSERT_TRUE(in.SeekTo(in.Read<uint32_t>() - kBase));
        const QByteArray bits = in.ReadBytes(in.Read<int32_t>());
        EXPECT_EQ(bits.size(), height * ((width + 7) / 8));
        inked += bits.count('\0') < bits.size() ? '#' : ' ';
    }
    EXPECT_EQ(inked, "################ ###");
    EXPECT_TRUE(in.IsBufferEmpty());

    // The next download asks for the font that now holds its glyphs.
    EXPECT_EQ(project.RefFont(FontKind::Number, {.height = 24}), font);
}

TEST(DownFonts, EveryGlyphOfTheLargestSetHasTheSizeThatItsTableGives)
{
    CTestProject project;
    const CResRef font = project.RefFont(FontKind::Unicode, {});
    CDownContext context(DownKind::Panel);
    context.panel = &project.GetPanel();
    context.GetFontIndex(font);
    CTArchive out;
    context.WriteObjectsWithOffsets(out, context.GetFonts());

    CTArchive in(out.GetBufferBytes());
    const int height = in.Read<uint16_t>();
    for (int unit = 0; unit < 65535; ++unit) {
        in.SeekTo(10 + 6 * unit);
        const int width = in.Read<uint16_t>();
        in.SeekTo(in.Read<uint32_t>());
        ASSERT_EQ(in.Read<int32_t>(), height * ((width + 7) / 8)) << "U+" << std::hex << unit;
    }
}

TEST(DownFonts, TheChineseFontFollowsTheDefaultFontThroughUndo)
{
    CTestProject project;
    const FontRecord before = project.GetDefaultFont();
    // The height 99 has no effect: this kind takes the default font's record, also through a
    // reference got before the change.
    const CResRef chinese = project.RefFont(FontKind::Gb2312, {.height = 99});
    {
        const CUndoScope scope(&project);
        project.SetDefaultFont({.height = 30});
    }
    EXPECT_EQ(chinese.ResolveAs<CHstyFont>()->GetFont().height, 30);
    project.GetUndoManager()->Undo();
    EXPECT_TRUE(chinese.ResolveAs<CHstyFont>()->GetFont() == before);
}

TEST(DownMaps, APictureIsWrittenInTheColoursOfThePresentModel)
{
    CTestProject project;
    QImage picture = FilledImage({2, 1}, Rgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const CResRef source = project.RefPicture(ResourceType::Pictures, picture);
    const CResRef view = project.RefViewMap(source, {2, 1}, true, 0);
    const CResRef map = project.RefDownMap(view);
    EXPECT_EQ(project.RefDownMap(view), map);
    EXPECT_EQ(map.ResolveAs<CHstyDownMap>()->GetSourceMap(), source.ResolveAs<CHstyMap>());

    const auto body = [&] {
        CDownContext context(DownKind::Panel);
        context.panel = &project.GetPanel();
        CTArchive out;
        map.ResolveAs<CHstyDownMap>()->WriteBody(out, context);
        return out.GetBufferBytes();
    };
    EXPECT_EQ(body(), Hex("0200 0100 06000000 0000ff ff0000"));
    project.ChangePanelModel("RH20", "RH430", false, ScaleMode::SameSize);
    // Now a pixel takes two bytes: red is 0xf800 and blue 0x001f, low byte first. Before the
    // change it took three, in the order blue, green, red.
    EXPECT_EQ(body(), Hex("0200 0100 04000000 00f8 1f00"));
}

TEST(MapBits, RowsArePaddedToWordsAndOnlyOneBitPicturesAreTaken)
{
    CMapBits bits;
    // A row of 17 pixels needs 3 bytes and is padded to 4. The 5 bytes given are one full row and
    // the start of the second, and the rest comes out as zeros.
    bits.SetBits(Hex("8000 8000 40"), {17, 2});
    CMapBits copy;
    copy.FromBitmap(bits.ToBitmap());
    CTArchive out;
    copy.Serialize(out);
    EXPECT_EQ(out.GetBufferBytes(), Hex("11000000 02000000 80008000 40000000"));
    EXPECT_EQ(bits.ToBitmap().pixel(16, 0), qRgb(255, 255, 255));

    // A picture with more than one bit a pixel is not taken, and the bits held before are dropped.
    copy.FromBitmap(FilledImage({4, 4}, kWhite));
    EXPECT_TRUE(copy.IsEmpty());
    // Width and height are both 0x7fffffff, and the single byte that follows can't fill such a
    // picture, so loading must throw.
    CTArchive huge(Hex("ffffff7f ffffff7f 00"));
    EXPECT_THROW(copy.Serialize(huge), CArchiveException);
}
