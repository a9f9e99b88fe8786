/*
 * Lets the user edit the curves of an XY trend that run through typed points, and rebuilds them
 * when the page applies. The page reads each curve's colour, mode and two point arrays into plain
 * records, and its controls change only those records. A modal dialog edits the points of one
 * record. Applying loads one template per record, checks them all, and only then replaces the
 * trend's children. A second set of records, as last read or applied, tells whether anything has
 * changed. The page also puts into the shared formats a function that counts the units its curves
 * take.
 */
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "TempDll/XyCurve/XyTrend.h"

namespace xycurve {

namespace {

/// A point in the words of the axes' formats.
struct CurvePoint
{
    uint32_t x = 0;
    uint32_t y = 0;

    bool operator==(const CurvePoint&) const = default;
};

struct FixedCurve
{
    QString name;
    int color = 0;
    int mode = 0;
    std::vector<CurvePoint> points;

    // The name is left out because it is only a generated label. Swapping two curves that are
    // otherwise equal is therefore no change, and OnApply has nothing to do.
    bool operator==(const FixedCurve& other) const
    {
        return color == other.color && mode == other.mode && points == other.points;
    }
};

// Axis 1 gives the path {-1, -1} and axis 2 gives {-2, -1}. A unit without such an array ends in a
// CShapeError, which OnApply turns into a refusal when it checks a template.
CUnitSimArray& PointArray(CUnit& curve, int axis)
{
    return SubPart<CUnitSimArray>(curve, {-axis, -1});
}

/// The points of one curve, in the order in which the curve joins them. The selected point's values are typed
/// below the list, as the axes show them.
class CDlgSetPoint : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CDlgSetPoint)

public:
    // The list and the edits work on m_points, a copy. The caller's vector is held by reference,
    // must outlive the dialog, and is written only in OnOK.
    CDlgSetPoint(std::vector<CurvePoint>& points, const TrendFormats& formats, QWidget* parent)
        : CFormDialog(tr("Curve Coordinates"), parent), m_result(points), m_points(points), m_formats(formats)
    {
        const auto describe = [this](const CurvePoint& point) {
            return QStringList{
                QString("%1:(%2,%3)").arg(tr("Point"), Shown(point.x, 1).trimmed(), Shown(point.y, 2).trimmed())};
        };
        m_list = &Add<CListEditor<CurvePoint>>({}, m_points, QStringList(), describe)
                      .AddButton(tr("&Add"), [] { return CurvePoint{}; })
                      .DeleteButton(tr("&Del"))
                      .MoveButtons(tr("&Up"), tr("Do&wn"));
        m_list->Named(tr("Points"));
        CForm& set = Group(tr("Set"));
        // Without a selected row the edits are disabled, and Typed and Type also cope with it by
        // themselves: one gives an empty text, the other does nothing.
        const auto selected = [this] { return m_list->Selected() != nullptr; };
        for (const int axis : {1, 2}) {
            set.Text(axis == 1 ? tr("X:") : tr("Y:"),
                     BoundText([this, axis] { return Typed(axis); },
                               [this, axis](const QString& text) { Type(axis, text); }))
                .EnabledWhen(selected);
        }
    }

protected:
    bool OnOK() override
    {
        // The panel counts them in 16 bits.
        if (m_points.size() > UINT16_MAX)
            return RefuseAsError(
                *m_list, tr("A curve has %1 points at most; this one has %2.").arg(UINT16_MAX).arg(m_points.size()));
        // Reached only with 65535 points or fewer; a refusal has returned before this, so the
        // caller's points are still the old ones. An empty list passes.
        m_result = m_points;
        return true;
    }

private:
    const AxisFormat& Format(int axis) const { return axis == 1 ? m_formats.x : m_formats.y; }

    QString Shown(uint32_t word, int axis) const { return ScaledText(word, Format(axis).Scaled()); }

    /// What the edit of an axis holds: the selected point's value, or what the user types for it.
    QString Typed(int axis)
    {
        const CurvePoint* point = m_list->Selected();
        if (!point)
            return {};
        const uint32_t word = axis == 1 ? point->x : point->y;
        // The typed text stays as long as it still stands for the point's value, so a refresh
        // doesn't rewrite an edit in the middle of typing. Where ScaledWord makes nothing of the
        // text, Type has stored 0 and this comparison takes 0 as well, so the unfinished text
        // stays too. Another row, or a value that no longer agrees, brings freshly formatted text.
        if (m_list->Current() != m_shownRow
            || ScaledWord(m_typed[axis - 1], Format(axis).Scaled()).value_or(0) != word) {
            m_shownRow = m_list->Current();
            // m_shownRow stands for both edits, so both texts are refilled together. Refilling one
            // alone could leave the other with the text of the former row.
            m_typed = {Shown(point->x, 1), Shown(point->y, 2)};
        }
        return m_typed[axis - 1];
    }

    void Type(int axis, const QString& text)
    {
        CurvePoint* point = m_list->Selected();
        if (!point)
            return;
        // The text is kept beside the number made from it, since Typed compares the two. A text
        // without a value sets the coordinate to 0.
        m_typed[axis - 1] = text;
        (axis == 1 ? point->x : point->y) = ScaledWord(text, Format(axis).Scaled()).value_or(0);
    }

    std::vector<CurvePoint>& m_result;
    std::vector<CurvePoint> m_points;
    const TrendFormats& m_formats;
    CListEditor<CurvePoint>* m_list = nullptr;
    // Starts at -1 so that the first row shown counts as a new one and fills both texts.
    int m_shownRow = -1;
    std::array<QString, 2> m_typed;
};

/// The curves through points that the user gives. Each is made anew from its template when the page applies.
class CPageSetTrend : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CPageSetTrend)

public:
    CPageSetTrend(const XyTrendShape& shape, TrendFormats& formats)
        : CFormPage(tr("Set Curve")), m_shape(shape), m_formats(formats)
    {
        // The function captures this page, so it may be called only while the page exists. An
        // unchanged list counts what the trend holds, less 1 for the container of the curves. A
        // changed list is reckoned from the template: 3 curves of a template with 40 units give
        // 120.
        formats.fixedCurveUnits = [this]() -> int64_t {
            if (m_curves == m_read)
                return m_shape.fixedCurves.CountUnits() - 1;
            // The template is counted once, when first needed. One that can't be counted adds 0
            // here, which leaves it to the check of the loaded template in OnApply.
            if (!m_curveUnits)
                m_curveUnits = CurveTemplateUnits(m_shape.trend, "XyCurve_SetTrend").value_or(0);
            return int64_t(m_curves.size()) * *m_curveUnits;
        };
        for (const UnitPtr& child : shape.fixedCurves.children) {
            auto& curve = Expect<CUnitXyCurve>(child.get());
            FixedCurve read{
                tr("Curve") + QString::number(m_curves.size() + 1), int(curve.color.value), int(curve.mode.value), {}};
            // The X array decides how many points are read. A value that either array doesn't give
            // is taken as 0.
            CUnitSimArray& xs = PointArray(curve, 1);
            CUnitSimArray& ys = PointArray(curve, 2);
            for (int index = 0; index < xs.GetCount(); ++index)
                read.points.push_back(
                    {uint32_t(xs.GetElementValue(index).value_or(0)), uint32_t(ys.GetElementValue(index).value_or(0))});
            m_curves.push_back(std::move(read));
        }
        m_read = m_curves;
        // The counter only goes up. After three curves are read, a new one is "Curve4"; if that is
        // deleted, the next is "Curve5", so no two rows of the list get the same name.
        m_next = int(m_curves.size());

        const auto describe = [](const FixedCurve& curve) {
            return QStringList{curve.name, QString::number(curve.points.size())};
        };
        m_list = &Add<CListEditor<FixedCurve>>({}, m_curves, QStringList{tr("Curve"), tr("Points")}, describe)
                      .AddButton(tr("&Add"),
                                 [this] {
                                     return FixedCurve{tr("Curve") + QString::number(++m_next), 0, 0, {}};
                                 })
                      .DeleteButton(tr("&Del"))
                      .MoveButtons(tr("&Up"), tr("Do&wn"))
                      .EditButton(tr("&Coordinates"), [this](FixedCurve& curve) {
                          return CDlgSetPoint(curve.points, m_formats, this).DoModal();
                      });
        m_list->Named(tr("Curves"));

        // The selected curve's name, colour and way of drawing.
        const auto selected = [this] { return m_list->Selected() != nullptr; };
        CForm& shown = Column();
        shown.Label({}, [this] { return m_list->Selected() ? m_list->Selected()->name : tr("Curve"); })
            .Named(tr("Name"));
        shown
            .Add<CColorComboBox>(tr("Color"),
                                 BoundInt([this] { return m_list->Selected() ? m_list->Selected()->color : 0; },
                                          [this](int color) {
                                              if (FixedCurve* curve = m_list->Selected())
                                                  curve->color = color;
                                          }),
                                 shape.trend.GetPanel())
            .EnabledWhen(selected);
        // The chosen number is cast straight to XyCurveMode when the page applies, so the order of
        // the two buttons has to follow the values of that type.
        shown.Group(tr("Curve Mode"))
            .EnabledWhen(selected)
            .Radios(BoundInt([this] { return m_list->Selected() ? m_list->Selected()->mode : 0; },
                             [this](int mode) {
                                 if (FixedCurve* curve = m_list->Selected())
                                     curve->mode = mode;
                             }),
                    {tr("&Fold"), tr("&Dot")});
    }

protected:
    bool OnApply() override
    {
        if (m_curves == m_read)
            return true;
        if (const std::optional<QString> problem = TooManyUnits(m_shape, m_formats))
            return RefuseAsError(*m_list, *problem);
        // Every curve is made before the trend changes, so that a missing template leaves it as it was.
        const QString path = m_shape.trend.GetPanel().GetXyCurveTemplate("XyCurve_SetTrend");
        UnitList made;
        for (size_t index = 0; index < m_curves.size(); ++index) {
            UnitPtr curve = LoadUnitTemplate(path, m_shape.trend.GetOwner());
            try {
                // The results of these five calls aren't used; they are made because they throw if
                // a part is missing or of another type. They cover the parts that the second loop
                // writes to, so a part newly written there needs a call here as well. Otherwise
                // its absence would show only after the old curves are gone.
                Expect<CUnitXyCurve>(curve.get());
                PointArray(*curve, 1);
                PointArray(*curve, 2);
                SubPart<CUnitActQueueSearch>(*curve, {-3});
                SubPart<CUnitActDataValue>(*curve, {-3, -1});
            } catch (const CShapeError&) {
                return RefuseAsError(*this, tr("The template of a fixed curve of an XY trend is missing or isn't "
                                               "built like one."));
            }
            made.push_back(std::move(curve));
        }

        // No refusal comes after this point. With an empty list both loops are skipped, and the
        // trend is left without fixed curves.
        m_shape.fixedCurves.children.clear();
        for (size_t index = 0; index < m_curves.size(); ++index) {
            const FixedCurve& record = m_curves[index];
            auto& curve = static_cast<CUnitXyCurve&>(*made[index]);
            curve.color.value = ColorRef(record.color);
            curve.mode.value = XyCurveMode(record.mode);
            const int count = int(record.points.size());
            for (const int axis : {1, 2}) {
                CUnitSimArray& values = PointArray(curve, axis);
                values.Resize(count, PROPERTYTYPE::Int);
                for (int point = 0; point < count; ++point) {
                    const CurvePoint& given = record.points[point];
                    // The word goes in as a signed number with the same 32 bits: 4294967295 is
                    // stored as -1, and the constructor's cast to uint32_t brings it back.
                    values.SetElementValue(point, int32_t(axis == 1 ? given.x : given.y));
                }
            }
            // The walk's ring has a slot for each point and one more, at which it ends.
            SubPart<CUnitActQueueSearch>(curve, {-3}).operand.value = count + 1;
            // A curve of 5 points gets a ring of 6 slots above and the value 5 here.
            SubPart<CUnitActDataValue>(curve, {-3, -1}).operand.value = count;
            FitCurve(curve, m_shape);
            m_shape.fixedCurves.children.push_back(std::move(made[index]));
        }
        m_shape.fixedCurves.FitToChildren();
        // The applied records become the new baseline. Applying again without an edit does
        // nothing, and the unit counter goes back to counting the trend's own parts.
        m_read = m_curves;
        return true;
    }

private:
    const XyTrendShape& m_shape;
    const TrendFormats& m_formats;
    std::vector<FixedCurve> m_curves;
    std::vector<FixedCurve> m_read;
    CListEditor<FixedCurve>* m_list = nullptr;
    int m_next = 0;
    mutable std::optional<int64_t> m_curveUnits;
};

} // namespace

// The page keeps references to shape and formats, so both must outlive it. It also sets
// formats.fixedCurveUnits, which is why formats can't be const here.
CFormPage& AddFixedCurvesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats)
{
    return sheet.Add<CPageSetTrend>(shape, formats);
}

} // namespace xycurve
