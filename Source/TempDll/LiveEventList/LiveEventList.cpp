/*
 * Edits a list that shows messages for events, where an event is a bit register in one array and a
 * text in another. CLive checks the part's shape before the sheet opens and then serves the pages
 * as their common view of it. The event page writes the arrays, while the look page rebuilds the
 * rows from templates and fits the frame around them. The pages depend on each other: longer
 * messages widen the list, rows and events share one limit of parts, and the message colour is
 * held outside both the look page and the colour page.
 */
#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/EventTablePage.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/Refusal.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/EventList.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitNumbers.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "TempDll/Kit/EventTexts.h"
#include "TempDll/Kit/Plugin.h"

namespace liveevent {

namespace {

constexpr int kRowTemplate = int(PartKind::RealEventItem);
constexpr int kMostRows = 1000;

// Places of the fixed units among the part's children, starting at 1. The order is that of the
// stored part, so it can't be changed here alone.
enum Child { kTopLine = 1, kRowsLine, kLeftBorder, kRightBorder, kName };

} // namespace

/// The list, as the pages see it. A part of another shape is refused before the sheet opens.
class CLive
{
public:
    // The try block covers the member's construction too, so an index out of range there or in the
    // body ends as the same CShapeError as the explicit tests.
    explicit CLive(CUnit& part)
    try : m_list(part) {
        if (m_list.Values().GetCount() != m_list.Texts().GetCount() || m_list.Texts().GetCount() < 1)
            throw CShapeError();
        for (int event = 0; event < m_list.Values().GetCount(); ++event) {
            // ReadEvents dereferences these registers without a test of its own and relies on this
            // one.
            if (!m_list.Values().GetElementLink(event)->GetContainUnit<CUnitActVar>())
                throw CShapeError();
        }
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    const events::CLiveList& List() const { return m_list; }
    CUnit& Part() const { return m_list.Part(); }
    CUnit& Child(int place) const { return SubPart(Part(), {place}); }
    CUnitPaint& Line(int place) const { return SubPart<CUnitPaint>(Part(), {place}); }
    CUnitText& Name() const { return SubPart<CUnitText>(Part(), {kName}); }

    // The rows get registers of their own, so editing them in the table doesn't touch the part
    // until WriteEvents. An event without a text becomes an empty one.
    std::vector<EventRow> ReadEvents() const
    {
        std::vector<EventRow> events;
        CUnitActArray& texts = m_list.Texts();
        for (int event = 0; event < texts.GetCount(); ++event) {
            auto coil = std::make_unique<CUnitActVarRead>(Part().GetOwner());
            coil->CopyFrom(*m_list.Values().GetElementLink(event)->GetContainUnit<CUnitActVar>());
            events.push_back({std::move(coil), texts.GetElementText(event).value_or(QString()),
                              texts.GetElementTexts(event).value_or(QStringList()), false});
        }
        return events;
    }

    void WriteEvents(const std::vector<EventRow>& events, bool unicode) const
    {
        const int count = int(events.size());
        CUnitActArray& values = m_list.Values();
        CUnitActArray& texts = m_list.Texts();
        // The bits are the value array's own: those of the last list go, whatever the size.
        values.Resize(0, PROPERTYTYPE::Bool);
        values.contained.clear();
        // Both arrays get their new size before the loop, which then fills the elements by index.
        m_list.SetEventCount(count);
        texts.wideText = unicode;
        for (int event = 0; event < count; ++event) {
            auto coil = std::make_unique<CUnitActVarRead>(Part().GetOwner());
            coil->CopyFrom(*events[event].coil);
            // The link holds a plain pointer, while the array's contained list owns the register.
            // The pointer is therefore taken before the register is moved into that list.
            values.GetElementLink(event)->SetContainUnit(coil.get());
            values.contained.push_back(std::move(coil));
            texts.SetElementTexts(event, events[event].text, events[event].languageTexts);
        }
        // The rows are fitted last, because FitText asks the text array for its longest message
        // and its width of characters, which are both new by now.
        for (int row = 0; row < m_list.RowCount(); ++row)
            FitText(m_list.RowText(row));
    }

    /// Gives a row's text room for the longest message.
    void FitText(CUnitText& text) const
    {
        // Messages that are all empty still get 1 digit, and one of 300 characters gets 255.
        text.SetDigits(std::clamp(m_list.Texts().GetMaxTextLength(), 1, 255), 0);
        text.unicodeFont = m_list.Texts().wideText;
    }

private:
    events::CLiveList m_list;
};

/// The look of the list: its name, its width, its rows and where the messages stand in them.
class CPageFace : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(liveevent::CPageFace)

public:
    CPageFace(CLive& live, ColorRef& messageColor)
        : CFormPage(tr("Aspect")), m_live(live), m_name(live.Part().GetPanel()), m_messageColor(messageColor),
          m_width(live.Line(kTopLine).width.value), m_rows(live.List().RowCount())
    {
        // The part takes a pixel more than the width, for its right border: the width is that of its top line.
        const CUnitText& first = live.List().RowText(0);
        m_rowHeight = first.height.value;
        m_alignment = int(first.hAlign.value);
        m_name.HideArtFont();
        m_name.SetLanguageInfo(live.Name());
        Group(tr("Name")).Embed(m_name);
        Number(tr("&Rows"), m_rows, 1, kMostRows);
        Number(tr("&Width"), m_width, 1, UINT16_MAX);
        Number(tr("&Height"), m_rowHeight, 1, UINT16_MAX);
        Radios(m_alignment, {tr("&Left"), tr("&Center"), tr("&Right")});
        // The state is noted before Measure runs. A list that Measure has to widen thus counts as
        // changed, and its rows are rebuilt on the next apply.
        m_read = {m_width, m_rows, m_rowHeight, m_alignment};
        Measure(EventTexts(live.List().Texts()));
    }

    /// On the panel a link names its part by a 16-bit number within the list, of which 0xFFFF names none.
    static QString PanelProblem(const events::CLiveList& list, int rows, qsizetype events)
    {
        // Static, because the event page asks the same question about its own number of events
        // before it writes them. An empty string means that the list fits.
        const int64_t parts = list.PanelParts(rows, events);
        if (parts <= kNoUnitNumber)
            return {};
        return tr("A real-time event list goes to the panel as %1 parts at most; %2 rows and %3 events take %4.")
            .arg(kNoUnitNumber)
            .arg(rows)
            .arg(events)
            .arg(parts);
    }

    /// Widens the list for the widest message.
    void Measure(const QStringList& texts)
    {
        m_widest = WidestText(texts, m_live.List().RowText(0).font);
        // The list only grows here: with a widest message of 200, a width of 150 becomes 210,
        // while one of 300 stays. Reload shows the new width in the field.
        if (m_width < m_widest + 10) {
            m_width = m_widest + 10;
            Reload();
        }
    }

protected:
    bool OnApply() override
    {
        // The row count is the one being edited, the event count the one that the part has now.
        // The event page does the reverse, so each page tests its own new number against the
        // stored other one.
        if (const QString problem = PanelProblem(m_live.List(), m_rows, m_live.List().Values().GetCount());
            !problem.isEmpty())
            return RefuseAsError(*this, problem);
        // Rows made anew would differ from those that the template has, so an untouched list keeps them.
        const bool rebuilds = std::array{m_width, m_rows, m_rowHeight, m_alignment} != m_read;
        // Every row is read from the template before the list changes.
        std::vector<UnitPtr> rows;
        // The loop doesn't run for an untouched list. A template with another number of children
        // is refused, since rows are found by their place and one odd row would shift those behind
        // it.
        for (int row = 0; rebuilds && row < m_rows; ++row) {
            UnitPtr pair = LoadUnitTemplate(kRowTemplate, m_live.Part().GetOwner());
            if (!pair || pair->children.size() != events::kRowChildren)
                return RefuseAsError(*this, tr("The template of a row of the event list is missing or damaged."));
            rows.push_back(std::move(pair));
        }
        // The name is written even if the rows stay as they are, as it isn't part of the
        // comparison above.
        m_name.GetLanguageInfo(m_live.Name());
        const events::CLiveList& list = m_live.List();
        // A list of an older file publishes what its rows follow from its first OK on.
        if (!list.IsPublished())
            list.UpdateOlder();
        if (!rebuilds)
            return true;

        CUnit& part = m_live.Part();
        // The rows leave the list while their units still exist; the resize below destroys them.
        // It keeps the fixed children, which stand first, and the new rows follow them in order.
        list.LeaveRows();
        part.children.resize(events::kLiveFixedChildren);
        for (UnitPtr& pair : rows) {
            for (UnitPtr& child : pair->children)
                part.children.push_back(std::move(child));
        }
        const ColorRef lineColor = m_live.Line(kTopLine).frameColor.value;
        // The rows are joined once they are all among the children, and laid out last, when
        // RowText can find each of them.
        for (int row = 0; row < m_rows; ++row)
            list.JoinRow(row);
        list.LinkRows();
        list.SetRowsPerPage(m_rows);
        LayOut(lineColor);
        m_read = {m_width, m_rows, m_rowHeight, m_alignment};
        return true;
    }

private:
    void LayOut(ColorRef lineColor)
    {
        CUnit& part = m_live.Part();
        const events::CLiveList& list = m_live.List();
        const int x = part.x.value;
        const int top = m_live.Line(kTopLine).y.value;
        const int rowsTop = m_live.Line(kRowsLine).y.value;
        // The text is set in by 5 only if the widest message still fits: with a widest message of
        // 200, a width of 205 gives a text 200 wide at x + 5, and a width of 204 gives one 204
        // wide at x.
        const bool inset = m_width >= m_widest + 5;
        for (int row = 0; row < m_rows; ++row) {
            CUnitText& text = list.RowText(row);
            text.SetStoredRect(Rect::FromSize(inset ? x + 5 : x, rowsTop + row * m_rowHeight,
                                              inset ? m_width - 5 : m_width, m_rowHeight));
            text.SetAlignment(HorAlign(m_alignment), text.vAlign.value);
            text.foreColor.value = m_messageColor;
            m_live.FitText(text);
            // A row takes two children, so the line of row 0 is at kLiveFixedChildren + 2 and that
            // of row 1 at kLiveFixedChildren + 4. It is drawn at the bottom edge of its row.
            auto& line = SubPart<CUnitPaint>(part, {events::kLiveFixedChildren + 2 + 2 * row});
            line.SetStoredRect(Rect::FromSize(x, rowsTop + (row + 1) * m_rowHeight, m_width, 0));
            line.frameColor.value = lineColor;
        }
        // Measured from the top line and so including the band above the rows: 5 rows of 20 that
        // begin 30 below the top line give 130, which is where the line of the last row lies.
        const int height = m_rows * m_rowHeight + rowsTop - top;
        for (const int place : {kTopLine, kRowsLine}) {
            CUnitPaint& line = m_live.Line(place);
            line.SetStoredRect(Rect::FromSize(x, line.y.value, m_width, 0));
        }
        m_live.Line(kLeftBorder).SetStoredRect(Rect::FromSize(x, top, 0, height));
        m_live.Line(kRightBorder).SetStoredRect(Rect::FromSize(x + m_width, top, 0, height));
        CUnitText& name = m_live.Name();
        name.SetStoredRect(Rect::FromSize(x, name.y.value, m_width, name.height.value));
        // One more than the width and height, so that the right border at x + m_width and the
        // bottom line at top + height lie inside the part.
        part.SetStoredRect(Rect::FromSize(x, top, m_width + 1, height + 1));
    }

    CLive& m_live;
    CDlgMultiLanguage m_name;
    ColorRef& m_messageColor;
    int m_width;
    int m_rows;
    int m_rowHeight;
    int m_alignment;
    int m_widest = 0;
    std::array<int, 4> m_read;
};

void Show(CUnit& part, QWidget* view)
{
    // Throws CShapeError for a part of another shape. It is declared before the sheet, like the
    // colour below, because the pages and the functions given to them refer to both.
    CLive live(part);
    const events::CLiveList& list = live.List();
    ColorRef messageColor = list.RowText(0).foreColor.value;

    CProperty sheet(CPageFace::tr("Real Event"), part, view);
    auto& face = sheet.Add<CPageFace>(live, messageColor);
    CEventTablePage::Options options;
    options.withEdge = false;
    options.editsUnicode = true;
    // Asked with the events as edited, against the rows that the list has at that moment.
    options.problem = [&live](const std::vector<EventRow>& events) {
        return CPageFace::PanelProblem(live.List(), live.List().RowCount(), std::ssize(events));
    };
    options.unicode = list.Texts().wideText;
    // Edited messages are measured by the look page, which widens its own width field if they need
    // it.
    options.measure = [&face](const QStringList& texts, bool) { face.Measure(texts); };
    options.write = [&live](const std::vector<EventRow>& events, bool unicode) {
        live.WriteEvents(events, unicode);
        return true;
    };
    sheet.Add<CEventTablePage>(part.GetOwner(), live.ReadEvents(), std::move(options));

    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CPageFace::tr("Title Color"), live.Name().foreColor.value);
    const int frame = colors.AddItem(CPageFace::tr("Frame Color"), live.Line(kTopLine).frameColor.value);
    // The four lines of the frame share one entry, so they can't get different colours.
    for (const int place : {kRowsLine, kLeftBorder, kRightBorder})
        colors.AppendColor(frame, live.Line(place).frameColor.value);
    // The rows that the page makes anew take both colours when it applies, and so do those of now.
    colors.AddItem(CPageFace::tr("Color Message"), {[&messageColor] { return qint64(messageColor); },
                                                    [&messageColor, &list](qint64 color) {
                                                        messageColor = ColorRef(color);
                                                        for (int row = 0; row < list.RowCount(); ++row)
                                                            list.RowText(row).foreColor.value = messageColor;
                                                    }});
    colors.AddResourceUnit(live.Name());
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace liveevent

EXPORT_PROPERTY_SHEET(liveevent::Show)
