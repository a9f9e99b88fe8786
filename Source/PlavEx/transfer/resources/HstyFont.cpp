#include "PlavEx/transfer/resources/HstyFont.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/catalogue/PanelBitmaps.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/resources/Glyphs.h"

#include <QImage>

#include <numeric>

namespace {

/// Of all glyphs together: 16 MB in the image, which holds the Chinese set at 120 pixels.
constexpr qint64 kMostFontPixels = qint64{1} << 27;

bool GlyphsFit(const CDownData& glyphs, const std::vector<int>& widths, int height)
{
    if (glyphs.GetCount() != int(widths.size()))
        return false;
    for (int i = 0; i < glyphs.GetCount(); ++i) {
        if (glyphs.GetBlockSize(i) != qsizetype(sizeof(int32_t)) + height * RowBytesAligned(widths[size_t(i)], 1, 1))
            return false;
    }
    return true;
}

} // namespace

void CHstyFont::SetFont(const FontRecord& font)
{
    m_font = font;
    ClearSecondStamp();
}

bool CHstyFont::IsSameAs(const CHsty& other) const
{
    // The glyphs follow from the kind and the font, so a font asked for again is the one that already holds them,
    // rendered or not: its index stays, and so do those of the texts that show it.
    const auto* font = dynamic_cast<const CHstyFont*>(&other);
    return font && font->m_kind == m_kind && font->m_font == m_font;
}

bool CHstyFont::Serialize(CTArchive& ar)
{
    CHstyDownRes::Serialize(ar);
    ar.Fields(m_kind, m_font);
    return true;
}

CDownData CHstyFont::RenderData(const CPanel& panel) const
{
    const CGlyphRenderer renderer(m_font);
    CDownData data;
    for (const QString& character : GetCharacters(m_kind)) {
        const QByteArray bits = ToMonoBitsWhite16(panel, renderer.RenderGlyph(character)).value_or(QByteArray());
        CTArchive glyph;
        glyph << int32_t(bits.size());
        glyph.Write(bits);
        data.AddArchive(glyph);
    }
    return data;
}

bool CHstyFont::WriteDownload(CTArchive& ar, CDownContext& /*context*/)
{
    constexpr uint16_t kBitsPerPixel = 1;
    const qsizetype count = GetCharacters(m_kind).size();
    if (count == 0)
        return false;
    ar << uint16_t(CGlyphRenderer(m_font).GetHeight()) << uint16_t(count) << kBitsPerPixel;
    return true;
}

bool CHstyFont::WriteBody(CTArchive& ar, CDownContext& context)
{
    const QStringList characters = GetCharacters(m_kind);
    if (characters.isEmpty())
        return false;
    const CGlyphRenderer renderer(m_font);
    std::vector<int> widths;
    for (const QString& character : characters)
        widths.push_back(renderer.GetWidth(character));
    if (std::reduce(widths.begin(), widths.end(), qint64{0}) * renderer.GetHeight() > kMostFontPixels) {
        throw CArchiveException(
            CArchiveException::Cause::None,
            QCoreApplication::translate("CHstyFont", "The font %1, %2 pixels high, is too large for a panel.")
                .arg(m_font.FaceName())
                .arg(renderer.GetHeight()));
    }

    // Glyphs that were kept under another language, or on a computer with other fonts, don't fit this table.
    if (HasCurrentData() && !GlyphsFit(GetData(), widths, renderer.GetHeight()))
        ClearSecondStamp();
    const CDownData& glyphs = BuildDownloadData(context);

    std::vector<CTArchive::Placeholder<uint32_t>> offsets;
    for (const int width : widths) {
        ar << uint16_t(width);
        offsets.push_back(ar.Reserve<uint32_t>());
    }
    for (int i = 0; i < int(offsets.size()); ++i) {
        ar.Patch(offsets[size_t(i)], context.OffsetOfEnd(ar));
        glyphs.WriteAt(ar, i);
    }
    return true;
}

int CHstyFontList::AddFont(FontKind kind, const FontRecord& font)
{
    return AddResource(MakeNode<CHstyFont>(GetOwner(), kind, font));
}

void CHstyFontList::UpdateDefaultFont(const FontRecord& font)
{
    const std::vector<CHstyFont*> fonts = Children<CHstyFont>();
    const auto chinese = std::ranges::find(fonts, FontKind::Gb2312, &CHstyFont::GetKind);
    if (chinese != fonts.end())
        (*chinese)->SetFont(font);
}
