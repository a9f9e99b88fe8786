#include "PlavEx/display/text/UnitText.h"

#include "Platform/Raster.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/pictures/PictureResources.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <QDateTime>
#include <QPainter>

#include <numeric>

CUnitText::CUnitText(CUnitOwner& owner, InsertCommand command) : CUnit(owner, command)
{
    // Binds the resource references to the project's root, which they lack after default
    // construction.
    InvalidateResources();
}

FontRecord CUnitText::DefaultFont()
{
    FontRecord font;
    font.height = -16;
    font.weight = FontRecord::kNormalWeight;
    font.SetFaceName("Liberation Sans");
    return font;
}

// The range is checked on reading too, because the preview state is shared: a value of 8 found
// there still gives 0.
int CUnitText::GetCurrentLanguage()
{
    return Preview().language >= 0 && Preview().language < kMaxLanguages ? Preview().language : 0;
}

void CUnitText::SetCurrentLanguage(int language)
{
    Preview().language = language >= 0 && language < kMaxLanguages ? language : 0;
}

void CUnitText::SetUseConvert(bool use)
{
    m_useConvert = use;
    if (!use)
        convert.DeleteContainedUnits(*this);
}

// The counts are narrowed to a byte, so the caller must keep them within 0 to 255; 256 would be
// stored as 0.
void CUnitText::SetDigits(int digitCount, int decimalCount)
{
    digits.value = uint8_t(digitCount);
    decimals.value = uint8_t(decimalCount);
}

void CUnitText::SetAlignment(HorAlign horizontal, VerAlign vertical)
{
    hAlign.value = horizontal;
    vAlign.value = vertical;
}

// Without `allLanguages` the existing entries keep their fonts, and the new one reaches just the
// default text and languages added later.
void CUnitText::SetDefaultFont(const FontRecord& newFont, bool allLanguages)
{
    font = newFont;
    if (!allLanguages)
        return;
    for (LangSet& language : languages)
        language.font = font;
}

void CUnitText::CopyTextFrom(const CUnitText& source)
{
    CopyCommonFrom(source);
    SetAlignment(source.hAlign.value, source.vAlign.value);
    SetTextColors({source.foreColor.value, source.backColor.value});
    SetDigits(source.digits.value, source.decimals.value);
    transparent.value = source.transparent.value;
    displayMode = source.displayMode;
    dataFormat = source.dataFormat;
    leadingZero.value = source.leadingZero.value;
    useChinese = source.useChinese;
    font = source.font;
    artStyle = source.artStyle;
    specialType = source.specialType;
    timeFormat = source.timeFormat;
    text.value = source.text.value;
    // Comes last, when the text, font, style, colours and alignment that the picture depends on
    // have been copied.
    RenderBitmap();
}

// Entries that remain keep their contents: going from 2 to 4 leaves 0 and 1 alone and adds two. A
// count of 0 turns the part back into one with a default text only.
void CUnitText::SetLanguageCount(int count)
{
    if (count >= 0)
        languages.resize(count, LangSet{{}, font});
}

CUnitText::LangSet CUnitText::GetLanguage(int index) const
{
    if (!IsMultiLanguage())
        return {text.value, font};
    // Entry 0 exists here, since a part without languages has returned above.
    return languages[index >= 0 && index < GetLanguageCount() ? index : 0];
}

void CUnitText::SetLanguage(int index, const QString& newText, const FontRecord& newFont)
{
    if (index >= 0 && index < GetLanguageCount())
        languages[index] = {newText, newFont};
}

void CUnitText::SetLanguageTexts(const QString& defaultText, const QStringList& texts)
{
    text.value = defaultText;
    SetLanguageCount(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        languages[i].text = texts[i];
}

// The chosen language is shared by all text parts, but a part may have fewer: with language 5
// chosen, one with three languages shows its entry 0.
int CUnitText::GetLanguageIndex() const
{
    if (!IsMultiLanguage())
        return kDefaultLanguage;
    return GetCurrentLanguage() < GetLanguageCount() ? GetCurrentLanguage() : 0;
}

std::vector<int> CUnitText::GetShownLanguages() const
{
    std::vector<int> indexes(std::max(1, GetLanguageCount()));
    // Three languages give 0, 1, 2; none gives the single index -1, which GetResource and
    // GetLanguage accept as the default text.
    std::iota(indexes.begin(), indexes.end(), IsMultiLanguage() ? 0 : kDefaultLanguage);
    return indexes;
}

QString CUnitText::GetDisplayText(int language) const
{
    const NumberLayout layout{dataFormat, digits.value, decimals.value, leadingZero.value};
    if (!text.IsRelated()) {
        // A fixed number is taken from the default text, whatever the language.
        if (displayMode != TextMode::Text)
            return FormatNumberPreview(text.value, layout);
        return language == kDefaultLanguage ? text.value : GetLanguage(language).text;
    }
    // Tested before the display mode, so that a number used as a password shows asterisks as well,
    // six of them for six digits.
    if (specialType == TextSpecialType::Password)
        return QString(layout.digits, u'*');
    if (displayMode != TextMode::Text) {
        // This is a unit inside the link; it hides the member `convert`, which holds the part's
        // own limits.
        const auto* convert = text.link.GetContainUnit<CUnitActConvert>();
        if (const CVariantData start = convert ? convert->PreviewAtStart() : CVariantData();
            IsFixValue(start.GetType()))
            return FormatNumberPreview(start.GetText(), layout);
        // A trend's scale shows the values of its marks as the panel first gives them.
        if (auto* chart = text.link.GetLinkUnit<CUnitTimeChart>()) {
            // If the link names no property of the chart, or one without a preview value, the
            // placeholder below is used.
            if (const EXPROPERTY* mark = chart->GetPropertyLink(text.link.GetPropertyIndex(), ExPropType::Own))
                if (const std::optional<QString> value = chart->PreviewOfValueMark(*mark))
                    return FormatNumberPreview(*value, layout);
        }
        return FormatNumberPlaceholder(layout);
    }
    // Reads the clock, so two calls can give different texts. OnDraw therefore fetches the text
    // once and measures and draws that same string.
    if (specialType == TextSpecialType::Time)
        return FormatTimePreview(QDateTime::currentDateTime(), timeFormat, layout.leadingZero);
    // One of a list of texts, such as the messages of events: the first stands for them.
    if (const auto* texts = text.link.GetContainUnit<CUnitSimArray>(); texts && texts->GetCount() > 0) {
        if (const std::optional<QString> first = texts->GetElementText(0))
            return *first;
    }
    // A Chinese character takes two of the digits, rounded up: 9 digits give (9 + 1) / 2 = 5
    // characters, against nine Latin letters.
    return useChinese ? QString((layout.digits + 1) / 2, u'中') : QString(layout.digits, u'A');
}

FontRecord CUnitText::GetTextFont(int language) const
{
    // Takes precedence over the fonts of the part and of its languages, for fixed texts too.
    if (useChinese)
        return GetOwner().GetDefaultFont();
    return language == kDefaultLanguage ? font : GetLanguage(language).font;
}

QSize CUnitText::MeasureDisplayText() const
{
    const int language = GetLanguageIndex();
    return MeasureText(GetDisplayText(language), GetTextFont(language), artStyle).size;
}

QSize CUnitText::MeasureFollowedNumber() const
{
    const NumberLayout layout{dataFormat, digits.value, decimals.value, leadingZero.value};
    return MeasureText(FormatNumberPlaceholder(layout), GetTextFont(GetLanguageIndex()), artStyle).size;
}

void CUnitText::OnChanged()
{
    CUnit::OnChanged();
    RenderBitmap();
}

void CUnitText::SetTextColors(TextColors colors)
{
    foreColor.value = colors.fore;
    backColor.value = colors.back;
}

// The languages get the font as well, because a part that has any does not show its default font.
void CUnitText::SetFont(const FontRecord& newFont)
{
    CUnit::SetFont(newFont);
    SetDefaultFont(newFont, true);
}

// Nothing is rendered here. The colours belong to the look that IsOutdated compares, so an art
// picture is renewed when it is next asked for.
void CUnitText::ConvertColors()
{
    SetTextColors({ConvertColor(foreColor.value), ConvertColor(backColor.value)});
    for (ColorRef* color : artStyle.Colors())
        *color = ConvertColor(*color);
}

void CUnitText::DescribeProperties(CPropertyTable& table)
{
    // The rows follow the order of the kProperty constants, the geometry taking 0 to 3 and the
    // display character 13. A row inserted in between would shift those after it.
    DescribeGeometry(table, {tr("X Coord"), tr("Y Coord"), tr("Height"), tr("Width")});
    table.Add(tr("Hor Align"), PROPERTYTYPE::Enum, hAlign);
    table.Add(tr("Ver Align"), PROPERTYTYPE::Enum, vAlign);
    table.Add(tr("Fore Color"), PROPERTYTYPE::Color, foreColor);
    table.Add(tr("Transparent"), PROPERTYTYPE::Bool, transparent);
    table.Add(tr("Back Color"), PROPERTYTYPE::Color, backColor);
    table.Add(tr("Text Content"), displayMode == TextMode::Text ? PROPERTYTYPE::Text : PROPERTYTYPE::Int, text);
    table.Add(tr("Integer digits"), PROPERTYTYPE::Int, digits).Types(ValueType::Int);
    table.Add(tr("Float Bit Length"), PROPERTYTYPE::Int, decimals).Types(ValueType::Int);
    table.Add(tr("leading Zero"), PROPERTYTYPE::Bool, leadingZero);
    table.Add(tr("Display Character"), PROPERTYTYPE::Text, displayChar).Types(ValueType::Own, ValueType::NoValue);
    // The source limits have the type of the conversion's mode, the target limits that of the
    // displayed format.
    table.Add(tr("Source Low Limit"), PROPERTYTYPE::Int, convert.sourceLow).Delivers(ValueTypeOf(convert.mode));
    table.Add(tr("Source Up Limit"), PROPERTYTYPE::Int, convert.sourceUp).Delivers(ValueTypeOf(convert.mode));
    table.Add(tr("Target Low Limit"), PROPERTYTYPE::Int, convert.targetLow).Delivers(ValueTypeOf(dataFormat));
    table.Add(tr("Target Up Limit"), PROPERTYTYPE::Int, convert.targetUp).Delivers(ValueTypeOf(dataFormat));
}

void CUnitText::OnDraw(QPainter& painter) const
{
    const int language = GetLanguageIndex();
    const auto place = [this](QSize size) { return AlignRect(size, GetRect(), hAlign.Get(), vAlign.Get()); };
    if (IsArtText()) {
        // Has to come before GetArtMask, which does not check by itself whether the fields have
        // changed.
        const QImage picture = GetShownBitmap(GetArtPicture(language).reference);
        MaskedBlit(painter, place(picture.size()).TopLeft(), picture,
                   transparent.Get() ? GetArtMask(language) : QImage());
        return;
    }
    const QString shown = GetDisplayText(language);
    const FontRecord shownFont = GetTextFont(language);
    const QSize size = MeasureText(shown, shownFont).size;
    const Rect placed = place(size);
    painter.save();
    // As much as the panel gets of a fixed text.
    if (IsStaticText()) {
        // The piece counts from the text's corner and is moved to where the text stands: one that
        // starts at (10, 0) in a text placed at (100, 50) clips from (110, 50). Intersecting keeps
        // any clip that the caller has set, and restore() brings it back.
        const Rect piece = ShownPiece(size, GetRect(), hAlign.Get(), vAlign.Get(), GetScreenBounds());
        painter.setClipRect(piece.Translated(placed.TopLeft()).ToQRect(), Qt::IntersectClip);
    }
    DrawTextLines(painter, placed, shown, shownFont, hAlign.Get(), foreColor.Get(),
                  transparent.Get() ? std::nullopt : std::optional(backColor.Get()));
    painter.restore();
}
