/*
 * Edits a history trend: the registers it draws, the ring of records that a sampling part fills,
 * the time labels and the copy of the current record. The constructor of CHistoryTrend reads the
 * part into plain values, which the pages then change. When the sheet applies, the source page
 * checks the sizes and loads missing templates, later pages may still refuse, and finally the
 * sheet writes everything into the part and lays it out anew. Colours and fonts are outside this
 * path: their pages are given the part's own fields and texts.
 */
#include "Dll/GlyphPageEx/GlyphPageCommonEx.h"
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/OperandText.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/charts/HistoryTrendLayout.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RingPlacePage.h"
#include "TempDll/Kit/VariableCopy.h"

namespace archivecurve {

namespace {

constexpr int kLineTemplate = int(PartKind::HistoryTrendPick);
constexpr int kSamplerTemplate = int(PartKind::RealTrendPick);
/// A record's members are counted in one byte, and six of them are the clock.
constexpr int kMostSources = ring::kMostMembers - historytrend::kClockWords;

// The register that stands in where the part gives none: a word on the local link.
std::unique_ptr<CUnitActVar> NewWord(CUnit& part)
{
    auto word = std::make_unique<CUnitActVarRead>(part.GetOwner());
    word->SetWordObject(kLocalLink);
    return word;
}

// The registers that one value takes in a record: two for a double word, one for everything else.
// A bit or a byte therefore fills a whole word as well.
int WordsOf(const CUnitActVar& variable)
{
    return ring::MemberType(variable) == ItemType::DWord ? 2 : 1;
}

} // namespace

/// One source: the register of a line, its colour, and the range that fills the plot's height.
struct Source
{
    std::unique_ptr<CUnitActVar> variable;
    ColorRef color = kBlack;
    // Like the maximum, this holds the raw bits of a limit, which `format` tells how to read. That
    // is why both pass through uint32_t on their way to a text or to the part.
    int minimum = 0;
    int maximum = 100;
    // The index of a choice on CPageStyle: 0 decimal, 1 hexadecimal, 2 float, 3 unsigned.
    int format = 0;

    Source Copy() const { return {CopyOf(*variable), color, minimum, maximum, format}; }
};

/// What the pages edit together. Only the sheet's last step writes it into the part, once every page has applied.
struct CHistoryTrend
{
    // The try block covers the initializers too, and turns an out_of_range from a path that
    // doesn't exist into the CShapeError that stands for a part of the wrong build.
    explicit CHistoryTrend(CUnit& group)
    try : part(group), base(NewWord(group)), currentData(NewWord(group)), control(NewWord(group)) {
        // Comes first, because everything below reads units at fixed places in the part.
        historytrend::CheckShape(part);
        CUnitActQueueLocate& location = historytrend::Location(part);
        page = location.itemCount.value;
        place = int(historytrend::GetTimePlace(part));
        current = historytrend::Current(part).IsConditionTrue();
        currentData->CopyFields(historytrend::CurrentCopy(part), VarFields::Place);
        // The pages deal with the first register alone; the length of the copied block is worked
        // out again in Write.
        currentData->count = 1;
        autoLocate = part.saveMode == 1;
        control->SetBitObject(control->GetOwner().GetFirstDeviceLink());

        // A trend whose sampling part is missing gets one anew when the sheet applies; the ring is the location's.
        CUnit* samplerPart = part.GetFirstAttachedPart();
        std::optional<ring::CSampler> sampler;
        if (samplerPart)
            sampler.emplace(*samplerPart);
        // Lines and sampled registers are matched by index. A line beyond the sampled ones, or
        // each line if the sampling part is missing, gets a new word register.
        const std::vector<const CUnitActVar*> sampled =
            sampler ? ring::SampledVariables(sampler->Record()) : std::vector<const CUnitActVar*>();
        const std::vector<CUnitTrend*> lines = historytrend::Lines(part);
        for (size_t index = 0; index < lines.size(); ++index) {
            const CUnitActConvert& height = historytrend::HeightOf(*lines[index]);
            Source& source = sources.emplace_back(Source{
                index < sampled.size() ? CopyOf(*sampled[index]) : NewWord(part), lines[index]->color.value,
                int(height.source.low.value), int(height.source.up.value), int(BasicFormat(height.source.format))});
            if (source.format > 3)
                source.format = 0;
        }
        // Without a sampling part, capacity and start come from the queue that locates the page.
        // It has one place more than the records kept, so 101 places give a total of 100, and the
        // result is never below 1. Period and control keep their defaults.
        if (!sampler) {
            total = std::max(location.operand.value - 1, 1);
            base->CopyFields(SubPart<CUnitActVar>(location, {-1}), VarFields::Place);
            return;
        }

        auto& pulse = Expect<CUnitActPulse>(&sampler->Pulse());
        period = pulse.operand.value;
        // A register inside the permit means that sampling is controlled; without one the default
        // control register stays.
        if (const auto* permit = pulse.permit.link.GetContainUnit<CUnitActVar>()) {
            controlled = true;
            control->CopyFrom(*permit);
        }
        total = sampler->Capacity();
        base->CopyFields(sampler->Head(), VarFields::Place);
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    /// Of one record: the sources' values, then the clock.
    int RecordWords() const
    {
        int words = historytrend::kClockWords;
        for (const Source& source : sources)
            words += WordsOf(*source.variable);
        return words;
    }

    /// Reads what the part lacks for the sources, so that nothing is missing once the part changes.
    bool Prepare(CFormPage& page)
    {
        // An earlier apply may have left templates behind, and the number of sources can have
        // changed since.
        fresh.clear();
        freshSampler.reset();
        const size_t lines = historytrend::Lines(part).size();
        for (size_t index = lines; index < sources.size(); ++index) {
            UnitPtr line = LoadUnitTemplate(kLineTemplate, part.GetOwner());
            // The cast also gives null for a null pointer, so a missing template and one of the
            // wrong type end in the same message.
            auto* trend = dynamic_cast<CUnitTrend*>(line.get());
            if (!trend)
                return Refuse(page, CFormPage::tr("The template of a line of a history trend is missing."));
            try {
                historytrend::CheckLineShape(*trend);
            } catch (const std::out_of_range&) {
                return Refuse(page, CFormPage::tr("The template of a line of a history trend isn't built like one."));
            }
            fresh.push_back(std::move(line));
        }
        if (!part.GetFirstAttachedPart()) {
            freshSampler = LoadUnitTemplate(kSamplerTemplate, part.GetOwner());
            if (!freshSampler)
                return Refuse(page, CFormPage::tr("The template of the sampling part is missing."));
            try {
                // Built for its constructor's test of the shape and then dropped.
                ring::CSampler check(*freshSampler);
            } catch (const std::out_of_range&) {
                return Refuse(page, CFormPage::tr("The template of the sampling part isn't built like one."));
            }
        }
        prepared = true;
        return true;
    }

    // Hides the free function of the same idea for the pages of this sheet. Besides showing the
    // message it throws away what Prepare loaded and the typed rectangle, so a refusal by a later
    // page also keeps the sheet from writing.
    bool Refuse(CFormPage& page, const QString& message)
    {
        prepared = false;
        fresh.clear();
        freshSampler.reset();
        placed.reset();
        return RefuseAsError(page, message);
    }

    void Write();

    CUnit& part;
    std::vector<Source> sources;
    int period = 1;
    int page = 10;
    int total = 100;
    // The index of the Top, Bottom or None choice, cast to TimePlace where the layout needs it.
    int place = 1;
    bool current = false;
    std::unique_ptr<CUnitActVar> base;
    bool autoLocate = true;
    std::unique_ptr<CUnitActVar> currentData;
    bool controlled = false;
    std::unique_ptr<CUnitActVar> control;

    /// Set once the first page has applied and has read what is missing; a later page that refuses clears it.
    bool prepared = false;
    std::vector<UnitPtr> fresh;
    UnitPtr freshSampler;
    /// A rectangle typed on the position page, which the laid out part takes.
    std::optional<Rect> placed;
};

// Needs a successful Prepare, which supplies a line for each added source and a sampling part if
// there is none. The sampler, the page's queue, the lines, the labels and the copy of the current
// record must all agree on one ring: the same start, record length and capacity. The layout comes
// last, once every line is in place.
void CHistoryTrend::Write()
{
    if (freshSampler)
        part.ReplaceAttached(std::move(freshSampler));
    ring::CSampler sampler(*part.GetFirstAttachedPart());
    std::vector<std::unique_ptr<CUnitActVar>> sampled;
    for (const Source& source : sources)
        sampled.push_back(CopyOf(*source.variable));
    // The values go in first and the clock after them, the order that the offsets below count on.
    // The record length is updated once both are set.
    ring::SetSampledMembers(sampler.Record(), std::move(sampled));
    ring::SetClockMembers(sampler.Record(), ring::kAllClockWords);
    sampler.Place(*base);
    sampler.SetCapacity(total);
    sampler.UpdateRecordLength();
    auto& pulse = Expect<CUnitActPulse>(&sampler.Pulse());
    pulse.operand.value = period;
    // The old control register is removed in any case. The permit is then the constant 1 unless a
    // new register is attached.
    pulse.DeleteContained(pulse.permit.link);
    pulse.permit.value = 1;
    if (controlled)
        pulse.AttachContained(pulse.permit.link, CopyOf(*control));

    const int words = RecordWords();
    const int address = base->address.value;
    // Points a register into the ring, with the object type of the base and always on the local
    // link.
    const auto putInRing = [this](CUnitActVar& variable, int at) {
        variable.linkIndex = kLocalLink;
        variable.objectType = base->objectType;
        variable.address.value = at;
    };
    const auto setRing = [&](CUnitActQueue& queue) {
        // One place more than the records kept: a total of 100 makes 101 places. The constructor
        // takes the one off again when it reads the queue.
        queue.operand.value = total + 1;
        queue.dataLength.value = words;
        queue.baseAddress.value = address;
    };

    CUnitActQueueLocate& location = historytrend::Location(part);
    setRing(location);
    location.itemCount.value = page;
    putInRing(SubPart<CUnitActVar>(location, {-1}), address);
    putInRing(SubPart<CUnitActVar>(location, {-2}), address + ring::kTailOffset);

    // The lines: those that are there stay, so that an unchanged source changes nothing.
    std::vector<CUnitTrend*> lines = historytrend::Lines(part);
    // Drops the surplus lines from the end: with 5 lines and 3 sources the last two go. This
    // counts on the lines being the last children, from kFirstLine on.
    part.children.resize(historytrend::kFirstLine + std::min(lines.size(), sources.size()));
    for (UnitPtr& line : fresh) {
        // The cast can't fail here, as Prepare has tested the type.
        historytrend::JoinPage(dynamic_cast<CUnitTrend&>(*line), location);
        part.AddChild(std::move(line));
    }
    fresh.clear();
    // Read again, since the resize may have destroyed some of the lines and others were added.
    // There is now one line for each source, which makes lines[index] below valid.
    lines = historytrend::Lines(part);
    // Where the next value starts within a record. A word, a double word and a word start at 0, 1
    // and 3, and the loop leaves 4, where the clock begins.
    int offset = 0;
    for (size_t index = 0; index < sources.size(); ++index) {
        const Source& source = sources[index];
        CUnitTrend& line = *lines[index];
        const bool wide = WordsOf(*source.variable) == 2;
        line.color.value = source.color;
        line.totalCount.value = page;
        line.dataType.value = wide ? TrendDataType::DWord : TrendDataType::Word;
        auto& height = historytrend::HeightOf(line);
        height.source.format = OperandFormat(source.format);
        height.source.up.value = uint32_t(source.maximum);
        height.source.low.value = uint32_t(source.minimum);
        auto& pick = historytrend::PickOf(line);
        setRing(pick);
        pick.pickingNumber.value = uint16_t(page);
        pick.dataType = wide ? ItemType::DWord : ItemType::Word;
        // The member of the picked record has to have the same width as the pick itself.
        SubPart<CUnitActStruct>(pick, {-1}).members.front().type = pick.dataType;
        CUnitActVar& sample = historytrend::SampleOf(line);
        // Each line reads from the start of the records; its own place within the record is the
        // separate offset set below.
        putInRing(sample, address + ring::kRecordsOffset);
        sample.dataType = wide ? DataType::DWord : DataType::Word;
        historytrend::OffsetOf(line).rightOperand.value = offset;
        offset += wide ? 2 : 1;
    }

    // The labels read the clock words, which follow the values.
    for (int which = 0; which < 2; ++which) {
        for (int cell = 0; cell < historytrend::kLabelCells; ++cell) {
            // Cells that stand for no clock word give no value and are left alone.
            if (const std::optional<int> word = historytrend::ClockWordOfCell(cell)) {
                CUnitText& text = historytrend::LabelCell(part, which, cell);
                putInRing(historytrend::CellWord(text), address + ring::kRecordsOffset);
                // `offset` is now the length of all values. If they take 4 words, clock word 2 is
                // read at offset 6.
                historytrend::CellOffset(text).rightOperand.value = offset + *word;
            }
        }
    }

    historytrend::Current(part).SetCondition(current);
    CUnitActVarWrite& copy = historytrend::CurrentCopy(part);
    copy.CopyFields(*currentData, VarFields::Place);
    // Both sides of the copy take the whole record, values and clock. The register the pages edit
    // keeps its count of 1.
    copy.count = words;
    CUnitActVar& record = historytrend::CurrentRecord(part);
    putInRing(record, address + ring::kRecordsOffset);
    record.count = words;
    // A page of 10 records has 9 steps between them. A page of one record would give 0, so the
    // divisor is held at 1.
    historytrend::CursorDivision(part).rightOperand.value = std::max(page - 1, 1);

    part.saveMode = autoLocate ? 1 : 0;
    historytrend::Relayout(part, historytrend::TimePlace(place), historytrend::GetTimeFont(part));
    // Taken out as it is used, so a later apply doesn't move the part there again. It follows the
    // layout, which would otherwise override the typed rectangle.
    if (const std::optional<Rect> typed = std::exchange(placed, std::nullopt)) {
        // The lock is lifted for this one change and then put back as it was.
        const bool locked = std::exchange(part.locked, false);
        part.SetRect(*typed);
        part.locked = locked;
    }
}

/// The range and format of one source, in the sheet of the source.
class CPageStyle : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(archivecurve::CPageStyle)

public:
    explicit CPageStyle(Source& source) : CFormPage(tr("Trend Data"))
    {
        CForm& format = Group(tr("Format"));
        format.Radios(source.format, {tr("&Dec"), tr("&Hex"), tr("&Float"), tr("&Unsigned")});
        CForm& range = Group(tr("Range"));
        // Both limits are shown in the format chosen above, so changing it changes how the same
        // bits are read.
        range.Operand(tr("M&in"), source.minimum, source.format, {.upperCaseHex = true});
        range.Operand(tr("M&ax"), source.maximum, source.format, {.upperCaseHex = true});
    }
};

/// The registers that the trend draws, one line each.
class CPageTrendSource : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(archivecurve::CPageTrendSource)

public:
    explicit CPageTrendSource(CHistoryTrend& trend) : CFormPage(tr("Trend Source")), m_trend(trend)
    {
        const auto describe = [this](const Source& source) {
            // A source doesn't know its number, so it is found by its address in the list.
            // `describe` must therefore be given an element of m_trend.sources and not a copy.
            const auto at =
                std::ranges::find_if(m_trend.sources, [&](const Source& listed) { return &listed == &source; });
            return QStringList{QString::number(at - m_trend.sources.begin() + 1), source.variable->GetText(),
                               OperandToText(uint32_t(source.minimum), source.format),
                               OperandToText(uint32_t(source.maximum), source.format)};
        };
        const auto add = [](const Source* selected) {
            return Following(*selected, 1, selected->variable->GetAddressSpan());
        };
        // A cancelled dialog gives an empty list, so nothing is inserted.
        const auto batchAdd = [this](const Source* selected) {
            CBatchAddDlg batch(selected->variable->GetAddressSpan(), this);
            return batch.DoModal() ? Following(*selected, batch.GetCount(), batch.GetVarAddInterval())
                                   : std::vector<Source>();
        };
        // Without a selection, the new sources follow the last one. That needs a list that isn't
        // empty, which the delete button keeps by always leaving one source.
        Add<CListEditor<Source>>({}, trend.sources,
                                 QStringList{tr("NO"), tr("Object"), tr("Lower limit"), tr("Upper limit")}, describe)
            .InsertButton(
                tr("&Add"),
                [add, this](const Source* selected) { return add(selected ? selected : &m_trend.sources.back()); })
            .InsertButton(tr("&Batch Add"),
                          [batchAdd, this](const Source* selected) {
                              return batchAdd(selected ? selected : &m_trend.sources.back());
                          })
            .EditButton(
                tr("&Modify"), [this](Source& source) { return Modify(source); }, CTableField::SelectToModify())
            .DeleteButton(tr("&Delete"), 1, CTableField::Prompt(tr("At least one data can not be deleted")),
                          CTableField::SelectToDelete())
            .CentredColumn(0)
            .CentredColumn(1)
            .CentredColumn(2)
            .Named(tr("Sources"));
    }

    /// The Object page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    // Checks the number of sources, then the length of a record, then whether the ring fits at its
    // place. Loading the templates comes last, because it marks the trend as ready to be written.
    bool OnApply() override
    {
        if (m_trend.sources.size() > size_t(kMostSources))
            return m_trend.Refuse(*this, tr("A history trend draws %1 sources at most.").arg(kMostSources));
        if (const std::optional<QString> problem = RecordProblem(m_trend.RecordWords()))
            return m_trend.Refuse(*this, *problem);
        if (const std::optional<QString> problem =
                m_place ? m_place->RingProblem(ring::RingWords(m_trend.total, m_trend.RecordWords())) : std::nullopt)
            return m_trend.Refuse(*this, *problem);
        return m_trend.Prepare(*this);
    }

private:
    /// `count` sources like `model`, each reading registers `step` further on.
    static std::vector<Source> Following(const Source& model, int count, int step)
    {
        std::vector<Source> sources;
        // Starts at 1, so the model's own register isn't repeated. From address 10, a count of 3
        // and a step of 2 give 12, 14 and 16.
        for (int index = 1; index <= count; ++index) {
            Source& source = sources.emplace_back(model.Copy());
            source.variable->ShiftAddressCarry(index * step);
        }
        return sources;
    }

    // All pages work on a copy, which replaces the source at the very end. A cancelled sheet or a
    // register of an unfit type therefore leaves the source as it was.
    bool Modify(Source& source)
    {
        Source copy = source.Copy();
        CNoApplySheet sheet(tr("Histroy Trend Source"), this);
        sheet.Add<CObjPageCommon>().AddItem(*copy.variable).AddStation().AddDataType();
        sheet.GetPage(0).SetPageTitle(tr("Register"));
        sheet.Add<CPageStyle>(copy);
        // The colour page edits an int, so the choice is held here and converted back after the
        // sheet closes.
        int color = int(copy.color);
        sheet.Add<CTintPageCommon>(m_trend.part.GetPanel()).AddItem(tr("Color"), color);
        if (!sheet.DoModal())
            return false;
        copy.color = ColorRef(color);
        // Tested after OK, since the register page allows types that a record can't hold.
        if (!ring::MemberType(*copy.variable)) {
            ShowError(tr("A source is a bit, a byte, a word or a double word."));
            return false;
        }
        source = std::move(copy);
        return true;
    }

    CHistoryTrend& m_trend;
    // Null until CheckRingAt is called; until then the ring's place isn't checked.
    const CObjPageCommon* m_place = nullptr;
};

/// How often the sampling part takes a record, how many the trend keeps and shows, where the times stand, and the
/// current data.
class CPageDisplay : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(archivecurve::CPageDisplay)

public:
    explicit CPageDisplay(CHistoryTrend& trend) : CFormPage(tr("Display")), m_trend(trend)
    {
        CForm& period = Row(tr("Pick Period"));
        period.Number({}, trend.period, 1, ring::kLongestPeriod).Named(tr("Pick Period"));
        period.Note(tr("Sec"));
        // Page and total stop one below kMostRecords because the ring is given one place more than
        // its total.
        Number(tr("&Page Data "), trend.page, 1, ring::kMostRecords - 1);
        Number(tr("&Total Data"), trend.total, 1, ring::kMostRecords - 1);
        Group(tr("Time")).Radios(trend.place, {tr("&Top"), tr("&Bottom"), tr("&None")});
        CForm& current = Group(tr("Current Data"));
        current.Check(tr("Current Data"), trend.current);
        current
            .Add<CRegisterButton>(tr("First Address"), *trend.currentData,
                                  RegisterOptions{.caption = tr("First Address")})
            .EnabledWhen([&trend] { return trend.current; });
        current.Label({}, [this] { return RangeText(); }).Named(tr("Current range"));
        CForm& control = Group(tr("Pick"));
        control.Check(tr("C&ontrol"), trend.controlled);
        control
            .Add<CRegisterButton>(tr("Control register"), *trend.control,
                                  RegisterOptions{.caption = tr("Control"), .dataType = true})
            .EnabledWhen([&trend] { return trend.controlled; });
    }

    /// The Object page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        if (m_trend.total < m_trend.page)
            return m_trend.Refuse(*this,
                                  tr("The data of each screen should be less than or equal to the data capacity!"));
        // Checked here as well as on the source page, since the ring's size also depends on the
        // total, which is edited here.
        if (const std::optional<QString> problem =
                m_place ? m_place->RingProblem(ring::RingWords(m_trend.total, m_trend.RecordWords())) : std::nullopt)
            return m_trend.Refuse(*this, *problem);
        return true;
    }

private:
    // The last register is the first one shifted by the record's length less one: 9 words from
    // address 100 end at 108. The text is empty while the current data is switched off.
    QString RangeText() const
    {
        if (!m_trend.current)
            return {};
        std::unique_ptr<CUnitActVar> last = CopyOf(*m_trend.currentData);
        last->ShiftAddressCarry(m_trend.RecordWords() - 1);
        return tr("The current value will be placed in from %1 to %2 register")
            .arg(m_trend.currentData->GetText(), last->GetText());
    }

    CHistoryTrend& m_trend;
    const CObjPageCommon* m_place = nullptr;
};

/// Where the ring lies, or that the editor places it at each download.
class CRecordObject : public CPageAutoLocateObject
{
    Q_DECLARE_TR_FUNCTIONS(archivecurve::CRecordObject)

public:
    explicit CRecordObject(CHistoryTrend& trend) : m_trend(trend)
    {
        AddItem(*trend.base).AddLimit().ItemNoObjNO().OnlyObjects({"PSW", "PFW"});
        AddSupportAutoLocateReg("PSW");
        AddSupportAutoLocateReg("PFW");
        SetAutoLocate(trend.autoLocate);
        CheckPlacedRing(HiddenPswHolds(trend.part));
        // The size is worked out at each call, so it follows changes to the total and the sources
        // on the other pages.
        KeepRingInArea([&trend] { return ring::RingWords(trend.total, trend.RecordWords()); });
    }

protected:
    bool OnApply() override
    {
        if (!CPageAutoLocateObject::OnApply()) {
            // The source page has already marked the trend as ready, so a refusal here must take
            // that back or the part could be written. The loaded templates can stay, as the next
            // Prepare clears them.
            m_trend.prepared = false;
            return false;
        }
        m_trend.autoLocate = GetAutoLocate();
        return true;
    }

private:
    CHistoryTrend& m_trend;
};

/// Writes the part once every page has applied, so that the place and the font that the later pages set are those
/// of the new layout.
class CHistorySheet : public CProperty
{
public:
    CHistorySheet(CHistoryTrend& trend, QWidget* view)
        : CProperty(CPageTrendSource::tr("Histroy Trend"), trend.part, view), m_trend(trend)
    {}

protected:
    void OnApplied() override
    {
        // The flag is cleared as it is read, so each successful Prepare leads to one Write. The
        // part is written before the base class goes on.
        if (std::exchange(m_trend.prepared, false))
            m_trend.Write();
        CProperty::OnApplied();
    }

private:
    CHistoryTrend& m_trend;
};

void Show(CUnit& part, QWidget* view)
{
    // Declared before the sheet, because the sheet and its pages keep references to it.
    CHistoryTrend trend(part);
    CHistorySheet sheet(trend, view);
    auto& sources = sheet.Add<CPageTrendSource>(trend);
    // Prepare is called from this page's apply, and without it nothing is written. The page is
    // therefore created at once and not when it is first shown.
    sources.Create();
    auto& display = sheet.Add<CPageDisplay>(trend);
    auto& place = sheet.Add<CRecordObject>(trend);
    place.SetPageTitle(CRecordObject::tr("Object"));
    // Both pages measure the ring against the place page, which exists only from here on.
    display.CheckRingAt(place);
    sources.CheckRingAt(place);

    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CPageTrendSource::tr("Coord Color"), historytrend::Frame(part).frameColor.value);
    colors.AddItem(CPageTrendSource::tr("Data Line Color"), historytrend::Cursor(part).frameColor.value);
    // Keeps the item's index so that the remaining label cells can join it: one colour choice then
    // covers all of them.
    const int time =
        colors.AddItem(CPageTrendSource::tr("Time color"), historytrend::LabelCell(part, 0, 0).foreColor.value);
    CUnitText& first = historytrend::LabelCell(part, 0, 0);
    auto& font = sheet.Add<CGlyphPageCommonEx>(first, false);
    for (int which = 0; which < 2; ++which) {
        for (int cell = 0; cell < historytrend::kLabelCells; ++cell) {
            CUnitText& text = historytrend::LabelCell(part, which, cell);
            // The first cell already has its place in both the colour item and the font page.
            if (&text == &first)
                continue;
            colors.AppendColor(time, text.foreColor.value);
            font.AddText(text);
        }
    }
    // The position page shows where the part will stand once the place and the font of the times are applied.
    sheet.Add<CPlacePageStdCommon>(part).FollowLayout(
        [&trend, &font] {
            return historytrend::LaidOutRect(trend.part, historytrend::TimePlace(trend.place), font.GetFont());
        },
        [&trend](const Rect& rect) { trend.placed = rect; });
    sheet.DoModal();
}

} // namespace archivecurve

EXPORT_PROPERTY_SHEET(archivecurve::Show)
