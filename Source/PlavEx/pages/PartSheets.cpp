/*
 * Connects the type ids of parts with functions that build and run their property sheets.
 * RegisterPartSheets first gives every id from the factory a plain action sheet and then registers
 * the special ones over it, so a later registration has to replace an earlier one. A typical
 * function creates a CPartSheet on the stack, adds the part's pages in the order they should have,
 * and ends with Show, which appends the position page and blocks until the sheet closes. Simple
 * parts get such a function from a template, and those whose pages depend on their state have one
 * of their own.
 */
#include "PlavEx/pages/PartSheets.h"

#include "Dll/GlyphPageEx/GlyphPageCommonEx.h"
#include "Dll/MacroPage/PageCallMacro.h"
#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Platform/Messages.h"
#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/display/special/UnitCameraPic.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/display/special/UnitMarcoDCMap.h"
#include "PlavEx/pages/actions/CalculationPages.h"
#include "PlavEx/pages/actions/DataPages.h"
#include "PlavEx/pages/actions/DevicePages.h"
#include "PlavEx/pages/actions/FilePages.h"
#include "PlavEx/pages/actions/InputPages.h"
#include "PlavEx/pages/actions/PageDatabase.h"
#include "PlavEx/pages/actions/ProgramPages.h"
#include "PlavEx/pages/actions/QueuePages.h"
#include "PlavEx/pages/actions/RangePages.h"
#include "PlavEx/pages/displays/AnimationPages.h"
#include "PlavEx/pages/displays/BoxPages.h"
#include "PlavEx/pages/displays/ChartPages.h"
#include "PlavEx/pages/displays/ConditionPages.h"
#include "PlavEx/pages/displays/EventPages.h"
#include "PlavEx/pages/displays/MediaPages.h"
#include "PlavEx/pages/parts/PageKey.h"
#include "PlavEx/pages/parts/PagePicture.h"
#include "PlavEx/pages/parts/PageSubVarCommon.h"
#include "PlavEx/pages/parts/PageTextData.h"
#include "PlavEx/pages/shapes/GeometryPages.h"
#include "PlavEx/pages/shapes/PageFill.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/files/UnitLog.h"

namespace {

/// The sheet of one part, with the pages that many classes share.
class CPartSheet : public CProperty
{
    // The free functions and lambdas below translate through CPartSheet::tr, so their texts all
    // belong to this context. Translations are looked up under that name, and changing it would
    // leave the texts untranslated.
    Q_DECLARE_TR_FUNCTIONS(CPartSheet)

public:
    CPartSheet(const QString& title, CUnit& part, QWidget* view) : CProperty(title, part, view), m_part(part) {}

    // The page is returned so that the caller can put further colours or a check box on it, as the
    // sheets for frames and polygon blocks do.
    CTintPageCommon& AddColor(const QString& name, Linked<ColorRef>& color)
    {
        auto& page = Add<CTintPageCommon>(m_part.GetPanel());
        page.AddItem(name, color.value);
        page.AddResourceUnit(m_part);
        return page;
    }

    /// The registers and the colours inside a container, as far as it has any.
    void AddInnerPages()
    {
        // The unit has to be added before the count means anything. That is why the two pages are
        // members and not made by Add: they are filled first and join the sheet only if they found
        // something. As members they also live on until the sheet has closed.
        m_registers.AddUnit(m_part);
        if (m_registers.GetGroupCount() > 0)
            AddPage(m_registers);
        m_colors.AddUnit(m_part);
        if (m_colors.GetFloatColorCount() > 0)
            AddPage(m_colors);
    }

    /// Adds the position page, which is always the last, and shows the sheet.
    template <class PlacePage = CPlacePageStdCommon>
    bool Show()
    {
        // The result is dropped, so the answer is true even after Cancel. A sheet that has to
        // report the difference uses ShowForResult.
        ShowForResult<PlacePage>();
        return true;
    }

    /// The same; true if the sheet was closed with OK.
    template <class PlacePage = CPlacePageStdCommon>
    bool ShowForResult()
    {
        // The position page is added only here, directly before the sheet runs. Callers therefore
        // have to add all their own pages before they call Show or ShowForResult.
        Add<PlacePage>(m_part);
        return DoModal();
    }

private:
    CUnit& m_part;
    CPageSubVarCommon m_registers;
    // Members are initialised in the order of their declaration, and this one reads m_part, so
    // m_part has to stay above it.
    CTintPageCommon m_colors{m_part.GetPanel()};
};

bool ShowLineSheet(CUnitPaint& line, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Line"), line, view);
    sheet.Add<CPageLineStyle>(line);
    sheet.AddColor(CPartSheet::tr("Color"), line.frameColor);
    return sheet.Show();
}

// Serves three shapes. Only a rounded rectangle passes the cast, which decides both the title and
// the extra page for the corners.
bool ShowBoxSheet(CUnitPaint& shape, QWidget* view)
{
    auto* rounded = dynamic_cast<CUnitPaintRectRound*>(&shape);
    // This matters only if the cast failed. Whatever is not PaintRect is called an ellipse here,
    // so rounded must be tested first when the title is chosen.
    const QString plain = shape.Is(InsertCommand::PaintRect) ? CPartSheet::tr("Rect") : CPartSheet::tr("Ellipse");
    CPartSheet sheet(rounded ? CPartSheet::tr("Round Rect") : plain, shape, view);
    sheet.Add<CPageLineStyle>(shape);
    if (rounded)
        sheet.Add<CPageRoundRect>(*rounded);
    sheet.AddColor(CPartSheet::tr("Frame Color"), shape.frameColor);
    sheet.Add<CPageFill>(shape);
    return sheet.Show();
}

// Arcs and pies share one type id, so IsPie tells them apart. It is read before the sheet opens; a
// change made while the sheet is open affects the title and the fill page only the next time.
bool ShowArcSheet(CUnitPaintArc& arc, QWidget* view)
{
    CPartSheet sheet(arc.IsPie() ? CPartSheet::tr("Pie") : CPartSheet::tr("Arc"), arc, view);
    sheet.Add<CPageLineStyle>(arc);
    sheet.Add<CPageArc>(arc);
    sheet.Add<CPagePie>(arc);
    if (arc.IsPie())
        sheet.Add<CPageFill>(arc);
    sheet.AddColor(CPartSheet::tr("Frame Color"), arc.frameColor);
    return sheet.Show();
}

bool ShowPolygonSheet(CUnitPaintFold& polygon, QWidget* view)
{
    // Read once, so that the title, the name of the colour and the fill settings agree with each
    // other. An open line has nothing to fill and gets neither the check box nor the fill page.
    const bool open = polygon.IsOpen();
    CPartSheet sheet(open ? CPartSheet::tr("Fold") : CPartSheet::tr("Polygon property"), polygon, view);
    sheet.Add<CPageLineStyle>(polygon);
    // The reference is kept because the check box is added later, after the polygon page is
    // already in the sheet. The colour page still comes before the polygon page, since the order
    // of the Add calls counts.
    CTintPageCommon& colors =
        sheet.AddColor(open ? CPartSheet::tr("Color") : CPartSheet::tr("Frame Color"), polygon.frameColor);
    sheet.Add<CPagePolygon>(polygon);
    if (!open) {
        colors.SetCheckBox(CPartSheet::tr("Fill"), -1, true);
        colors.AppendCheck(polygon.fillFlag.value, true);
        sheet.Add<CPageFill>(polygon);
    }
    return sheet.Show();
}

// All three colours share the single page that AddColor returns, with the frame colour first.
bool ShowPolygonBlockSheet(CUnitPaintFoldEx& block, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Block Property"), block, view);
    sheet.Add<CPageBlockEx>(block);
    CTintPageCommon& colors = sheet.AddColor(CPartSheet::tr("Frame Color"), block.frameColor);
    colors.AddItem(CPartSheet::tr("Background color"), block.SolidFillColor().value);
    colors.AddItem(CPartSheet::tr("Block Color"), block.blockColor.value);
    return sheet.Show();
}

bool ShowFrameSheet(CUnitFrame& frame, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("3D Frame"), frame, view);
    CTintPageCommon& colors = sheet.AddColor(CPartSheet::tr("Fill Color"), frame.fillColor);
    colors.AddItem(CPartSheet::tr("Frame Color"), frame.frameColor.value);
    colors.SetCheckBox(CPartSheet::tr("Fill"), 0, true);
    colors.AppendCheck(frame.fillFlag.value, true);
    return sheet.Show();
}

bool ShowTextSheet(CUnitText& text, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Text"), text, view);
    sheet.Add<CPageTextData>(text);
    // Both text ids come here, but a TextDDW gets no glyph page.
    if (!text.Is(InsertCommand::TextDDW))
        sheet.Add<CGlyphPageCommonEx>(text);
    return sheet.Show();
}

bool ShowPictureSheet(CUnitMap& picture, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Picture"), picture, view);
    sheet.Add<CPagePicture>(picture);
    return sheet.Show();
}

bool ShowKeySheet(CUnitKey& key, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Key "), key, view);
    sheet.Add<CPageKey>(key);
    sheet.AddInnerPages();
    // A key takes the position page of the actions, not the standard one that Show would choose by
    // default.
    return sheet.Show<CPlacePageActCommon>();
}

bool ShowContainerSheet(CUnit& container, QWidget* view)
{
    const auto* group = dynamic_cast<CUnitGroup*>(&container);
    // A group with an animated member has no sheet of its own: the member's sheet is shown in its
    // place, and its answer is passed on.
    if (group && group->GetAnimatedMember())
        return group->GetAnimatedMember()->ShowProperty(view);
    CPartSheet sheet(group ? CPartSheet::tr("Group") : container.GetKindName(), container, view);
    sheet.AddInnerPages();
    return sheet.Show();
}

// Both kinds of condition get the same pages, and just the title depends on which it is. The inner
// pages appear only if the branches contain registers or colours.
bool ShowConditionSheet(CUnitAlter& condition, QWidget* view)
{
    const bool isIf = condition.Is(InsertCommand::AlterIf);
    CPartSheet sheet(isIf ? CPartSheet::tr("IF property") : CPartSheet::tr("Switch Property"), condition, view);
    sheet.Add<CPageCondition>(condition);
    sheet.AddInnerPages();
    return sheet.Show();
}

bool ShowPrintSheet(CUnitPrint& print, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Print"), print, view);
    sheet.Add<CPagePrint>(print);
    // Unlike most display sheets, this one answers false after Cancel.
    return sheet.ShowForResult();
}

/// The path and its control, without a position: the path decides that.
bool ShowMovingSheet(CUnitMoveAnimal& path, QWidget* view)
{
    CPartSheet sheet(path.GetKindName(), path, view);
    sheet.Add<CPageMoveAnimal>(path);
    sheet.Add<CPageMoveCtrl>(path);
    // DoModal is called directly because Show would append a position page. The result is ignored,
    // so Cancel gives true as well.
    sheet.DoModal();
    return true;
}

bool ShowScrollingSheet(CUnitHorselamp& band, QWidget* view)
{
    CPartSheet sheet(band.GetKindName(), band, view);
    // This page takes the place of the shared position page, which is why the sheet is run by
    // DoModal and not by Show.
    sheet.Add<CPageHorsePosition>(band);
    sheet.DoModal();
    return true;
}

// Reading and writing use the same sheet and differ in the title and in one more field. The calls
// on the item are chained and return the item itself, so the data to write can still be appended
// after them.
bool ShowVariableSheet(CUnitActVar& variable, QWidget* view)
{
    const bool writes = variable.Is(InsertCommand::ActVarWrite);
    CPartSheet sheet(writes ? CPartSheet::tr("Write") : CPartSheet::tr("Read"), variable, view);
    CObjItem& item =
        sheet.Add<CObjPageCommon>().AddItem(variable).AddUnitType().AddStation().AddDataType().AddRegNumber();
    if (writes)
        item.AddSetData();
    return sheet.Show<CPlacePageActCommon>();
}

bool ShowEventExportSheet(CUnitHstyEventDump& part, QWidget* view)
{
    // The page works on a temporary variable made from the part's register, not on the part. It is
    // declared before the sheet, so it is destroyed after it and outlives the page that uses it.
    const std::unique_ptr<CUnitActVar> variable = part.CreateRegisterVariable();
    CPartSheet sheet(part.GetKindName(), part, view);
    sheet.Add<CPageHstyEventDumpAspect>(part);
    sheet.Add<CPageHstyEventFile>(part);
    sheet.Add<CPageEvent>(part);
    auto& page = sheet.Add<CPageAutoLocateObject>();
    page.SetPageTitle(CPartSheet::tr("Save"));
    page.SetSupportAutoLocate(false);
    page.AddItem(*variable).AddStaticFrame(CPartSheet::tr("Save"));
    sheet.DoModal();
    // The edited variable is compared with a fresh one from the part, and the register is set only
    // if they differ. This comparison decides, not the result of DoModal, so an unchanged register
    // is not written back.
    if (!variable->MatchesAll(*part.CreateRegisterVariable()))
        part.SetRegister(*variable);
    return true;
}

/// A part's own pages, in this order, its colour if it has one, and the position page.
template <class Unit, class... Pages>
void RegisterPartSheet(TypeId id, const QString& title, Linked<ColorRef> Unit::*color = nullptr)
{
    // The title and the member pointer are copied into the lambda, because it runs long after this
    // function has returned.
    RegisterSheet(id, [title, color](CUnit& part, QWidget* view) {
        // The cast is to a reference, so an id registered with the wrong class throws
        // std::bad_cast when its sheet is opened. The compiler cannot notice such a mismatch.
        auto& unit = dynamic_cast<Unit&>(part);
        CPartSheet sheet(title, part, view);
        (sheet.Add<Pages>(unit), ...);
        // Without a member pointer there is no colour page. Trend passes one and so gets its view
        // page, its data page, the colour page and the position page, in that order.
        if (color)
            sheet.AddColor(CPartSheet::tr("Color"), unit.*color);
        return sheet.Show();
    });
}

/// Without a title, the sheet is named after the part.
template <class PlacePage>
void RegisterPositionSheet(TypeId id, const QString& title = {})
{
    RegisterSheet(id, [title](CUnit& part, QWidget* view) {
        // The temporary sheet lives until the end of the full expression, and so for as long as it
        // is open.
        return CPartSheet(title.isEmpty() ? part.GetKindName() : title, part, view).Show<PlacePage>();
    });
}

/// An action whose own pages, in this order, come before the position page. Without a title, the sheet is named after
/// the part.
template <class Action, class... Pages>
void RegisterActionPages(TypeId id, const QString& title)
{
    // Differs from RegisterPartSheet in the position page, which is the one for actions, and in
    // having no colour. The pages are added from left to right: ActQueueLocate gets CPageLocate,
    // CPageQueue and then the position page.
    RegisterSheet(id, [title](CUnit& part, QWidget* view) {
        CPartSheet sheet(title.isEmpty() ? part.GetKindName() : title, part, view);
        auto& action = dynamic_cast<Action&>(part);
        (sheet.Add<Pages>(action), ...);
        return sheet.Show<CPlacePageActCommon>();
    });
}

/// The actions that have one value to set.
void RegisterValueSheets()
{
    using enum TypeId;
    struct ValueSheet
    {
        TypeId id;
        QString title;
        QString caption;
        OperandFormat format;
        /// The most that the panel takes: a character and a function number are one byte, a screen two.
        uint32_t highest = UINT32_MAX;
    };
    // A row that gives no limit accepts the whole 32-bit range. With UINT8_MAX the highest value
    // is 255, which is FF in a hexadecimal field, and with UINT16_MAX it is 65535.
    const ValueSheet sheets[] = {
        {ActDatalocationInput, CPartSheet::tr("Location Input"), CPartSheet::tr("Input command ID(16 hex)"),
         OperandFormat::Hex},
        {ActInput, CPartSheet::tr("User Input"), CPartSheet::tr("Input ASCII(16 Hex)"), OperandFormat::Hex, UINT8_MAX},
        {ActJump, CPartSheet::tr("Screen Jump"), CPartSheet::tr("Screen Jump ID"), OperandFormat::Dec, UINT16_MAX},
        {ActNot, "NOT", CPartSheet::tr("Operand"), OperandFormat::Dec},
        {ActOpenpassword, CPartSheet::tr("Open Password"), CPartSheet::tr("Open password"), OperandFormat::Dec},
        {ActSpecial, CPartSheet::tr("Special function"), CPartSheet::tr("Function No"), OperandFormat::Dec, UINT8_MAX},
    };
    for (const ValueSheet& value : sheets) {
        // The row must be captured by value: the array is local and is gone before the first of
        // these sheets is opened.
        RegisterSheet(value.id, [value](CUnit& part, QWidget* view) {
            CPartSheet sheet(value.title, part, view);
            sheet.Add<CPageAct>(dynamic_cast<CUnitAct&>(part), value.caption, value.format, value.highest);
            return sheet.Show<CPlacePageActCommon>();
        });
    }
}

/// Answers whether the sheet ended with OK.
bool ShowArraySheet(CUnitSimArray& array, QWidget* view)
{
    CPartSheet sheet(CPartSheet::tr("Array"), array, view);
    sheet.Add<CPageArray>(array);
    sheet.Add<CPlacePageActCommon>(array);
    // The result is passed on here, whereas the sheets from RegisterActionPages answer true even
    // after Cancel.
    return sheet.DoModal();
}

// Opens no sheet and answers false. Registering it also keeps the part from getting the plain
// action sheet of the first loop.
bool RefuseSheet(CUnit& part, QWidget*)
{
    ShowInformation(CPartSheet::tr("%1 has no property page yet.").arg(part.GetKindName()));
    return false;
}

} // namespace

// The loop over the factory's ids has to stay first. If it ran later, its plain position sheets
// would replace the special ones. A new part that is not an action needs its own line below, or it
// gets the position page of the actions.
void RegisterPartSheets()
{
    using enum TypeId;

    // Every class that isn't named below is an action.
    for (const TypeId id : CUnitFactory::Instance().GetTypeIds())
        RegisterPositionSheet<CPlacePageActCommon>(id);
    // Registered once more to give the sheet a fixed title in place of the kind name.
    RegisterPositionSheet<CPlacePageActCommon>(Nop, "NOP");

    // The actions that compute.
    RegisterActionPages<CUnitActOpteGeneral, CPageArith>(ActOpteGeneral, CPartSheet::tr("Arithmetic"));
    RegisterActionPages<CUnitActOpteCompare, CPageCompare>(ActOpteCompare, CPartSheet::tr("Compare Operate"));
    RegisterActionPages<CUnitActOpteLogic, CPageLogic>(ActOpteLogic, CPartSheet::tr("Logical"));
    RegisterActionPages<CUnitActDataValue, CPageData>(ActDataValue, CPartSheet::tr("Value"));
    RegisterActionPages<CUnitActDataAssign, CPageAssign>(ActDataAssign, CPartSheet::tr("Assign"));
    RegisterActionPages<CUnitActConvert, CPageConvert>(ActConvert, CPartSheet::tr("Data Converse"));
    RegisterActionPages<CUnitActConvertEx, CPageConvertEx>(ActConvertEx, CPartSheet::tr("ConvertEx"));
    // Both ids are handled by one class and one page, so they share the registration.
    for (const TypeId id : {ActExponentPow, ActExponentSqrt})
        RegisterActionPages<CUnitActExponent, CPageExponent>(id, CPartSheet::tr("Power function"));
    RegisterActionPages<CUnitActTriangle, CPageTriangle>(ActTriangle, CPartSheet::tr("Trigonometric"));
    RegisterActionPages<CUnitActATriangle, CPageATriangle>(ActATriangle, CPartSheet::tr("Inverse Trig"));
    RegisterActionPages<CUnitActRange, CPageRange>(ActRange, CPartSheet::tr("Range Properties"));
    RegisterActionPages<CUnitActBenchmark, CPageBenchmark>(ActBenchmark, CPartSheet::tr("Benchmark"));
    RegisterActionPages<CUnitActFormat, CPageFormat>(ActFormat, CPartSheet::tr("Format"));

    // The actions that drive the panel's devices, count or keep time.
    RegisterActionPages<CUnitActBeep, CPageBeep>(ActBeep, CPartSheet::tr("Beep"));
    RegisterActionPages<CUnitActLcd, CPageLcd>(ActLcd, CPartSheet::tr("Background light"));
    RegisterActionPages<CUnitActLight, CPageLight>(ActLight, "LED Light");
    RegisterActionPages<CUnitActComsend, CPageComsend>(ActComsend, CPartSheet::tr("Com Send"));
    RegisterActionPages<CUnitActCounter, CPageCounter>(ActCounter, CPartSheet::tr("Counter"));
    RegisterActionPages<CUnitActEdge, CPageEdge>(ActEdge, CPartSheet::tr("Edge"));
    RegisterActionPages<CUnitActPulse, CPagePulse>(ActPulse, CPartSheet::tr("Period pulse"));
    RegisterActionPages<CUnitActRtc, CPageRtc>(ActRtc, CPartSheet::tr("Set clock"));

    RegisterSheet(ActVarRead, ShowVariableSheet);

    // Queues, arrays, structures, input, windows, programs, loops, data loggers and files.
    RegisterActionPages<CUnitActQueueRecord, CPageQueue>(ActQueueRecord, CPartSheet::tr("Record"));
    RegisterActionPages<CUnitActQueueLocate, CPageLocate, CPageQueue>(ActQueueLocate, CPartSheet::tr("location"));
    RegisterActionPages<CUnitActQueueSearch, CPageSearch, CPageQueue>(ActQueueSearch, CPartSheet::tr("Search"));
    // The empty title makes the sheet take its name from the part.
    RegisterActionPages<CUnitActQueuePick, CPagePick>(ActQueuePick, {});
    RegisterSheet(ActArray, ShowArraySheet);
    RegisterSheet(SimArray, ShowArraySheet);
    RegisterActionPages<CUnitActStruct, CPageStruct>(ActStruct, CPartSheet::tr("Struct"));
    RegisterActionPages<CUnitActSpell, CPageSpell>(ActSpell, CPartSheet::tr("Spell"));
    // Registers seven ids at once, so none of them should appear again further down.
    RegisterValueSheets();
    RegisterActionPages<CUnitActInputchar, CPageInputchar>(ActInputchar, CPartSheet::tr("Input Char"));
    RegisterActionPages<CUnitActInputdata, CPageInputdata>(ActInputdata, CPartSheet::tr("Input data"));
    RegisterActionPages<CUnitActInputdata, CPageInputdata>(ActInputdataDDW, CPartSheet::tr("Input data"));
    // The page gets the part as a plain CUnitAct, so no class of its own is named here.
    RegisterActionPages<CUnitAct, CPagePassword>(ActPassword, CPartSheet::tr("Password"));
    RegisterActionPages<CUnitActCall, CPageCall>(ActCall, CPartSheet::tr("Call window"));
    RegisterActionPages<CUnitActWindow, CPageWindow>(ActWindow, CPartSheet::tr("Window state"));
    RegisterActionPages<CUnitActInvokeMacroFunc, CPageCallMacro>(ActInvokeMacroFunc, CPartSheet::tr("Call macro"));
    RegisterActionPages<CUnitActCode, CPageCode>(ActCode, CPartSheet::tr("Code"));
    RegisterActionPages<CUnitActFor, CPageFor>(ActFor, CPartSheet::tr("For"));
    RegisterActionPages<CUnitActDataBase, CPageDatabase>(ActDataBase, "DataBase");
    RegisterActionPages<CUnitActCopyFile, CPageCopyFile>(ActCopyFile, CPartSheet::tr("Copy File"));
    RegisterActionPages<CUnitActEnumerate, CPageEnumerate>(ActEnumerate, CPartSheet::tr("Enumerate"));
    // Deleting and downloading have the same class and page; only the title tells the two sheets
    // apart.
    RegisterActionPages<CUnitActFile, CPageOptFile>(ActDelFile, CPartSheet::tr("Delete File"));
    RegisterActionPages<CUnitActFile, CPageOptFile>(ActDownFile, CPartSheet::tr("Down File"));
    RegisterSheet(ActVarWrite, ShowVariableSheet);

    RegisterSheet(PaintLine, ShowLineSheet);
    // ShowBoxSheet finds out for itself which of the three shapes it has been given.
    for (const TypeId id : {PaintRect, PaintRectRound, PaintEllipse})
        RegisterSheet(id, ShowBoxSheet);
    RegisterSheet(PaintArc, ShowArcSheet);
    RegisterSheet(PaintFold, ShowPolygonSheet);
    RegisterSheet(PaintFoldEx, ShowPolygonBlockSheet);
    RegisterSheet(Frame, ShowFrameSheet);
    RegisterSheet(Text, ShowTextSheet);
    RegisterSheet(TextDDW, ShowTextSheet);
    RegisterSheet(Map, ShowPictureSheet);
    RegisterSheet(Key, ShowKeySheet);
    RegisterSheet(HstyEventDump, ShowEventExportSheet);
    RegisterSheet(Group, ShowContainerSheet);
    for (const TypeId id : {AlterIf, AlterSwitch})
        RegisterSheet(id, ShowConditionSheet);

    RegisterPartSheet<CUnitTable, CPageTable>(Table, CPartSheet::tr("Table"));
    RegisterPartSheet<CUnitTrend, CPageTrendView, CPageTrendData>(Trend, CPartSheet::tr("Data Map"),
                                                                  &CUnitTrend::color);
    RegisterPartSheet<CUnitXyCurve, CPageXyCurve>(XyCurve, CPartSheet::tr("XyCurve"), &CUnitXyCurve::color);
    RegisterPartSheet<CUnitQRCode, CPageQRCode>(QRCode, CPartSheet::tr("QRCode"));
    RegisterPartSheet<CUnitBlock, CPageBlock>(Block, CPartSheet::tr("Block Property"), &CUnitBlock::color);
    RegisterSheet(Print, ShowPrintSheet);
    RegisterPartSheet<CUnitWindow, CPageWinpos>(Window, CPartSheet::tr("Window position"));
    // These have no page of their own, only the position. They are listed because the first loop
    // gave them the position page for actions, which the standard one replaces here. Alarm has no
    // title and is named after the part.
    const std::pair<TypeId, QString> placed[] = {
        {XyCurveEx, CPartSheet::tr("XY Poly Map")},
        {Alarm, {}},
    };
    for (const auto& [id, title] : placed)
        RegisterPositionSheet<CPlacePageStdCommon>(id, title);

    RegisterPartSheet<CUnitPathProgress, CPagePathProgress>(PathProgress, CPartSheet::tr("Process Orbit"));
    RegisterSheet(MoveAnimal, ShowMovingSheet);
    RegisterSheet(Horselamp, ShowScrollingSheet);
    // The two rotations count as actions, unlike the moving path and the scrolling band above, and
    // so end with the position page for actions.
    for (const TypeId id : {ActAnimalRotate, ActAnimalRotateEx})
        RegisterActionPages<CUnitActAnimal, CPageAnimalRotate>(id, {});
    RegisterPartSheet<CUnitCameraPic, CPageCamera>(CameraPic, CPartSheet::tr("Camera display"));
    RegisterPartSheet<CUnitExplorer, CPageExplorer>(Explorer, CPartSheet::tr("Browser"));
    RegisterPartSheet<CUnitMarcoDCMap, CPageMarcoDCMap>(MarcoDCMap, "MarcoDCMap");
    // Although it is registered among the displays, the log is treated as an action and gets the
    // position page that goes with one.
    RegisterActionPages<CUnitLog, CPageLog>(Log, CPartSheet::tr("LOG"));
    RegisterSheet(TimeChart, RefuseSheet);
}
