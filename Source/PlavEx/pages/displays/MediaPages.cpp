/*
 * Edits the parts for a camera picture, a web page, a log line and a macro drawing area. A page
 * copies the part's values into its own fields when it is built, binds the controls to these
 * copies and writes them back in OnApply, so the part keeps its old values until then. The
 * controls refer to the fields, so the fields must live as long as the form.
 */
#include "PlavEx/pages/displays/MediaPages.h"

#include "Dll/TintCombo/ColorComboBox.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitMarcoDCMap.h"
#include "PlavEx/parts/actions/files/UnitLog.h"

CPageCamera::CPageCamera(CUnitCameraPic& part)
    : CFormPage(tr("Sight")), m_part(part), m_ipAddress(part.ipAddress.value), m_port(part.port.value),
      m_backColor(part.backColor), m_offlineLook(part.offlineLook), m_imageSize(part.imageSize), m_gray(part.gray),
      m_colorMode(part.colorMode), m_save(part, part.saveImage.link, ObjectKind::Register)
{
    CForm& camera = Columns(2);
    camera.IpAddress(tr("IP"), m_ipAddress);
    camera.Number(tr("Port"), m_port);
    Add<CColorComboBox>(tr("Back Color"), m_backColor, part.GetPanel());
    Group(tr("Not connect when the camera")).Radios(m_offlineLook, {tr("Back color"), tr("Previous picture")});
    CForm& image = Group(tr("Image parameters"), 2);
    // rwidth() and rheight() give references into m_imageSize, so the two boxes edit the halves of
    // one QSize, which OnApply then writes in one step.
    image.Number(tr("Width"), m_imageSize.rwidth());
    image.Number(tr("Height"), m_imageSize.rheight());
    image.Number(tr("Gray"), m_gray, 1, 255);
    image.Combo(tr("Color"), m_colorMode, {tr("Monochrome"), tr("Color")});
    AddOptionalRegister(*this, tr("Save Image"), m_save, {.caption = tr("Read")});
}

bool CPageCamera::OnApply()
{
    m_part.ipAddress.value = m_ipAddress;
    m_part.port.value = m_port;
    m_part.offlineLook = m_offlineLook;
    m_part.imageSize = m_imageSize;
    m_part.gray = m_gray;
    m_part.backColor = m_backColor;
    m_part.colorMode = m_colorMode;
    // The register goes back through both the part and the link, the same pair from which the
    // constructor built m_save.
    m_save.WriteTo(m_part, m_part.saveImage.link);
    return true;
}

CPageExplorer::CPageExplorer(CUnitExplorer& part) : CFormPage(tr("Web")), m_part(part), m_address(part.address)
{
    Text(tr("Web"), m_address);
}

bool CPageExplorer::OnApply()
{
    m_part.address = m_address;
    return true;
}

CPageLog::CPageLog(CUnitLog& part) : CFormPage(tr("Log")), m_part(part), m_text(part.text.value)
{
    Text(tr("&Log Content"), m_text);
}

bool CPageLog::OnApply()
{
    m_part.text.value = m_text;
    return true;
}

CPageMarcoDCMap::CPageMarcoDCMap(CUnitMarcoDCMap& part)
    : CFormPage(tr("Property")), m_part(part), m_backColor(part.backColor), m_id(part.id)
{
    Add<CColorComboBox>(tr("Background Color"), m_backColor, part.GetPanel());
    Number(tr("ID"), m_id);
}

// An apply leaves the area opaque even if only the ID was edited.
bool CPageMarcoDCMap::OnApply()
{
    m_part.id = m_id;
    // The panel takes the colour only from an area that isn't transparent.
    m_part.transparent = false;
    m_part.backColor = m_backColor;
    return true;
}
