#pragma once

#include "Dll/PlacePageStd/PositionLink.h"
#include "Forms/Followed.h"
#include "Forms/FormPage.h"

/// The "Position" page of drawn parts: their rectangle, their lock, and the registers that move them.
class CPlacePageStdCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPlacePageStdCommon)

public:
    explicit CPlacePageStdCommon(CUnit& part);

protected:
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnApply() override;

private:
    void AddLink(CForm& form, const QString& text, CPositionLink& link);
    void FollowPart();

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
};
