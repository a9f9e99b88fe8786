#include "PlavEx/transfer/resources/HstyFont.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/catalogue/PanelBitmaps.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/resources/Glyphs.h"

#include <QImage>

#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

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

/// A font's glyphs as the panel gets them: their height, each one's width, and their pictures for panels whose pictures
/// go by rows or by columns, made when first asked for.
struct FontGlyphs
{
    FontRecord font;
    FontKind kind;
    QString language;
    QStringList characters;
    int height;
    std::vector<int> widths;
    std::map<PictureDataType, CDownData> pictures;
};

/// A font gives the same glyphs for as long as the program runs, and every compile goes through all of them, tens of
/// thousands in a Unicode font, to measure them and again to draw them: those of the last few fonts are kept.
class CKeptGlyphs
{
public:
    static CKeptGlyphs& Instance()
    {
        static CKeptGlyphs kept;
        return kept;
    }

    std::shared_ptr<FontGlyphs> Measured(const FontRecord& font, FontKind kind)
    {
        // Single-byte characters follow the language.
        const QString language = CEnvironment::Instance().GetLanguage();
        const std::lock_guard lock(m_mutex);
        const auto kept = std::ranges::find_if(m_fonts, [&](const std::shared_ptr<FontGlyphs>& glyphs) {
            return glyphs->font == font && glyphs->kind == kind && glyphs->language == language;
        });
        if (kept != m_fonts.end()) {
            std::rotate(m_fonts.begin(), kept, kept + 1);
            return m_fonts.front();
        }
        auto glyphs = std::make_shared<FontGlyphs>(
            FontGlyphs{.font = font, .kind = kind, .language = language, .characters = GetCharacters(kind)});
        const std::optional<COpenFontFamilies> open =
            kind == FontKind::Unicode ? std::make_optional<COpenFontFamilies>(font.ToQFont()) : std::nullopt;
        const CGlyphRenderer renderer(font);
        glyphs->height = renderer.GetHeight();
        for (const QString& character : glyphs->characters)
            glyphs->widths.push_back(renderer.GetWidth(character));
        m_fonts.insert(m_fonts.begin(), glyphs);
        if (m_fonts.size() > kKeptFonts)
            m_fonts.pop_back();
        return glyphs;
    }

    CDownData Pictures(const FontRecord& font, FontKind kind, const CPanel& panel)
    {
        const std::shared_ptr<FontGlyphs> glyphs = Measured(font, kind);
        const PictureDataType order = panel.GetImagePictureDataType();
        const std::lock_guard lock(m_mutex);
        const auto kept = glyphs->pictures.find(order);
        if (kept != glyphs->pictures.end())
            return kept->second;
        CGlyphRenderer renderer(font);
        CDownData data;
        for (size_t i = 0; i < glyphs->widths.size(); ++i) {
            const QImage picture = renderer.RenderGlyph(glyphs->characters[qsizetype(i)], glyphs->widths[i]);
            data.AddCounted(ToMonoBitsWhite16(panel, picture).value_or(QByteArray()));
        }
        const CDownData made = glyphs->pictures.emplace(order, std::move(data)).first->second;
        // The pictures of a large font take megabytes: the oldest go first, but never the latest font's.
        qint64 bytes = 0;
        for (auto font = m_fonts.begin(); font != m_fonts.end(); ++font) {
            for (const auto& [kind, pictures] : (*font)->pictures) {
                for (int i = 0; i < pictures.GetCount(); ++i)
                    bytes += pictures.GetBlockSize(i);
            }
            if (bytes > kMostPictureBytes && font != m_fonts.begin()) {
                m_fonts.erase(font, m_fonts.end());
                break;
            }
        }
        return made;
    }

private:
    static constexpr size_t kKeptFonts = 8;
    static constexpr qint64 kMostPictureBytes = qint64{32} << 20;
    std::mutex m_mutex;
    /// The latest first.
    std::vector<std::shared_ptr<FontGlyphs>> m_fonts;
};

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
    return CKeptGlyphs::Instance().Pictures(m_font, m_kind, panel);
}

bool CHstyFont::WriteDownload(CTArchive& ar, CDownContext& /*context*/)
{
    constexpr uint16_t kBitsPerPixel = 1;
    const std::shared_ptr<const FontGlyphs> glyphs = CKeptGlyphs::Instance().Measured(m_font, m_kind);
    if (glyphs->widths.empty())
        return false;
    ar << uint16_t(glyphs->height) << uint16_t(glyphs->widths.size()) << kBitsPerPixel;
    return true;
}

bool CHstyFont::WriteBody(CTArchive& ar, CDownContext& context)
{
    const std::shared_ptr<const FontGlyphs> glyphs = CKeptGlyphs::Instance().Measured(m_font, m_kind);
    const std::vector<int>& widths = glyphs->widths;
    if (widths.empty())
        return false;
    if (std::reduce(widths.begin(), widths.end(), qint64{0}) * glyphs->height > kMostFontPixels) {
        throw CArchiveException(
            CArchiveException::Cause::None,
            QCoreApplication::translate("CHstyFont", "The font %1, %2 pixels high, is too large for a panel.")
                .arg(m_font.FaceName())
                .arg(glyphs->height));
    }

    // Glyphs that were kept under another language, or on a computer with other fonts, don't fit this table.
    if (HasCurrentData() && !GlyphsFit(GetData(), widths, glyphs->height))
        ClearSecondStamp();
    const CDownData& pictures = BuildDownloadData(context);

    std::vector<CTArchive::Placeholder<uint32_t>> offsets;
    for (const int width : widths) {
        ar << uint16_t(width);
        offsets.push_back(ar.Reserve<uint32_t>());
    }
    for (int i = 0; i < int(offsets.size()); ++i) {
        ar.Patch(offsets[size_t(i)], context.OffsetOfEnd(ar));
        pictures.WriteAt(ar, i);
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
