/*
 * Loads a page from its record, paints its background and runs its parts in the order in which
 * they were loaded.
 */
#include "HmiExecute/core/HmiPic.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/Canvas.h"
#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/TreeLoader.h"

namespace kestrum {

void CHmiPic::Load(CByteReader& in, const CUnitFactory& factory, CHmiEnvir& envir)
{
    // The reads follow the record's order, and each one moves the reader on to the next.
    m_background = envir.Panel().ReadColor(in);
    for (int count = in.U16(); count > 0; --count)
        m_parts.push_back(CTreeLoader::Load(in, factory, envir, *this));
    m_frames = envir.Ports().LoadFrames(in);
}

void CHmiPic::DrawBackground(CCanvas& canvas) const
{
    DrawBackground(canvas, Rect::FromSize({}, m_size));
}

void CHmiPic::DrawBackground(CCanvas& canvas, const Rect& within) const
{
    const Rect page = Rect::FromSize({}, m_size);
    if (m_hasBorder)
        canvas.Fill(page.Intersected(within), kBlack);
    // Goes over the black fill, so that only the page's edge stays black.
    canvas.Fill((m_hasBorder ? page.Inflated(-1, -1) : page).Intersected(within), m_background);
}

bool CHmiPic::RunParts(CRunContext& run, CCanvas& canvas) const
{
    // Stops at the first part that returns false; those after it don't run.
    return std::ranges::all_of(m_parts, [&](const auto& part) { return part->Execute(run, canvas, nullptr); });
}

} // namespace kestrum
