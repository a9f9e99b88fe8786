#include "PlavEx/pages/displays/BoxPages.h"

#include "Dll/ObjPage/ObjItem.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"

CPageQRCode::CPageQRCode(CUnitQRCode& part)
    : CFormPage(tr("QR Code")), m_part(part), m_text(part.text.value),
      m_register(part, part.text.link, ObjectKind::Register)
{
    // A text is read from several words.
    if (!m_register.used)
        m_register.variable->SetMultiWordObject(m_register.variable->GetOwner().GetFirstDeviceLink());
    const RegisterOptions options{
        .caption = tr("Object"), .dataType = true, .setUp = [](CObjItem& item) { item.ItemNoObjNO().AddRegNumber(); }};
    Group(tr("Text")).Text({}, m_text).Named(tr("Text")).EnabledWhen([this] { return !m_register.used; });
    AddOptionalRegister(*this, tr("Register"), m_register, options);
}

bool CPageQRCode::OnApply()
{
    m_part.text.value = m_text;
    m_register.WriteTo(m_part, m_part.text.link);
    return true;
}

CPageBlock::CPageBlock(CUnitBlock& part)
    : CFormPage(tr("Block")), m_part(part), m_alignHor(part.alignHor.value), m_alignVer(part.alignVer.value),
      m_height(part.blockHeight.value), m_width(part.blockWidth.value)
{
    CForm& aligns = Columns(2);
    aligns.Group(tr("Align Hor")).Radios(m_alignHor, {tr("&Left"), tr("&Center"), tr("&Right")}, 1);
    aligns.Group(tr("Align Ver")).Radios(m_alignVer, {tr("&Top"), tr("&Middle"), tr("&Bottom")}, 1);
    CForm& size = Columns(2);
    size.Number(tr("&Width"), m_width);
    size.Number(tr("&Height"), m_height);
}

bool CPageBlock::OnApply()
{
    m_part.alignHor.value = m_alignHor;
    m_part.alignVer.value = m_alignVer;
    m_part.blockHeight.value = m_height;
    m_part.blockWidth.value = m_width;
    return true;
}

CPagePrint::CPagePrint(CUnitPrint& part)
    : CFormPage(tr("Print")), m_part(part), m_direction(part.paperDirection), m_cut(part.cut)
{
    Group(tr("Paper")).Radios(m_direction, {tr("Hor"), tr("Ver")});
    Group(tr("Printer")).Check(tr("&Cut"), m_cut);
}

bool CPagePrint::OnApply()
{
    m_part.paperDirection = m_direction;
    m_part.cut = m_cut;
    return true;
}

CPageWinpos::CPageWinpos(CUnitWindow& part)
    : CFormPage(tr("Window")), m_part(part), m_totalWidth(part.totalLength.value),
      m_windowWidth(part.windowLength.value), m_direction(part.direction)
{
    Number(tr("&Total Width"), m_totalWidth);
    Number(tr("W&indow Width"), m_windowWidth);
    // The number is set where the part's link names a window; here it is only shown.
    Number(tr("Windows ID"), [&part] { return part.windowNumber.value; }).Disabled();
    Group(tr("Direction")).Radios(m_direction, {tr("&Horizoner"), tr("&Vertical")});
}

bool CPageWinpos::OnApply()
{
    m_part.direction = m_direction;
    m_part.windowLength.value = m_windowWidth;
    m_part.totalLength.value = m_totalWidth;
    return true;
}
