/*
 * Builds the property sheet of an alarm display from the last child of the part, its register, its
 * three texts and its range. The number page sets up the format, and the range page edits copies
 * of the two limits and reads them in that same live format. The range page is therefore added
 * after the number page, and it writes the range back when it applies.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/PageTextEx.h"
#include "TempDll/Kit/Plugin.h"

namespace alarmshow {

/// The page of the three texts that show the number below, within and above its range.
class CPageAlarmNumber : public CPageNumberEx
{
    Q_DECLARE_TR_FUNCTIONS(alarmshow::CPageAlarmNumber)

public:
    // The text at {2} is passed twice, as the one the page is built on and as one of the three it
    // keeps alike.
    CPageAlarmNumber(CUnit& part, CUnit& content)
        : CPageNumberEx(part, SubPart<CUnitText>(content, {2}),
                        {&SubPart<CUnitText>(content, {1, 1}), &SubPart<CUnitText>(content, {2}),
                         &SubPart<CUnitText>(content, {3, 1})})
    {
        SetPageTitle(tr("Alarm display"));
        AddNumberFormat(*this);
        AddAspectAndAlignment(*this);
        AddCoilControl(*this);
    }

protected:
    bool OnApply() override { return CheckDigits() && CPageNumberEx::OnApply(); }

    /// The range has to be checked in the format in which the number is shown, so its page must apply too.
    void OnInitDialog() override;
};

/// The range outside which the number is an alarm.
class CPageLimit : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(alarmshow::CPageLimit)

public:
    CPageLimit(CUnitActRange& range, const NumberFormat& number)
        : CFormPage(tr("Range")), m_range(range),
          m_number(number), m_upper{range.upperEnabled, ToBits(range.upperLimit.value)},
          m_lower{range.lowerEnabled, ToBits(range.lowerLimit.value)}
    {
        AddLimit(tr("Max"), tr("&Check"), m_upper);
        AddLimit(tr("Min"), tr("Chec&k"), m_lower);
    }

protected:
    bool OnApply() override
    {
        // A change of format reads the same texts anew.
        Refresh();
        const OperandFormat format = m_number.format;
        // The limits are compared as numbers in the current format, since the same bits can order
        // differently in another one. Equal limits pass, and a limit that is switched off is not
        // compared. A refusal comes before the first write, so the range stays as it was.
        if (m_upper.checked && m_lower.checked
            && OperandNumber(m_lower.value, format) > OperandNumber(m_upper.value, format))
            return Refuse(LimitOrderMessage());

        m_range.format = format;
        m_range.upperEnabled = m_upper.checked;
        m_range.lowerEnabled = m_lower.checked;
        m_range.upperLimit.value = FromBits<int32_t>(m_upper.value);
        m_range.lowerLimit.value = FromBits<int32_t>(m_lower.value);
        return true;
    }

private:
    struct Limit
    {
        bool checked;
        // The raw bits of the limit, which keep their place whatever format reads them.
        uint32_t value;
    };

    void AddLimit(const QString& title, const QString& check, Limit& limit)
    {
        CForm& row = Group(title).Row();
        row.Check(check, limit.checked);
        // The format is asked for through a function, because the number page can change it while
        // the sheet is open.
        row.Operand({}, limit.value, [this] { return m_number.format; }, {.upperCaseHex = true})
            .Named(tr("Value"))
            .EnabledWhen(limit.checked);
    }

    CUnitActRange& m_range;
    // Refers to the format held by the number page, so that page has to live as long as this one.
    const NumberFormat& m_number;
    Limit m_upper;
    Limit m_lower;
};

void CPageAlarmNumber::OnInitDialog()
{
    // The result of FindPage is used untested, so a sheet with this page must also have a
    // CPageLimit.
    Sheet()->FindPage<CPageLimit>()->Create();
}

void Show(CUnit& part, QWidget* view)
{
    CUnit& content = LastChild(part);

    CProperty sheet(CPageAlarmNumber::tr("Alarm display"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(LastContained<CUnitActVar>(content)).AddStation().AddDataType();
    auto& display = sheet.Add<CPageAlarmNumber>(part, content);
    sheet.Add<CPageLimit>(SubPart<CUnitActRange>(content, {-1}), display.GetNumberFormat());
    display.AddFontPage(sheet);
    display.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace alarmshow

EXPORT_PROPERTY_SHEET(alarmshow::Show)
