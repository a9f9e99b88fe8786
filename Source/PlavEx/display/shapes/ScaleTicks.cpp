#include "PlavEx/display/shapes/ScaleTicks.h"

#include "PlavEx/display/shapes/UnitPaintLine.h"

namespace {

void AddLine(CUnit& group, int x, int y, int width, int height, ColorRef color)
{
    auto line = std::make_unique<CUnitPaintLine>(group.GetOwner());
    line->x.value = x;
    line->y.value = y;
    line->width.value = width;
    line->height.value = height;
    line->frameColor.value = color;
    group.AddChild(std::move(line));
}

} // namespace

void ScaleTicks::AddTo(CUnit& group) const
{
    const int main = std::max(divisions, 1);
    const int sub = std::max(subdivisions, 1);
    const int width = area.Width();
    const int height = area.Height();
    AddLine(group, onRight ? area.right : area.left, area.top, 0, height, color);
    const int longTick = width * 2 / 3;
    const int shortTick = width / 3;
    for (int i = 0; i <= main; ++i) {
        const int y = area.top + i * height / main;
        AddLine(group, onRight ? area.right - longTick + 1 : area.left, y, longTick, 0, color);
        if (i == main)
            break;
        for (int j = 1; j < sub; ++j)
            AddLine(group, onRight ? area.right - shortTick : area.left, y + height * j / (sub * main), shortTick, 0,
                    color);
    }
}

std::optional<ScaleTicks> ScaleTicks::Read(const std::vector<const CUnit*>& lines, const Rect& area)
{
    if (lines.size() < 2)
        return std::nullopt;
    const CUnit& axis = *lines.front();
    int longest = 0;
    for (size_t tick = 1; tick < lines.size(); ++tick)
        longest = std::max(longest, lines[tick]->width.value);
    int longOnes = 0;
    for (size_t tick = 1; tick < lines.size(); ++tick)
        longOnes += lines[tick]->width.value == longest;
    if (longOnes < 2)
        return std::nullopt;
    ScaleTicks ticks;
    ticks.area = area;
    ticks.onRight = axis.x.value != area.left;
    if (const auto* paint = dynamic_cast<const CUnitPaint*>(&axis))
        ticks.color = paint->frameColor.value;
    ticks.divisions = longOnes - 1;
    ticks.subdivisions = int(lines.size() - 1 - longOnes) / ticks.divisions + 1;
    return ticks;
}
