/*
 * Opens the property sheet of a tank: its variable, level range, alarm, vessel, scale, colours and
 * place. Pages find the tank's members by fixed paths, such as {4, 1} for the level, and keep
 * references to them, so these members must stay alive while the sheet is open. The range page
 * writes its values straight to them on apply. The style and scale pages hold a cloned level shape
 * and a tick record, which figure and colour choices change at once and which are fitted to the
 * part's current rectangle on apply.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/GallerySetting.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Platform/Messages.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/ScaleTicks.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/PreviewFit.h"

#include <QPainter>

namespace retort {

constexpr int kSlowBlink = 4;
constexpr int kFastBlink = 3;
// Positions of the radio buttons, in their order on the page. They differ from the two constants
// above, which are stored as the address of the blink variable.
enum Blink { kFast, kSlow };

/// The range that the level spans, and the limits outside which it blinks.
class CPageRange : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(retort::CPageRange)

public:
    explicit CPageRange(CUnit& part)
        : CFormPage(tr("Range")), m_part(part), m_range(SubPart<CUnitActConvert>(part, {4, 1, -1})),
          m_shown(SubPart<CUnitActOpteLogic>(part, {-2})), m_limits(SubPart<CUnitActRange>(part, {-2, -1})),
          m_maximum(int32_t(m_range.source.up.value)), m_minimum(int32_t(m_range.source.low.value)),
          m_maximumSource(m_range, m_range.source.up.link, ObjectKind::Register, kLocalLink),
          m_minimumSource(m_range, m_range.source.low.link, ObjectKind::Register, kLocalLink),
          m_checkMaximum(m_limits.upperEnabled), m_checkMinimum(m_limits.lowerEnabled),
          m_upperLimit(m_limits.upperLimit.value), m_lowerLimit(m_limits.lowerLimit.value),
          m_upperSource(m_limits, m_limits.upperLimit.link, ObjectKind::Register, kLocalLink),
          m_lowerSource(m_limits, m_limits.lowerLimit.link, ObjectKind::Register, kLocalLink)
    {
        // The alarm has no flag of its own: it counts as on when the right operand holds a
        // variable. An address of 4 means slow, and any other counts as fast.
        const CUnitActVar* blink = BlinkVariable();
        m_alarm = blink != nullptr;
        m_blink = blink && blink->address.value == kSlowBlink ? kSlow : kFast;

        CForm& range = Group(tr("Range"));
        AddConstantOrRegister(range, tr("Max"), m_maximumSource, m_maximum);
        AddConstantOrRegister(range, tr("Min"), m_minimumSource, m_minimum);
        CForm& alarm = Group(tr("Alarm"));
        alarm.Check(tr("Alarm"), m_alarm);
        CForm& limits = alarm.Column().EnabledWhen(m_alarm);
        limits.Check(tr("Check Max"), m_checkMaximum);
        AddConstantOrRegister(limits, tr("Max limit"), m_upperSource, m_upperLimit).EnabledWhen(m_checkMaximum);
        limits.Check(tr("Check Min"), m_checkMinimum);
        AddConstantOrRegister(limits, tr("Min limit"), m_lowerSource, m_lowerLimit).EnabledWhen(m_checkMinimum);
        limits.Radios(m_blink, {tr("Alarm Fast"), tr("Alarm Slow")});
    }

protected:
    // The ends are compared just when both are constants, as a register's value isn't known here.
    // Constants 0 and 100 pass, 100 and 100 are refused.
    bool OnValidate() override
    {
        // With constant limits the level would never move.
        if (!m_maximumSource.used && !m_minimumSource.used && m_maximum <= m_minimum)
            return Refuse(tr("Error! Minimum should be less than Maximum!"));
        return true;
    }

    bool OnApply() override
    {
        // The ends are stored unsigned but edited signed. A minimum of -5 is stored as 4294967291,
        // and the constructor's cast to int32_t makes it -5 again.
        m_range.source.up.value = uint32_t(m_maximum);
        m_range.source.low.value = uint32_t(m_minimum);
        m_maximumSource.WriteTo(m_range, m_range.source.up.link);
        m_minimumSource.WriteTo(m_range, m_range.source.low.link);

        m_limits.upperLimit.value = m_upperLimit;
        m_limits.lowerLimit.value = m_lowerLimit;
        m_upperSource.WriteTo(m_limits, m_limits.upperLimit.link);
        m_lowerSource.WriteTo(m_limits, m_limits.lowerLimit.link);
        // Switching the alarm off also clears both limit checks in the part, so they come up
        // unticked when the sheet is next opened.
        m_limits.upperEnabled = m_alarm && m_checkMaximum;
        m_limits.lowerEnabled = m_alarm && m_checkMinimum;

        // The old blink variable goes first in either case. With the alarm off the operand stays
        // empty, which is how BlinkVariable later tells that there is none.
        m_shown.DeleteContained(m_shown.rightOperand.link);
        if (m_alarm) {
            auto blink = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
            blink->SetBitObject(kLocalLink);
            blink->address.value = m_blink == kSlow ? kSlowBlink : kFastBlink;
            // The operand takes over the new variable.
            m_shown.AttachContained(m_shown.rightOperand.link, std::move(blink));
        }
        return true;
    }

private:
    const CUnitActVar* BlinkVariable() const
    {
        // Gives null for an empty operand and also for a unit that isn't a variable.
        return dynamic_cast<const CUnitActVar*>(m_shown.rightOperand.link.GetContainUnit());
    }

    CUnit& m_part;
    CUnitActConvert& m_range;
    CUnitActOpteLogic& m_shown;
    CUnitActRange& m_limits;
    int m_maximum;
    int m_minimum;
    OptionalRegister m_maximumSource;
    OptionalRegister m_minimumSource;
    bool m_alarm;
    bool m_checkMaximum;
    bool m_checkMinimum;
    int m_upperLimit;
    int m_lowerLimit;
    OptionalRegister m_upperSource;
    OptionalRegister m_lowerSource;
    int m_blink;
};

/// Whether the tank has a scale, and its divisions.
class CPageScale : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(retort::CPageScale)

public:
    explicit CPageScale(CUnit& part)
        : CFormPage(tr("Scale")), m_part(part), m_branch(SubPart<CUnitAlterIf>(part, {2})),
          m_group(SubPart(part, {2, 1})), m_used(m_branch.IsConditionTrue()), m_place(part.GetStoredRect())
    {
        SubPart(m_group, {3});
        const CUnit& level = SubPart(part, {4, 1});
        const Rect fixed = SubPart(m_group, {1}).GetStoredRect();
        // The left and right edges come from the scale's first member, the top and bottom from the
        // level, so that the divisions span the height the level can reach.
        const Rect area{fixed.left, level.GetStoredRect().top, fixed.right, level.GetStoredRect().bottom};
        std::vector<const CUnit*> lines;
        // The group's first three children are its fixed members; the lines of the scale start at
        // index 3. OnApply relies on the same layout.
        for (size_t line = 3; line < m_group.children.size(); ++line)
            lines.push_back(m_group.children[line].get());
        // A scale of fewer than two long ticks can't be told apart: it counts as one division.
        m_ticks = ScaleTicks::Read(lines, area).value_or(ScaleTicks{.area = area});
        Check(tr("&Use Scale"), m_used);
        CForm& counts = Group(tr("Scale")).EnabledWhen(m_used);
        counts.Number(tr("&Main Scale"), m_ticks.divisions, 0, 100);
        counts.Number(tr("&Slave Scale"), m_ticks.subdivisions, 0, 100);
    }

    // Gives write access, as the style page and the colour page change the area, side and colour
    // of the ticks. Such changes reach the part in OnApply.
    ScaleTicks& Ticks() { return m_ticks; }

protected:
    bool OnApply() override
    {
        // The position page may have moved the part since.
        m_ticks.area = MapRect(m_ticks.area, m_place, m_part.GetStoredRect());
        // Remembers where the area now belongs. If the part moved by 10, this apply shifts the
        // area by 10, and a second one without a further move shifts it by 0.
        m_place = m_part.GetStoredRect();
        m_branch.SetCondition(m_used);
        // Drops the old lines but keeps the three fixed members; otherwise each apply would add
        // another set on top.
        m_group.children.resize(3);
        m_ticks.AddTo(m_group);
        // The fixed members take the area's left edge and width, so they follow when another
        // figure has put the scale elsewhere.
        for (int fixed = 1; fixed <= 3; ++fixed) {
            CUnit& unit = SubPart(m_group, {fixed});
            unit.x.value = m_ticks.area.left;
            unit.width.value = m_ticks.area.Width();
        }
        // The new lines keep their places when the part is resized.
        m_part.BeginScaleMode(false);
        return true;
    }

private:
    CUnit& m_part;
    CUnitAlterIf& m_branch;
    CUnit& m_group;
    bool m_used;
    Rect m_place;
    ScaleTicks m_ticks;
};

/// The vessel, from the gallery or the picture library, with the level in it.
class CPageStyle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(retort::CPageStyle)

public:
    // The level is cloned so that a new figure or colour can be previewed without changing the
    // level in the part; OnApply copies the result back.
    CPageStyle(CUnit& part, CPageScale& scale)
        : CFormPage(tr("manner")), m_part(part), m_scale(scale), m_level(SubPart<CUnitPaintFoldEx>(part, {4, 1})),
          m_gallery(part, {{1}}, "RetortGallery", {kCapsule}), m_shape(m_level.Clone()), m_place(part.GetStoredRect())
    {
        CForm& aspect = Group(tr("Aspect"), 2);
        aspect.Preview({120, 120}, [this](QPainter& painter, const QRect& area) { Paint(painter, area); });
        CForm& buttons = aspect.Column();
        buttons.Button(tr("Changing"), [this] { ChangeFigure(); });
        buttons.Button(tr("User &Defined"), [this] { ChooseUserFigure(); });
    }

    CGallerySetting& Gallery() { return m_gallery; }
    // The cast holds because m_shape is cloned from a CUnitPaintFoldEx both in the constructor and
    // in ChangeFigure. The reference is valid until ChangeFigure replaces the clone.
    CUnitPaintFoldEx& Shape() { return static_cast<CUnitPaintFoldEx&>(*m_shape); }

    static constexpr auto kCapsule = "CapsuleColor";

protected:
    bool OnApply() override
    {
        m_gallery.OnApplyCurrentFigure();
        CUnitPaintFoldEx& shape = Shape();
        // The position page may have moved the part since.
        shape.SetStoredRect(MapRect(shape.GetStoredRect(), m_place, m_part.GetStoredRect()));
        m_place = m_part.GetStoredRect();
        m_level.SetStoredRect(shape.GetStoredRect());
        // The values are copied into the existing level instead of putting the clone in its place,
        // since m_level and the colour page refer to that unit.
        m_level.points = shape.points;
        m_level.frameColor.value = shape.frameColor.value;
        // In place: the colour page holds the fill's colour.
        m_level.SolidFillColor().value = shape.GetSolidFill();
        m_level.blockColor.value = shape.blockColor.value;
        // The band's height is what the level reaches at the top of the range.
        SubPart<CUnitActConvert>(m_part, {4, 1, -1}).target.up.value = uint32_t(shape.height.value);
        return true;
    }

private:
    void Paint(QPainter& painter, const QRect& area) const
    {
        // The preview joins the gallery's vessel with the edited level, drawing the level second
        // so that it lies on top.
        auto both = m_gallery.GetStatusGroup(0)->Clone();
        const Rect rect = both->GetStoredRect();
        // At least 1 by 1, since a QPainter can't draw on an image without size.
        QImage image(rect.Size().expandedTo({1, 1}), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter drawn(&image);
        // Moves the vessel's corner to the image's origin: with left at 50, a point at x 60 lands
        // at 10.
        drawn.translate(-rect.left, -rect.top);
        both->Draw(drawn);
        m_shape->Draw(drawn);
        // Drawing on the image has to be finished before the image itself is painted.
        drawn.end();
        painter.fillRect(area, Qt::white);
        // Leaves a margin of 2 on each side, so the preview of 120 by 120 has 116 by 116 for the
        // picture.
        painter.drawImage(ShrinkIntoBox(image.size(), area.adjusted(2, 2, -2, -2)), image);
    }

    void ChangeFigure()
    {
        // Owns the whole loaded tree; the pointers below lead into it and hold as long as this
        // does.
        const UnitPtr figures = m_gallery.ChooseFigure();
        CUnit* retort = figures ? figures->GetChild(0) : nullptr;
        CUnit* vessel = retort ? retort->GetChild(0) : nullptr;
        auto* shape = retort ? FindUnit<CUnitPaintFoldEx>(retort, {4, 1}) : nullptr;
        CUnit* scale = retort ? FindUnit(retort, {2, 1, 2}) : nullptr;
        const CUnit* axis = retort ? FindUnit(retort, {2, 1, 4}) : nullptr;
        // All the members are found before anything is changed, so a figure that lacks one leaves
        // the page as it was.
        if (!vessel || !shape || !scale || !axis) {
            ShowWarning(tr("The figure isn't a tank. The present one is kept."));
            return;
        }
        // The file's tank is moved onto the part, so that its members keep their places on it.
        SetUnitRegion(*retort, m_part.GetStoredRect());
        m_gallery.SetBMPAspect(0, vessel);
        SetUnitRegion(*m_gallery.GetStatusGroup(0), vessel->GetStoredRect());
        // Both colours are read before the clone is replaced, because Shape() gives the new one
        // afterwards. The user's colours thus survive the change of figure.
        const ColorRef fluid = Shape().blockColor.value;
        const ColorRef ground = Shape().GetSolidFill();
        m_shape = shape->Clone();
        Shape().blockColor.value = fluid;
        Shape().SetSolidFill(ground);
        // The scale page may not have been opened yet, so it is created before its ticks are
        // changed.
        m_scale.Create();
        ScaleTicks& ticks = m_scale.Ticks();
        ticks.area = {scale->GetStoredRect().left, shape->GetStoredRect().top, scale->GetStoredRect().right,
                      shape->GetStoredRect().bottom};
        // The first line of the figure's scale tells the side: if it starts at the scale's left
        // edge, the ticks are on the left, otherwise on the right.
        ticks.onRight = axis->x.value != scale->GetStoredRect().left;
        m_gallery.KeepColor(kCapsule);
        SetModified();
    }

    void ChooseUserFigure()
    {
        UnitPtr picture = CDlgPictureLibrary::ChooseUnit(m_part.GetOwner());
        if (!picture)
            return;
        // The picture is fitted to the present vessel's rectangle. The level and the scale keep
        // their shape and place, unlike in ChangeFigure.
        const Rect rect = m_gallery.GetStatusGroup(0)->GetStoredRect();
        SetUnitRegion(*picture, rect);
        m_gallery.SetBMPAspect(0, MakePictureFigure(*picture, rect).get());
        SetModified();
    }

    CUnit& m_part;
    CPageScale& m_scale;
    CUnitPaintFoldEx& m_level;
    CGallerySetting m_gallery;
    UnitPtr m_shape;
    Rect m_place;
};

void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CPageRange::tr("Retort"), part, view);
    // The style page may set the divisions of the scale page, which follows it.
    CPageScale scale(part);
    CPageStyle style(part, scale);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(part, {-1})).AddStation().AddDataType();
    sheet.Add<CPageRange>(part);
    sheet.AddPage(style);
    sheet.AddPage(scale);

    // The level's colours are written into the part by the colour page, which applies after the style page; the
    // other two reach their pages as soon as they are picked.
    enum Entry { kGround, kFluid, kReactor, kScale };
    auto& level = SubPart<CUnitPaintFoldEx>(part, {4, 1});
    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CPageRange::tr("Background color"), level.SolidFillColor().value);
    colors.AddItem(CPageRange::tr("Fluid color"), level.blockColor.value);
    // A function and not a fixed value, so a newly chosen figure shows its own colour; black
    // stands in when the gallery has none.
    colors.AddItem(CPageRange::tr("Color Reactor"),
                   [&style] { return qint64(style.Gallery().GetCurrentColor(CPageStyle::kCapsule).value_or(kBlack)); });
    colors.AddItem(CPageRange::tr("Button background"), [&scale] { return qint64(scale.Ticks().color); });
    colors.OnColorChange([&style, &scale](ColorRef color, int entry) {
        switch (entry) {
        // The two level colours are also set in the style page's clone. The preview then shows
        // them, and the style page doesn't write the former colours on apply.
        case kGround: style.Shape().SetSolidFill(color); break;
        case kFluid: style.Shape().blockColor.value = color; break;
        case kReactor:
            // Created first, so that the colour reaches a page the user may not have opened.
            style.Create();
            style.Gallery().OnColorChange(color, CPageStyle::kCapsule);
            break;
        case kScale:
            scale.Create();
            scale.Ticks().color = color;
            break;
        }
    });
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace retort

EXPORT_PROPERTY_SHEET(retort::Show)
