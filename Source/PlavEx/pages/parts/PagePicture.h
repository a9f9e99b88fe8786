#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/display/pictures/UnitMap.h"

/// The pictures of a picture part, its mask, how it fills its rectangle and how it is turned.
class CPagePicture : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePicture)

public:
    explicit CPagePicture(CUnitMap& part);

private:
    struct Picture
    {
        QString name;
        QImage image;
    };

    bool OnApply() override;

    /// Null if the user cancels or the file can't be read.
    QImage AskForImage();
    void Append(const QImage& image);
    void OnChanging();
    void OnAdd();
    void OnDelete();
    void DrawPreview(QPainter& painter, const QRect& area) const;
    QImage SelectedImage() const;

    CUnitMap& m_part;
    std::vector<Picture> m_pictures;
    int m_selected = 0;
    int m_pictureCounter = 0;
    QSize m_pictureSize;
    bool m_transparent;
    bool m_showMask = false;
    QImage m_mask;
    PictureMode m_mode;
    int m_angle;
    bool m_picturesEdited = false;
};
