/*
 * Opens the property sheet of an XY curve whose points are read from registers. The graph page and
 * the pick page each copy the curve's settings into members, let their controls change those, and
 * write them back in OnApply. The range dialog works one step further away: its OK changes the
 * pick page's copy, which reaches the curve when that page is applied. Variables take the same
 * way, as copies that the page owns and Hold puts back into the curve's links.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/FormDialog.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/VariableCopy.h"

namespace xycurveex {

namespace {

/// The panel reads at most this many points at once, so a block holds that many.
constexpr uint32_t kChunk = 20;
// Widths and point sizes run from 1 to 10, in the lists as indexes 0 to 9.
constexpr int kWidths = 10;

QStringList Widths()
{
    QStringList widths;
    for (int width = 1; width <= kWidths; ++width)
        widths << QString::number(width);
    return widths;
}

/// A copy of the variable that a link holds, or a new word on the project's first device, as a new register starts.
std::unique_ptr<CUnitActVar> CopyOrWord(const CUnit& curve, const EXPROPERTY& link)
{
    // The caller owns the result and can edit it freely, as the curve's own variable isn't
    // touched. The result is never null, so a register button has something to work on even when
    // the link is empty.
    if (const auto* held = link.GetContainUnit<CUnitActVar>())
        return CopyOf(*held);
    auto word = std::make_unique<CUnitActVarRead>(curve.GetOwner());
    word->SetWordObject(curve.GetOwner().GetFirstDeviceLink());
    return word;
}

/// The link holds a variable of the register of `variable`, or nothing.
void Hold(CUnit& curve, EXPROPERTY& link, const CUnitActVar* variable)
{
    auto* held = link.GetContainUnit<CUnitActVar>();
    if (!variable) {
        curve.DeleteContained(link);
    } else if (held) {
        // A variable that is already there stays in place and takes over the register fields
        // alone, so its other fields keep their values.
        held->CopyFields(*variable, VarFields::Register);
    } else {
        // The curve gets a copy of its own, because the page keeps `variable` and may apply it
        // again.
        curve.AttachContained(link, CopyOf(*variable));
    }
}

} // namespace

/// The look of the curve: lines, points or both, and their colours, widths and styles.
class CXyCurveGraph : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(xycurveex::CXyCurveGraph)

public:
    // Stored widths are clamped before they become list indexes: 4 selects index 3, and 15 selects
    // index 9, which is stored as 10 on the next apply. A line style other than solid counts as
    // dashed.
    explicit CXyCurveGraph(CUnitXyCurveEx& curve)
        : CFormPage(tr("Graph")), m_curve(curve), m_frame(int(curve.frameColor.value)),
          m_back(int(curve.backColor.value)), m_style(int(curve.displayMode)), m_lineColor(int(curve.lineColor.value)),
          m_lineWidth(std::clamp(curve.lineWidth, 1, kWidths) - 1), m_lineStyle(curve.lineStyle != PenStyle::Solid),
          m_pointColor(int(curve.pointColor.value)), m_pointWidth(std::clamp(curve.pointSize, 1, kWidths) - 1),
          m_pointStyle(int(curve.pointShape))
    {
        const CPanel& panel = curve.GetPanel();
        CForm& aspect = Group(tr("Aspect"), 2);
        aspect.Add<CColorComboBox>(tr("&Frame:"), m_frame, panel);
        aspect.Add<CColorComboBox>(tr("&Background:"), m_back, panel);
        Group(tr("Style")).Radios(m_style, {tr("L&ine"), tr("&Point"), tr("P&oint-Line")});
        // The style is the index of the radio button: 0 line, 1 point, 2 both. So lines are drawn
        // unless it's 1, and points unless it's 0.
        const auto lines = [this] { return m_style != 1; };
        const auto points = [this] { return m_style != 0; };
        CForm& line = Group(tr("Line"), 2).EnabledWhen(lines);
        line.Add<CColorComboBox>(tr("&Color:"), m_lineColor, panel);
        // Only a thin line can be dashed.
        line.List(tr("&Width:"), m_lineWidth, Widths()).OnChange([this] {
            if (m_lineWidth > 0)
                m_lineStyle = 0;
        });
        line.Radios(m_lineStyle, {tr("&Solid"), tr("D&ash")}).At(1).EnabledWhen([this] { return m_lineWidth == 0; });
        CForm& point = Group(tr("Point"), 2).EnabledWhen(points);
        point.Add<CColorComboBox>(tr("Co&lor:"), m_pointColor, panel);
        point.List(tr("Wi&dth:"), m_pointWidth, Widths());
        point.Radios(m_pointStyle, {tr("R&ect"), tr("&Round")});
    }

protected:
    bool OnApply() override
    {
        // The casts rely on the enumerators having the order of the radio buttons.
        m_curve.displayMode = XyDisplayMode(m_style);
        m_curve.transparent = false;
        m_curve.frameColor.value = ColorRef(m_frame);
        m_curve.backColor.value = ColorRef(m_back);
        m_curve.lineColor.value = ColorRef(m_lineColor);
        m_curve.pointColor.value = ColorRef(m_pointColor);
        m_curve.lineWidth = m_lineWidth + 1;
        // The width is checked again here, because a curve can be loaded with a dashed line wider
        // than 1 and be applied without its width being changed. Such a line is stored as solid.
        m_curve.lineStyle = m_lineStyle != 0 && m_lineWidth == 0 ? PenStyle::Dash : PenStyle::Solid;
        m_curve.pointSize = m_pointWidth + 1;
        m_curve.pointShape = XyPointShape(m_pointStyle);
        return true;
    }

private:
    CUnitXyCurveEx& m_curve;
    int m_frame;
    int m_back;
    int m_style;
    int m_lineColor;
    int m_lineWidth;
    int m_lineStyle;
    int m_pointColor;
    int m_pointWidth;
    int m_pointStyle;
};

/// The format and range of one axis.
class CXyCurveExFormat : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(xycurveex::CXyCurveExFormat)

public:
    // The limits are kept as signed 32-bit numbers while they're edited, whatever the format. The
    // operand fields get m_format itself along with the number.
    explicit CXyCurveExFormat(XyRange& range)
        : CFormDialog(tr("Dialog")), m_range(range), m_format(int(range.format)), m_maximum(int(range.maximum)),
          m_minimum(int(range.minimum))
    {
        // A float range is shown and read as one, but the curve's axes aren't offered in float.
        FormatRadios(m_format).At(int(OperandFormat::Float)).Disabled();
        Operand(tr("Max:"), m_maximum, m_format);
        Operand(tr("Min:"), m_minimum, m_format);
    }

protected:
    bool OnOK() override
    {
        m_range.format = OperandFormat(m_format);
        // The casts turn the bits back unchanged: a stored 0xFFFFFFFF is held as -1 and returns as
        // 0xFFFFFFFF.
        m_range.maximum = uint32_t(m_maximum);
        m_range.minimum = uint32_t(m_minimum);
        return true;
    }

private:
    XyRange& m_range;
    int m_format;
    int m_maximum;
    int m_minimum;
};

/// Where the points come from, how many there are, and when the curve is drawn.
class CXyCurveExPick : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(xycurveex::CXyCurveExPick)

public:
    // All four variables are made up front, also those that the present settings don't use. The
    // buttons refer to the objects behind these pointers, so the pointers must not be reset while
    // the page is open.
    explicit CXyCurveExPick(CUnitXyCurveEx& curve)
        : CFormPage(tr("Pick")), m_curve(curve), m_shared(curve.sharedBlock), m_dynamic(curve.registerBuffer),
          m_count(curve.bufferSize.value), m_first(int(curve.drawMode.value)), m_controlled(curve.redraw.value),
          m_xRange(curve.xAxis.range), m_yRange(curve.yAxis.range), m_x(CopyOrWord(curve, curve.xAxis.pickData.link)),
          m_y(CopyOrWord(curve, curve.yAxis.pickData.link)), m_countRegister(CopyOrWord(curve, curve.bufferSize.link)),
          m_control(CopyOrWord(curve, curve.drawMode.link))
    {
        const RegisterOptions block{.setUp = [](CObjItem& item) { item.ItemNoObjNO(); }};
        Check(tr("Share buffer"), m_shared);
        // This button and the next edit the same variable, and just one of them is visible. With a
        // shared buffer the X register stands for both axes and the Y button goes away.
        Add<CRegisterButton>(tr("X Data Address"), *m_x, block).VisibleWhen([this] { return !m_shared; });
        Add<CRegisterButton>(tr("XY Data Address"), *m_x, block).VisibleWhen([this] { return m_shared; });
        Add<CRegisterButton>(tr("Y Pick Add"), *m_y, block).VisibleWhen([this] { return !m_shared; });
        CForm& ranges = Row();
        // The dialog gets the page's range by reference, so what it changes is still undecided
        // until OnApply copies it to the curve.
        ranges.Button(tr("X Parameter Set"), [this] { return CXyCurveExFormat(m_xRange).DoModal(); });
        ranges.Button(tr("Y Parameter Set"), [this] { return CXyCurveExFormat(m_yRange).DoModal(); });
        Check(tr("Dynamic Set"), m_dynamic);
        Number(tr("Data Count"), m_count, 0, INT32_MAX).VisibleWhen([this] { return !m_dynamic; });
        Add<CRegisterButton>(tr("Data Count register"), *m_countRegister).VisibleWhen([this] { return m_dynamic; });
        Group(tr("First Status")).Radios(m_first, {tr("None"), tr("Once"), tr("At All time")});
        CForm& draw = Group(tr("Draw Mode"));
        draw.Check(tr("Register Control"), m_controlled);
        draw.Add<CRegisterButton>(tr("Control register"), *m_control).EnabledWhen([this] { return m_controlled; });
        draw.Note(tr("1:Clear Draw\n2:Reserve Draw\n3:Clear\n4:Repet Draw"));
    }

protected:
    bool OnApply() override
    {
        CUnitXyCurveEx& curve = m_curve;
        curve.sharedBlock = m_shared;
        curve.registerBuffer = m_dynamic;
        // The fixed count is stored even when a register gives the count, so it's there again when
        // the user turns the register off.
        curve.bufferSize.value = m_count;
        curve.drawMode.value = XyDrawMode(m_first);
        curve.redraw.value = m_controlled;
        curve.xAxis.range = m_xRange;
        curve.yAxis.range = m_yRange;
        // A register that is switched off is passed as null, which deletes the variable from the
        // curve's link. The page's own copy stays, so switching it on and applying again brings
        // the register back.
        Hold(curve, curve.bufferSize.link, m_dynamic ? m_countRegister.get() : nullptr);
        Hold(curve, curve.drawMode.link, m_controlled ? m_control.get() : nullptr);

        // Every value of the count that is negative or 20 or more reads a whole chunk.
        const uint32_t points = m_dynamic ? kChunk : std::min(uint32_t(m_count), kChunk);
        // A shared block holds an X and a Y for each point, and the Y axis then has no block of
        // its own. With a count of 8, X reads 16 registers when shared, or X and Y read 8 each.
        // With a count of 50 the points stop at 20, so a shared block has 40.
        SetBlock(curve.xAxis, m_x.get(), int(m_shared ? 2 * points : points));
        SetBlock(curve.yAxis, m_shared ? nullptr : m_y.get(), int(points));
        return true;
    }

private:
    /// The axis reads a block of `registers` from the register of `variable` on, where the curve points.
    void SetBlock(XyAxis& axis, const CUnitActVar* variable, int registers)
    {
        // Hold comes first, since it may create or delete the variable that is fetched next. After
        // a null `variable` the link is empty and there's no block to set up.
        Hold(m_curve, axis.pickData.link, variable);
        auto* block = axis.pickData.link.GetContainUnit<CUnitActVar>();
        if (!block)
            return;
        block->kind = ObjectKind::Block;
        block->count = registers;
        // The link that came with the copied register is dropped before the address is tied to the
        // axis's dataAddress.
        block->address.link.Reset();
        block->address.link.SetFpLink(&m_curve, &axis.dataAddress.link, ExPropType::Own);
        axis.registerCode = uint32_t(block->address.value);
    }

    CUnitXyCurveEx& m_curve;
    bool m_shared;
    bool m_dynamic;
    int m_count;
    int m_first;
    bool m_controlled;
    XyRange m_xRange;
    XyRange m_yRange;
    std::unique_ptr<CUnitActVar> m_x;
    std::unique_ptr<CUnitActVar> m_y;
    std::unique_ptr<CUnitActVar> m_countRegister;
    std::unique_ptr<CUnitActVar> m_control;
};

// The curve is the first child of the part. The first two pages edit that child, while the place
// page works on the whole part.
void Show(CUnit& part, QWidget* view)
{
    auto& curve = SubPart<CUnitXyCurveEx>(part, {1});
    CProperty sheet(CXyCurveGraph::tr("XY Poly Map"), part, view);
    sheet.Add<CXyCurveGraph>(curve);
    sheet.Add<CXyCurveExPick>(curve);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace xycurveex

EXPORT_PROPERTY_SHEET(xycurveex::Show)
