#pragma once

#include "Dll/PlacePageStd/PositionLink.h"
#include "Forms/Followed.h"
#include "Forms/FormPage.h"
#include "Platform/Rect.h"

#include <array>
#include <functional>

/// The "Position" page of drawn parts: their rectangle, their lock, and the registers that move them.
class CPlacePageStdCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPlacePageStdCommon)

public:
    explicit CPlacePageStdCommon(CUnit& part);

    /// For a part that its sheet lays out anew once every page has applied: the page shows the rectangle that
    /// `laidOut` answers as the other pages stand, and gives a rectangle typed here to `place`, not to the part.
    CPlacePageStdCommon& FollowLayout(std::function<Rect()> laidOut, std::function<void(const Rect&)> place);

protected:
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnApply() override;

private:
    void AddLink(CForm& form, const QString& text, CPositionLink& link);
    void FollowPart();
    /// The part's rectangle, or the one it will be laid out in: x, y, width and height.
    std::array<int, 4> Followed() const;

    CUnit& m_part;
    CFollowed<int> m_x;
    CFollowed<int> m_y;
    CFollowed<int> m_width;
    CFollowed<int> m_height;
    CFollowed<bool> m_locked;
    CFollowed<bool> m_zoomRatio;
    CFollowed<bool> m_hit;
    CPositionLink m_xLink;
    CPositionLink m_yLink;
    std::function<Rect()> m_laidOut;
    std::function<void(const Rect&)> m_place;
};
