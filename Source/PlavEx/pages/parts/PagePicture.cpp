/*
 * Edits the picture list, mask, fill mode and rotation of a picture part, with a live preview. The
 * page works on its own images; OnApply hands the list back only if it was edited, then sets the
 * mask and the turn. m_selected picks the picture that is previewed, replaced or deleted, while
 * m_showMask points the preview and the replacement at the mask instead. The mask must match
 * m_pictureSize, so a replacement of another size discards it.
 */
#include "PlavEx/pages/parts/PagePicture.h"

#include "Platform/Messages.h"
#include "Platform/Watermark.h"
#include "PlavEx/catalogue/Panel.h"

#include <QFileDialog>
#include <QPainter>

CPagePicture::CPagePicture(CUnitMap& part)
    : CFormPage(tr("Map")), m_part(part), m_pictureSize(part.GetPictureSize()), m_transparent(part.transparent),
      m_mask(part.transparent ? part.GetMaskBitmap() : QImage()), m_mode(part.pictureMode), m_angle(part.GetRotation())
{
    for (const QImage& image : part.GetPictureBitmaps())
        Append(image);
    const auto names = [this] {
        QStringList list;
        for (const Picture& picture : m_pictures)
            list.append(picture.name);
        return list;
    };

    CForm& halves = Columns(2);
    CForm& left = halves.Column();
    left.List({}, m_selected, names).Named(tr("Pictures")).ViewOnly();
    CForm& buttons = left.Row();
    buttons.Button(tr("Add"), [this] { OnAdd(); });
    // OnDelete counts on this condition: it erases without a check and needs a picture left over
    // to select.
    buttons.Button(tr("Del"), [this] { OnDelete(); }).EnabledWhen([this] { return m_pictures.size() > 1; });
    buttons.Button(tr("&Changing"), [this] { OnChanging(); });

    CForm& preview = halves.Group(tr("Display Image"));
    preview.Preview({200, 140}, [this](QPainter& painter, const QRect& area) { DrawPreview(painter, area); });
    preview.Label({}, [this] { return tr("Size(%1, %2)").arg(SelectedImage().width()).arg(SelectedImage().height()); });

    CForm& transparency = Row();
    // Whichever way the box is switched, the mask is dropped and the view returns to the picture,
    // so a mask has to be loaded anew.
    transparency.Check(tr("&Transparency"), m_transparent).OnChange([this] {
        m_showMask = false;
        m_mask = {};
    });
    transparency.Radios(m_showMask, {tr("&Normal"), tr("&Mask")}).EnabledWhen(m_transparent).ViewOnly();

    CForm& fitting = Columns(2);
    fitting.Group(tr("Pattern"))
        .Radios(m_mode, {{tr("&Stretch"), PictureMode::Stretch}, {tr("Co&py"), PictureMode::Tile}});
    // Each choice turns the picture further, so the list itself shows none.
    const BoundInt turn([] { return 0; }, [this](int degrees) { m_angle = (m_angle + degrees) % 360; });
    // The turns add up modulo 360: 180 on top of 270 gives 450 % 360 = 90.
    fitting.Group(tr("Rotation angle"))
        .Combo({}, turn, {{"90°", 90}, {"180°", 180}, {"270°", 270}})
        .Named(tr("Turn by"))
        .OnChange([this] { Reload(); });
}

QImage CPagePicture::SelectedImage() const
{
    return m_selected >= 0 && m_selected < std::ssize(m_pictures) ? m_pictures[m_selected].image : QImage();
}

void CPagePicture::Append(const QImage& image)
{
    // The counter doesn't go back on a delete, so names aren't reused: with Bitmap3 deleted, the
    // next picture is Bitmap4.
    m_pictures.push_back({QStringLiteral("Bitmap%1").arg(++m_pictureCounter), image});
}

QImage CPagePicture::AskForImage()
{
    const QString path = QFileDialog::getOpenFileName(this, {}, {}, CUnitMap::GetFileFilter());
    const QImage image = path.isEmpty() ? QImage() : CUnitMap::LoadBitmapFile(path);
    // A cancelled dialog gives an empty path and stays silent; the warning is for a file that
    // didn't load. The callers take the null image of both cases as nothing to do.
    if (image.isNull() && !path.isEmpty())
        ShowWarning(tr("Failed to load image!"));
    return image;
}

void CPagePicture::OnChanging()
{
    if (m_pictures.empty())
        return OnAdd();
    QImage image = AskForImage();
    if (image.isNull())
        return;
    if (m_showMask && image.size() != m_pictureSize)
        return ShowWarning(tr("Mask map is different than normal"));

    if (m_showMask) {
        m_mask = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    } else {
        // exchange stores the new size and returns the old one. Going from 100 x 80 to 120 x 80
        // drops the mask, while an equal size keeps it.
        if (std::exchange(m_pictureSize, image.size()) != image.size())
            m_mask = {};
        m_part.GetPanel().ConvertBitmapColors(image);
        m_pictures.at(m_selected).image = image;
        m_picturesEdited = true;
    }
    SetModified();
}

void CPagePicture::OnAdd()
{
    if (const QImage image = AskForImage(); !image.isNull()) {
        m_selected = int(m_pictures.size());
        Append(image);
        m_picturesEdited = true;
        SetModified();
    }
}

void CPagePicture::OnDelete()
{
    m_pictures.erase(m_pictures.begin() + m_selected);
    m_selected = std::min(m_selected + 1, int(m_pictures.size()) - 1);
    m_picturesEdited = true;
    SetModified();
}

void CPagePicture::DrawPreview(QPainter& painter, const QRect& area) const
{
    painter.fillRect(area, Qt::white);
    // The turn comes before the fit, since 90° swaps the sides: a 400 x 200 picture becomes 200 x
    // 400 and fits an area of 200 x 140 as 70 x 140.
    const QImage shown = (m_showMask ? m_mask : SelectedImage()).transformed(QTransform().rotate(m_angle));
    QRect fitted({}, shown.size().scaled(area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(area.center());
    painter.drawImage(fitted, shown);
    if (m_part.HasWatermark() && !shown.isNull())
        DrawWatermark(painter, fitted);
}

bool CPagePicture::OnApply()
{
    m_part.pictureMode = m_mode;
    if (std::exchange(m_picturesEdited, false)) {
        std::vector<QImage> images;
        for (const Picture& picture : m_pictures)
            images.push_back(picture.image);
        m_part.SetPictureList(images);
    }
    // Without a mask the part isn't marked transparent, even with the box ticked.
    m_part.transparent = m_transparent && !m_mask.isNull();
    m_part.SetMaskBitmap(m_mask);
    // The page holds the full angle and the part may be turned already, so only the difference is
    // passed: 270 here and 90 in the part give 180.
    m_part.Rotate(m_angle - m_part.GetRotation());
    return true;
}
