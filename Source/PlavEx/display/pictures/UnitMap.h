#pragma once

#include "PlavEx/parts/Unit.h"
#include "PlavEx/transfer/resources/MapBits.h"
#include "PlavEx/tree/ResRef.h"

#include <QImage>

enum class PictureMode : uint8_t { Tile = 0, Stretch = 1 };

/// A picture, turned by quarter turns and fitted to the part. The pixels are resources of the project; of several
/// pictures the part shows the one that is nearest its own size.
class CUnitMap : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitMap)

public:
    /// While one of these lives, pictures are drawn without their watermark.
    class CWithoutWatermarks
    {
    public:
        CWithoutWatermarks();
        ~CWithoutWatermarks();
        Q_DISABLE_COPY_MOVE(CWithoutWatermarks)
    };

    /// Asks the user for an existing file that passes the name filter; an empty answer cancels.
    using FileChooser = std::function<QString(const QString& filter)>;

    explicit CUnitMap(CUnitOwner& owner);

    PictureMode pictureMode = PictureMode::Stretch;
    /// The picture is drawn through the mask, if there is one.
    bool transparent = false;

    /// The model has no dialogs, so the editor says how a part that is being placed gets its file.
    static void SetFileChooser(FileChooser chooser);
    /// The name filter, in Qt's form, for the picture files that can be read.
    static QString GetFileFilter();
    /// Null if the file can't be read.
    static QImage LoadBitmapFile(const QString& path);

    // The pictures. What answers false has changed nothing.

    bool SetPictureBitmap(const QImage& picture);
    bool LoadPictureFile(const QString& path) { return SetPictureBitmap(LoadBitmapFile(path)); }
    void SetPictureList(const std::vector<QImage>& pictures);
    /// A picture that keeps its own size, and is transparent where it has the key colour.
    void SetPictureFromBitmapWithKey(const QImage& picture, ColorRef key);
    /// Takes the rectangle, the picture that `other` shows, its mode and its mask. It may be of another project.
    void CopyPictureFrom(const CUnitMap& other);
    /// In full colour.
    std::vector<QImage> GetPictureBitmaps() const;
    /// Of the picture that is shown, before it is turned and fitted; 0 by 0 if there is none.
    QSize GetPictureSize() const;

    // The mask: white where the picture is transparent.

    /// Makes the pixels of one colour transparent; by default those like the top left one.
    void MakeMask(std::optional<ColorRef> key = {});
    /// The bright pixels of `mask` become the transparent ones.
    void SetMaskBitmap(const QImage& mask);
    bool LoadMaskFile(const QString& path);
    /// Null if there is none.
    QImage GetMaskBitmap() const { return m_mask.ToBitmap(); }
    void ClearMask() { SetMaskBitmap({}); }

    /// Clockwise, from -270 to 270 degrees.
    int GetRotation() const { return m_rotation; }
    /// Turns by the whole quarter turns in `degrees`; width and height follow.
    void Rotate(int degrees);
    /// Pictures of the library show a watermark in the editor and the simulator.
    bool HasWatermark() const { return m_watermark; }
    void SetWatermark(bool on) { m_watermark = on; }

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    void RegisterResources() override;
    bool HasPictures() const override { return CUnit::HasPictures() || m_watermark; }
    /// A part without a picture asks for one first.
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    QString GetClassName() const override { return tr("Picture"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    /// The last preview, and what it was made of.
    struct Composed
    {
        qint64 pictureKey = 0;
        bool watermark = false;
        bool masked = false;
        QImage image;
    };

    void SetPictures(std::vector<CResRef> pictures);
    bool ChoosePictureFile();
    const CResRef& GetChosenPicture() const;
    /// The chosen picture as the part shows it, made now if need be.
    const CResRef& GetView() const;
    int GetClockwiseTurn() const { return (m_rotation % 360 + 360) % 360; }
    bool IsMasked() const { return transparent && !m_mask.IsEmpty(); }
    QImage GetFittedMask(QSize size) const;

    void SerializeReferences(CTArchive& ar);
    void SerializeByContent(CTArchive& ar);
    void LoadOldFields(CPartArchive& ar);

    /// Never empty: without a picture it holds an invalid reference.
    std::vector<CResRef> m_pictures;
    mutable CResRef m_view;
    /// At the picture's own size.
    CMapBits m_mask;
    int32_t m_rotation = 0;
    bool m_watermark = true;
    EXPROPERTY m_keyColorLink;
    /// Offered for linking only.
    std::array<Linked<ColorRef>, 4> m_colors;
    mutable Composed m_composed;
};
