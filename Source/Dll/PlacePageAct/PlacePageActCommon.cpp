#include "Dll/PlacePageAct/PlacePageActCommon.h"

#include "PlavEx/parts/Unit.h"
#include "PlavEx/tree/UserMode.h"

CPlacePageActCommon::CPlacePageActCommon(CUnit& part) : CFormPage(tr("Position")), m_part(part)
{
    CForm& position = Group(tr("Position"), 2);
    position.Number(tr("&X"), m_x.value);
    position.Number(tr("&Y"), m_y.value);
    CForm& flags = Row();
    flags.Check(tr("&Lock"), m_locked.value);
    if (IsUserMode2()) {
        flags.Check(tr("&Visible"), m_visible.value);
        flags.Check(tr("Hit"), m_hit.value);
    }
}

void CPlacePageActCommon::OnSetActive()
{
    FollowPart();
}

bool CPlacePageActCommon::OnApply()
{
    FollowPart();
    if (m_x.value != m_part.x.value || m_y.value != m_part.y.value) {
        m_part.locked = false;
        m_part.MoveBy(m_x.value - m_part.x.value, m_y.value - m_part.y.value);
    }
    m_part.locked = m_locked.value;
    m_part.marked = m_hit.value;
    m_part.visible = m_visible.value;
    FollowPart();
    return true;
}

void CPlacePageActCommon::FollowPart()
{
    m_x.Follow(m_part.x.value);
    m_y.Follow(m_part.y.value);
    m_locked.Follow(m_part.locked);
    m_visible.Follow(m_part.visible);
    m_hit.Follow(m_part.marked);
}
