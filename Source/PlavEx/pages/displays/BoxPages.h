#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/special/UnitWindow.h"

class CUnitQRCode;

/// The text of a QR code, or the register from which the panel takes it.
class CPageQRCode : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageQRCode)

public:
    explicit CPageQRCode(CUnitQRCode& part);

private:
    bool OnApply() override;

    CUnitQRCode& m_part;
    QString m_text;
    /// Kept for as long as the page lives, so that every Apply can link, update or unlink the part's register.
    OptionalRegister m_register;
};

/// The size of a block within its area, and where in the area it stands.
class CPageBlock : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageBlock)

public:
    explicit CPageBlock(CUnitBlock& part);

private:
    bool OnApply() override;

    CUnitBlock& m_part;
    BlockAlign m_alignHor;
    BlockAlign m_alignVer;
    int32_t m_height;
    int32_t m_width;
};

/// How the paper of a print lies, and whether the printer cuts it.
class CPagePrint : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePrint)

public:
    explicit CPagePrint(CUnitPrint& part);

private:
    bool OnApply() override;

    CUnitPrint& m_part;
    PaperDirection m_direction;
    bool m_cut;
};

/// The lengths along which a window position is computed.
class CPageWinpos : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageWinpos)

public:
    explicit CPageWinpos(CUnitWindow& part);

private:
    bool OnApply() override;

    CUnitWindow& m_part;
    int32_t m_totalWidth;
    int32_t m_windowWidth;
    WindowDirection m_direction;
};
