#include "Dll/KeyPage2/ButtonStateGallery.h"

#include "Dll/StateGallery/StateFigure.h"
#include "PlavEx/display/containers/UnitAlter.h"

CButtonStateGallery::CButtonStateGallery(CUnit& key, const std::vector<tagSTATUS_ITEM>& states)
    : CGallerySetting(key, states, "ButtonExGallery", {kTextColor, kKeyColor, kGroundColor})
{}

void CButtonStateGallery::SetKeyText(bool show, const std::function<void(CUnitText&)>& write)
{
    for (int state = 0; state < GetStatusCount(); ++state) {
        const CUnit* figure = GetStatusGroup(state);
        if (CUnitText* text = GetStateText(figure)) {
            GetTextCondition(figure)->current.value = show ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
            write(*text);
        }
    }
}

void CButtonStateGallery::InsertPicture(const CUnit& picture, double widthShare, double heightShare)
{
    for (int state = 0; state < GetStatusCount(); ++state) {
        CUnit& figure = *GetStatusGroup(state);
        const Rect area = figure.GetStoredRect();
        const int width = qRound(area.Width() * widthShare);
        const int height = qRound(area.Height() * heightShare);
        UnitPtr copy = picture.Clone();
        copy->SetPiledPicture();
        SetUnitRegion(*copy, Rect::FromSize(area.left + (area.Width() - width + 1) / 2,
                                            area.top + (area.Height() - height + 1) / 2, width, height));

        const int textPosition = int(figure.children.size()) - (GetTextCondition(&figure) ? 1 : 0);
        if (const CUnit* below = figure.GetChild(textPosition - 1); below && below->IsPiledPicture())
            figure.children[textPosition - 1] = std::move(copy);
        else
            figure.children.insert(figure.children.begin() + textPosition, std::move(copy));
        figure.BeginScaleMode(figure.freeScaling);
    }
}
