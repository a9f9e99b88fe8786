#pragma once

#include "Forms/Followed.h"
#include "Forms/FormPage.h"

class CUnit;

/// The "Position" page of action parts.
class CPlacePageActCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPlacePageActCommon)

public:
    explicit CPlacePageActCommon(CUnit& part);

protected:
    void OnSetActive() override;
    bool OnApply() override;

private:
    void FollowPart();

    CUnit& m_part;
    CFollowed<int> m_x;
    CFollowed<int> m_y;
    CFollowed<bool> m_locked;
    CFollowed<bool> m_visible;
    CFollowed<bool> m_hit;
};
