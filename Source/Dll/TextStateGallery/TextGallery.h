#pragma once

#include "Dll/StateGallery/GallerySetting.h"
#include "PlavEx/display/text/UnitText.h"

class CFormPage;

/// The aspect of an input or display part while its sheet is open: the figure behind the text, its two colours and
/// the place of the text in it. The part is a group whose first child, the aspect holder, is a condition that shows
/// the figure, its only child, as branch 0 and hides it as branch 1.
class CTextGallery
{
public:
    /// The sample in the preview looks like `text`.
    CTextGallery(CUnit& part, const CUnitText& text);
    virtual ~CTextGallery();

    /// Entries 0 and 1 of the colour page.
    ColorRef AspectColor = kBlack;
    ColorRef GroundColor = kBlack;

    void DrawPreview(QPainter& painter, const QRect& area) const;
    /// The text in the preview, for a page that shows more in it.
    CUnitText& GetSample() const { return *m_sample; }
    CGallerySetting& GetGallery() { return m_gallery; }

    /// Lets the user choose another figure; false if the present one stays.
    bool OnBtnChangeMap();
    /// Hands the two colours to the colour page of that page's sheet, after a change of figure.
    void SetColorToColorPage(const CFormPage& page) const;
    bool IsAspectShown() const;
    void OnChkShowAspect(bool show);
    void OnChangeTextAlign(HorAlign horizontal, VerAlign vertical);
    void OnChangeDigitalType(OperandFormat format, int digits, int decimals);
    /// False if the figure doesn't publish that colour.
    bool SetColorToAspect(ColorRef color);
    bool SetColorToGround(ColorRef color);

    /// Gives the part the figure, with its colours, and shows or hides it; the text region becomes the one that the
    /// preview shows. SetTextRegion comes after this.
    void ApplyAspect();
    /// Puts a text of the part where the figure has its place for one.
    void SetTextRegion(CUnit& text) const { text.SetStoredRect(m_textRegion); }
    const Rect& ReturnTextRegion() const { return m_textRegion; }

private:
    void InitColorMember();
    void InitSample(const CUnitText& text);
    void SetSampleContent();
    void PlaceSample();

    CUnit& m_part;
    CGallerySetting m_gallery;
    /// A copy of the part with only the aspect holder and the sample in it.
    UnitPtr m_preview;
    CUnitText* m_sample = nullptr;
    Rect m_textRegion;
};
