/*
 * Holds a part's pictures as references into the project and turns them into what the editor draws
 * and the panel receives. New pixels are registered with the project's root, and their references
 * then pass through SetPictures, which drops the cached view. Drawing and download work from the
 * picture nearest the part's size and ask GetView for it fitted and turned. The mask is kept apart
 * and fitted by the same mode and turn when it is needed. The last preview is cached as well, so a
 * change of mask has to discard it.
 */
#include "PlavEx/display/pictures/UnitMap.h"

#include "Platform/Figures.h"
#include "Platform/Messages.h"
#include "Platform/Raster.h"
#include "Platform/Watermark.h"
#include "PlavEx/catalogue/PanelBitmaps.h"
#include "PlavEx/display/pictures/PictureResources.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/resources/HstyDownMap.h"
#include "PlavEx/tree/EditSourceMap.h"
#include "PlavEx/tree/EditViewMap.h"
#include "PlavEx/tree/HstyRoot.h"

#include <QImageReader>
#include <QPainter>

#include <span>

namespace {

// A count rather than a flag, so that guards can nest: when the inner one of two ends, 1 remains
// and watermarks stay off.
int g_withoutWatermarks = 0;
CUnitMap::FileChooser g_pictureFileChooser;

/// The picture as it was imported, which a download picture names by way of its view.
const CEditSourceMap* SourcePictureOf(const CResRef& reference)
{
    if (const auto* download = reference.ResolveAs<CHstyDownMap>())
        return dynamic_cast<const CEditSourceMap*>(download->GetSourceMap());
    return reference.ResolveAs<CEditSourceMap>();
}

QSize SourceSizeOf(const CResRef& reference)
{
    const CEditSourceMap* source = SourcePictureOf(reference);
    return source ? source->GetSize() : QSize(0, 0);
}

QImage SourcePixelsOf(const CResRef& reference)
{
    const CEditSourceMap* source = SourcePictureOf(reference);
    return source ? source->GetPixels() : QImage();
}

} // namespace

CUnitMap::CWithoutWatermarks::CWithoutWatermarks()
{
    ++g_withoutWatermarks;
}

CUnitMap::CWithoutWatermarks::~CWithoutWatermarks()
{
    --g_withoutWatermarks;
}

CUnitMap::CUnitMap(CUnitOwner& owner) : CUnit(owner, InsertCommand::Map)
{
    SetPictures({});
}

void CUnitMap::SetFileChooser(FileChooser chooser)
{
    g_pictureFileChooser = std::move(chooser);
}

QString CUnitMap::GetFileFilter()
{
    return tr("All Image Files")
           + " (*.bmp *.dib *.rle *.jpg *.jpeg *.jpe *.jfif *.gif *.png);;"
             "BMP (*.bmp *.dib *.rle);;JPEG (*.jpg *.jpeg *.jpe *.jfif);;GIF (*.gif);;PNG (*.png);;ICO (*.ico)";
}

QImage CUnitMap::LoadBitmapFile(const QString& path)
{
    return QImageReader(path).read();
}

void CUnitMap::SetPictures(std::vector<CResRef> pictures)
{
    // An empty reference makes GetView look for a new view. It also stands in for an empty list,
    // so that GetChosenPicture can rely on a first element.
    m_view = CResRef(&GetOwner().GetRoot());
    m_pictures = std::move(pictures);
    if (m_pictures.empty())
        m_pictures.push_back(m_view);
}

bool CUnitMap::SetPictureBitmap(const QImage& picture)
{
    if (picture.isNull())
        return false;
    SetPictureList({picture});
    return true;
}

void CUnitMap::SetPictureList(const std::vector<QImage>& pictures)
{
    std::vector<CResRef> references;
    for (const QImage& picture : pictures) {
        // Null images are left out; a list with nothing else leaves the part without a picture.
        if (!picture.isNull())
            references.push_back(GetOwner().GetRoot().RefPicture(ResourceType::Pictures, picture));
    }
    SetPictures(std::move(references));
}

void CUnitMap::SetPictureFromBitmapWithKey(const QImage& picture, ColorRef key)
{
    SetPictures({GetOwner().GetRoot().RefPicture(ResourceType::KeptPictures, picture)});
    // Has to follow SetPictures, because the mask is made from the chosen picture's pixels.
    MakeMask(key);
}

// The pixels are copied out and registered with this part's own root, since a reference is bound
// to the root of its project. Rectangle and mode are set beforehand because RegisterResources, for
// a download picture, builds the view from them.
void CUnitMap::CopyPictureFrom(const CUnitMap& other)
{
    const ResourceType type = other.GetChosenPicture().GetType();
    const QImage picture = SourcePixelsOf(other.GetChosenPicture());
    SetRect(other.GetRect());
    pictureMode = other.pictureMode;
    transparent = other.transparent;
    SetMaskBitmap(other.GetMaskBitmap());
    if (type == ResourceType::KeptPictures)
        SetPictures({GetOwner().GetRoot().RefPicture(type, picture)});
    else
        SetPictureList({picture});
    if (type == ResourceType::DownMaps)
        RegisterResources();
}

std::vector<QImage> CUnitMap::GetPictureBitmaps() const
{
    std::vector<QImage> bitmaps;
    for (const CResRef& picture : m_pictures) {
        if (QImage pixels = SourcePixelsOf(picture); !pixels.isNull())
            bitmaps.push_back(std::move(pixels));
    }
    return bitmaps;
}

QSize CUnitMap::GetPictureSize() const
{
    return SourceSizeOf(GetChosenPicture());
}

const CResRef& CUnitMap::GetChosenPicture() const
{
    const QSize own = GetStoredRect().Size();
    if (m_pictures.size() == 1 || own.isEmpty())
        return m_pictures.front();
    // From the back, since the later picture wins a tie.
    return *std::ranges::min_element(m_pictures.rbegin(), m_pictures.rend(), {}, [&](const CResRef& picture) {
        // The distance is the sum of both differences. For a part of 100 by 50, a picture of 90 by
        // 50 scores 10 and one of 120 by 60 scores 30, so the smaller one is chosen.
        const QSize size = SourceSizeOf(picture);
        return std::abs(int64_t{size.width()} - own.width()) + std::abs(int64_t{size.height()} - own.height());
    });
}

// Pictures of other types than Pictures are shown as they are. For those, the cached view is kept
// while its source, size, mode and turn still match; otherwise the root is asked for another. The
// result refers to m_view, which SetPictures and later calls overwrite.
const CResRef& CUnitMap::GetView() const
{
    const CResRef& picture = GetChosenPicture();
    if (picture.GetType() != ResourceType::Pictures)
        return m_view = picture;

    const QSize size = GetStoredRect().Size();
    const bool stretched = pictureMode != PictureMode::Tile;
    const auto* view = m_view.ResolveAs<CEditViewMap>();
    if (!view || view->GetSource() != picture || view->GetSize() != size || view->IsStretched() != stretched
        || view->GetRotation() != GetClockwiseTurn())
        m_view = GetOwner().GetRoot().RefViewMap(picture, size, stretched, GetClockwiseTurn());
    return m_view;
}

void CUnitMap::MakeMask(std::optional<ColorRef> key)
{
    // The full colours, since a panel with few of them would merge the key with its neighbours.
    const QImage picture = SourcePixelsOf(GetChosenPicture());
    if (picture.isNull())
        return;
    QImage mask = picture.convertToFormat(QImage::Format_RGB32);
    // Copied out before the loop, which overwrites the top left pixel too.
    const QRgb keyPixel = key ? ToQRgb(*key) : mask.pixel(0, 0);
    // Rows in RGB32 have no padding, so the whole buffer can be walked as one run of pixels.
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(mask.bits()), mask.sizeInBytes() / sizeof(QRgb)))
        pixel = ToQRgb(pixel == keyPixel ? kWhite : kBlack);
    SetMaskBitmap(mask);
    transparent = true;
}

void CUnitMap::SetMaskBitmap(const QImage& mask)
{
    // The preview records whether it was masked but not by which mask, so OnDraw would go on
    // showing the old one.
    m_composed = {};
    m_mask.Clear();
    if (const std::optional<QByteArray> bits = BitmapToMonoBits(mask))
        m_mask.SetBits(*bits, mask.size());
}

bool CUnitMap::LoadMaskFile(const QString& path)
{
    const QImage mask = LoadBitmapFile(path);
    if (mask.isNull())
        return false;
    // The flag `transparent` is left alone; the mask has no effect until that is set.
    SetMaskBitmap(mask);
    return true;
}

QImage CUnitMap::GetFittedMask(QSize size) const
{
    return FitPicture(GetMaskBitmap().convertToFormat(QImage::Format_RGB32), size, pictureMode != PictureMode::Tile,
                      GetClockwiseTurn());
}

void CUnitMap::Rotate(int degrees)
{
    constexpr int kQuarterTurn = 90;
    // The division drops what is short of a quarter turn: 200 degrees give 2 quarters, so the part
    // turns by 180 and keeps its width and height. For -90 the result is -1, whose remainder is
    // also not 0, so the sides are swapped.
    const int quarters = degrees / kQuarterTurn % 4;
    if (quarters % 2 != 0)
        std::swap(width.value, height.value);
    m_rotation = (m_rotation % 360 + quarters * kQuarterTurn) % 360;
}

void CUnitMap::RegisterResources()
{
    const ResourceType type = GetChosenPicture().GetType();
    // Replaces the whole list by one download picture made from the view, so the alternatives for
    // other sizes are dropped. A picture that is already a download picture is left as it is.
    if (type == ResourceType::Pictures || type == ResourceType::KeptPictures)
        SetPictures({GetOwner().RefDownMap(GetView())});
}

void CUnitMap::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Map);
    out.Position();
    out.U16(out.Context().GetMapIndex(GetChosenPicture()));

    // The panel takes the mask to be as large as the picture.
    const CHstyMap* shown = GetShownMap(GetView());
    const QImage mask = IsMasked() && shown ? GetFittedMask(shown->GetSize()) : QImage();
    const QByteArray bits = ToMonoBitsWhite16(GetPanel(), mask).value_or(QByteArray());
    // This byte tells whether a length and the mask's bits follow; without a mask it is 0 and
    // neither is written.
    out.U8(!bits.isEmpty());
    if (!bits.isEmpty()) {
        out.I32(bits.size());
        out.Raw().Write(bits);
    }
    if (out.Context().IsSimulatorBuild())
        out.U8(m_watermark);
}

bool CUnitMap::SetRectFromTracker(const CTrackerBase& tracker)
{
    // A cancelled or failed choice ends here, before the rectangle is touched.
    return (GetChosenPicture().IsValid() || ChoosePictureFile()) && CUnit::SetRectFromTracker(tracker);
}

bool CUnitMap::ChoosePictureFile()
{
    const QString path = g_pictureFileChooser ? g_pictureFileChooser(GetFileFilter()) : QString();
    if (path.isEmpty())
        return false;
    // Keeps its own reader instead of calling LoadBitmapFile, so that the error code is at hand
    // for the warning.
    QImageReader reader(path);
    if (!SetPictureBitmap(reader.read())) {
        ShowWarning(tr("Load Image Failed : %1, %2!").arg(int(reader.error())).arg(path));
        return false;
    }
    m_watermark = false;
    return true;
}

void CUnitMap::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
    for (size_t i = 0; i < m_colors.size(); ++i)
        table.Add(tr("Color") + QString::number(i), PROPERTYTYPE::Coord, m_colors[i]).Types(ValueType::Color);
}

void CUnitMap::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect().Normalized();
    const bool watermark = m_watermark && g_withoutWatermarks == 0;
    const QImage picture = GetShownBitmap(GetView());
    if (picture.isNull()) {
        FillRect(painter, area, kBlack);
        return;
    }

    // The preview is made again when the picture's pixels, the watermark or the use of a mask
    // differs from last time.
    if (m_composed.pictureKey != picture.cacheKey() || m_composed.watermark != watermark
        || m_composed.masked != IsMasked()) {
        QImage image = picture;
        // The painter detaches `image` from the shared picture, so the mark stays out of the
        // resource. The inner block ends the painter before the image is used again.
        if (watermark) {
            QPainter marker(&image);
            DrawWatermark(marker, image.rect());
        }
        if (IsMasked())
            image = WithMask(image, GetFittedMask(image.size()));
        m_composed = {picture.cacheKey(), watermark, IsMasked(), image};
    }
    painter.drawImage(area.TopLeft(), m_composed.image);
}
