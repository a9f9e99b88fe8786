#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/special/UnitCameraPic.h"

class CUnitExplorer;
class CUnitLog;
class CUnitMarcoDCMap;

/// Where a network camera is found, how its image is shown and whether the panel saves it.
class CPageCamera : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCamera)

public:
    explicit CPageCamera(CUnitCameraPic& part);

private:
    bool OnApply() override;

    CUnitCameraPic& m_part;
    uint32_t m_ipAddress;
    int32_t m_port;
    ColorRef m_backColor;
    CameraOfflineLook m_offlineLook;
    QSize m_imageSize;
    int32_t m_gray;
    bool m_colorMode;
    /// The bit that has the panel save the image.
    OptionalRegister m_save;
};

/// The address of the page that a browser part shows.
class CPageExplorer : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageExplorer)

public:
    explicit CPageExplorer(CUnitExplorer& part);

private:
    bool OnApply() override;

    CUnitExplorer& m_part;
    QString m_address;
};

/// The line that a log action writes.
class CPageLog : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLog)

public:
    explicit CPageLog(CUnitLog& part);

private:
    bool OnApply() override;

    CUnitLog& m_part;
    QString m_text;
};

/// The number by which macro code finds its drawing area, and the area's ground.
class CPageMarcoDCMap : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageMarcoDCMap)

public:
    explicit CPageMarcoDCMap(CUnitMarcoDCMap& part);

private:
    bool OnApply() override;

    CUnitMarcoDCMap& m_part;
    ColorRef m_backColor;
    uint32_t m_id;
};
