/*
 * Loads and draws the parts that show pictures: project images with an optional mask, one-bit
 * images in two colours, and a project image that may carry a watermark. LoadFields takes the
 * fields from the record in their stored order; Execute later reads the links and images through
 * the run context and paints on the canvas. Two further parts only read their records and draw
 * nothing. AddPictureParts at the end registers the final classes under their panel codes.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/AlignedUnit.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/Watermark.h"

namespace kestrum {

namespace {

/// A picture of the project, and the pixels of it that aren't drawn.
struct MaskedPicture
{
    int number = 0;
    std::span<const uint8_t> mask;
};

/// One picture for each text language, aligned in a box.
class CTextPicture final : public CAlignedUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CAlignedUnit::LoadFields(in);
        // One flag before the count decides for all entries whether a mask follows the number.
        const bool hasMasks = in.RawFlag();
        // A stored count of 0 still reads one entry, since Execute indexes the vector without
        // checking whether it is empty.
        m_entries.resize(std::max<size_t>(in.Raw().U8(), 1));
        for (MaskedPicture& entry : m_entries) {
            entry.number = in.Raw().U16();
            if (hasMasks)
                entry.mask = in.Blob();
        }
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        const MaskedPicture& entry = m_entries[run.Envir().LanguageEntry(m_entries.size())];
        const QImage& image = run.Envir().GetImage(entry.number);
        // The place is worked out from the size of the chosen picture, so the languages may have
        // pictures of different sizes.
        canvas.DrawImage(Place(run, image.size()), image, entry.mask);
        return Done(result);
    }

    std::vector<MaskedPicture> m_entries;
};

/// A one-bit image in two colours.
class CSingleImage final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        // The box must be loaded first, because m_bits takes its size from the stored width and
        // height.
        LoadFixedBox(in);
        m_ink = in.Color();
        m_transparent = in.Flag();
        m_paper = in.Color();
        m_bits = {in.Blob(), m_width.stored, m_height.stored};
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        // A transparent image passes no paper colour, and the link of that colour isn't read then.
        canvas.DrawMono(GetPosition(run), m_bits, m_ink(run),
                        m_transparent(run) ? std::nullopt : std::optional(m_paper(run)));
        return Done(result);
    }

    LinkedColor m_ink;
    LinkedFlag m_transparent;
    LinkedColor m_paper;
    MonoBits m_bits;
};

/// Two one-bit images over each other, each in a colour of its own.
class CDoubleImage final : public CVisualUnit
{
    struct Layer
    {
        LinkedColor color;
        MonoBits bits;
    };

    void LoadFields(CRecordReader& in) override
    {
        // Initializers in braces are evaluated from left to right, so the colour is read before
        // the bytes. The size comes from the box, so this may only be called after LoadFixedBox.
        const auto layer = [&] { return Layer{in.Color(), {in.Blob(), m_width.stored, m_height.stored}}; };
        LoadFixedBox(in);
        m_layers[0] = layer();
        // The value is dropped, but the read is needed to bring the reader to the second layer.
        in.Flag();
        m_layers[1] = layer();
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        const QPoint at = GetPosition(run);
        for (const Layer& layer : m_layers)
            canvas.DrawMono(at, layer.bits, layer.color(run));
        return Done(result);
    }

    std::array<Layer, 2> m_layers;
};

/// A picture of the project, perhaps under a watermark.
class CPanelMap final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        LoadPosition(in);
        m_picture.number = in.Raw().U16();
        if (in.RawFlag())
            m_picture.mask = in.Blob();
        m_hasWatermark = in.RawFlag();
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        // On a null canvas the position and the picture aren't looked up, and the result is left
        // untouched.
        if (canvas.IsNull())
            return true;
        const QPoint at = GetPosition(run);
        const QImage& image = run.Envir().GetImage(m_picture.number);
        canvas.DrawImage(at, image, m_picture.mask);
        if (m_hasWatermark && !image.isNull()) {
            // Made at the first draw that has a picture, then kept, so later passes only copy it.
            if (m_watermark.isNull())
                m_watermark = Watermark(image.size());
            canvas.Painter().drawImage(at, m_watermark);
        }
        return Done(result);
    }

    static QImage Watermark(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, which would otherwise show wherever the watermark
        // doesn't paint.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DrawWatermark(painter, image.rect());
        return image;
    }

    MaskedPicture m_picture;
    bool m_hasWatermark = false;
    QImage m_watermark;
};

/// An area that only a real panel draws in. Its position isn't kept.
class CPanelOnlyArea : public CVisualUnit
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        // The position is read only to get past it; the size after it is kept.
        in.Coordinate();
        in.Coordinate();
        m_width.stored = in.RawCoordinate();
        m_height.stored = in.RawCoordinate();
    }

    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) override { return true; }
};

/// The path of a machining job.
class CPathProgress final : public CPanelOnlyArea
{
    // Keeps nothing beyond the size that the base stores. The reads must still match the record in
    // number and order.
    void LoadFields(CRecordReader& in) override
    {
        constexpr int kTexts = 2;
        constexpr int kColors = 6;
        CPanelOnlyArea::LoadFields(in);
        in.Raw().U8();
        for (int text = 0; text < kTexts; ++text) {
            in.ShortText();
            in.AlwaysLink();
        }
        for (int color = 0; color < kColors; ++color)
            in.RawColor();
        in.Raw().U8();
    }
};

/// A picture that a macro paints.
class CMarcoDCMap final : public CPanelOnlyArea
{
    void LoadFields(CRecordReader& in) override
    {
        CPanelOnlyArea::LoadFields(in);
        in.Raw().U32();
        // The colour is in the record only when the flag is off.
        if (const bool transparent = in.RawFlag(); !transparent)
            in.RawColor();
    }
};

} // namespace

void AddPictureParts(CUnitFactory& factory)
{
    factory.Add<CSingleImage>(PanelCode::SingleImage);
    factory.Add<CDoubleImage>(PanelCode::DoubleImage);
    factory.Add<CPanelMap>(PanelCode::PanelMap);
    factory.Add<CTextPicture>(PanelCode::TextPicture);
    factory.Add<CPathProgress>(PanelCode::PathProgress);
    factory.Add<CMarcoDCMap>(PanelCode::MarcoDCMap);
}

} // namespace kestrum
