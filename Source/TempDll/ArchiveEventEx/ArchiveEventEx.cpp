#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/EventTablePage.h"
#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/Refusal.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/EventHistory.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitNumbers.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "TempDll/Kit/EventTexts.h"
#include "TempDll/Kit/Plugin.h"

#include <functional>

namespace historyevent {

namespace {

constexpr int kRowTemplate = int(PartKind::HistoryEventItem);

constexpr int kTopLine = 1;
constexpr int kRowsLine = 2;
constexpr int kFirstColumnLine = 3;

QString RunsPastItsArea()
{
    return QCoreApplication::translate("historyevent::CHistroyEventObject",
                                       "The events' ring runs past the last register of its area!");
}

} // namespace

/// The list and its recorder, as the pages see them. A part of another shape is refused before the sheet opens.
class CHistory
{
public:
    explicit CHistory(CUnit& part)
    try : m_list(part), m_recorder(Recorder(part)) {
        if (m_recorder.EventCount() != m_list.Texts().GetCount() || m_recorder.EventCount() < 1)
            throw CShapeError();
        history::SettleRing(part, RecorderPart());
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    const history::CHistoryList& List() const { return m_list; }
    const history::CRecorder& Recorder() const { return m_recorder; }
    CUnit& RecorderPart() const { return *Part().GetFirstAttachedPart(); }
    CUnit& Part() const { return m_list.Part(); }
    CUnitPaint& Line(int place) const { return SubPart<CUnitPaint>(Part(), {place}); }
    CUnitText& Title(int column) const { return m_list.Title(column); }

    std::vector<EventRow> ReadEvents() const
    {
        std::vector<EventRow> events;
        CUnitActArray& texts = m_list.Texts();
        for (int event = 0; event < texts.GetCount(); ++event) {
            auto coil = std::make_unique<CUnitActVarRead>(Part().GetOwner());
            coil->CopyFrom(m_recorder.Bit(event));
            events.push_back({std::move(coil), texts.GetElementText(event).value_or(QString()),
                              texts.GetElementTexts(event).value_or(QStringList()), m_recorder.IsFalling(event)});
        }
        return events;
    }

    void WriteEvents(const std::vector<EventRow>& events, bool unicode) const
    {
        m_recorder.SetEvents(Watching(events));
        CUnitActArray& texts = m_list.Texts();
        texts.Resize(int(events.size()), PROPERTYTYPE::Text);
        texts.wideText = unicode;
        for (int event = 0; event < int(events.size()); ++event)
            texts.SetElementTexts(event, events[event].text, events[event].languageTexts);
        for (int row = 0; row < m_list.RowCount(); ++row)
            FitText(m_list.Message(row));
    }

    /// The parts of the recorder were it to watch these events, which has parts of its own for each: counted on a
    /// copy.
    int RecorderParts(const std::vector<EventRow>& events) const
    {
        const UnitPtr copy = RecorderPart().Clone();
        history::CRecorder(*copy).SetEvents(Watching(events));
        return copy->CountUnits();
    }

    void FitText(CUnitText& text) const
    {
        text.SetDigits(std::clamp(m_list.Texts().GetMaxTextLength(), 1, 255), 0);
        text.unicodeFont = m_list.Texts().wideText;
    }

private:
    static std::vector<history::Watched> Watching(const std::vector<EventRow>& events)
    {
        std::vector<history::Watched> watched;
        for (const EventRow& event : events)
            watched.push_back({event.coil.get(), event.fallingEdge});
        return watched;
    }

    static CUnit& Recorder(CUnit& part)
    {
        if (CUnit* recorder = part.GetFirstAttachedPart())
            return *recorder;
        throw CShapeError();
    }

    history::CHistoryList m_list;
    history::CRecorder m_recorder;
};

/// The columns' titles, alignments and widths, the rows, the year in the times, and how many events the ring keeps.
class CPageFace : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(historyevent::CPageFace)

public:
    explicit CPageFace(CHistory& history) : CFormPage(tr("Aspect")), m_history(history)
    {
        const history::CHistoryList& list = history.List();
        m_rows = list.RowCount();
        m_rowHeight = list.StartText(0).height.value;
        m_capacity = list.Capacity();
        m_showYear = list.StartText(0).timeFormat == TextTimeFormat::YearToSecond;
        const CUnitText* firstRow[] = {&list.StartText(0), &list.Message(0), &list.EndText(0)};
        for (int column = 0; column < 3; ++column) {
            m_titles[column] = std::make_unique<CDlgMultiLanguage>(history.Part().GetPanel());
            m_titles[column]->HideArtFont();
            m_titles[column]->SetLanguageInfo(history.Title(column));
            m_alignments[column] = int(firstRow[column]->hAlign.value);
            m_widths[column] =
                history.Line(kFirstColumnLine + column + 1).x.value - history.Line(kFirstColumnLine + column).x.value;
        }
        m_read = Settings();
        m_readLooks = Looks();

        CForm& column = Group(tr("Column"));
        column.Radios(m_column, {tr("Column1"), tr("Column2"), tr("Column3")}).ViewOnly();
        // The column's title, in every language; one edit serves the three alignments, and one the three widths.
        for (int shown = 0; shown < 3; ++shown)
            column.Group(tr("Title")).VisibleWhen([this, shown] { return m_column == shown; }).Embed(*m_titles[shown]);
        column.Combo(tr("Align"),
                     {[this] { return m_alignments[m_column]; }, [this](int align) { m_alignments[m_column] = align; }},
                     {tr("Left"), tr("Center"), tr("Right")});
        column
            .Number(tr("Column Width"),
                    {[this] { return m_widths[m_column]; }, [this](int width) { m_widths[m_column] = width; }}, 1,
                    UINT16_MAX)
            .Named(tr("Column Width"));
        Number(tr("Row Height"), m_rowHeight, 1, UINT16_MAX);
        Number(tr("Rows per page"), m_rows, 1, history::kMostRows);
        Check(tr("Show Year"), m_showYear);
        Number(tr("Event Capacity"), m_capacity, 1, ring::kMostRecords - 1);
        Measure(EventTexts(list.Texts()));
    }

    int Capacity() const { return m_capacity; }
    /// The Save page's check that a ring of so many records stays inside its area where the page puts it.
    void CheckRingWith(std::function<bool(int)> fits) { m_ringFits = std::move(fits); }

    /// Widens the column of the messages for the widest of them.
    void Measure(const QStringList& texts)
    {
        m_widest = WidestText(texts, m_history.List().Message(0).font);
        if (m_widths[1] < m_widest + kInsets) {
            m_widths[1] = m_widest + kInsets;
            Reload();
        }
    }

protected:
    bool OnApply() override
    {
        if (m_ringFits && !m_ringFits(m_capacity))
            return RefuseAsError(*this, RunsPastItsArea());
        const bool rebuilds = Settings() != m_read;
        // Every row is read from the template before the list changes.
        std::vector<UnitPtr> rows;
        for (int row = 0; rebuilds && row < m_rows; ++row) {
            UnitPtr pair = LoadUnitTemplate(kRowTemplate, m_history.Part().GetOwner());
            if (!pair || pair->children.size() != history::kRowChildren)
                return RefuseAsError(*this, tr("The template of a row of the event history is missing or damaged."));
            if (row == 0) {
                if (const QString problem = PanelProblem(pair->CountUnits() - 1); !problem.isEmpty())
                    return RefuseAsError(*this, problem);
            }
            rows.push_back(std::move(pair));
        }
        for (int column = 0; column < 3; ++column)
            m_titles[column]->GetLanguageInfo(m_history.Title(column));
        const history::CHistoryList& list = m_history.List();
        list.SetCapacity(m_capacity);
        m_history.Recorder().SetCapacity(m_capacity);
        CUnit& part = m_history.Part();
        const ColorRef lineColor = m_history.Line(kTopLine).frameColor.value;
        const ColorRef textColor = list.Message(0).foreColor.value;
        if (rebuilds) {
            part.children.resize(history::kFixedChildren);
            for (UnitPtr& pair : rows) {
                for (UnitPtr& child : pair->children)
                    part.children.push_back(std::move(child));
            }
            list.SetRowsPerPage(m_rows);
            for (int row = 0; row < m_rows; ++row)
                list.JoinRow(row);
        }
        // An untouched list keeps the layout of its template.
        if (rebuilds || Looks() != m_readLooks)
            LayOut(lineColor, textColor);
        m_read = Settings();
        m_readLooks = Looks();
        return true;
    }

private:
    /// On the panel a link names its part by a 16-bit number within the list, of which 0xFFFF names none.
    QString PanelProblem(int rowParts) const
    {
        const CUnit& part = m_history.Part();
        int64_t parts = part.CountUnits();
        for (size_t child = history::kFixedChildren; child < part.children.size(); ++child)
            parts -= part.children[child]->CountUnits();
        parts += int64_t(m_rows) * rowParts;
        if (parts <= kNoUnitNumber)
            return {};
        return tr("An event history goes to the panel as %1 parts at most; %2 rows take %3.")
            .arg(kNoUnitNumber)
            .arg(m_rows)
            .arg(parts);
    }

    /// A column at least this much wider than its content keeps half of it on either side.
    static constexpr int kInsets = 10;

    std::vector<int> Settings() const { return {m_rows, m_rowHeight, m_widths[0], m_widths[1], m_widths[2]}; }
    std::vector<int> Looks() const { return {m_alignments[0], m_alignments[1], m_alignments[2], m_showYear}; }

    /// The rectangle of content `content` pixels wide in a column from `left`, `width` wide.
    Rect InColumn(int left, int width, int content, int top, bool centresWhenNarrow) const
    {
        if (width >= content + kInsets)
            return Rect::FromSize(left + kInsets / 2, top, width - kInsets, m_rowHeight);
        if (centresWhenNarrow && content < width)
            return Rect::FromSize(left + (width - content) / 2, top, content, m_rowHeight);
        return Rect::FromSize(left, top, width, m_rowHeight);
    }

    void LayOut(ColorRef lineColor, ColorRef textColor)
    {
        CUnit& part = m_history.Part();
        const history::CHistoryList& list = m_history.List();
        const int x = part.x.value;
        const int top = m_history.Line(kTopLine).y.value;
        const int rowsTop = m_history.Line(kRowsLine).y.value;
        const int width = m_widths[0] + m_widths[1] + m_widths[2];
        const int height = m_rows * m_rowHeight + rowsTop - top;
        const int columns[] = {x, x + m_widths[0], x + m_widths[0] + m_widths[1], x + width};
        const QString stamp = m_showYear ? "0000-00-00 00:00:00" : "00-00 00:00:00";
        const int stampWidth = WidestText({stamp}, list.StartText(0).font);
        for (int row = 0; row < m_rows; ++row) {
            const int y = rowsTop + row * m_rowHeight;
            CUnitText* texts[] = {&list.StartText(row), &list.Message(row), &list.EndText(row)};
            for (int column = 0; column < 3; ++column) {
                CUnitText& text = *texts[column];
                const bool isStamp = column != 1;
                text.SetStoredRect(
                    InColumn(columns[column], m_widths[column], isStamp ? stampWidth : m_widest, y, isStamp));
                text.SetAlignment(HorAlign(m_alignments[column]), text.vAlign.value);
                text.foreColor.value = textColor;
                if (isStamp) {
                    text.timeFormat = m_showYear ? TextTimeFormat::YearToSecond : TextTimeFormat::MonthToSecond;
                    text.SetDigits(int(stamp.size()), 0);
                }
            }
            m_history.FitText(list.Message(row));
            auto& line = SubPart<CUnitPaint>(part, {history::kFixedChildren + 2 + 2 * row});
            line.SetStoredRect(Rect::FromSize(x, y + m_rowHeight, width, 0));
            line.frameColor.value = lineColor;
        }
        for (const int place : {kTopLine, kRowsLine}) {
            CUnitPaint& line = m_history.Line(place);
            line.SetStoredRect(Rect::FromSize(x, line.y.value, width, 0));
        }
        for (int column = 0; column < 4; ++column)
            m_history.Line(kFirstColumnLine + column).SetStoredRect(Rect::FromSize(columns[column], top, 0, height));
        for (int column = 0; column < 3; ++column) {
            CUnitText& title = m_history.Title(column);
            title.SetStoredRect(Rect::FromSize(columns[column], title.y.value, m_widths[column], title.height.value));
        }
        part.SetStoredRect(Rect::FromSize(x, top, width + 1, height + 1));
    }

    CHistory& m_history;
    std::array<std::unique_ptr<CDlgMultiLanguage>, 3> m_titles;
    std::array<int, 3> m_alignments{};
    std::array<int, 3> m_widths{};
    int m_column = 0;
    int m_rows;
    int m_rowHeight;
    int m_showYear;
    int m_capacity;
    int m_widest = 0;
    std::function<bool(int)> m_ringFits;
    std::vector<int> m_read;
    std::vector<int> m_readLooks;
};

/// The bit without which the recorder records nothing.
class CTrendPick : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(historyevent::CTrendPick)

public:
    explicit CTrendPick(CHistory& history)
        : CFormPage(tr("Pick")), m_recording(history.Recorder().Recording()),
          m_control(m_recording, m_recording.control.link, ObjectKind::Bit)
    {
        AddOptionalRegister(*this, tr("C&ontrol"), m_control);
        Note(tr("This Regist was used to control Pick!"));
    }

protected:
    bool OnApply() override
    {
        m_control.WriteTo(m_recording, m_recording.control.link);
        return true;
    }

private:
    CUnit& m_recording;
    OptionalRegister m_control;
};

/// Where the ring lies, or that the editor places it in PFW after the other rings at each download.
class CHistroyEventObject : public CPageAutoLocateObject
{
    Q_DECLARE_TR_FUNCTIONS(historyevent::CHistroyEventObject)

public:
    CHistroyEventObject(CHistory& history, const CPageFace& face)
        : m_history(history), m_face(face), m_base(history.List().Head().CreateLike())
    {
        const CUnitActVar& head = history.List().Head();
        m_base->SetWordObject(kLocalLink);
        m_base->objectType = head.objectType;
        m_base->address.value = head.address.value;
        SetPageTitle(tr("Save"));
        AddItem(*m_base).AddLimit().ItemNoObjNO().OnlyObjects({"PSW", "PFW"});
        AddSupportAutoLocateReg("PFW");
        SetAutoLocate(history.Part().saveMode == 1);
    }

    /// At the place that the page shows, or that the ring has while the page was never shown.
    bool RingOfRecordsFits(int records) const
    {
        if (!IsCreated())
            return GetAutoLocate() || history::FitsItsArea(m_base->GetObjectDef(), m_base->address.value, records);
        const CRegisterDraft& draft = GetItem(0).Draft();
        return IsAutoLocateChecked() || history::FitsItsArea(draft.Object(), draft.first.Value(), records);
    }

protected:
    bool ValidateItems() override
    {
        return CPageAutoLocateObject::ValidateItems()
               && (RingOfRecordsFits(m_face.Capacity()) || RefuseStart(RunsPastItsArea()));
    }

    bool OnApply() override
    {
        if (!CPageAutoLocateObject::OnApply())
            return false;
        history::PlaceRing(m_history.Part(), m_history.RecorderPart(), *m_base);
        m_history.Part().saveMode = GetAutoLocate() ? 1 : 0;
        return true;
    }

private:
    CHistory& m_history;
    const CPageFace& m_face;
    std::unique_ptr<CUnitActVar> m_base;
};

void Show(CUnit& part, QWidget* view)
{
    CHistory history(part);
    const history::CHistoryList& list = history.List();

    CProperty sheet(CPageFace::tr("Histroy Event"), part, view);
    auto& face = sheet.Add<CPageFace>(history);
    CEventTablePage::Options options;
    options.withEdge = true;
    options.editsUnicode = true;
    // The recorder goes to the panel on its own, where a link names its part in 16 bits.
    options.problem = [&history](const std::vector<EventRow>& events) {
        const int parts = history.RecorderParts(events);
        if (parts <= kNoUnitNumber)
            return QString();
        return CPageFace::tr("The recorder of an event history goes to the panel as %1 parts at most; %2 events take "
                             "%3.")
            .arg(kNoUnitNumber)
            .arg(events.size())
            .arg(parts);
    };
    options.unicode = list.Texts().wideText;
    options.measure = [&face](const QStringList& texts, bool) { face.Measure(texts); };
    options.write = [&history](const std::vector<EventRow>& events, bool unicode) {
        history.WriteEvents(events, unicode);
        return true;
    };
    sheet.Add<CEventTablePage>(part.GetOwner(), history.ReadEvents(), std::move(options));
    sheet.Add<CTrendPick>(history);
    auto& save = sheet.Add<CHistroyEventObject>(history, face);
    face.CheckRingWith([&save](int records) { return save.RingOfRecordsFits(records); });

    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    const int titles = colors.AddItem(CPageFace::tr("Title colors"), history.Title(0).foreColor.value);
    colors.AddResourceUnit(history.Title(0));
    for (const int column : {1, 2}) {
        colors.AppendColor(titles, history.Title(column).foreColor.value);
        colors.AddResourceUnit(history.Title(column));
    }
    const int frame = colors.AddItem(CPageFace::tr("Frame Color"), history.Line(kFirstColumnLine).frameColor.value);
    for (const int place : {kTopLine, kRowsLine, kFirstColumnLine + 1, kFirstColumnLine + 2, kFirstColumnLine + 3})
        colors.AppendColor(frame, history.Line(place).frameColor.value);
    colors.AddItem(CPageFace::tr("Event Color"),
                   {[&list] { return qint64(list.Message(0).foreColor.value); },
                    [&list](qint64 color) {
                        for (int row = 0; row < list.RowCount(); ++row) {
                            for (CUnitText* text : {&list.StartText(row), &list.Message(row), &list.EndText(row)})
                                text->foreColor.value = ColorRef(color);
                        }
                    }});
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace historyevent

EXPORT_PROPERTY_SHEET(historyevent::Show)
