// The text part's pictures and fonts, and its panel record.

#include "PlavEx/display/text/UnitText.h"

#include "Platform/Raster.h"
#include "PlavEx/display/pictures/PictureResources.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyRoot.h"

namespace {

// Writes the byte count and then the rows. The dimensions are not included, so a static text
// writes its height and width beforehand.
void WriteTextBits(CRecordWriter& out, const QImage& bits)
{
    const QByteArray rows = PackMonoRows(bits, SetBits::White);
    out.I32(rows.size());
    out.Raw().Write(rows);
}

} // namespace

// Must cover all that affects the rendering: a field added to ArtLook but left out here would let
// an old picture pass as current.
bool CUnitText::ArtLook::IsSameAs(const ArtLook& other) const
{
    return text == other.text && font == other.font && style.LooksLike(other.style) && fore == other.fore
           && back == other.back && area == other.area && horizontal == other.horizontal && vertical == other.vertical
           && screen == other.screen;
}

Rect CUnitText::ArtLook::Piece() const
{
    // The size is measured with the effects, because RenderText counts the piece within the room
    // that includes them.
    return ShownPiece(MeasureText(text, font, style).size, area, horizontal, vertical, screen);
}

CUnitText::ArtLook CUnitText::GetArtLook(int language) const
{
    // The values go by position in ArtLook. The two colours have the same type, so swapping them
    // would still compile.
    return {GetDisplayText(language),
            GetTextFont(language),
            artStyle,
            foreColor.Get(),
            backColor.Get(),
            GetRect(),
            hAlign.Get(),
            vAlign.Get(),
            GetScreenBounds()};
}

Rect CUnitText::GetScreenBounds() const
{
    // A text that a link moves may land anywhere, and shows there what lies within its rectangle.
    return placeMayMove ? GetRect().Normalized() : Rect::FromSize({0, 0}, GetOwner().GetLcdSize());
}

// `language` must be kDefaultLanguage or an index into `languages`. The picture list is brought to
// the number of languages on each call, so it need not be maintained when languages are added or
// removed. The returned reference lasts until that list is resized or cleared.
CUnitText::Resource& CUnitText::GetResource(int language) const
{
    m_languagePictures.resize(languages.size(), {CResRef(&GetOwner().GetRoot()), {}, {}});
    return language == kDefaultLanguage ? m_resource : m_languagePictures[language];
}

bool CUnitText::IsOutdated(int language) const
{
    const Resource& resource = GetResource(language);
    // Only text pictures can be outdated; a font held in m_resource has another type. A picture is
    // also outdated once the part has lost its effect or has been linked to a register, even if
    // the look is unchanged.
    return resource.reference.GetType() == ResourceType::TextPictures
           && !(IsArtText() && resource.look.IsSameAs(GetArtLook(language)));
}

CUnitText::Resource& CUnitText::GetArtPicture(int language) const
{
    Resource& resource = GetResource(language);
    // The second test covers a reference that leads to no picture, as after InvalidateResources,
    // which IsOutdated does not report.
    if (IsOutdated(language) || !GetShownMap(resource.reference)) {
        const ArtLook look = GetArtLook(language);
        const QImage picture = RenderText(look.text, look.font, look.style, look.fore, look.back, look.Piece());
        // Picture and look are replaced together, and the mask is emptied so that GetArtMask
        // renders one that fits.
        resource = {GetOwner().GetRoot().RefPicture(ResourceType::TextPictures, picture), look, {}};
    }
    return resource;
}

const QImage& CUnitText::GetArtMask(int language) const
{
    Resource& resource = GetResource(language);
    // A mask that exists is returned without a check against the fields. It is dropped when
    // GetArtPicture renders anew or the resources are invalidated.
    if (resource.mask.isNull()) {
        const ArtLook look = GetArtLook(language);
        resource.mask = RenderTextMask(look.text, look.font, look.style, look.Piece());
        // A picture from the project file may have been rendered with the fonts of another machine.
        if (const CHstyMap* map = GetShownMap(resource.reference))
            resource.mask = resource.mask.scaled(map->GetSize());
    }
    return resource.mask;
}

// Leaves references that know just the project's root. The language list may stay empty, as
// GetResource fills it again.
void CUnitText::InvalidateResources()
{
    m_wideFont = CResRef(&GetOwner().GetRoot());
    m_resource = {m_wideFont, {}, {}};
    m_languagePictures.clear();
}

// The old references go in any case, so a part that has stopped being an art text keeps no
// picture.
void CUnitText::RenderBitmap()
{
    InvalidateResources();
    if (!IsArtText())
        return;
    for (const int language : GetShownLanguages())
        GetArtPicture(language);
}

void CUnitText::RegisterResources()
{
    // Afresh, so that the pictures match the masks, which are rendered when the record is written.
    RenderBitmap();
    // A static text needs no resource, because its bits are written into the record itself.
    if (text.IsRelated()) {
        RegisterFonts();
    } else if (IsArtText()) {
        for (const int language : GetShownLanguages()) {
            CResRef& picture = GetResource(language).reference;
            // The reference for the download is stored back, since WriteFixedTexts looks up the
            // map index through it. Registering must therefore precede WriteDownload.
            picture = GetOwner().RefDownMap(picture);
        }
    }
}

void CUnitText::RegisterFonts()
{
    CUnitOwner& owner = GetOwner();
    // A number shown as a password or time needs characters other than digits, so it is given a
    // character font. A plain number gets the number font.
    const bool showsCharacters = displayMode == TextMode::Text || specialType != TextSpecialType::Normal;
    const bool wide = showsCharacters && (unicodeFont || useChinese);
    const FontRecord shownFont = wide ? owner.GetDefaultFont() : font;
    // If both flags are set, the Unicode font is chosen over the Chinese one.
    if (wide)
        m_wideFont = owner.RefFont(unicodeFont ? FontKind::Unicode : FontKind::Gb2312, shownFont);
    // The record of a number has no place for the wide font.
    if (!unicodeFont || displayMode == TextMode::Number)
        m_resource.reference = owner.RefFont(showsCharacters ? FontKind::SingleByte : FontKind::Number, shownFont);
}

bool CUnitText::IsDynamic() const
{
    // The colours of an art text are already part of its picture, so links on them do not make it
    // dynamic. A text that follows a register is dynamic through `text` itself.
    return HasGeometryLinks() || AnyRelated(hAlign, vAlign, text)
           || (IsStaticText() && AnyRelated(foreColor, transparent, backColor));
}

void CUnitText::WriteDownload(CRecordWriter& out) const
{
    const bool number = displayMode == TextMode::Number;
    // The display mode matters only with a link: a fixed number is written as a static or art
    // text.
    if (text.IsRelated())
        out.Begin(number ? GetNumberCode() : PanelCode::LinkedText);
    else
        out.Begin(IsArtText() ? PanelCode::ArtText : PanelCode::StaticText);
    out.Geometry();
    out.U8(hAlign, vAlign);
    // An art picture contains its colours, so the record has just the plain transparency flag,
    // which also tells whether masks follow.
    if (IsArtText()) {
        out.U8(transparent.value);
    } else {
        out.Color(foreColor);
        out.U8(transparent);
        out.Color(backColor);
    }

    if (!text.IsRelated()) {
        WriteFixedTexts(out);
        return;
    }
    // An empty stored value, and the link that replaces it.
    out.U8(0);
    out.Link(text.link);
    if (number)
        WriteLinkedNumber(out);
    else
        WriteLinkedText(out);
}

void CUnitText::WriteFixedTexts(CRecordWriter& out) const
{
    const std::vector<int> shown = GetShownLanguages();
    out.Count8(std::ssize(shown));
    for (const int language : shown) {
        if (IsArtText()) {
            // The picture's size is not written here, just its index among the maps of the
            // download.
            out.U16(out.Context().GetMapIndex(GetResource(language).reference));
            if (transparent.value)
                WriteTextBits(out, GetArtMask(language));
        } else {
            const LangSet entry = GetLanguage(language);
            // Only the piece that shows is rendered, but a text that no picture could hold is refused as a whole.
            const QSize whole = MeasureText(entry.text, entry.font).size;
            // A text of empty size is allowed: RenderTextBits returns a null image for it, and 0
            // is written for both height and width.
            if (!whole.isEmpty() && !CanBePicture(whole))
                out.Refuse(tr("the text is too large for a panel."));
            const QImage bits =
                RenderTextBits(entry.text, entry.font, hAlign.value,
                               ShownPiece(whole, GetRect(), hAlign.value, vAlign.value, GetScreenBounds()));
            out.Coord(bits.height());
            out.Coord(bits.width());
            WriteTextBits(out, bits);
        }
    }
}

void CUnitText::WriteLinkedText(CRecordWriter& out) const
{
    out.U8(digits.value);
    // Both font indexes are written in any case, so that the fields after them keep their place
    // even if one font is not registered.
    out.U16(out.Context().GetFontIndex(m_resource.reference));
    out.U16(out.Context().GetFontIndex(m_wideFont));
    out.U8(specialType);
    // The record is two values longer for a time, so `specialType` has to be written before them.
    if (specialType == TextSpecialType::Time)
        out.U8(timeFormat, leadingZero.value);
}

void CUnitText::WriteLinkedNumber(CRecordWriter& out) const
{
    out.U8(dataFormat, digits, decimals, leadingZero);
    out.U16(out.Context().GetFontIndex(m_resource.reference));
    // The flag goes first, because the conversion's data follow only if it is set.
    out.U8(specialType, m_useConvert);
    if (m_useConvert)
        convert.WriteDownload(out);
}
