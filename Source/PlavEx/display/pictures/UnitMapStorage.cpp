// The picture part's stored form.

#include "PlavEx/display/pictures/UnitMap.h"

#include "Platform/Raster.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/tree/EditSourceMap.h"
#include "PlavEx/tree/HstyRoot.h"

namespace {

/// Before version 118 a part had exactly one picture.
int SerializePictureCount(CTArchive& ar, size_t count)
{
    return ar.Version() >= 118 ? ar.Count(count, sizeof(int32_t)) : 1;
}

/// Old files hold the two halves of a BMP file, without the head that joins them.
QImage ReadOldPicture(CTArchive& ar)
{
    // The missing head is 14 bytes: two letters, the file size, a zero and the offset of the
    // pixels. With 40 bytes of info and 100 of pixels the size is 154 and the offset 54.
    constexpr qsizetype kFileHeadBytes = 14;
    const QByteArray info = ar.ReadBytes(ar.Read<uint32_t>());
    const QByteArray pixels = ar.ReadBytes(ar.Read<uint32_t>());

    CTArchive file;
    file.Write("BM", 2);
    file << uint32_t(kFileHeadBytes + info.size() + pixels.size()) << uint32_t(0)
         << uint32_t(kFileHeadBytes + info.size());
    file.Write(info);
    file.Write(pixels);
    const QImage picture = QImage::fromData(file.View(), "BMP");
    // A null picture is accepted just where no pixels were stored, as for a part without a
    // picture.
    ar.Require(!picture.isNull() || pixels.isEmpty());
    return picture;
}

} // namespace

void CUnitMap::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    if (ar.IsLoading()) {
        // Clears what the part held before, since a stored part without picture or mask would not
        // overwrite it.
        SetPictures({});
        ClearMask();
    }
    if (ar.IsOld()) {
        LoadOldFields(ar);
        return;
    }

    ar.U8(pictureMode, transparent);
    ar.Link(m_keyColorLink);
    ar.I32(m_rotation);
    // A part buffer carries imported pictures by their pixels; otherwise references are enough.
    if (ar.Raw().Has(SerialFlags::PartBuffer))
        SerializeByContent(ar.Raw());
    else
        SerializeReferences(ar.Raw());
    // Stored a second time, directly before the mask whose presence it decides. A mask that is
    // switched off is not stored.
    ar.U8(transparent);
    if (transparent)
        ar.Raw().Fields(m_mask);
    if (ar.Since(109))
        ar.I32(m_watermark);
}

void CUnitMap::SerializeReferences(CTArchive& ar)
{
    // Called for its effect on m_view, so that the view stored below fits the present size, mode
    // and turn.
    if (ar.IsStoring())
        GetView();
    std::vector<CResRef> pictures = m_pictures;
    pictures.resize(SerializePictureCount(ar, pictures.size()), CResRef(&GetOwner().GetRoot()));
    for (CResRef& picture : pictures)
        ar.Fields(picture);
    // Has to come before m_view is read, because SetPictures resets it.
    if (ar.IsLoading())
        SetPictures(std::move(pictures));
    ar.Fields(m_view);
}

// The type goes first, as it decides what follows. If it is none of the three handled here,
// nothing follows, and on loading the part stays without a picture.
void CUnitMap::SerializeByContent(CTArchive& ar)
{
    CResRef chosen = GetChosenPicture();
    ResourceType type = chosen.GetType();
    ar.Fields(type);

    if (type == ResourceType::KeptPictures || type == ResourceType::DownMaps) {
        CResRef view = GetView();
        ar.Fields(chosen, view);
        // The view just read is dropped, since GetView returns pictures of these types unchanged.
        if (ar.IsLoading())
            SetPictures({chosen});
    } else if (type == ResourceType::Pictures && ar.IsStoring()) {
        std::vector<CEditSourceMap*> sources;
        for (const CResRef& picture : m_pictures) {
            // References that don't resolve are left out before the count is written, so that the
            // count matches the pictures behind it.
            if (auto* source = picture.ResolveAs<CEditSourceMap>())
                sources.push_back(source);
        }
        SerializePictureCount(ar, sources.size());
        for (CEditSourceMap* source : sources)
            source->Serialize(ar);
    } else if (type == ResourceType::Pictures) {
        std::vector<CResRef> pictures(SerializePictureCount(ar, 0));
        for (CResRef& picture : pictures) {
            // Each loaded picture becomes a new node of this part's root.
            const auto source = MakeNode<CEditSourceMap>(&GetOwner().GetRoot());
            source->Serialize(ar);
            picture = GetOwner().GetRoot().RefResource(type, source);
        }
        SetPictures(std::move(pictures));
    }
}

void CUnitMap::LoadOldFields(CPartArchive& ar)
{
    const int version = ar.OldClassVersion();
    if (version > 2)
        ar.Raw().Skip(sizeof(uint16_t));
    const QImage picture = ReadOldPicture(ar.Raw());
    SetPictureBitmap(picture);

    if (version > 1) {
        // The stored flag means tiled, the opposite of the enum's numbering, so it can't be read
        // straight into the mode.
        pictureMode = ar.Raw().Read<bool>() ? PictureMode::Tile : PictureMode::Stretch;
        ar.U8(transparent);
        ar.Link(m_keyColorLink);
        // The length of the mask's bits isn't stored but follows from the picture's size, which is
        // why the picture is read first.
        if (ar.Raw().Read<bool>())
            m_mask.SetBits(ar.Raw().ReadBytes(MonoRowBytes(picture.width(), 2) * picture.height()), picture.size());
        return;
    }

    ColorRef key = kWhite;
    ar.U8(transparent);
    ar.U32(key);
    ar.Link(m_keyColorLink);
    ar.SkipLink();
    // The oldest form stores a key colour instead of a mask, so the mask is derived from the
    // picture set above.
    if (transparent)
        MakeMask(key);
}
