#pragma once

#include "PlavEx/display/text/TextFormat.h"
#include "PlavEx/display/text/TextRendering.h"
#include "PlavEx/parts/Convert.h"
#include "PlavEx/tree/ResRef.h"

/// A fixed text in up to eight languages, or a text, number, time or password that follows a register.
///
/// With an art effect a fixed text is kept as a picture of the project. The part notices by itself when that picture no
/// longer fits its fields, so they can be set freely.
class CUnitText : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitText)

public:
    static constexpr int kPropertyHorAlign = 4;
    static constexpr int kPropertyVerAlign = 5;
    static constexpr int kPropertyForeColor = 6;
    static constexpr int kPropertyTransparent = 7;
    static constexpr int kPropertyBackColor = 8;
    static constexpr int kPropertyText = 9;
    static constexpr int kPropertyDigits = 10;
    static constexpr int kPropertyDecimals = 11;
    static constexpr int kPropertyLeadingZero = 12;
    static constexpr int kPropertyDisplayChar = 13;

    static constexpr int kMaxLanguages = 8;
    /// The language index of a part that has only its default text.
    static constexpr int kDefaultLanguage = -1;

    struct LangSet
    {
        QString text;
        FontRecord font;

        bool operator==(const LangSet&) const = default;
    };

    explicit CUnitText(CUnitOwner& owner) : CUnitText(owner, InsertCommand::Text) {}

    TextMode displayMode = TextMode::Text;
    /// The default text, or the number as text. Its link is the register that the part follows.
    Linked<QString> text{tr("Text"), {}};
    FontRecord font = DefaultFont();
    ArtStyle artStyle;
    Linked<ColorRef> foreColor{kWhite, {}};
    Linked<ColorRef> backColor{kBlack, {}};
    Linked<bool> transparent;
    Linked<HorAlign> hAlign;
    Linked<VerAlign> vAlign;

    /// If there are any, they are shown instead of `text` and `font`.
    std::vector<LangSet> languages;
    /// Kept for the language panel: the user has chosen one font for all languages.
    bool fontForAll = false;

    OperandFormat dataFormat = OperandFormat::Dec;
    /// The digits of a number, decimals included, or the characters of a text that follows a register.
    Linked<uint8_t> digits{9, {}};
    Linked<uint8_t> decimals{2, {}};
    Linked<bool> leadingZero;
    TextSpecialType specialType = TextSpecialType::Normal;
    TextTimeFormat timeFormat = TextTimeFormat::HourToSecond;
    /// The register holds two-byte Chinese characters, shown in the project's default font.
    bool useChinese = false;
    /// The register holds UTF-16, shown in the project's default font.
    bool unicodeFont = false;
    /// Other parts link to it to get what the panel shows.
    Linked<QString> displayChar;
    CConvert convert;

    static FontRecord DefaultFont();
    /// The language that all text parts show in the editor. One outside 0 to 7 counts as 0.
    static int GetCurrentLanguage();
    static void SetCurrentLanguage(int language);

    bool GetUseConvert() const { return m_useConvert; }
    /// Switching it off deletes the variables of the limits.
    void SetUseConvert(bool use);
    void SetDigits(int digitCount, int decimalCount);
    void SetAlignment(HorAlign horizontal, VerAlign vertical);
    void SetDefaultFont(const FontRecord& newFont, bool allLanguages);
    /// The common values, the default text and how it is shown; not the links, the languages or the conversion.
    void CopyTextFrom(const CUnitText& source);

    bool IsMultiLanguage() const { return !languages.empty(); }
    int GetLanguageCount() const { return int(languages.size()); }
    /// New languages get the default font and no text. A negative count changes nothing.
    void SetLanguageCount(int count);
    /// The first language for an index that names none; the default text and font if the part has no languages.
    LangSet GetLanguage(int index) const;
    /// Does nothing for an index that names no language.
    void SetLanguage(int index, const QString& newText, const FontRecord& newFont);
    /// One language for each of `texts`. Those that existed keep their fonts.
    void SetLanguageTexts(const QString& defaultText, const QStringList& texts);
    /// The language that the editor shows of this part.
    int GetLanguageIndex() const;

    bool IsArtText() const { return !text.IsRelated() && artStyle.HasEffect(); }
    bool IsStaticText() const { return !text.IsRelated() && !artStyle.HasEffect(); }
    /// What the editor shows; for a text that follows a register, a stand-in of the same length.
    QString GetDisplayText(int language) const;
    FontRecord GetTextFont(int language) const;
    QSize MeasureDisplayText() const;
    /// The room of the widest number that the display's format and digits give, whatever the editor shows of it.
    QSize MeasureFollowedNumber() const;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override;
    void RegisterResources() override;
    void RenderBitmap() override;
    void OnChanged() override;
    std::optional<TextColors> GetTextColors() const override { return TextColors{foreColor.value, backColor.value}; }
    void SetTextColors(TextColors colors) override;
    std::optional<FontRecord> GetFont() const override { return font; }
    void SetFont(const FontRecord& newFont) override;
    void ConvertColors() override;

protected:
    CUnitText(CUnitOwner& owner, InsertCommand command);

    virtual PanelCode GetNumberCode() const { return PanelCode::LinkedNumber; }
    QString GetClassName() const override { return tr("Text"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    /// Everything on which the picture of an art text depends.
    struct ArtLook
    {
        QString text;
        FontRecord font;
        ArtStyle style;
        ColorRef fore = kBlack;
        ColorRef back = kBlack;
        /// The part's rectangle, the alignment in it and the screen, which bound what is rendered.
        Rect area;
        HorAlign horizontal = HorAlign::Left;
        VerAlign vertical = VerAlign::Top;
        Rect screen;

        bool IsSameAs(const ArtLook& other) const;
        /// What of the text is rendered.
        Rect Piece() const;
    };

    /// A resource of the project that the part needs.
    struct Resource
    {
        CResRef reference;
        /// What a picture shows.
        ArtLook look;
        QImage mask;
    };

    /// The languages that the panel gets: all, or else kDefaultLanguage.
    std::vector<int> GetShownLanguages() const;
    ArtLook GetArtLook(int language) const;
    Resource& GetResource(int language) const;
    bool IsOutdated(int language) const;
    /// Rendered now, if need be.
    Resource& GetArtPicture(int language) const;
    const QImage& GetArtMask(int language) const;
    /// What bounds the piece of the text that is rendered: the screen, or the part's rectangle where it may move.
    Rect GetScreenBounds() const;
    void InvalidateResources();
    void RegisterFonts();

    void SerializeLinks(CPartArchive& ar);
    void SerializeArtStyle(CPartArchive& ar);
    void SerializeLanguages(CPartArchive& ar);
    void LoadOldFields(CPartArchive& ar);
    void LoadOldValue(CTArchive& ar, int version);

    void WriteFixedTexts(CRecordWriter& out) const;
    void WriteLinkedText(CRecordWriter& out) const;
    void WriteLinkedNumber(CRecordWriter& out) const;

    bool m_useConvert = false;
    /// The picture of the default text, or the font of a text that follows a register.
    mutable Resource m_resource;
    CResRef m_wideFont;
    mutable std::vector<Resource> m_languagePictures;
};

/// The text part for numbers of four words. Only the code of its number record differs.
class CUnitTextDDW : public CUnitText
{
public:
    explicit CUnitTextDDW(CUnitOwner& owner) : CUnitText(owner, InsertCommand::TextDDW) {}

protected:
    PanelCode GetNumberCode() const override { return PanelCode::TextDDW; }
};
