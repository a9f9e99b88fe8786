/*
 * Edits a date display that holds two alternative rows of texts, one for each way of writing the
 * date. Show collects both rows once, and the display, font and colour pages work on those same
 * texts. When the display page applies, it stores the chosen row, lays it out and gives the part
 * the size of that row. It looks up the font page on the sheet for this, so the two pages must be
 * on the sheet together.
 */
#include "Dll/GlyphPage/GlyphPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "PlavEx/display/text/UnitText.h"
#include "TempDll/Kit/Plugin.h"

namespace dateshow {

/// One way to write the date: numbers and separators in turn.
struct DateRow
{
    // Child `number` of the part is the row, and the row's children 1 to `length` are its texts.
    // Their order is kept, since LayOut places them in turn and AddColorPage tells numbers from
    // separators by position.
    DateRow(CUnit& part, int number, int length) : group(SubPart(part, {number}))
    {
        for (int position = 1; position <= length; ++position)
            texts.push_back(&SubPart<CUnitText>(group, {position}));
    }

    CUnit& group;
    std::vector<CUnitText*> texts;
};

using Rows = std::array<DateRow, 2>;

/// Sets the texts side by side, and gives the row the size that they take.
void LayOut(const DateRow& row, const FontRecord& font)
{
    int width = 0;
    int height = 0;
    for (CUnitText* text : row.texts) {
        // A text tied to a value is measured as a run of "F", one for each digit, so its width
        // depends on the digit count and not on the present value.
        const QSize size =
            MeasureText(text->text.IsRelated() ? QString(text->digits.value, 'F') : text->text.value, font).size;
        text->x.value = row.group.x.value + width;
        text->width.value = size.width();
        text->height.value = size.height();
        width += size.width() + size.height() / 4;
        height = std::max(height, size.height());
    }
    // Takes off the gap that the loop added after the last text. Two texts 40 and 10 wide, both 16
    // high, start at 0 and 44 from the row's left edge; the sum reaches 58, and the row becomes 54
    // wide.
    row.group.width.value = width - height / 4;
    row.group.height.value = height;
}

/// Chooses the row, and fits the part to it in the font of the font page.
class CPageDisplayMode : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(dateshow::CPageDisplayMode)

public:
    CPageDisplayMode(CUnit& part, const Rows& rows)
        : CFormPage(tr("Display")), m_part(part), m_rows(rows), m_storedMode(ParameterWord(part, {})),
          m_mode(m_storedMode)
    {
        Group(tr("Display mode")).Radios(m_mode, {tr("2001 / 9 / 11"), tr("2001 - 9 - 11")}, 1);
    }

protected:
    bool OnApply() override
    {
        m_storedMode = m_mode;
        // Any stored mode other than 0 selects the second row, so an unexpected word can't index
        // past the array.
        const DateRow& row = m_rows[m_mode == 0 ? 0 : 1];
        // The font comes from the font page itself, so the layout doesn't depend on whether that
        // page has already written its font to the texts.
        LayOut(row, Sheet()->FindPage<CGlyphPageCommon>()->GetFont());
        m_part.width.value = row.group.width.value;
        m_part.height.value = row.group.height.value;
        return true;
    }

private:
    CUnit& m_part;
    // Not a copy: the rows must outlive the page, which is why Show declares them before the
    // sheet.
    const Rows& m_rows;
    int32_t& m_storedMode;
    int32_t m_mode;
};

void AddColorPage(CProperty& sheet, const Rows& rows)
{
    struct Entries
    {
        int fore;
        int back;
    };

    // The first number and the first separator supply the colours that the entries start with. The
    // loop below then ties the texts of both rows to those entries.
    CUnitText& number = *rows[0].texts[0];
    CUnitText& separator = *rows[0].texts[1];
    auto& colors = sheet.Add<CTintPageCommon>(number.GetPanel());
    const Entries numbers{colors.AddItem(CPageDisplayMode::tr("Digital Color"), number.foreColor.value),
                          colors.AddItem(CPageDisplayMode::tr("Background-color digital"), number.backColor.value)};
    const Entries separators{colors.AddItem(CPageDisplayMode::tr("Text color"), separator.foreColor.value),
                             colors.AddItem(CPageDisplayMode::tr("Text background color"), separator.backColor.value)};
    colors.SetCheckBox(CPageDisplayMode::tr("Transparent background"), numbers.back, false);

    for (const DateRow& row : rows) {
        for (size_t position = 0; position < row.texts.size(); ++position) {
            CUnitText& text = *row.texts[position];
            // Numbers stand at even positions and separators at odd ones. In the row of six, 0, 2
            // and 4 are numbers and 1, 3 and 5 separators.
            const Entries& entries = position % 2 == 0 ? numbers : separators;
            colors.AppendColor(entries.fore, text.foreColor.value);
            colors.AppendColor(entries.back, text.backColor.value);
            colors.AppendCheck(text.transparent.value, true);
            colors.AddResourceUnit(text);
        }
    }
}

void Show(CUnit& part, QWidget* view)
{
    const Rows rows{DateRow(part, 1, 6), DateRow(part, 2, 5)};

    CProperty sheet(CPageDisplayMode::tr("Date"), part, view);
    sheet.Add<CPageDisplayMode>(part, rows);
    auto& fonts = sheet.Add<CGlyphPageCommon>();
    for (const DateRow& row : rows) {
        for (CUnitText* text : row.texts)
            fonts.AddText(*text);
    }
    AddColorPage(sheet, rows);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace dateshow

EXPORT_PROPERTY_SHEET(dateshow::Show)
