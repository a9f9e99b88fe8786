#pragma once

#include "PlavEx/parts/Unit.h"

/// What a camera part shows while the camera isn't connected.
enum class CameraOfflineLook : uint8_t { BackColor = 0, PreviousPicture = 1 };

/// An area in which the panel shows the image of a network camera.
class CUnitCameraPic : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitCameraPic)

public:
    explicit CUnitCameraPic(CUnitOwner& owner) : CUnit(owner, InsertCommand::CameraPic) {}

    Linked<uint32_t> ipAddress;
    Linked<int32_t> port;
    CameraOfflineLook offlineLook = CameraOfflineLook::BackColor;
    ColorRef backColor = kWhite;
    QSize imageSize{400, 300};
    /// The number of gray levels, from 1 to 255.
    int32_t gray = 255;
    bool colorMode = false;
    /// The panel saves the image when this word is set. A file of older days may hold a bit here, which stays one.
    Linked<int32_t> saveImage;

    /// The register of `saveImage`; a part without one gets a new word of the PLC.
    CUnitActVar& GetSaveImageVariable();
    void RemoveSaveImageVariable() { DeleteContained(saveImage.link); }

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return tr("Camera display"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
    bool IsShown() const override { return true; }
};
