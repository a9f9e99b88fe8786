#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/text/UnitText.h"
#include "TempDll/Kit/Controls.h"

class CProperty;
class CTextGallery;
class CTintPageCommon;

/// The "Display" page of a part whose first child is an aspect with texts on it. It declares no controls itself: a
/// derived page lays out the blocks that it wants, and adds to what is written.
class CPageTextEx : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageTextEx)

public:
    /// `texts` all take the page's settings; these are read from `shown`, which is one of them.
    CPageTextEx(CUnit& part, CUnitText& shown, std::vector<CUnitText*> texts);
    CPageTextEx(CUnit& part, CUnitText& text) : CPageTextEx(part, text, {&text}) {}
    ~CPageTextEx() override;

    /// Adds the font page of all the texts.
    void AddFontPage(CProperty& sheet);
    /// Adds the colour page and the position page, which end the sheet. The third colour, by default "Text color",
    /// goes to all the texts.
    CTintPageCommon& AddColorAndPositionPages(CProperty& sheet, const QString& textColorName = {});

protected:
    /// The preview with "Aspect" and its button, by default "Changing...", and beside them the alignment.
    void AddAspectAndAlignment(CForm& form, const QString& change = {}, AlignmentNames names = {});
    /// The part's control bit; by default called "Coil control".
    void AddCoilControl(CForm& form, const QString& text = {});

    /// Runs for each text, which already has its rectangle and its alignment.
    virtual void WriteText(CUnitText& text);
    /// Runs after the texts, before the part's scale base is renewed.
    virtual void WritePart();

    bool OnApply() override;

    /// Gives a sub-part the rectangle in which the texts stand.
    void SetTextRegion(CUnit& unit);
    CTextGallery& Gallery() const { return *m_gallery; }
    CUnit& Part() const { return m_part; }

private:
    void ChangeAspect();

    CUnit& m_part;
    CUnitText& m_shown;
    std::vector<CUnitText*> m_texts;
    std::unique_ptr<CTextGallery> m_gallery;

    bool m_aspectShown;
    HorAlign m_horizontal;
    VerAlign m_vertical;
    OptionalRegister m_control;
};

/// How a number is shown.
struct NumberFormat
{
    OperandFormat format = OperandFormat::Dec;
    int digits = 0;
    int decimals = 0;
    bool leadingZero = false;

    bool HasWholeDigits() const { return digits > decimals; }
};

/// The "Display" page of a part that shows a number.
class CPageNumberEx : public CPageTextEx
{
    Q_DECLARE_TR_FUNCTIONS(CPageNumberEx)

public:
    CPageNumberEx(CUnit& part, CUnitText& shown, std::vector<CUnitText*> texts);

    /// As the user has it now, for the pages that show numbers in this format.
    const NumberFormat& GetNumberFormat() const { return m_number; }

protected:
    /// The groups "Format" and "Digits"; the second is returned for further check boxes. By default the formats are
    /// "Dec", "Hex", "Float" and "Unsigned".
    CForm& AddNumberFormat(CForm& form, const std::optional<CChoices>& formats = {});
    /// Shows a message unless there are more digits than decimals. For an OnApply that refuses such a format.
    bool CheckDigits();

    /// Runs when the user has chosen a format, after OnDigitsChange.
    virtual void OnFormatChange();
    /// Runs when the user has changed anything in the two groups, and the digits are valid.
    virtual void OnDigitsChange();

    void WriteText(CUnitText& text) override;

private:
    void FollowDigits();

    NumberFormat m_number;
};
