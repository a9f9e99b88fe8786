/*
 * Loads alignments and colours as fields that may be linked, and evaluates them anew for each
 * drawing. DrawGlyphs adds up the glyph widths, Place fits content of that size into the part's
 * box through AlignedStart, and the canvas draws the row there.
 */
#include "HmiExecute/parts/kit/AlignedUnit.h"

#include "HmiExecute/core/RecordReader.h"

namespace kestrum {

static int AlignedStart(int alignment, int from, int to, int length)
{
    enum { kStart, kCentre, kEnd };
    // The sum is 64 bits wide so that it can't overflow, and the shift rounds down: 10 to 21 with
    // length 4 gives 27 >> 1 = 13. Content longer than the box starts before it.
    if (alignment == kCentre)
        return static_cast<int>((int64_t{from} + to - length) >> 1);
    // Any other code, known or not, aligns to the start.
    return alignment == kEnd ? Rect::Difference(to, length) : from;
}

void CAlignedUnit::LoadFields(CRecordReader& in)
{
    CVisualUnit::LoadFields(in);
    m_horizontal = in.U8();
    m_vertical = in.U8();
}

bool CAlignedUnit::GetParam(int number, CHmiDigital& value) const
{
    return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_horizontal, m_vertical);
}

QPoint CAlignedUnit::Place(CRunContext& run, QSize content) const
{
    const Rect box = GetBox(run);
    return {AlignedStart(m_horizontal(run), box.left, box.right, content.width()),
            AlignedStart(m_vertical(run), box.top, box.bottom, content.height())};
}

void CTextUnit::LoadFields(CRecordReader& in)
{
    CAlignedUnit::LoadFields(in);
    m_ink = in.Color();
    m_transparent = in.Flag();
    m_paper = in.Color();
}

bool CTextUnit::GetParam(int number, CHmiDigital& value) const
{
    constexpr int kInkParam = 6;
    return CAlignedUnit::GetParam(number, value)
           || AnswerParam(number - kInkParam, value, m_ink, m_transparent, m_paper);
}

void CTextUnit::DrawGlyphs(CRunContext& run, CCanvas& canvas, std::span<const MonoBits> glyphs, int height) const
{
    int width = 0;
    for (const MonoBits& glyph : glyphs)
        width = Rect::Sum(width, glyph.width);
    const QPoint at = Place(run, {width, height});
    const ColorRef ink = m_ink(run);
    // The paper's link is evaluated only when the paper is drawn.
    const std::optional<ColorRef> paper = m_transparent(run) ? std::nullopt : std::optional(m_paper(run));
    canvas.DrawMonoRun(at, glyphs, ink, paper);
}

} // namespace kestrum
