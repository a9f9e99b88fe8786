#include "HmiExecute/core/Canvas.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

#include <cstdlib>
#include <malloc.h>
#include <random>

namespace kestrum {
namespace {

constexpr QSize kCanvasSize{40, 6};
constexpr ColorRef kInk = Rgb(255, 0, 0);

/// Glyphs of every width, whole, cut by the page's edges and beside it, keep each pixel where its bit says.
TEST(Canvas, OneBitRowsSetEachPixelOfTheirBitsWhereverTheyAreCut)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(5 * 8);
    std::ranges::generate(bytes, [&] { return uint8_t(random()); });
    const QRgb before = ToQRgb(Rgb(0, 0, 255));
    const Rect page = Rect::FromSize({2, 1}, {36, 4});

    for (const int width : {1, 3, 7, 8, 9, 12, 16, 17, 24, 31, 32, 33}) {
        for (const int x : {-17, -9, -8, -3, 0, 4, 8, 13, 29, 36}) {
            for (const std::optional<ColorRef> paper : {std::optional(kWhite), std::optional<ColorRef>()}) {
                SCOPED_TRACE(testing::Message() << "width " << width << " at " << x << (paper ? " opaque" : ""));
                CCanvas canvas(kCanvasSize);
                canvas.Fill(Rect::FromSize({}, kCanvasSize), Rgb(0, 0, 255));
                canvas.SetPage(page);
                const int stride = (width + 7) / 8;
                const MonoBits bits{{bytes.data(), size_t(stride * 8)}, width, 8};
                canvas.DrawMono({x, -1}, bits, kInk, paper);

                for (int row = 0; row < kCanvasSize.height(); ++row) {
                    for (int column = 0; column < kCanvasSize.width(); ++column) {
                        const int bitX = column - page.left - x;
                        const int bitY = row - page.top + 1;
                        QRgb wanted = before;
                        if (page.Contains(QPoint(column, row)) && bitX >= 0 && bitX < width && bitY >= 0 && bitY < 8) {
                            const bool set = bytes[size_t(bitY * stride + bitX / 8)] & 0x80 >> bitX % 8;
                            wanted = set ? ToQRgb(kInk) : paper ? ToQRgb(*paper) : before;
                        }
                        ASSERT_EQ(canvas.Image().pixel(column, row), wanted) << column << ", " << row;
                    }
                }
            }
        }
    }
}

/// A row of glyphs gives the pixels of each drawn alone, and notes the part of its box that is seen, in each band that
/// it reaches, so that the picture's copy takes all of it.
TEST(Canvas, ARunOfGlyphsDrawsEachAsAloneAndNotesTheSeenPartOfItsBox)
{
    std::mt19937 random(11);
    std::vector<uint8_t> bytes(2 * 20);
    std::ranges::generate(bytes, [&] { return uint8_t(random()); });
    const std::vector<MonoBits> glyphs = {{{bytes.data(), 20}, 9, 20},
                                          {{bytes.data() + 20, 20}, 5, 20},
                                          {{bytes.data(), 20}, 0, 20},
                                          {{bytes.data() + 10, 10}, 12, 20}};
    constexpr QSize kSize{64, 128};
    for (const QPoint at : {QPoint(3, 10), QPoint(-12, 50), QPoint(40, 120), QPoint(70, 5)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.y());
        CCanvas alone(kSize);
        for (int x = at.x(); const MonoBits& glyph : glyphs) {
            alone.DrawMono({x, at.y()}, glyph, kInk, kWhite);
            x += glyph.width;
        }
        CCanvas run(kSize);
        run.TrackChanges(&run);
        run.DrawMonoRun(at, glyphs, kInk, kWhite);
        EXPECT_EQ(run.Image(), alone.Image());

        // The first glyph and the last have bytes for only some of their rows.
        const Rect box = Rect::FromSize(at, {26, 20}).Intersected(Rect::FromSize({}, kSize));
        const CCanvas::Changes& changes = run.Changed();
        for (int band = 0; band < CCanvas::Changes::kBands; ++band) {
            const Rect rows = Rect::FromSize(0, band * changes.bandRows, kSize.width(), changes.bandRows);
            const Rect seen = box.Intersected(rows);
            const Rect noted = seen.IsEmpty() ? Rect{} : Rect{seen.left, rows.top, seen.right, rows.bottom};
            EXPECT_EQ(changes.Drawn(band), noted) << "band " << band;
        }
    }
}

/// The pass copies what it drew from its canvas to the picture it publishes. When the heap places the two one after
/// the other, their rows lie a few bytes apart within a page and the copy takes twice as long, so both start on a page
/// even where the heap, as in a program that has run for a while, hands pictures of a panel's size out of its own.
TEST(Canvas, ItsPixelsAndThoseOfThePublishedPictureStartOnAPageWhereverTheHeapPutsThem)
{
    constexpr int kPage = 4096;
    struct HeapOfLargeBlocks
    {
        HeapOfLargeBlocks() { mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); }
        ~HeapOfLargeBlocks() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }
    } const heap;
    const auto onPage = [](const uchar* pixels) { return reinterpret_cast<uintptr_t>(pixels) % kPage == 0; };

    CCanvas canvas(QSize(800, 480));
    canvas.Fill(Rect::FromSize(0, 0, 800, 480), kInk);
    EXPECT_TRUE(onPage(canvas.Image().constBits()));
    EXPECT_EQ(canvas.Image().pixel(799, 479), QColor(255, 0, 0).rgb());

    CRig rig;
    CTestProject project;
    project.Screen(1);
    rig.Start(project.Compile());
    rig.Step();
    rig.Runtime().WithPicture([&](const QImage& picture) { EXPECT_TRUE(onPage(picture.constBits())); });
}

} // namespace
} // namespace kestrum
