/*
 * Finds the text inside a state figure, fits parts to a rectangle and builds new figures from a
 * picture. The builder with a text extends the plain one by a condition as last child, which is
 * where GetTextCondition looks for it. Pictures are cloned, so the caller keeps its own.
 */
#include "Dll/StateGallery/StateFigure.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/text/UnitText.h"

CUnitAlter* GetTextCondition(const CUnit* figure)
{
    return figure ? figure->GetChild<CUnitAlter>(int(figure->children.size()) - 1) : nullptr;
}

CUnitText* GetStateText(const CUnit* figure)
{
    const CUnitAlter* condition = GetTextCondition(figure);
    return condition ? condition->GetChild<CUnitText>(0) : nullptr;
}

void SetUnitRegion(CUnit& part, const Rect& rect)
{
    // A part with no width or height has no ratio by which it could be scaled.
    if (part.width.value == 0 || part.height.value == 0) {
        part.SetStoredRect(rect);
        return;
    }
    if (part.GetStoredRect() == rect)
        return;
    // A lock passes down to the members, which would stay behind.
    const bool locked = part.locked;
    part.SetLocked(false, true);
    part.SetRect(rect);
    part.SetLocked(locked, true);
}

UnitPtr MakePictureFigure(const CUnit& picture, const Rect& rect)
{
    auto figure = std::make_unique<CUnitGroup>(picture.GetOwner());
    figure->SetStoredRect(rect);
    SetUnitRegion(figure->AddChild(picture.Clone()), rect);
    return figure;
}

UnitPtr MakePictureFigure(const CUnit& picture, const Rect& rect, const QString& textColorName)
{
    UnitPtr figure = MakePictureFigure(picture, rect);
    auto& condition = figure->AddChild(std::make_unique<CUnitAlterIf>(picture.GetOwner()));
    condition.SetStoredRect(rect);
    auto& text = condition.AddChild(std::make_unique<CUnitText>(picture.GetOwner()));
    text.SetStoredRect(rect);
    text.transparent.value = true;
    text.foreColor.value = kBlack;

    // The colour is published in two stages, by the condition from its member 1, the text, and by
    // the figure from its member 2, the condition behind the picture. The name is given at the
    // outer stage, where the figure is asked for it.
    condition.PublishMemberProperty(0, 1, CUnitText::kPropertyForeColor);
    figure->PublishMemberProperty(0, int(figure->children.size()), condition.GetPropertyCount());
    figure->SetPublishedName(0, textColorName);
    return figure;
}
