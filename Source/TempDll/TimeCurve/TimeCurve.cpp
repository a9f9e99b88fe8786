#include "Dll/GlyphPageEx/GlyphPageCommonEx.h"
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RingPlacePage.h"
#include "TempDll/Kit/Sampling.h"
#include "TempDll/Kit/VariableCopy.h"

#include <bit>
#include <random>

namespace timecurve {

namespace {

constexpr int kSamplerTemplate = int(PartKind::RealTrendPick);
constexpr int kPermitTemplate = int(PartKind::TimeTrendPick);
/// The panel's bit that rises once a second.
constexpr int kMostMarks = 255;

} // namespace

/// What the pages share: the part, and the colour of the time labels, which the colour page sets last.
struct CTimeTrend
{
    explicit CTimeTrend(CUnit& group)
    try : part(group), chart(timetrend::Chart(group)), first(Expect<CUnitText>(group.GetChild(1))),
        labelColor(first.foreColor.value), storage(int(chart.storageMode)), looks(timetrend::ValueLabelLooks(group)) {
        timetrend::RecordBlock(chart);
        if (CUnit* sampler = Sampler())
            ring::CSampler{*sampler};
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    CUnit* Sampler() const { return part.GetFirstAttachedPart(); }

    /// The labels anew, the time labels in the colour of the colour page, and the value labels of each line in
    /// `lineLooks`, or else in the looks that they had when the sheet opened.
    void Relayout(std::optional<std::vector<const CUnitText*>> lineLooks = {})
    {
        first.foreColor.value = labelColor;
        if (!lineLooks) {
            lineLooks.emplace();
            for (const auto& look : looks)
                lineLooks->push_back(look.get());
        }
        timetrend::Relayout(part, *lineLooks);
    }

    CUnit& part;
    CUnitTimeChart& chart;
    CUnitText& first;
    ColorRef labelColor;
    /// The storage mode that the Common page shows, which the other pages follow.
    int storage;
    /// Of each line's value labels, as they were when the sheet opened.
    std::vector<std::unique_ptr<CUnitText>> looks;
};

/// How the chart gets its records: sampled by the panel into a ring, or laid into a table by the PLC or a code part.
class CPageCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(timecurve::CPageCommon)

public:
    explicit CPageCommon(CTimeTrend& trend)
        : CFormPage(tr("Common")), m_trend(trend), m_storage(trend.storage), m_size(trend.chart.storageSize),
          m_pick(int(trend.chart.samplingMode)), m_trigger(std::make_unique<CUnitActVarRead>(trend.part.GetOwner())),
          m_periodRegister(std::make_unique<CUnitActVarRead>(trend.part.GetOwner()))
    {
        std::tie(m_periodCount, m_periodUnit) = InUnits(trend.chart.period);
        m_trigger->SetBitObject(m_trigger->GetOwner().GetFirstDeviceLink());
        m_periodRegister->SetWordObject(m_periodRegister->GetOwner().GetFirstDeviceLink());
        if (CUnit* sampler = trend.Sampler())
            ReadTrigger(ring::CSampler(*sampler).Pulse());

        const auto sampled = [this] { return m_storage == 0; };
        Radios(m_storage, {tr("rotate overwrite"), tr("full stop")});
        Number(tr("Storage &Size"), m_size, 1, ring::kMostRecords - 1);
        CForm& pick = Group(tr("Pick")).EnabledWhen(sampled);
        pick.Radios(m_pick, {tr("Pick Period"), tr("Pick Feel")});
        const auto periodic = [this] { return m_pick == 0; };
        CForm& period = pick.Row(tr("&Period")).EnabledWhen(periodic);
        period.Number({}, m_periodCount, 1, ring::kLongestPeriod);
        period.Combo({}, m_periodUnit, TimeUnits()).Named(tr("Period unit"));
        const RegisterOptions control{.caption = tr("Control")};
        // One register controls the sampling by period, or triggers each record.
        pick.Check(tr("Pick Ctrl"), m_controlled).EnabledWhen(periodic);
        pick.Add<CRegisterButton>(tr("Pick Ctrl register"), *m_trigger, control).EnabledWhen([this] {
            return m_pick == 0 && m_controlled;
        });
        pick.Check(tr("Variable Mode"), m_variablePeriod).EnabledWhen(periodic);
        pick.Add<CRegisterButton>(tr("Variable Mode register"), *m_periodRegister, control).EnabledWhen([this] {
            return m_pick == 0 && m_variablePeriod;
        });
        pick.Group(tr("Fix Mode"))
            .EnabledWhen([this] { return m_pick == 0 && !m_variablePeriod; })
            .Radios(m_circle, {tr("Stop"), tr("Circle")});
        pick.Add<CRegisterButton>(tr("Trigger"), *m_trigger, control).EnabledWhen([this] { return m_pick == 1; });
    }

    /// The Object page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        const int64_t period = Seconds(m_periodCount, m_periodUnit);
        if (m_storage == 0 && m_pick == 0 && (period < 1 || period > ring::kLongestPeriod))
            return RefuseAsError(*this, tr("The period is 1 to %1 seconds.").arg(ring::kLongestPeriod));
        const int64_t words = ring::RingWords(m_size, timetrend::RecordWords(m_trend.chart));
        if (m_place && !KeepsRingInArea(*this, *m_place, words))
            return false;
        // Everything that may be missing is read before anything changes.
        CUnitOwner& owner = m_trend.part.GetOwner();
        UnitPtr sampler;
        if (m_storage == 0 && !m_trend.Sampler()) {
            sampler = LoadShaped<ring::CSampler>(*this, kSamplerTemplate, owner,
                                                 tr("The template of the sampling part is missing."),
                                                 tr("The template of the sampling part isn't built like one."));
            if (!sampler)
                return false;
        }
        UnitPtr permit;
        if (m_storage == 0 && m_pick == 0
            && !ring::CPermit::Of(ring::CSampler(sampler ? *sampler : *m_trend.Sampler()).Pulse())) {
            permit = LoadShaped<ring::CPermit>(*this, kPermitTemplate, owner,
                                               tr("The template of the sampling permit is missing."),
                                               tr("The template of the sampling permit isn't built like one."));
            if (!permit)
                return false;
        }

        CUnitTimeChart& chart = m_trend.chart;
        chart.storageSize = m_size;
        if (m_storage != 0) {
            m_trend.part.ClearAttached();
            chart.storageMode = StorageMode::FullStop;
            return true;
        }
        chart.storageMode = StorageMode::RotateOverwrite;
        if (sampler) {
            m_trend.part.ReplaceAttached(std::move(sampler));
            const auto* head = chart.head.link.GetContainUnit<CUnitActVar>();
            auto base = std::make_unique<CUnitActVarRead>(m_trend.part.GetOwner());
            base->SetWordObject(kLocalLink);
            base->objectType = head ? head->objectType : kObjectPsw;
            base->address.value = chart.baseAddress.value;
            ring::CSampler(*m_trend.Sampler()).Place(*base);
        }
        ring::CSampler rings(*m_trend.Sampler());
        rings.SetCapacity(m_size);
        // The chart spaces records by their number at a fixed period, and by their time stamps otherwise: a period
        // that a register gives is spaced by the clock words that every record carries.
        chart.samplingMode = m_pick == 1 || m_variablePeriod ? SamplingMode::Triggered : SamplingMode::Periodic;
        if (m_pick == 0)
            SetPulse(rings, std::move(permit));
        else
            SetEdge(rings);
        return true;
    }

private:
    /// What the sampler fires on says the pick mode; the chart's mode also says how it spaces the records.
    void ReadTrigger(CUnit& action)
    {
        if (auto* edge = dynamic_cast<CUnitActEdge*>(&action)) {
            m_pick = 1;
            if (auto* signal = edge->operand.link.GetContainUnit<CUnitActVar>())
                m_trigger->CopyFrom(*signal);
            return;
        }
        auto* pulse = dynamic_cast<CUnitActPulse*>(&action);
        if (!pulse)
            return;
        m_pick = 0;
        if (auto* seconds = pulse->operand.link.GetContainUnit<CUnitActVar>()) {
            m_variablePeriod = true;
            m_periodRegister->CopyFrom(*seconds);
        }
        if (std::optional<ring::CPermit> permit = ring::CPermit::Of(*pulse)) {
            if (auto* control = permit->Control().operand.link.GetContainUnit<CUnitActVar>()) {
                m_controlled = true;
                m_trigger->CopyFrom(*control);
            }
            m_circle = permit->Mode().operand.value != 0;
        }
    }

    /// The pulse takes a record every so many seconds while its permit block lets it.
    void SetPulse(ring::CSampler& rings, UnitPtr permit)
    {
        CUnitActPulse* pulse = &SecondsPulse(rings, std::move(permit));
        // Records come only as the clock rises, a period apart, as the chart spaces them.
        pulse->runImmediately = false;
        pulse->operand.value = int(Seconds(m_periodCount, m_periodUnit));
        m_trend.chart.period = uint32_t(pulse->operand.value);

        ring::CPermit block(*pulse->permit.link.GetContainUnit());
        CUnitActOpteLogic& control = block.Control();
        control.operand.value = 1;
        control.SetVariable(control.operand.link, m_controlled ? m_trigger.get() : nullptr);
        // A register that gives the period lets the ring go round while it is not 0, which is when the pulse fires.
        CUnitActOpteLogic& mode = block.Mode();
        pulse->SetVariable(pulse->operand.link, m_variablePeriod ? m_periodRegister.get() : nullptr);
        mode.SetVariable(mode.operand.link, m_variablePeriod ? m_periodRegister.get() : nullptr);
        if (!m_variablePeriod)
            mode.operand.value = m_circle;
        rings.FollowPermit();
    }

    /// Each rise of the trigger bit takes a record.
    void SetEdge(ring::CSampler& rings) { SampleOnRise(rings, *m_trigger); }

    CTimeTrend& m_trend;
    int& m_storage;
    int m_size;
    const CObjPageCommon* m_place = nullptr;
    int m_pick;
    int m_circle = 1;
    int m_periodCount = 1;
    int m_periodUnit = 3;
    bool m_controlled = false;
    bool m_variablePeriod = false;
    /// The register of Pick Ctrl and of the trigger alike.
    std::unique_ptr<CUnitActVar> m_trigger;
    std::unique_ptr<CUnitActVar> m_periodRegister;
};

/// The grid, the time that the labels show, the time span, and the marks and labels of both axes.
class CPageView : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(timecurve::CPageView)

public:
    explicit CPageView(CTimeTrend& trend)
        : CFormPage(tr("View")), m_trend(trend), m_grid(trend.chart.hasGrid), m_timeGrid(trend.chart.timeGridCount),
          m_valueGrid(trend.chart.valueGridCount), m_timeSections(int(trend.chart.timeMarks.size()) - 1),
          m_timeStep(trend.chart.timeLabelStep), m_valueSections(trend.chart.GetValueMarkCount() - 1),
          m_valueStep(trend.chart.valueLabelStep)
    {
        std::tie(m_spanCount, m_spanUnit) = InUnits(trend.chart.initialTime);
        CForm& grid = Group(tr("Grid"), 3);
        grid.Check(tr("Grid Style"), m_grid);
        grid.Number(tr("Time Grid"), m_timeGrid, 1, 20).EnabledWhen([this] { return m_grid; });
        grid.Number(tr("Y Grid"), m_valueGrid, 1, 20).EnabledWhen([this] { return m_grid; });

        CForm& fields = Group(tr("Time"), 6);
        const QString names[] = {tr("Second"), tr("Minute"), tr("Hour"), tr("Day"), tr("Month"), tr("Year")};
        for (int field = 0; field < 6; ++field) {
            m_fields[field] = (trend.chart.timeLabelFlags & (1u << field)) != 0;
            fields.Check(names[field], BoundInt([this, field] { return m_fields[field]; },
                                                [this, field](bool checked) { Click(field, checked); }));
        }
        CForm& span = Row(tr("Init Time"));
        span.Number({}, m_spanCount, 1, INT32_MAX);
        span.Combo({}, m_spanUnit, TimeUnits()).Named(tr("Init Time unit"));

        CForm& marks = Group(tr("Sections"), 2);
        marks.Number(tr("Time Section"), m_timeSections, 1, kMostMarks - 1);
        marks.Number(tr("Scale Section"), m_timeStep, 0, kMostMarks - 1);
        marks.Number(tr("Y Section"), m_valueSections, 1, kMostMarks - 1);
        marks.Number(tr("Scale Section"), m_valueStep, 0, kMostMarks - 1);
        // The first time label is the look of the time labels, which take its font when the page applies.
        Button(tr("Font"), [this] {
            CNoApplySheet sheet(tr("Font"), this);
            sheet.Add<CGlyphPageCommonEx>(m_trend.first, false);
            sheet.DoModal();
            return sheet.WasApplied();
        });
    }

protected:
    bool OnValidate() override
    {
        // The checked fields are one run, such as hour, minute and second.
        const auto first = std::ranges::find(m_fields, true);
        const auto end = std::find(first, std::end(m_fields), false);
        if (first == std::end(m_fields) || std::find(end, std::end(m_fields), true) != std::end(m_fields))
            return RefuseAsError(*this, tr("Choose fields of the time that follow each other."));
        return true;
    }

    bool OnApply() override
    {
        const int64_t span = Seconds(m_spanCount, m_spanUnit);
        if (span > INT32_MAX)
            return RefuseAsError(*this, tr("The time span is too long."));
        CUnitTimeChart& chart = m_trend.chart;
        chart.hasGrid = m_grid;
        chart.timeGridCount = m_timeGrid;
        chart.valueGridCount = m_valueGrid;
        uint32_t fields = 0;
        for (int field = 0; field < 6; ++field)
            fields |= m_fields[field] ? 1u << field : 0;
        chart.timeLabelFlags = fields;
        chart.initialTime = uint32_t(span);
        if (m_timeSections + 1 != int(chart.timeMarks.size()))
            chart.SetTimeSections(m_timeSections);
        if (m_valueSections + 1 != chart.GetValueMarkCount())
            chart.SetValueSections(m_valueSections);
        chart.timeLabelStep = m_timeStep;
        chart.valueLabelStep = m_valueStep;
        m_trend.Relayout();
        return true;
    }

private:
    /// The checked fields stay one run of at least one: only an end of it is cleared, and only a field beside it
    /// is checked.
    void Click(int field, bool checked)
    {
        const auto first = int(std::ranges::find(m_fields, true) - std::begin(m_fields));
        const auto last =
            int(std::rend(m_fields) - std::ranges::find(std::rbegin(m_fields), std::rend(m_fields), true)) - 1;
        if (first > last)
            m_fields[field] = checked;
        else if (!checked && first != last && (field == first || field == last))
            m_fields[field] = false;
        else if (checked && (field + 1 == first || field == last + 1))
            m_fields[field] = true;
    }

    CTimeTrend& m_trend;
    bool m_grid;
    int m_timeGrid;
    int m_valueGrid;
    bool m_fields[6];
    int m_spanCount = 30;
    int m_spanUnit = 3;
    int m_timeSections;
    int m_timeStep;
    int m_valueSections;
    int m_valueStep;
};

/// One line of the chart, with the register that it draws and the look of its value labels.
struct Line
{
    tagTREND_INFO info;
    std::unique_ptr<CUnitActVar> variable;
    std::unique_ptr<CUnitText> look;
};

/// The digits of a line's value labels.
class CPageScaleFormat : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(timecurve::CPageScaleFormat)

public:
    explicit CPageScaleFormat(CUnitText& text)
        : CFormPage(tr("Format")), m_text(text), m_leadingZero(text.leadingZero.value), m_digits(text.digits.value),
          m_decimals(text.decimals.value)
    {
        Check(tr("0 L&ead"), m_leadingZero);
        Number(tr("Bit Length(&G)"), m_digits, 1, kMostMarks);
        Number(tr("Float Length(&C)"), m_decimals, 0, kMostMarks - 1);
    }

protected:
    bool OnValidate() override
    {
        return m_decimals == 0 || m_decimals < m_digits
               || RefuseAsError(*this, tr("Error! Decimal digits should be less than the total digits!"));
    }

    bool OnApply() override
    {
        m_text.leadingZero.value = m_leadingZero;
        m_text.SetDigits(m_digits, m_decimals);
        return true;
    }

private:
    CUnitText& m_text;
    bool m_leadingZero;
    int m_digits;
    int m_decimals;
};

/// The lines of the chart, each with its name, look, register and value group. It always applies, since it also
/// writes what the sampler takes into each record.
class CPageTrend : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(timecurve::CPageTrend)

public:
    explicit CPageTrend(CTimeTrend& trend) : CFormPage(tr("Trend")), m_trend(trend)
    {
        const CUnitActStruct* record = trend.Sampler() ? &ring::CSampler(*trend.Sampler()).Record() : nullptr;
        for (size_t index = 0; index < trend.chart.lines.size(); ++index) {
            const tagTREND_INFO& info = trend.chart.lines[index];
            Line& line = m_lines.emplace_back(Line{info, NewVariable(), NewLook(info)});
            if (index < trend.looks.size() && trend.looks[index])
                timetrend::TakeValueLook(*line.look, *trend.looks[index]);
            if (record && index < record->members.size()) {
                if (const auto* sampled = record->members[index].value.link.GetContainUnit<CUnitActVar>())
                    line.variable->CopyFrom(*sampled);
            }
        }

        const auto describe = [](const Line& line) { return QStringList{line.info.name}; };
        const auto add = [this]() -> std::optional<Line> { return NewLine(int(m_lines.size())); };
        const auto batchAdd = [this](const Line* selected) {
            std::vector<Line> lines;
            const CUnitActVar& model = selected ? *selected->variable : *m_lines.back().variable;
            CBatchAddDlg batch(model.GetAddressSpan(), this);
            if (!batch.DoModal())
                return lines;
            for (int index = 1; index <= batch.GetCount(); ++index) {
                Line& line = lines.emplace_back(NewLine(int(m_lines.size()) + index - 1));
                line.variable = CopyOf(model);
                line.variable->ShiftAddressCarry(index * batch.GetVarAddInterval());
            }
            return lines;
        };

        CForm& columns = Columns(2);
        m_list = &columns.Add<CListEditor<Line>>({}, m_lines, QStringList(), describe);
        m_list->AddButton(tr("&Add"), add)
            .InsertButton(tr("Batch Add"), batchAdd)
            .DeleteButton(tr("&Delete"), 1, tr("Number should be greater than 1, can not be deleted!"))
            .OnSelect([this] { ShowLine(); })
            .Named(tr("Lines"));
        CForm& shown = columns.Column().EnabledWhen([this] { return Shown() != nullptr; });
        AddLineControls(shown);
        AddGroupControls(shown);
        ShowLine();
    }

    /// The Object page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        CUnitTimeChart& chart = m_trend.chart;
        if (m_lines.size() > kMostMarks)
            return RefuseAsError(*this, tr("A chart draws %1 lines at most.").arg(kMostMarks));
        // A byte takes no word of a record.
        for (const Line& line : m_lines) {
            if (line.info.scale && line.info.scale->dataType == SampleSize::Byte)
                return RefuseAsError(*this, tr("%1: a line draws words and double words.").arg(line.info.name));
        }
        // The pages before this one have given the chart its storage and its time fields.
        std::vector<tagTREND_INFO> drawn;
        for (const Line& line : m_lines)
            drawn.push_back(line.info);
        // The lines are the last that the ring's size takes.
        const int words = timetrend::RecordWords(chart, drawn);
        if (!KeepsRecordInAByte(*this, words)
            || (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(chart.storageSize, words))))
            return false;
        std::mt19937 preview(int(m_lines.size()));
        chart.lines.clear();
        std::vector<const CUnitText*> looks;
        for (const Line& line : m_lines) {
            tagTREND_INFO& info = chart.lines.emplace_back(line.info);
            for (int& value : info.preview)
                value = int(preview() % 100);
            if (info.scale)
                OrderLimits(*info.scale);
            looks.push_back(line.look.get());
        }
        chart.SetValueSections(chart.GetValueMarkCount() - 1);

        if (CUnit* sampler = m_trend.Sampler(); sampler && chart.storageMode == StorageMode::RotateOverwrite) {
            ring::CSampler rings(*sampler);
            std::vector<std::unique_ptr<CUnitActVar>> sampled;
            const std::vector<int> words = timetrend::LineWords(chart);
            for (size_t index = 0; index < m_lines.size(); ++index) {
                sampled.push_back(CopyOf(*m_lines[index].variable));
                sampled.back()->dataType = words[index] == 2 ? DataType::DWord : DataType::Word;
            }
            ring::SetSampledMembers(rings.Record(), std::move(sampled));
            ring::SetClockMembers(rings.Record(), ring::kAllClockWords);
            rings.UpdateRecordLength();
        }
        m_trend.Relayout(looks);
        return true;
    }

private:
    /// The larger of the two is the maximum, as the format reads them.
    static void OrderLimits(TrendScale& scale)
    {
        const auto value = [&](uint32_t bits) -> double {
            switch (scale.format) {
            case OperandFormat::Float: return std::bit_cast<float>(bits);
            case OperandFormat::Unsigned: return bits;
            default: return int32_t(bits);
            }
        };
        if (value(scale.minimum) > value(scale.maximum))
            std::swap(scale.minimum, scale.maximum);
    }

    void AddLineControls(CForm& form)
    {
        CForm& line = form.Group(tr("Line"));
        line.Text(tr("Name"),
                  BoundText([this] { return Shown() ? Shown()->info.name : QString(); },
                            [this](const QString& name) { Shown()->info.name = name; }),
                  tagTREND_INFO::kMaxNameLength - 1);
        line.Add<CColorComboBox>(tr("Color"),
                                 BoundInt([this] { return Shown() ? int(Shown()->info.color) : 0; },
                                          [this](int color) { Shown()->info.color = ColorRef(color); }),
                                 m_trend.part.GetPanel());
        line.Group(tr("Map Mode"))
            .Radios(BoundInt([this] { return Shown() ? int(Shown()->info.style) : 0; },
                             [this](int style) { Shown()->info.style = TrendStyle(style); }),
                    {tr("Fold"), tr("Dot"), tr("Column")});
        // Without sampling the PLC or a code part fills the table, and no register is sampled.
        line.Chooser(
                tr("Register"), [this] { return Shown() ? Shown()->variable->GetText() : QString(); },
                [this] { return ChooseRegister(*Shown()->variable, {.caption = tr("Control")}); })
            .EnabledWhen([this] { return m_trend.storage == 0; });
    }

    void AddGroupControls(CForm& form)
    {
        const auto first = [this] { return Shown() == &m_lines.front(); };
        const auto grouped = [this] { return Shown() && Shown()->info.scale.has_value(); };
        // The first line starts the first group, which the others may share.
        form.Check(tr("Another Group"), BoundInt(grouped, [this](bool on) { SetGrouped(on); })).EnabledWhen([first] {
            return !first();
        });
        CForm& group = form.Group(tr("Group")).EnabledWhen(grouped);
        group.FormatRadios(
            BoundInt([this] { return int(Scale().format); }, [this](int format) { SetFormat(OperandFormat(format)); }));
        group
            .Radios(tr("Size"),
                    BoundInt([this] { return int(Scale().dataType) - int(SampleSize::Byte); },
                             [this](int size) { SetSize(SampleSize(int(SampleSize::Byte) + size)); }),
                    {tr("Byte"), tr("Word"), tr("DWord")})
            .EnabledWhen([this] { return Scale().format != OperandFormat::Float; });
        const auto format = [this] { return int(Scale().format); };
        group.Operand(tr("Init Min"),
                      BoundInt([this] { return Scale().minimum; }, [this](uint32_t bits) { Scale().minimum = bits; }),
                      format);
        group.Operand(tr("Init Max"),
                      BoundInt([this] { return Scale().maximum; }, [this](uint32_t bits) { Scale().maximum = bits; }),
                      format);
        group.Check(tr("Show Scale"),
                    BoundInt([this] { return Scale().showScale; }, [this](bool shown) { Scale().showScale = shown; }));
        group.Button(tr("Format"), [this] { EditLook(); }).EnabledWhen([this] { return Scale().showScale; });
    }

    Line* Shown() const { return m_list ? m_list->Selected() : nullptr; }

    /// The group of the shown line, or what the page shows without one and gives a new group.
    TrendScale& Scale()
    {
        Line* line = Shown();
        return line && line->info.scale ? *line->info.scale : m_values;
    }

    /// A line that has a group of its own shows it, and the page keeps those values for the next group.
    void ShowLine()
    {
        if (const Line* line = Shown(); line && line->info.scale)
            m_values = *line->info.scale;
    }

    void SetGrouped(bool on)
    {
        Line& line = *Shown();
        if (on)
            line.info.scale = m_values;
        else
            line.info.scale.reset();
    }

    void SetFormat(OperandFormat format)
    {
        Scale().format = format;
        if (Line* line = Shown())
            line->look->dataFormat = format;
        // A float takes two words.
        if (format == OperandFormat::Float)
            SetSize(SampleSize::DWord);
    }

    void SetSize(SampleSize size)
    {
        Scale().dataType = size;
        if (Line* line = Shown(); line && line->info.scale) {
            line->variable->dataType = size == SampleSize::DWord  ? DataType::DWord
                                       : size == SampleSize::Word ? DataType::Word
                                                                  : DataType::Byte;
        }
    }

    /// The digits, font and colour of the shown line's value labels.
    void EditLook()
    {
        CUnitText& look = *Shown()->look;
        CNoApplySheet sheet(tr("Format"), this);
        sheet.Add<CPageScaleFormat>(look);
        sheet.Add<CGlyphPageCommonEx>(look, false);
        auto& colors = sheet.Add<CTintPageCommon>(m_trend.part.GetPanel());
        colors.AddItem(tr("Text color"), look.foreColor.value);
        colors.AddResourceUnit(look);
        sheet.DoModal();
        if (sheet.WasApplied())
            SetModified();
    }

    Line NewLine(int number) const
    {
        tagTREND_INFO info;
        info.name = QString("Line%1").arg(number);
        info.scale = TrendScale{.maximum = 100};
        return Line{info, NewVariable(), NewLook(info)};
    }

    std::unique_ptr<CUnitActVar> NewVariable() const
    {
        auto variable = std::make_unique<CUnitActVarRead>(m_trend.part.GetOwner());
        variable->SetWordObject(m_trend.part.GetOwner().GetFirstDeviceLink());
        return variable;
    }

    std::unique_ptr<CUnitText> NewLook(const tagTREND_INFO& info) const
    {
        return timetrend::NewValueLook(m_trend.first, info.scale.value_or(TrendScale{}));
    }

    CTimeTrend& m_trend;
    std::vector<Line> m_lines;
    CListEditor<Line>* m_list = nullptr;
    TrendScale m_values{.maximum = 100};
    const CObjPageCommon* m_place = nullptr;
};

/// Where the ring lies, or that the editor places it at each download.
class CTrendObject : public CPageAutoLocateObject
{
    Q_DECLARE_TR_FUNCTIONS(timecurve::CTrendObject)

public:
    explicit CTrendObject(CTimeTrend& trend)
        : m_trend(trend), m_base(std::make_unique<CUnitActVarRead>(trend.part.GetOwner()))
    {
        m_base->SetWordObject(kLocalLink);
        if (const auto* head = trend.chart.head.link.GetContainUnit<CUnitActVar>())
            CopyIdentity(*head, *m_base, 0);
        m_base->address.value = trend.chart.baseAddress.value;
        // A table that the trend only draws may lie anywhere, even in a PLC; a ring that the panel samples into lies
        // in its own PSW or PFW.
        AddItem(*m_base).AddStation().ItemNoObjNO().FilterObjects(
            [this](const CDeviceObject& object) { return m_trend.storage != 0 || IsSampledArea(object); });
        AddSupportAutoLocateReg("PSW");
        AddSupportAutoLocateReg("PFW");
        SetAutoLocate(trend.part.saveMode != 0);
        CheckPlacedRing(HiddenPswHolds(trend.part));
        KeepRingInArea(
            [&chart = trend.chart] { return ring::RingWords(chart.storageSize, timetrend::RecordWords(chart)); });
    }

protected:
    void OnInitDialog() override
    {
        // The editor places only a ring that the panel samples, as the Common page has it now.
        OnRefresh([this] { SetSupportAutoLocate(m_trend.storage == 0); });
        CPageAutoLocateObject::OnInitDialog();
        // Once the trend samples again, its ring goes back among the panel's registers.
        OnRefresh([this] {
            CRegisterDraft& draft = GetItem(0).EditDraft();
            if (m_trend.storage == 0
                && (draft.Link() != kLocalLink || !draft.Object() || !IsSampledArea(*draft.Object())))
                draft.ChangeLink(kLocalLink);
        });
    }

    /// A device numbers its registers as it likes: the panel's system registers below 256 are only among its own.
    bool ValidateItems() override
    {
        return GetItem(0).Draft().Link() == kLocalLink ? CPageAutoLocateObject::ValidateItems()
                                                       : CObjPageCommon::ValidateItems();
    }

    bool OnApply() override
    {
        if (!CPageAutoLocateObject::OnApply())
            return false;
        CUnitTimeChart& chart = m_trend.chart;
        const bool sampled = chart.storageMode == StorageMode::RotateOverwrite;
        m_trend.part.saveMode = GetAutoLocate() && sampled;
        const int address = m_base->address.value;
        chart.baseAddress.value = address;
        for (auto [link, offset] :
             {std::pair{&chart.head.link, 0}, {&chart.tail.link, ring::kTailOffset}, {&chart.currentInfo.link, 0}}) {
            if (auto* variable = link->GetContainUnit<CUnitActVar>())
                CopyIdentity(*m_base, *variable, offset);
        }
        if (CUnit* sampler = m_trend.Sampler())
            ring::CSampler(*sampler).Place(*m_base);
        return true;
    }

private:
    static bool IsSampledArea(const CDeviceObject& object)
    {
        return QStringList{"PSW", "PFW"}.contains(object.GetIDSymbol(), Qt::CaseInsensitive);
    }
    /// The register of `from`, `offset` words on, in `to`.
    static void CopyIdentity(const CUnitActVar& from, CUnitActVar& to, int offset)
    {
        to.linkIndex = from.linkIndex;
        to.network = from.network;
        to.SetStation(from.GetStation());
        to.objectType = from.objectType;
        to.SetAddressMode(from.GetAddressMode());
        to.subAddress.value = from.subAddress.value;
        to.address.value = from.address.value + offset;
    }

    CTimeTrend& m_trend;
    std::unique_ptr<CUnitActVar> m_base;
};

void Show(CUnit& part, QWidget* view)
{
    CTimeTrend trend(part);
    CProperty sheet(CPageCommon::tr("Time Trend"), part, view);
    auto& common = sheet.Add<CPageCommon>(trend);
    sheet.Add<CPageView>(trend);
    auto& place = sheet.Add<CTrendObject>(trend);
    place.SetPageTitle(CTrendObject::tr("Object"));
    common.CheckRingAt(place);
    auto& lines = sheet.Add<CPageTrend>(trend);
    lines.CheckRingAt(place);
    lines.Create();
    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    colors.AddItem(CPageCommon::tr("Frame Color"), trend.chart.frameColor);
    colors.AddItem(CPageCommon::tr("Background Color"), trend.chart.backColor);
    colors.AddItem(CPageCommon::tr("Grid Color"), trend.chart.gridColor);
    const int labels = colors.AddItem(CPageCommon::tr("Time Label Color"), trend.labelColor);
    // The labels are made anew before the colour page applies, so their colour is taken as it is chosen.
    colors.OnColorChange([&trend, labels](ColorRef color, int entry) {
        if (entry == labels)
            trend.labelColor = color;
    });
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace timecurve

EXPORT_PROPERTY_SHEET(timecurve::Show)
