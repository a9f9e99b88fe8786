#pragma once

#include "Platform/Color.h"
#include "Platform/Rect.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

/// One-bit rows of (width + 7) / 8 bytes, top row first, most significant bit leftmost. Rows for which there are
/// no bytes aren't drawn.
struct MonoBits
{
    std::span<const uint8_t> bytes;
    int width = 0;
    int height = 0;
};

/// A black picture whose pixels start on a page of memory. The pass copies the rows it drew from its canvas to the
/// picture that it publishes: two pictures that the heap placed one after the other lie a few bytes apart within a
/// page, where each load of the copy waits for a store to the same place in another page, and the copy took twice as
/// long.
QImage PageAlignedImage(QSize size);

/// What a page's parts draw on, in the page's own coordinates and clipped to the page.
class CCanvas
{
public:
    /// Draws nothing: for parts that run in an action list, behind a link or in a hidden window.
    CCanvas();
    explicit CCanvas(QSize size);

    bool IsNull() const { return m_isNull; }
    /// Whether any pixel of the rectangle, in the page's coordinates, would be drawn.
    bool CanShow(const Rect& rect) const { return !Visible(rect).IsEmpty(); }
    const QImage& Image() const { return m_image; }

    /// Where the page lies on the image.
    void SetPage(const Rect& area);
    QPoint Origin() const { return m_origin; }
    /// What can be drawn on, in the page's coordinates.
    Rect VisibleArea() const { return m_clip.Translated(-m_origin); }

    void Fill(const Rect& rect, ColorRef color);

    /// Without a `paper` colour the clear pixels are left as they are.
    void DrawMono(QPoint at, const MonoBits& bits, ColorRef ink, std::optional<ColorRef> paper = {});
    /// Glyphs side by side from `at` on, each as DrawMono draws it.
    void DrawMonoRun(QPoint at, std::span<const MonoBits> glyphs, ColorRef ink, std::optional<ColorRef> paper = {});

    /// `image` is in Format_RGB32. The pixels under the set bits of a mask are left as they are.
    void DrawImage(QPoint at, const QImage& image, std::span<const uint8_t> mask = {});

    /// The pixels of a rectangle that lies wholly within what is shown, in the page's coordinates, as a picture of its
    /// own that draws on the canvas: for what sets its pixels itself.
    QImage PixelsOf(const Rect& area);

    /// For everything else. Pen and brush are as the last part left them; whoever changes more restores it.
    QPainter& Painter();
    /// The same, for what lies within that rectangle, in the page's coordinates.
    QPainter& Painter(const Rect& reach);

    /// Which of 64 bands of rows, of bandRows rows each, were drawn on since the last TrackChanges: bit b stands for
    /// band b, and `columns[b]` holds the image's columns from the leftmost drawn on in that band to the rightmost.
    struct Changes
    {
        static constexpr int kBands = 64;

        const void* base = nullptr;
        int bandRows = 1;
        uint64_t bands = 0;
        std::array<std::pair<int, int>, kBands> columns{};
        /// Where the page lay on the image.
        Rect page;

        bool MayDiffer(int row) const { return bands >> (row / bandRows) & 1; }
        /// The area of a band that was drawn on, in the image's coordinates; empty if none was.
        Rect Drawn(int band) const;
    };

    /// From here on each drawing notes the bands of rows that it may change. `base` names what the image holds
    /// now, so that two pictures drawn over the same base can differ only in the bands that either of them notes.
    void TrackChanges(const void* base);
    const Changes& Changed() const { return m_changes; }

    /// Puts the bare background of an area, in the page's coordinates, on the canvas.
    using Background = std::function<void(const Rect&)>;
    /// Starts a pass over `base` on the page that is set, then tracks its changes. Where the last pass was over the
    /// same base and page, the background goes back only where that pass drew and kept nothing, else on all of the
    /// page.
    void StartPass(const void* base, Background background);
    /// The parts that draw over the bare background have had their turn: what was kept for one that didn't draw in
    /// this pass goes back to the background.
    void FinishBackground();

    /// For a part that draws the same pixels over the bare background whenever its inputs are as they were: whether
    /// `area`, in the page's coordinates, still shows what `owner` drew there at its last turn, nothing having been
    /// drawn on it since, so that the part leaves it as it stands. `isSame` says whether the inputs are as they were
    /// then. Otherwise the part draws afresh, nowhere outside the area, and then calls Keep; `covered`, in the page's
    /// coordinates, is what its drawing sets every pixel of whatever lies under it.
    bool StillShows(const void* owner, const Rect& area, bool isSame, const Rect& covered = {});
    /// Keeps what the owner drew since StillShows for its next turn, where the area lay over the bare background.
    void Keep(const void* owner);

private:
    /// The rows of the glyph that its bytes hold.
    static int Rows(const MonoBits& bits)
    {
        if (bits.width <= 0 || bits.height <= 0)
            return 0;
        const size_t stride = (static_cast<size_t>(bits.width) + 7) / 8;
        return stride * bits.height <= bits.bytes.size() ? bits.height : int(bits.bytes.size() / stride);
    }
    /// The visible pixels of a rectangle, in the image's coordinates.
    Rect Visible(const Rect& rect) const { return rect.Translated(m_origin).Intersected(m_clip); }
    QRgb* Row(int y) const { return m_pixels + ptrdiff_t{y} * m_width; }
    /// `area` is in the image's coordinates, on it, and not empty.
    void Touch(const Rect& area)
    {
        if (!m_changes.base)
            return;
        if (!m_kept.empty())
            LoseKept(area);
        Note(area);
    }
    void Note(const Rect& area)
    {
        const int first = area.top / m_changes.bandRows;
        const int last = (area.bottom - 1) / m_changes.bandRows;
        for (int band = first; band <= last; ++band) {
            auto& [left, right] = m_changes.columns[band];
            const bool wasDrawn = m_changes.bands >> band & 1;
            left = wasDrawn ? std::min(left, area.left) : area.left;
            right = wasDrawn ? std::max(right, area.right) : area.right;
        }
        m_changes.bands |= (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first);
    }

    /// Whether a drawing since the last TrackChanges may have changed a pixel of the area, in the image's coordinates.
    bool IsNoted(const Rect& area) const;
    /// Forgets what is kept where the area lies: what hasn't been shown in this pass goes back to the background
    /// first.
    void LoseKept(const Rect& area);
    void PutBackground(const Rect& area) const { m_background(area.Translated(-m_origin)); }

    /// An area, in the image's coordinates, that shows what its owner drew over the bare background.
    struct Kept
    {
        const void* owner = nullptr;
        Rect area;
        uint64_t pass = 0; ///< The last in which the owner had its turn.
    };

    QImage m_image;
    QRgb* m_pixels = nullptr;
    int m_width = 0;
    bool m_isNull = false;
    QPoint m_origin;
    Rect m_clip;
    QPainter m_painter;
    std::optional<std::pair<QPoint, Rect>> m_painterPage;
    Changes m_changes;
    Background m_background; ///< While the parts that draw over it have their turn.
    uint64_t m_pass = 0;
    /// No two overlap.
    std::vector<Kept> m_kept;
    /// Where the part that draws afresh may keep what it draws.
    std::optional<Kept> m_keeping;
};

} // namespace kestrum
