#pragma once

#include "HmiExecute/core/Canvas.h"
#include "HmiExecute/core/VisualUnit.h"

namespace kestrum {

/// A part that aligns its content in its box. The alignments are the parameters 4 and 5.
class CAlignedUnit : public CVisualUnit
{
public:
    bool GetParam(int number, CHmiDigital& value) const override;

protected:
    void LoadFields(CRecordReader& in) override;

    /// The top left corner for content of that size.
    QPoint Place(CRunContext& run, QSize content) const;
    bool IsAlignmentStored() const { return !m_horizontal.link.IsSet() && !m_vertical.link.IsSet(); }

private:
    LinkedInt m_horizontal;
    LinkedInt m_vertical;
};

/// A part that shows a row of one-bit images in two colours. Ink, transparency and paper are the parameters 6 to 8.
class CTextUnit : public CAlignedUnit
{
public:
    bool GetParam(int number, CHmiDigital& value) const override;

protected:
    using Glyphs = QVarLengthArray<MonoBits, 32>;

    void LoadFields(CRecordReader& in) override;
    void DrawGlyphs(CRunContext& run, CCanvas& canvas, std::span<const MonoBits> glyphs, int height) const;
    bool AreColoursPure() const { return m_ink.link.IsPure() && m_transparent.link.IsPure() && m_paper.link.IsPure(); }

private:
    LinkedColor m_ink;
    LinkedFlag m_transparent;
    LinkedColor m_paper;
};

} // namespace kestrum
