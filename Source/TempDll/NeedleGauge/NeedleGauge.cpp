/*
 * Builds the property sheet of a needle instrument and carries its edits into the part's tree of
 * units. Show adds the pages. CPageSette edits the scale in members read from the part, while
 * CPageShow edits a clone, so that the preview can change before the part does. Colours picked on
 * the colour page reach the clone through OnColorChange, and CPageShow::OnApply carries the
 * clone's face and geometry over to the part. Both pages end in RebuildDial with a DialScale: one
 * brings new limits and ticks, the other a new frame.
 */
#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/GallerySetting.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/controls/PartPreview.h"
#include "Platform/Messages.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/DialGeometry.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/Plugin.h"

namespace needlegauge {

/// A child count is a 16-bit word.
constexpr int kMostTicks = 65535;
/// The panel numbers the units of the instrument's tree in 16 bits: each mark is one, and the rest of the instrument
/// goes to the panel as 18.
constexpr int kMostMarks = 65535 - 18;

/// The zones in the order of their places (2, 1), (3, 1), (5, 1), (6, 1), and their roles in each direction.
enum Role { kDownDanger, kDownAlarm, kUpDanger, kUpAlarm, kRoles };
// Indexed by zone, 0 to 3. The place is the first step of the path to the zone's unit, so zone 2
// is found at {5, 1}.
constexpr std::array kZonePlaces{2, 3, 5, 6};

// Takes a zone's index, not its place. Turning the direction swaps the down pair with the up pair
// and keeps danger and alarm where they are: zone 0 is the down danger in Order and the up danger
// in Reverse. Each direction maps the four zones to four different roles, so a loop over the zones
// fills or reads every role once.
Role RoleOf(int zone, DialDirection direction)
{
    static constexpr std::array<Role, 4> kOrder{kDownDanger, kDownAlarm, kUpDanger, kUpAlarm};
    static constexpr std::array<Role, 4> kReverse{kUpDanger, kUpAlarm, kDownDanger, kDownAlarm};
    return (direction == DialDirection::Order ? kOrder : kReverse)[zone];
}

/// The scale: its range and format, the limits of its zones, the ticks and the pointer's thickness.
class CPageSette : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(needlegauge::CPageSette)

public:
    // Reads the whole scale from the units of the part and then lays out the fields over the
    // members. The part isn't touched before OnApply.
    explicit CPageSette(CUnit& part) : CFormPage(tr("Set")), m_part(part)
    {
        // The conversion hangs on the pointer's line: {10, 1, -3} leads to it from {10, 1}.
        const auto& convert = SubPart<CUnitActConvert>(part, {10, 1, -3});
        const auto& pointer = SubPart<CUnitPaintLine>(part, {10, 1});
        const CUnit& mainTicks = SubPart(part, {8, 1});
        const CUnit& subTicks = SubPart(part, {8, 2});
        // The target limits are words that hold the bits of a float, so they are reinterpreted,
        // not converted. The source limits below stay raw words.
        const auto up = std::bit_cast<float>(convert.target.up.value);
        const auto low = std::bit_cast<float>(convert.target.low.value);
        // The direction is derived from the target range: an upper target above the lower one by
        // more than 1e-6 means Reverse, and equal targets count as Order.
        m_direction = up - low > 1e-6 ? int(DialDirection::Reverse) : int(DialDirection::Order);
        m_format = int(convert.source.format);
        m_maximum = convert.source.up.value;
        m_minimum = convert.source.low.value;
        m_thickness = pointer.frameWidth.value;
        m_mainTicks = int(mainTicks.children.size());
        // A scale of fewer than two main ticks has no interval to divide.
        if (m_mainTicks < 2 || m_mainTicks > kMostTicks || subTicks.children.size() > size_t(kMostTicks))
            throw CShapeError();
        // The slave ticks of all intervals stand in one group, and n main ticks bound n - 1
        // intervals: 40 slave ticks under 11 main ones give 40 / 10 = 4 for each interval.
        m_subTicks = int(subTicks.children.size() / size_t(m_mainTicks - 1));
        for (int zone = 0; zone < 4; ++zone) {
            // The limits are sorted by role as they are read, so the rows below keep their meaning
            // when the user turns the direction.
            const Role role = RoleOf(zone, DialDirection(m_direction));
            m_checked[role] = IsZoneShown(part, kZonePlaces[zone]);
            m_limits[role] = ZoneLimit(SubPart(part, {kZonePlaces[zone], 1}));
        }

        CForm& columns = Columns(2);
        CForm& left = columns.Column();
        left.Group(tr("Direction")).Radios(m_direction, {tr("&Order"), tr("&Reverse")});
        left.Group(tr("Format")).FormatRadios(m_format, 2);
        CForm& counts = left.Group(tr("Marks"));
        // The project file keeps a line width in a byte.
        counts.Number(tr("&Pointer Thick"), m_thickness, 1, UINT8_MAX);
        counts.Number(tr("&Main Scale"), m_mainTicks, 2, 65536);
        counts.Number(tr("&Slave Scale"), m_subTicks, 1, 65536);
        CForm& right = columns.Column();
        CForm& range = right.Group(tr("Range"));
        range.Operand(tr("Ma&x"), m_maximum, m_format);
        range.Operand(tr("M&in"), m_minimum, m_format);
        CForm& limits = right.Group(tr("Limits"));
        const std::array<QString, kRoles> names{tr("Do&wn Danger"), tr("&Down Alarm"), tr("&Up Danger"),
                                                tr("Up &Alarm")};
        // The rows run from the highest limit to the lowest, which isn't the order of the enum;
        // names, m_checked and m_limits are all indexed by role, so each row stays consistent.
        for (const Role role : {kUpDanger, kUpAlarm, kDownAlarm, kDownDanger}) {
            CForm& row = limits.Row();
            row.Check(names[role], m_checked[role]);
            row.Operand({}, m_limits[role], m_format).EnabledWhen(m_checked[role]);
        }
    }

protected:
    // Refuses at the first rule that is broken, so a later message implies that the earlier rules
    // hold. The comparisons are made on numbers decoded in the chosen format, because the members
    // hold raw words whose order depends on that format.
    bool OnValidate() override
    {
        const auto number = [this](int64_t raw) { return RawToNumber(uint32_t(raw), OperandFormat(m_format)); };
        const double max = number(m_maximum);
        const double min = number(m_minimum);
        // There are m_subTicks marks in each of the m_mainTicks - 1 intervals, besides the main
        // ones: 11 and 4 give 10 * 4 + 11 = 51. The product is taken in 64 bits, since the fields
        // let both counts reach 65536.
        if (m_mainTicks > kMostMarks || int64_t(m_mainTicks - 1) * m_subTicks + m_mainTicks > kMostMarks)
            return Refuse(tr("A scale can have at most %1 marks.").arg(kMostMarks));
        // Equal ends are refused too, as they leave no span to draw on.
        if (max <= min)
            return Refuse(tr("Error! illegal measure! Please input again!"));
        const auto value = [&](Role role) { return number(m_limits[role]); };
        // A checked limit of exactly 0 doesn't count as ticked: it skips the range test, and it
        // skips the order tests in which it is the upper limit. As the lower limit of a pair it is
        // still compared.
        const auto ticked = [&](Role role) { return m_checked[role] && value(role) != 0; };
        const std::array<QString, kRoles> illegal{
            tr("Error! The value of down danger is illegal!"), tr("Error! The value of down alarm is illegal!"),
            tr("Error! The value of up danger is illegal!"), tr("Error! The value of up alarm is illegal!")};
        for (const Role role : {kUpDanger, kUpAlarm, kDownDanger, kDownAlarm}) {
            if (ticked(role) && (value(role) > max || value(role) < min))
                return Refuse(illegal[role]);
        }
        // A pair is compared when both of its zones are checked. The tests are strict, so equal
        // limits pass: an up alarm of 80 goes with a down alarm of 80, while 79 is refused. All
        // six pairs are tested, since an unchecked limit between two others would break a chain of
        // neighbours.
        const auto both = [&](Role a, Role b) { return m_checked[a] && m_checked[b]; };
        if (both(kDownAlarm, kDownDanger) && ticked(kDownAlarm) && value(kDownAlarm) < value(kDownDanger))
            return Refuse(tr("Error! The value of down alarm should be greater than the value of down danger!"));
        if (both(kUpAlarm, kDownAlarm) && ticked(kUpAlarm) && value(kDownAlarm) > value(kUpAlarm))
            return Refuse(tr("Error! The value of up alarm should be greater than the value of down alarm!"));
        if (both(kUpDanger, kUpAlarm) && ticked(kUpDanger) && value(kUpDanger) < value(kUpAlarm))
            return Refuse(tr("Error! The value of up danger should be greater than the value of up alarm!"));
        if (both(kUpDanger, kDownAlarm) && ticked(kUpDanger) && value(kUpDanger) < value(kDownAlarm))
            return Refuse(tr("Error! The value of up danger should be greater than the value of down alarm!"));
        if (both(kUpDanger, kDownDanger) && ticked(kUpDanger) && value(kUpDanger) < value(kDownDanger))
            return Refuse(tr("Error! The value of up danger should be greater than the value of down danger!"));
        if (both(kUpAlarm, kDownDanger) && ticked(kUpAlarm) && value(kDownDanger) > value(kUpAlarm))
            return Refuse(tr("Error! The value of up alarm should be greater than the value of down danger!"));
        return true;
    }

    // Hands the edited scale to RebuildDial, whose result decides whether the page was applied.
    bool OnApply() override
    {
        const auto direction = DialDirection(m_direction);
        // The frame isn't edited on this page. It is read from the part here and not in the
        // constructor, so that a face or size changed since the sheet was opened is taken into
        // account.
        DialScale scale{.format = OperandFormat(m_format),
                        .maximum = uint32_t(m_maximum),
                        .minimum = uint32_t(m_minimum),
                        .frame = *ReadDialFrame(m_part),
                        .mainTicks = m_mainTicks,
                        .subTicks = m_subTicks,
                        .direction = direction,
                        .thickness = m_thickness};
        for (int zone = 0; zone < 4; ++zone) {
            // The new direction decides the place of each role, so after a turn the same limit
            // goes to another zone. With Reverse, the up danger lands in zone 0, at place 2.
            const Role role = RoleOf(zone, direction);
            ParameterWord(m_part, {kZonePlaces[zone]}) =
                m_checked[role] ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
            // The limit of an unchecked zone is handed over as well; the branch word above is what
            // hides the zone.
            scale.limits[zone] = uint32_t(m_limits[role]);
        }
        return RebuildDial(m_part, scale);
    }

private:
    CUnit& m_part;
    int m_direction;
    int m_format;
    // Both ends are raw 32-bit words, kept in 64 bits for the operand fields; they mean a number
    // only together with m_format.
    int64_t m_maximum;
    int64_t m_minimum;
    int m_thickness;
    int m_mainTicks;
    int m_subTicks;
    // Indexed by Role, not by zone, and so independent of the direction.
    std::array<bool, kRoles> m_checked{};
    std::array<int64_t, kRoles> m_limits{};
};

/// The colours that reach the part through the display page.
struct ShownColors
{
    int aspect;
    int back;
    int danger;
    int warn;
    int scale;
};

// Takes the scale the part has now and puts another frame under it, which lets a dial be rebuilt
// for a new face with its range, limits and ticks unchanged. A part whose scale can't be read
// raises CShapeError.
DialScale ScaleOf(CUnit& part, const DialFrame& frame)
{
    std::optional<DialScale> scale = ReadDialScale(part);
    if (!scale)
        throw CShapeError();
    scale->frame = frame;
    return *scale;
}

void SetFill(CUnit& part, std::initializer_list<int> place, ColorRef color)
{
    SubPart<CUnitPaint>(part, place).SolidFillColor().value = color;
}

/// The face and its text, shown on a copy of the part, which takes every change until the page applies; a figure of
/// the gallery brings another face and dial.
class CPageShow : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(needlegauge::CPageShow)

public:
    // The clone is taken while the members are initialised, so everything the page does later has
    // a copy to work on. The colours, the frame and the text are then read from the two equal
    // trees.
    explicit CPageShow(CUnit& part)
        : CFormPage(tr("Display")), m_part(part), m_copy(part.Clone()), m_gallery(part, {{}}, "InstrumentGallery"),
          m_text(part.GetPanel())
    {
        CUnitText& text = Text(*m_copy);
        const CUnit& face = SubPart(part, {1});
        m_colors = {face.GetPublishedIntByName("PointerColor"), face.GetPublishedIntByName("GroundColor"),
                    int(SubPart<CUnitPaint>(part, {5, 1}).GetSolidFill()),
                    int(SubPart<CUnitPaint>(part, {6, 1}).GetSolidFill()),
                    int(SubPart<CUnitPaint>(part, {8, 1, 1}).frameColor.value)};
        m_frame = ReadDialFrame(part).value();
        m_shown = IsZoneShown(part, 9);
        m_text.SetUnifiedFont();
        m_text.SetLanguageInfo(text);
        m_horizontal = text.hAlign.value;
        m_vertical = text.vAlign.value;

        CForm& columns = Columns(2);
        CForm& aspect = columns.Group(tr("Aspect"));
        // The preview asks for the copy through a function, and so shows what the copy has become
        // since.
        aspect.Add<CPartPreview>({}, QSize(160, 160), [this] { return m_copy.get(); });
        aspect.Button(tr("Chan&ge"), [this] { ChangeFigure(); });
        CForm& words = columns.Column();
        words.Check(tr("Text"), m_shown);
        words.Group(tr("Content")).EnabledWhen(m_shown).Embed(m_text);
        AddAlignment(words, m_horizontal, m_vertical).EnabledWhen(m_shown);
        // Any edit on the page goes to the copy at once; the part waits for OnApply.
        OnChange([this] { UpdateCopy(); });
    }

    CUnit& Copy() const { return *m_copy; }
    // Show gives the members of this struct to the colour page, so the reference has to stay valid
    // as long as the sheet does.
    ShownColors& Colors() { return m_colors; }

    /// Recolours the copy as the colour page's entry says.
    void OnColorChange(ColorRef color, int entry)
    {
        Create();
        CUnit& copy = *m_copy;
        // The entries are the positions in which Show adds its colour items, 0 for the aspect to 8
        // for the scale. An item inserted there shifts every case after it.
        switch (entry) {
        case 0:
            m_colors.aspect = int(color);
            SubPart(copy, {1}).SetPublishedByName("PointerColor", int(color));
            SetFill(copy, {11}, color);
            break;
        case 1:
            m_colors.back = int(color);
            SubPart(copy, {1}).SetPublishedByName("GroundColor", int(color));
            break;
        case 2:
            // One entry paints both danger zones, {2, 1} and {5, 1}. Show hands the colour page
            // just the first of them from the part, so the colour is also remembered here for
            // OnApply to paint the second. The warn colour works the same way with {3, 1} and {6,
            // 1}.
            m_colors.danger = int(color);
            SetFill(copy, {2, 1}, color);
            SetFill(copy, {5, 1}, color);
            break;
        case 3:
            m_colors.warn = int(color);
            SetFill(copy, {3, 1}, color);
            SetFill(copy, {6, 1}, color);
            break;
        // For the entries 4 to 7 Show hands over the part's own fields, so nothing is remembered
        // in m_colors and the copy alone is painted here.
        case 4: SetFill(copy, {4}, color); break;
        case 5: SetFill(copy, {7}, color); break;
        case 6: SubPart<CUnitPaint>(copy, {10, 1}).frameColor.value = color; break;
        case 7: Text(copy).foreColor.value = color; break;
        case 8:
            m_colors.scale = int(color);
            for (const int group : {1, 2}) {
                // The cast relies on each child of the two tick groups being a CUnitPaint.
                for (const UnitPtr& tick : SubPart(copy, {8, group}).children)
                    static_cast<CUnitPaint&>(*tick).frameColor.value = color;
            }
            break;
        }
        Refresh();
    }

protected:
    // Carries the copy's look to the part piece by piece. The part isn't replaced as a whole,
    // since the colour page was given fields of its units and the other pages refer to it.
    bool OnApply() override
    {
        // Brings the text's visibility and alignment into the copy before they are carried over
        // from it.
        UpdateCopy();
        CUnit& copy = *m_copy;
        // The copy stands where the part stood when it was made; the position page may have moved the part since.
        if (copy.GetStoredRect() != m_part.GetStoredRect()) {
            SetUnitRegion(copy, m_part.GetStoredRect());
            // The frame follows from the geometry of the copy, so it is read again after the move;
            // if that fails, the last known frame stays in use.
            m_frame = ReadDialFrame(copy).value_or(m_frame);
        }
        // Places count from 1 and children from 0, so this replaces the unit at {1}. The face is a
        // new unit afterwards, which is why it is looked up again below to get its colours.
        m_part.children[0] = SubPart(copy, {1}).Clone();
        SubPart(m_part, {1}).SetPublishedByName("PointerColor", m_colors.aspect);
        SubPart(m_part, {1}).SetPublishedByName("GroundColor", m_colors.back);
        // Just the arc goes over; the unit at {7} stays, together with the colours that Show
        // handed to the colour page.
        SubPart<CUnitPaintArc>(m_part, {7}).SetArc(SubPart<CUnitPaintArc>(copy, {7}).GetArc());
        for (const int group : {1, 2}) {
            for (const UnitPtr& tick : SubPart(m_part, {8, group}).children)
                static_cast<CUnitPaint&>(*tick).frameColor.value = ColorRef(m_colors.scale);
        }
        SubPart(m_part, {9, 1}).SetStoredRect(SubPart(copy, {9, 1}).GetStoredRect());
        ParameterWord(m_part, {9}) = ParameterWord(copy, {9});
        // A hidden text keeps the words and the alignment it had in the part.
        if (m_shown) {
            m_text.GetLanguageInfo(Text(m_part));
            Text(m_part).SetAlignment(m_horizontal, m_vertical);
        }
        SubPart(m_part, {10, 2, 1}).SetStoredRect(SubPart(copy, {10, 2, 1}).GetStoredRect());
        SubPart<CUnitPaintArc>(m_part, {11}).SetArc(SubPart<CUnitPaintArc>(copy, {11}).GetArc());
        SetFill(m_part, {11}, ColorRef(m_colors.aspect));
        SetFill(m_part, {5, 1}, ColorRef(m_colors.danger));
        SetFill(m_part, {6, 1}, ColorRef(m_colors.warn));
        // The rebuild comes last, when face, arcs and rectangles are in place. It takes the scale
        // from the part, not from the copy, so that the copy's older scale can't overwrite it.
        RebuildDial(m_part, ScaleOf(m_part, m_frame));
        return true;
    }

private:
    static CUnitText& Text(CUnit& part) { return SubPart<CUnitText>(part, {9, 1}); }

    // Writes the fields of the page into the copy. The words and the alignment go in even while
    // the text is hidden; the branch word decides whether it shows.
    void UpdateCopy()
    {
        CUnitText& text = Text(*m_copy);
        m_text.GetLanguageInfo(text);
        text.SetAlignment(m_horizontal, m_vertical);
        ParameterWord(*m_copy, {9}) = m_shown ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
    }

    /// Another face and dial from the gallery, with the scale, the colours and the text of this one.
    void ChangeFigure()
    {
        const UnitPtr figures = m_gallery.ChooseFigure();
        CUnit* figure = figures ? figures->GetChild(0) : nullptr;
        // The figure must have a readable frame and the units {10, 2, 1} and {11} before anything
        // is taken from it, so a refused figure leaves the copy unchanged. The warning is skipped
        // when the gallery returned nothing at all.
        if (!figure || !ReadDialFrame(*figure) || !FindUnit(figure, {10, 2, 1}) || !FindUnit(figure, {11})) {
            if (figures)
                ShowWarning(tr("The figure isn't an instrument. The present one is kept."));
            return;
        }
        CUnit& copy = *m_copy;
        // The figure is brought to the copy's rectangle first. The frame, the arcs and the
        // rectangles read below are then in the copy's size; read earlier, they would still have
        // the gallery's.
        figure->SetRect(copy.GetRect());
        m_frame = *ReadDialFrame(*figure);
        copy.children[0] = SubPart(*figure, {1}).Clone();
        // The new face arrives with the figure's own colours and gets those of the page.
        SubPart(copy, {1}).SetPublishedByName("PointerColor", m_colors.aspect);
        SubPart(copy, {1}).SetPublishedByName("GroundColor", m_colors.back);
        SubPart<CUnitPaintArc>(copy, {7}).SetArc(SubPart<CUnitPaintArc>(*figure, {7}).GetArc());
        SubPart(copy, {9, 1}).SetStoredRect(SubPart(*figure, {9, 1}).GetStoredRect());
        SubPart(copy, {10, 2, 1}).SetStoredRect(SubPart(*figure, {10, 2, 1}).GetStoredRect());
        SubPart<CUnitPaintArc>(copy, {11}).SetArc(SubPart<CUnitPaintArc>(*figure, {11}).GetArc());
        // The copy's own range, limits and ticks are laid out again on the new frame.
        RebuildDial(copy, ScaleOf(copy, m_frame));
        SetModified();
    }

    CUnit& m_part;
    UnitPtr m_copy;
    CGallerySetting m_gallery;
    CDlgMultiLanguage m_text;
    ShownColors m_colors;
    // The frame of the copy's dial. It changes with a new figure and when OnApply moves the copy,
    // and must match the copy whenever a dial is rebuilt from it.
    DialFrame m_frame;
    bool m_shown;
    HorAlign m_horizontal;
    VerAlign m_vertical;
};

void Show(CUnit& part, QWidget* view)
{
    // A free function has no tr of its own, so the texts here use the translation context of
    // CPageShow.
    CProperty sheet(CPageShow::tr("Instrument"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(part, {10, 1, -3, -1})).AddStation().AddDataType();
    auto& display = sheet.Add<CPageShow>(part);
    sheet.Add<CPageSette>(part);

    ShownColors& shown = display.Colors();
    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CPageShow::tr("Aspect Color"), shown.aspect);
    colors.AddItem(CPageShow::tr("Back Color"), shown.back);
    colors.AddItem(CPageShow::tr("Danger Color"), SubPart<CUnitPaint>(part, {2, 1}).SolidFillColor().value);
    colors.AddItem(CPageShow::tr("Warn Color"), SubPart<CUnitPaint>(part, {3, 1}).SolidFillColor().value);
    colors.AddItem(CPageShow::tr("Natural Color"), SubPart<CUnitPaint>(part, {4}).SolidFillColor().value);
    // The ground's outline covers the edges of the zones beneath it, in the ground's colour.
    auto& ground = SubPart<CUnitPaint>(part, {7});
    colors.AppendColor(colors.AddItem(CPageShow::tr("Ground Color"), ground.SolidFillColor().value),
                       ground.frameColor.value);
    colors.AddItem(CPageShow::tr("Pointer Color"), SubPart<CUnitPaint>(part, {10, 1}).frameColor.value);
    colors.AddItem(CPageShow::tr("Text Color"), SubPart<CUnitText>(part, {9, 1}).foreColor.value);
    colors.AddItem(CPageShow::tr("Scale Color"), shown.scale);
    // The callback holds a reference to a page of the sheet, which lives until DoModal has
    // returned.
    colors.OnColorChange([&display](ColorRef color, int entry) { display.OnColorChange(color, entry); });
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
    // The position page, applied last, may have resized the pivot.
    if (sheet.WasApplied())
        FitDialPointer(part);
}

} // namespace needlegauge

EXPORT_PROPERTY_SHEET(needlegauge::Show)
