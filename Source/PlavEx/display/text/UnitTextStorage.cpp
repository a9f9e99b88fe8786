// The text part's stored form.

#include "PlavEx/display/text/UnitText.h"

#include "Platform/CodePage.h"
#include "PlavEx/parts/PartArchive.h"

namespace {

/// The font record of the first text versions, which has room for ten characters of the face name.
FontRecord ReadShortFontRecord(CTArchive& ar)
{
    constexpr int kFaceNameBytes = 10;
    FontRecord font;
    // Reads raw bytes into the record, so the members of FontRecord before the face name must keep
    // their stored layout.
    ar.Read(&font, offsetof(FontRecord, faceName));
    font.SetFaceName(FromCodePageField(ar.ReadBytes(kFaceNameBytes)));
    return font;
}

} // namespace

void CUnitText::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    // References from before would belong to the fields that are about to be replaced.
    if (ar.IsLoading())
        InvalidateResources();
    if (ar.IsOld()) {
        LoadOldFields(ar);
        return;
    }

    // Whoever loads a picture takes it to show what the fields say.
    for (int language = kDefaultLanguage; language < GetLanguageCount(); ++language) {
        // The loop starts at -1, so m_resource is checked even if the part has languages.
        if (IsOutdated(language))
            GetResource(language).reference.Reset();
    }

    // From here on the order of the calls is the stored format, for loading and storing alike.
    ar.U8(useChinese, displayMode, dataFormat, leadingZero.value);
    ar.Text(text.value);
    ar.U8(hAlign.value, vAlign.value);
    ar.Color(backColor.value);
    ar.Color(foreColor.value);
    ar.Raw().Fields(font);
    ar.U8(decimals.value, digits.value, transparent.value);
    SerializeLinks(ar);
    ar.Link(leadingZero.link);
    SerializeArtStyle(ar);
    ar.Link(displayChar.link);
    ar.U8(specialType, timeFormat);
    // A part buffer holds no references. A part loaded from one renders its art pictures when they
    // are first needed.
    if (!ar.Raw().Has(SerialFlags::PartBuffer))
        ar.Raw().Fields(m_resource.reference, m_wideFont);
    SerializeLanguages(ar);
    // Older files leave the flag as it is, false in a new part, and then no conversion is read
    // below.
    if (ar.Since(104))
        ar.I32(m_useConvert);
    if (m_useConvert)
        convert.Serialize(ar);
    if (ar.Since(106))
        ar.I32(unicodeFont);

    // The look is not stored. Taking it from the loaded fields makes IsOutdated accept the loaded
    // pictures instead of having them rendered again, so this must follow the reading of the
    // fields and languages.
    if (ar.IsLoading() && artStyle.HasEffect()) {
        for (const int language : GetShownLanguages())
            GetResource(language).look = GetArtLook(language);
    }
}

// Both formats share this order. The link of `leadingZero` is left out because old files have it
// only from version 3 on.
void CUnitText::SerializeLinks(CPartArchive& ar)
{
    for (EXPROPERTY* link : {&hAlign.link, &vAlign.link, &backColor.link, &foreColor.link, &digits.link, &decimals.link,
                             &transparent.link, &text.link})
        ar.Link(*link);
}

void CUnitText::SerializeArtStyle(CPartArchive& ar)
{
    ar.Raw().Fields(artStyle);
    for (ColorRef* color : artStyle.Colors())
        ar.FitColor(*color);
}

void CUnitText::SerializeLanguages(CPartArchive& ar)
{
    // The entries have to exist before the loop reads into them.
    SetLanguageCount(ar.Count(languages.size(), sizeof(FontRecord)));
    if (IsMultiLanguage())
        ar.I32(fontForAll);
    for (int i = 0; i < GetLanguageCount(); ++i) {
        ar.Raw().Fields(languages[i].text, languages[i].font);
        if (!ar.Raw().Has(SerialFlags::PartBuffer))
            ar.Raw().Fields(GetResource(i).reference);
    }
}

// The version tests tell which fields a file has. One of version 3 has `leadingZero` and its link,
// but the short font record and no art style or special type; what is absent keeps its present
// value.
void CUnitText::LoadOldFields(CPartArchive& ar)
{
    const int version = ar.OldClassVersion();
    if (version > 4)
        ar.U8(useChinese);
    ar.U8(displayMode, dataFormat);
    if (version > 2)
        ar.U8(leadingZero.value);
    // Needs the display mode and format read above, which decide how the value is stored.
    LoadOldValue(ar.Raw(), version);
    ar.U8(hAlign.value, vAlign.value);
    ar.Color(backColor.value);
    ar.Color(foreColor.value);
    if (version < 4)
        font = ReadShortFontRecord(ar.Raw());
    else
        ar.Raw().ReadLogfontA(font);
    ar.U8(decimals.value, digits.value, transparent.value);
    SerializeLinks(ar);
    if (version > 2)
        ar.Link(leadingZero.link);
    if (version > 5)
        SerializeArtStyle(ar);
    if (version > 6) {
        ar.Raw().ReadOldStringA(ar.Raw().Read<uint16_t>(), displayChar.value);
        ar.Link(displayChar.link);
    }
    if (version > 7)
        ar.U8(specialType, timeFormat);
}

void CUnitText::LoadOldValue(CTArchive& ar, int version)
{
    text.value.clear();
    // Version 1 gives the length of the text in one byte, later ones in two.
    if (displayMode == TextMode::Text)
        ar.ReadOldStringA(version == 1 ? ar.Read<uint8_t>() : ar.Read<uint16_t>(), text.value);
    else if (IsFloatFormat(dataFormat))
        text.value = QString::asprintf("%f", ar.Read<double>());
    else
        text.value = QString::number(ar.Read<int32_t>());
}
