/*
 * Edits the lines of a live trend chart, where a line is a trend child that draws and an attached
 * part that samples a register into a ring of words. The main page reads both into Line records,
 * lets a list add, modify and delete them, and on apply writes them into units loaded fresh from
 * templates, which replace the old ones. A line and its sampler are matched by position, so both
 * sequences have to keep the same order. Both sides must also name the same ring, which is why
 * Write derives them from one save register.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/PageAutoLocateObject.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RingPlacePage.h"
#include "TempDll/Kit/VariableCopy.h"

namespace livecurve {

namespace {

constexpr int kLineTemplate = int(PartKind::RealTrend55);
constexpr int kSamplerTemplate = int(PartKind::SampleKeep);

// Makes a register on the panel's local link at the given word address. The object type is left as
// SetWordObject gives it, so Read sets its own afterwards.
std::unique_ptr<CUnitActVar> Word(const CUnit& part, int address)
{
    auto word = std::make_unique<CUnitActVarRead>(part.GetOwner());
    word->SetWordObject(kLocalLink);
    word->address.value = address;
    return word;
}

/// The pick of a line, which collects the samples of its ring.
CUnitActQueuePick& PickOf(CUnit& line)
{
    // Throws CShapeError if the line has no such pick. OnApply relies on that to test a template
    // before it is used.
    return SubPart<CUnitActQueuePick>(line, {-1});
}

} // namespace

/// One line, as the list edits it.
struct Line
{
    // Copy and Read fill this struct by position, so a field that is added or moved here has to be
    // added or moved there too. DefaultLine names its fields, but they must still come in this
    // order.
    int count = 30;
    int period = 1;
    std::unique_ptr<CUnitActVar> variable;
    bool autoLocate = true;
    int format = 0;
    bool movePaper = false;
    int style = 0;
    ColorRef color = kBlack;
    int maximum = 100;
    int minimum = 0;
    /// The head word of the ring.
    std::unique_ptr<CUnitActVar> save;
    bool controlled = false;
    std::unique_ptr<CUnitActVar> control;

    // The three registers are owned through unique_ptr, so a line can't be copied implicitly. All
    // three must be set, as they are dereferenced here even when the line isn't controlled.
    Line Copy() const
    {
        Line copy{count, period,  CopyOf(*variable), autoLocate,    format,     movePaper,       style,
                  color, maximum, minimum,           CopyOf(*save), controlled, CopyOf(*control)};
        return copy;
    }

    bool operator==(const Line& other) const
    {
        // The control register counts only while the line is controlled, so a different register
        // behind a cleared check box is no change and doesn't cause the lines to be made anew.
        return count == other.count && period == other.period && variable->MatchesAll(*other.variable)
               && autoLocate == other.autoLocate && format == other.format && movePaper == other.movePaper
               && style == other.style && color == other.color && maximum == other.maximum && minimum == other.minimum
               && save->MatchesAll(*other.save) && controlled == other.controlled
               && (!controlled || control->MatchesAll(*other.control));
    }

    /// The words of one sample.
    int Words() const { return variable->dataType == DataType::DWord ? 2 : 1; }
    /// The first word after the ring.
    int End() const { return save->address.value + ring::kRecordsOffset + (count + 1) * Words(); }
};

/// The settings of one line but its register, its ring and its colour, which have pages of their own.
class CPageTrendView : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(livecurve::CPageTrendView)

public:
    explicit CPageTrendView(Line& line) : CFormPage(tr("Trend Map")), m_line(line), m_move(line.movePaper)
    {
        // The limit of 65534 leaves room for the one extra record of the ring: count + 1 is then
        // at most 65535, and the count itself fits the 16-bit pickingNumber that Write fills.
        Number(tr("&Count"), line.count, 1, UINT16_MAX - 1);
        CForm& period = Row(tr("&Pick Period"));
        period.Number({}, line.period, 1, ring::kLongestPeriod);
        period.Note(tr("Sec"));
        Group(tr("Format")).FormatRadios(line.format);
        CForm& range = Group(tr("Range"));
        range.Operand(tr("M&ax"), line.maximum, line.format);
        range.Operand(tr("M&in"), line.minimum, line.format);
        // The index of the button is cast straight to TrendStyle in Write and back in Read, so the
        // order of these captions has to follow the values of that enumeration.
        Group(tr("Map Mode")).Radios(line.style, {tr("&Fold"), tr("&Dot"), tr("Co&lumn")});
        // The radios edit an int, while the line keeps a bool: 0 moves the pen, 1 moves the paper.
        // OnApply carries the choice over.
        Group(tr("Move Mode")).Radios(m_move, {tr("Move Pe&n"), tr("Move Pape&r")});
    }

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        // The length of the ring depends on the count on this page, but its start is on the Save
        // page. A larger count can therefore push the ring out of its area although the address
        // hasn't changed, and is refused here. Without CheckRingAt there is no such test.
        if (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(m_line.count, m_line.Words())))
            return false;
        m_line.movePaper = m_move != 0;
        return true;
    }

private:
    Line& m_line;
    int m_move;
    const CObjPageCommon* m_place = nullptr;
};

/// Whether a register permits the sampling.
class CTrendPick : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(livecurve::CTrendPick)

public:
    explicit CTrendPick(Line& line) : CFormPage(tr("Pick"))
    {
        Check(tr("C&ontrol"), line.controlled);
        // The button follows the check box through the line itself, so the line has to outlive
        // this page; Modify sees to that with its working copy.
        Add<CRegisterButton>(tr("Control register"), *line.control).EnabledWhen([&line] { return line.controlled; });
        Note(tr("This Regist was used to control Pick!"));
    }
};

/// Where the ring of a line lies.
class CPageSave : public CPageAutoLocateObject
{
    Q_DECLARE_TR_FUNCTIONS(livecurve::CPageSave)

public:
    explicit CPageSave(Line& line) : m_line(line)
    {
        SetPageTitle(tr("Save"));
        AddItem(*line.save).AddLimit().ItemNoObjNO().OnlyObjects({"PSW", "PFW"});
        AddSupportAutoLocateReg("PSW");
        SetAutoLocate(line.autoLocate);
        // The length is asked for through a function, not passed as a number, because the count
        // and the data type can change on other pages while this one exists.
        KeepRingInArea([&line] { return ring::RingWords(line.count, line.Words()); });
    }

protected:
    bool OnApply() override
    {
        // The base page has to accept its input first. If it refuses, the line keeps its former
        // autoLocate.
        if (!CPageAutoLocateObject::OnApply())
            return false;
        m_line.autoLocate = GetAutoLocate();
        return true;
    }

private:
    Line& m_line;
};

/// The lines of the trend. The trend takes them anew, each with its sampling part, when the page applies.
class CPageTrendAdd : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(livecurve::CPageTrendAdd)

public:
    explicit CPageTrendAdd(CUnit& trend) : CFormPage(tr("Trend Map")), m_trend(trend)
    {
        int position = 0;
        // The position advances only on trend children. With the children paint, trend, paint,
        // trend, the second trend gets attached part 1, not 3. A trend without its attached part
        // throws CShapeError.
        for (const UnitPtr& child : trend.children) {
            if (auto* line = dynamic_cast<CUnitTrend*>(child.get()))
                m_lines.push_back(Read(*line, Expect<CUnit>(trend.GetAttachedPart(position++))));
        }
        // A snapshot with registers of its own, so that edits in the list can't reach it and
        // OnApply can compare the two.
        for (const Line& line : m_lines)
            m_read.push_back(line.Copy());

        // The line is looked up by its address, not by its value, since two equal lines may be
        // listed. The index shown counts from 0.
        const auto describe = [this](const Line& line) {
            const auto at = std::ranges::find_if(m_lines, [&](const Line& listed) { return &listed == &line; });
            return QStringList{QString("%1  %2").arg(at - m_lines.begin()).arg(line.variable->GetText())};
        };
        // A new line reads the register right behind that of the selected one, so the step is the
        // span of the selected variable. With nothing selected, the line is a default one.
        const auto add = [this](const Line* selected) {
            return Following(selected, 1, selected ? selected->variable->GetAddressSpan() : 1);
        };
        const auto batchAdd = [this](const Line* selected) {
            CBatchAddDlg batch(selected ? selected->variable->GetAddressSpan() : 1, this);
            // A cancelled dialog gives an empty vector, so nothing is added.
            return batch.DoModal() ? Following(selected, batch.GetCount(), batch.GetVarAddInterval())
                                   : std::vector<Line>();
        };
        Add<CListEditor<Line>>({}, m_lines, QStringList(), describe)
            .InsertButton(tr("&Add"), add)
            .InsertButton(tr("Batch Add"), batchAdd)
            .EditButton(tr("&Modify"), [this](Line& line) { return Modify(line); })
            .DeleteButton(tr("&Delete"), 1)
            .Named(tr("Lines"));
    }

protected:
    bool OnApply() override
    {
        // The lines are made anew only when they have changed: each new one would preview other values.
        if (m_lines == m_read)
            return true;
        // The editor places the rings that the lines leave to it in the hidden PSW registers, behind those of the
        // project's other parts: all of them must fit there together.
        int64_t placed = 0;
        // Only lines that leave their place to the editor count here. The sum is 64 bits wide, as
        // a single ring can take more than 131000 words.
        for (const Line& line : m_lines) {
            if (line.autoLocate)
                placed += ring::RingWords(line.count, line.Words());
        }
        if (const std::optional<QString> problem = placed ? HiddenPswHolds(m_trend)("PSW", placed) : std::nullopt)
            return RefuseAsError(*this, *problem);
        // Both templates of every line are read before the trend changes.
        std::vector<std::pair<UnitPtr, UnitPtr>> made;
        for (size_t index = 0; index < m_lines.size(); ++index) {
            UnitPtr line = LoadUnitTemplate(kLineTemplate, m_trend.GetOwner());
            UnitPtr sampler = LoadUnitTemplate(kSamplerTemplate, m_trend.GetOwner());
            if (!line || !sampler)
                return RefuseAsError(*this, tr("The templates of a line of a real trend are missing."));
            // Both statements are here for what they throw: a template of the wrong shape is
            // refused while the trend still has its old lines. Their results are dropped, and
            // Write obtains them again.
            try {
                PickOf(*line);
                ring::CSampler check(*sampler);
            } catch (const std::exception&) {
                return RefuseAsError(*this, tr("The templates of a line of a real trend aren't built like one."));
            }
            made.emplace_back(std::move(line), std::move(sampler));
        }

        // From here on the trend changes, so whatever can be refused has been refused above. The
        // old samplers go together with the old lines.
        m_trend.ClearAttached();
        std::optional<Rect> place;
        // The predicate also notes the rectangle of each line it removes, so the last one's is
        // what remains for the new lines. If the trend had no line, they keep the rectangle of the
        // template.
        std::erase_if(m_trend.children, [&place](const UnitPtr& child) {
            const bool line = child->Is(InsertCommand::Trend);
            if (line)
                place = child->GetStoredRect();
            return line;
        });
        for (size_t index = 0; index < m_lines.size(); ++index) {
            auto& [line, sampler] = made[index];
            if (place)
                line->SetStoredRect(*place);
            // Write has to come before the two moves below, which leave both pointers null.
            Write(m_lines[index], *line, *sampler);
            // The lines go to the front of the children in list order, and the samplers are
            // attached in the same order. The constructor depends on this when it pairs them by
            // position.
            m_trend.children.insert(m_trend.children.begin() + int(index), std::move(line));
            m_trend.AddAttached(std::move(sampler));
        }
        // What was written is the new state to compare with, so applying again without an edit
        // leaves the trend alone.
        m_read.clear();
        for (const Line& line : m_lines)
            m_read.push_back(line.Copy());
        return true;
    }

private:
    // Gathers a record from both parts: the look, the range and the ring's start come from the
    // line, the period, the sampled register and the permit from the sampler. It is the inverse of
    // Write, so a setting stored differently there has to be read differently here.
    Line Read(CUnitTrend& line, CUnit& sampler) const
    {
        ring::CSampler rings(sampler);
        const auto& pick = PickOf(line);
        const auto& height = SubPart<CUnitActConvert>(line, {-2});
        // A register inside the permit's link is what marks a line as controlled. Without one, a
        // bit register on the first device is made, so that the page has something to edit and
        // Copy something to dereference.
        const auto* permit = dynamic_cast<CUnitActPulse&>(rings.Pulse()).permit.link.GetContainUnit<CUnitActVar>();
        auto control = permit ? CopyOf(*permit) : std::make_unique<CUnitActVarRead>(line.GetOwner());
        if (!permit)
            control->SetBitObject(control->GetOwner().GetFirstDeviceLink());
        // The pick gives the address only; the kind of register comes from the head word of the
        // sampler's ring.
        auto save = Word(line, pick.baseAddress.value);
        save->objectType = rings.Head().objectType;
        return Line{line.totalCount.value,
                    Expect<CUnitActPulse>(&rings.Pulse()).operand.value,
                    CopyOf(SubPart<CUnitActVar>(rings.Record(), {-1})),
                    line.saveNumber != 0,
                    int(height.source.format),
                    line.alignment.value == TrendAlignment::Tail,
                    int(line.style.value),
                    line.color.value,
                    int(height.source.up.value),
                    int(height.source.low.value),
                    std::move(save),
                    permit != nullptr,
                    std::move(control)};
    }

    /// `count` lines like `model`, each reading registers `step` further on, each in a ring of its own after the
    /// last ring of the list.
    std::vector<Line> Following(const Line* model, int count, int step) const
    {
        std::vector<Line> lines;
        int free = 0;
        // The highest end of all listed rings, not that of the last line, because rings may lie in
        // another order than the lines.
        for (const Line& listed : m_lines)
            free = std::max(free, listed.End());
        for (int index = 1; index <= count; ++index) {
            Line line = model ? model->Copy() : DefaultLine();
            // Counting starts at 1, so the model's own register isn't repeated: a batch of 3 with
            // a step of 2 reads registers shifted by 2, 4 and 6.
            if (model)
                line.variable->ShiftAddressCarry(index * step);
            // A copy doesn't take over the control of its model, though it keeps the register in
            // case control is switched on.
            line.controlled = false;
            if (model || !m_lines.empty())
                line.save->address.value = free;
            free = line.End();
            lines.push_back(std::move(line));
        }
        return lines;
    }

    Line DefaultLine() const
    {
        auto control = std::make_unique<CUnitActVarRead>(m_trend.GetOwner());
        control->SetBitObject(control->GetOwner().GetFirstDeviceLink());
        // A fresh register starts on the project's first device, as a new part's does; the ring stays in the panel.
        auto variable = std::make_unique<CUnitActVarRead>(m_trend.GetOwner());
        variable->SetWordObject(variable->GetOwner().GetFirstDeviceLink());
        // With the default count of 30 and one-word samples, this ring has 31 records and ends at
        // 1000 + kRecordsOffset + 31.
        auto save = Word(m_trend, 1000);
        return Line{.variable = std::move(variable), .save = std::move(save), .control = std::move(control)};
    }

    bool Modify(Line& line)
    {
        // The pages edit this copy, so a cancelled sheet leaves the listed line as it was. It is
        // declared before the sheet because the pages hold references to it and have to be
        // destroyed first.
        Line copy = line.Copy();
        CNoApplySheet sheet(tr("Trend Map"), this);
        sheet.Add<CObjPageCommon>().AddItem(*copy.variable).AddStation().AddDataType();
        auto& view = sheet.Add<CPageTrendView>(copy);
        sheet.Add<CTrendPick>(copy);
        // The view page is told of the Save page only now, since the pages are added in the order
        // in which they are shown.
        view.CheckRingAt(sheet.Add<CPageSave>(copy));
        // The tint page edits an int in place, so the colour passes through this variable and is
        // taken back after the sheet closes with OK.
        int color = int(copy.color);
        sheet.Add<CTintPageCommon>(m_trend.GetPanel()).AddItem(tr("Color"), color);
        if (!sheet.DoModal())
            return false;
        copy.color = ColorRef(color);
        line = std::move(copy);
        return true;
    }

    /// Into a line and its sampling part, both fresh from their templates.
    void Write(const Line& record, CUnit& line, CUnit& sampler) const
    {
        auto& trend = Expect<CUnitTrend>(&line);
        // The width of a sample is stored in several places: the trend, the pick, the pick's
        // sample register and its struct member. They are all set from this one register, since
        // the drawing side would misread the ring if they disagreed.
        const bool wide = record.variable->dataType == DataType::DWord;
        trend.style.value = TrendStyle(record.style);
        trend.alignment.value = record.movePaper ? TrendAlignment::Tail : TrendAlignment::Head;
        trend.color.value = record.color;
        trend.totalCount.value = record.count;
        trend.saveNumber = record.autoLocate;
        trend.dataType.value = wide ? TrendDataType::DWord : TrendDataType::Word;
        auto& height = SubPart<CUnitActConvert>(trend, {-2});
        height.source.format = OperandFormat(record.format);
        // Limits are kept as unsigned words, but negative ones survive the round trip: -1 is
        // stored as 4294967295, and Read casts it back to -1.
        height.source.up.value = uint32_t(record.maximum);
        height.source.low.value = uint32_t(record.minimum);

        // The sampler is set up completely before the pick, which takes its record length from the
        // sampler's queue. UpdateRecordLength therefore has to follow the sampled members and
        // precede the reading of dataLength.
        ring::CSampler rings(sampler);
        std::vector<std::unique_ptr<CUnitActVar>> sampled;
        sampled.push_back(CopyOf(*record.variable));
        ring::SetSampledMembers(rings.Record(), std::move(sampled));
        rings.Place(*record.save);
        rings.SetCapacity(record.count);
        rings.UpdateRecordLength();
        auto& pulse = Expect<CUnitActPulse>(&rings.Pulse());
        pulse.operand.value = record.period;
        // The register that the template may bring is removed first, and the plain value 1 stands
        // in the permit. A register is attached only for a controlled line, which is how Read
        // tells the two apart.
        pulse.DeleteContained(pulse.permit.link);
        pulse.permit.value = 1;
        if (record.controlled)
            pulse.AttachContained(pulse.permit.link, CopyOf(*record.control));

        auto& pick = PickOf(trend);
        const int base = record.save->address.value;
        // The ring has one record more than the line shows: for a count of 30 the operand is 31
        // and 30 samples are picked. Line::End reckons with the same extra record.
        pick.operand.value = record.count + 1;
        pick.pickingNumber.value = uint16_t(record.count);
        pick.dataType = wide ? ItemType::DWord : ItemType::Word;
        pick.dataLength.value = rings.Queue().dataLength.value;
        pick.baseAddress.value = base;
        // The pick finds its ring through two pointer words, the head at the base and the tail
        // kTailOffset behind it. Both take the link and the type of the save register, so they
        // name the words that the sampler was placed on.
        for (auto [link, offset] : {std::pair{&pick.headAddress.link, 0}, {&pick.endAddress.link, ring::kTailOffset}}) {
            auto& pointer = Expect<CUnitActVar>(link->GetContainUnit());
            pointer.linkIndex = record.save->linkIndex;
            pointer.objectType = record.save->objectType;
            pointer.address.value = base + offset;
        }
        auto& sample = SubPart<CUnitActVar>(pick, {-1, -1});
        sample.linkIndex = record.save->linkIndex;
        sample.objectType = record.save->objectType;
        sample.dataType = record.variable->dataType;
        // The samples begin behind the ring's leading words, at the offset that Line::End also
        // adds.
        sample.address.value = base + ring::kRecordsOffset;
        SubPart<CUnitActStruct>(pick, {-1}).members.front().type = wide ? ItemType::DWord : ItemType::Word;
    }

    CUnit& m_trend;
    std::vector<Line> m_lines;
    /// As the trend has them.
    std::vector<Line> m_read;
};

void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CPageTrendAdd::tr("Real Trend"), part, view);
    sheet.Add<CPageTrendAdd>(part);
    auto& colors = sheet.Add<CTintPageCommon>(part.GetPanel());
    std::optional<int> frame;
    // The first painted line makes the colour entry and the others are appended to it, so one
    // choice colours them all. A part without such lines gets no entry.
    for (const UnitPtr& child : part.children) {
        if (!child->Is(InsertCommand::PaintLine))
            continue;
        auto& color = static_cast<CUnitPaint&>(*child).frameColor.value;
        if (frame)
            colors.AppendColor(*frame, color);
        else
            frame = colors.AddItem(CPageTrendAdd::tr("Color"), color);
    }
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace livecurve

EXPORT_PROPERTY_SHEET(livecurve::Show)
