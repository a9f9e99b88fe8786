#include "HmiExecute/core/Canvas.h"
#include "Support/Test.h"

#include <random>

namespace kestrum {
namespace {

constexpr QSize kCanvasSize{40, 6};
constexpr ColorRef kInk = Rgb(255, 0, 0);

/// Glyphs of every width, whole, cut by the page's edges and beside it, keep each pixel where its bit says.
TEST(Canvas, OneBitRowsSetEachPixelOfTheirBitsWhereverTheyAreCut)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(3 * 8);
    std::ranges::generate(bytes, [&] { return uint8_t(random()); });
    const QRgb before = ToQRgb(Rgb(0, 0, 255));
    const Rect page = Rect::FromSize({2, 1}, {36, 4});

    for (const int width : {1, 3, 7, 8, 9, 12, 16, 17, 24}) {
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

} // namespace
} // namespace kestrum
