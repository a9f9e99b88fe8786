/*
 * Lets the user edit the curves of an XY trend that are drawn from sampled registers, and rebuilds
 * them when the page applies. A listed curve stands for two units: the drawn curve among the
 * trend's children, and a sampling part in a group attached to the trend. The same number in both
 * ties them together. Reading merges the pair into one record, nested dialogs edit copies of that
 * record, and applying writes it out to a fresh pair of templates. Both halves must describe the
 * same ring, so its address, register type, capacity and record width are taken from the one
 * record.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/RingPlacePage.h"
#include "TempDll/Kit/VariableCopy.h"
#include "TempDll/XyCurve/XyTrend.h"

namespace xycurve {

namespace {

/// Where the first curve keeps its samples when the user places them.
constexpr int kFirstSaveAddress = 256;
/// The ways of updating, in the order of the sampling part's branches.
enum class UpdateMode { Time, XChanged, YChanged, EitherChanged };
// CheckSampler refuses a sampling part with any other number of branches, and Read clamps the
// stored mode to this range. A further way of updating needs a branch in the template as well as a
// new value here.
constexpr int kModes = 4;

std::unique_ptr<CUnitActVar> NewWord(const CUnit& part, int link)
{
    auto word = std::make_unique<CUnitActVarRead>(part.GetOwner());
    word->SetWordObject(link);
    return word;
}

/// The registers of one value of a sampled register, or none for a width that a sample can't hold.
std::optional<int> SampleWords(const CUnitActVar& variable)
{
    if (variable.dataType == DataType::Word)
        return 1;
    if (variable.dataType == DataType::DWord)
        return 2;
    return std::nullopt;
}

// Any width other than DWord is treated as Word, which agrees with Words() counting 1 register for
// a width that a sample can't hold. The dialog refuses such widths on OK.
ItemType SampleType(const CUnitActVar& variable)
{
    return variable.dataType == DataType::DWord ? ItemType::DWord : ItemType::Word;
}

/// One picked curve, as the list edits it.
struct PickedCurve
{
    QString name;
    int color = 0;
    // This variable, y, save and control must never be null, because Copy dereferences all four
    // unchecked. That is why control is filled even for a curve that isn't controlled.
    std::unique_ptr<CUnitActVar> x;
    std::unique_ptr<CUnitActVar> y;
    int autoSave = 1;
    int retain = 1;
    int mode = 0;
    int interval = 1;
    int curveMode = 0;
    // The number of samples the curve shows. The ring has one slot more, so 11 samples take 12
    // records.
    int total = 11;
    /// The head word of the ring.
    std::unique_ptr<CUnitActVar> save;
    int controlled = 0;
    std::unique_ptr<CUnitActVar> control;
    /// Its line in the list, made once: a curve is edited as a copy, which then takes its place whole.
    mutable QStringList described = {};

    // Needed because the owned variables rule out an ordinary copy. The values are given by
    // position and have to keep the order of the fields. The line for the list isn't passed on, so
    // the copy builds its own when it is first shown.
    PickedCurve Copy() const
    {
        return PickedCurve{name,     color,     CopyOf(*x), CopyOf(*y),    autoSave,   retain,          mode,
                           interval, curveMode, total,      CopyOf(*save), controlled, CopyOf(*control)};
    }

    // The name and the cached line don't count. The control register counts only while the control
    // is on, so choosing another one with the box unchecked is no change.
    bool operator==(const PickedCurve& other) const
    {
        return color == other.color && x->MatchesAll(*other.x) && y->MatchesAll(*other.y) && autoSave == other.autoSave
               && retain == other.retain && mode == other.mode && interval == other.interval
               && curveMode == other.curveMode && total == other.total && save->MatchesAll(*other.save)
               && controlled == other.controlled && (!controlled || control->MatchesAll(*other.control));
    }

    // The width of one record: a 16-bit X with a 32-bit Y gives 1 + 2 = 3. A width that can't be
    // sampled counts as 1, so the result is never 0.
    int Words() const { return SampleWords(*x).value_or(1) + SampleWords(*y).value_or(1); }
    /// Whether a ring of so many samples fits where it is kept; the editor finds room for one that it places.
    bool RingFits(int samples) const
    {
        return autoSave
               || ring::FitsItsArea(save->GetObjectDef(), save->address.value, ring::RingWords(samples, Words()));
    }
    /// The first word after the ring.
    int End() const { return save->address.value + ring::kRecordsOffset + (total + 1) * Words(); }
    /// Where the ring lies: the panel's own words that outlast a restart, or those that don't.
    uint8_t ObjectType() const
    {
        if (autoSave)
            return retain ? kObjectPfw : kObjectPsw;
        // Where the user places the ring, the chosen register alone decides and retain isn't
        // looked at.
        return save->objectType;
    }
};

/// How and how often a curve samples, and how it draws.
class CDlgXYSetParam : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CDlgXYSetParam)

public:
    // The fields are edited as copies and reach the curve only in OnOK. That curve is itself the
    // working copy of CPickedCurveDialog, so the list sees the new values only once that dialog is
    // confirmed too.
    CDlgXYSetParam(PickedCurve& curve, const CPanel& panel, QWidget* parent)
        : CFormDialog(tr("Parameter"), parent), m_curve(curve), m_mode(curve.mode), m_interval(curve.interval),
          m_color(curve.color), m_total(curve.total), m_curveMode(curve.curveMode)
    {
        Combo(tr("Update Mode"), m_mode,
              {tr("Time"), tr("XValue Changed"), tr("YValue Changed"), tr("X Or Y Value Changed")});
        CForm& interval = Row(tr("Interval")).EnabledWhen([this] { return m_mode == 0; });
        interval.Number({}, m_interval, 1, ring::kLongestPeriod);
        interval.Note(tr("S"));
        Add<CColorComboBox>(tr("Color"), m_color, panel);
        // The limit is one below the most records a ring may have, because the ring gets a slot
        // more than the samples shown.
        Number(tr("Total Data"), m_total, 1, ring::kMostRecords - 1);
        Group(tr("Curve Mode")).Radios(m_curveMode, {tr("&Fold"), tr("&Dot")});
    }

protected:
    bool OnOK() override
    {
        // The check runs on the new total before anything is assigned, so a refusal leaves the
        // curve as it was.
        if (!m_curve.RingFits(m_total))
            return RefuseAsError(*this, CObjPageCommon::RingRunsPastItsArea());
        m_curve.mode = m_mode;
        // Only a curve that samples by time keeps an interval.
        if (m_mode == 0)
            m_curve.interval = m_interval;
        m_curve.color = m_color;
        m_curve.total = m_total;
        m_curve.curveMode = m_curveMode;
        return true;
    }

private:
    PickedCurve& m_curve;
    int m_mode;
    int m_interval;
    int m_color;
    int m_total;
    int m_curveMode;
};

/// The registers of one curve, where its samples are kept, and what permits the sampling.
class CPickedCurveDialog : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CPickedCurveDialog)

public:
    // The copy is what the controls change. The curve passed in must outlive the dialog and is
    // replaced only in OnOK.
    CPickedCurveDialog(PickedCurve& curve, const CPanel& panel, QWidget* parent)
        : CFormDialog(curve.name, parent), m_result(curve), m_curve(curve.Copy())
    {
        const RegisterOptions source{.caption = tr("Control"), .dataType = true};
        Add<CRegisterButton>(tr("X Object"), *m_curve.x, source);
        Add<CRegisterButton>(tr("Y Object"), *m_curve.y, source);
        // The parameter dialog writes to m_curve, so cancelling this dialog drops its changes even
        // if they were confirmed there.
        Button(tr("Set &Param"), [this, &panel] { return CDlgXYSetParam(m_curve, panel, this).DoModal(); });
        Check(tr("Auto &Save"), m_curve.autoSave);
        Check(tr("&Retain"), m_curve.retain).VisibleWhen([this] { return m_curve.autoSave != 0; });
        const RegisterOptions save{.caption = tr("Save"), .setUp = [](CObjItem& item) {
                                       item.OnlyObjects({"PSW", "PFW"});
                                   }};
        Add<CRegisterButton>(tr("Save register"), *m_curve.save, save).VisibleWhen([this] {
            return m_curve.autoSave == 0;
        });
        Check(tr("Control &Pick"), m_curve.controlled);
        Add<CRegisterButton>(tr("Control register"), *m_curve.control, RegisterOptions{.caption = tr("Control")})
            .EnabledWhen([this] { return m_curve.controlled != 0; });
    }

protected:
    bool OnOK() override
    {
        // The widths come first because the ring check below uses Words(), which would count an
        // unsupported width as 1.
        for (const CUnitActVar* source : {m_curve.x.get(), m_curve.y.get()}) {
            if (!SampleWords(*source))
                return RefuseAsError(*this, tr("The X and Y registers of a picked curve take 16 or 32 bits."));
        }
        // The parameter dialog has checked the total too, but only against the registers chosen at
        // that time. If Y is changed from 16 to 32 bits afterwards, a record grows from 2 to 3
        // words and the same total may no longer fit.
        if (!m_curve.RingFits(m_curve.total))
            return RefuseAsError(*this, CObjPageCommon::RingRunsPastItsArea());
        // Copying rather than moving keeps the variables given to the register buttons alive and
        // in place. The copy comes without a cached line, so the list shows the new registers.
        m_result = m_curve.Copy();
        return true;
    }

private:
    PickedCurve& m_result;
    PickedCurve m_curve;
};

/// The curves that sample a pair of registers into a ring and draw the newest samples. Each is made anew, with its
/// sampling part, from their templates when the page applies.
class CPagePickTrend : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CPagePickTrend)

public:
    CPagePickTrend(const XyTrendShape& shape, TrendFormats& formats)
        : CFormPage(tr("Pick Curve")), m_shape(shape), m_formats(formats)
    {
        // The function captures this page and may be called only while it exists. The trend's own
        // curves are counted as long as nothing is edited, less 1 for their container; otherwise
        // the size of the template is multiplied by the number of records.
        formats.pickedCurveUnits = [this]() -> int64_t {
            if (m_curves == m_read)
                return m_shape.pickedCurves.CountUnits() - 1;
            if (!m_curveUnits)
                m_curveUnits = CurveTemplateUnits(m_shape.trend, "XyCurve_PickTrend").value_or(0);
            return int64_t(m_curves.size()) * *m_curveUnits;
        };
        // May be null if nothing is attached to the trend. That does no harm while there are no
        // picked curves; with one, SamplerOf throws a CShapeError.
        CUnit* samplers = shape.trend.GetFirstAttachedPart();
        for (const UnitPtr& child : shape.pickedCurves.children)
            m_curves.push_back(Read(Expect<CUnitXyCurve>(child.get()), samplers));
        for (const PickedCurve& curve : m_curves)
            m_read.push_back(curve.Copy());
        m_next = int(m_curves.size());

        const auto describe = [](const PickedCurve& curve) {
            // The texts are made on first use and kept in the record. They can't go stale, because
            // an edited curve replaces the whole record with one whose line is empty.
            if (curve.described.isEmpty())
                curve.described = {curve.name, curve.x->GetText(), curve.y->GetText()};
            return curve.described;
        };
        const CPanel& panel = shape.trend.GetPanel();
        m_list = &Add<CListEditor<PickedCurve>>({}, m_curves, QStringList{tr("Curve"), tr("X"), tr("Y")}, describe);
        m_list->AddButton(tr("&Add"), [this] { return NewCurve(); })
            .DeleteButton(tr("&Del"))
            .MoveButtons(tr("&Up"), tr("Do&wn"))
            .EditButton(tr("&Modify"),
                        [this, &panel](PickedCurve& curve) { return CPickedCurveDialog(curve, panel, this).DoModal(); })
            .Named(tr("Curves"));
    }

protected:
    bool OnApply() override
    {
        if (m_curves == m_read)
            return true;
        if (const std::optional<QString> problem = TooManyUnits(m_shape, m_formats))
            return RefuseAsError(*m_list, *problem);
        // The editor places the rings of the curves that save themselves in PSW in the hidden registers, behind those
        // of the project's other parts.
        int64_t placed = 0;
        // Adds up the words needed for rings that the editor places in PSW. Rings in PFW, and
        // those at a register chosen by the user, add nothing; if the sum stays 0, the check below
        // is skipped.
        for (const PickedCurve& curve : m_curves) {
            if (curve.autoSave && curve.ObjectType() == kObjectPsw)
                placed += ring::RingWords(curve.total, curve.Words());
        }
        if (const std::optional<QString> problem = placed ? HiddenPswHolds(m_shape.trend)("PSW", placed) : std::nullopt)
            return RefuseAsError(*m_list, *problem);
        const CPanel& panel = m_shape.trend.GetPanel();
        const QString curvePath = panel.GetXyCurveTemplate("XyCurve_PickTrend");
        const QString samplerPath = panel.GetXyCurveTemplate("XyCurve_SampleKeep");
        // Both templates of every curve are read before the trend changes.
        std::vector<std::pair<UnitPtr, UnitPtr>> made;
        for (size_t index = 0; index < m_curves.size(); ++index) {
            UnitPtr curve = LoadUnitTemplate(curvePath, m_shape.trend.GetOwner());
            UnitPtr sampler = LoadUnitTemplate(samplerPath, m_shape.trend.GetOwner());
            try {
                // Both checks run for every pair before the old units are removed. WriteCurve and
                // WriteSampler rely on them for their casts and paths.
                CheckCurve(curve.get());
                CheckSampler(sampler.get());
            } catch (const std::exception&) {
                return RefuseAsError(*this, tr("The templates of a picked curve of an XY trend are missing or "
                                               "aren't built like one."));
            }
            made.emplace_back(std::move(curve), std::move(sampler));
        }

        m_shape.pickedCurves.children.clear();
        // The old group has to go before the new one is attached, because the constructor takes
        // the first attached part as the group of sampling parts.
        m_shape.trend.ClearAttached();
        UnitPtr samplers = CUnitFactory::Instance().CreateByCommand(InsertCommand::Group, m_shape.trend.GetOwner());
        for (size_t index = 0; index < m_curves.size(); ++index) {
            auto& [curve, sampler] = made[index];
            // Numbers start at 1 and follow the order of the list. Both units of a pair must get
            // the same one, since SamplerOf finds the sampling part by it when the trend is read
            // again.
            const int number = int(index) + 1;
            WriteCurve(m_curves[index], *curve, number);
            WriteSampler(m_curves[index], *sampler, number);
            m_shape.pickedCurves.children.push_back(std::move(curve));
            samplers->children.push_back(std::move(sampler));
        }
        m_shape.pickedCurves.FitToChildren();
        // The group is attached even when the list is empty, in which case it has no children.
        m_shape.trend.AddAttached(std::move(samplers));
        m_read.clear();
        for (const PickedCurve& curve : m_curves)
            m_read.push_back(curve.Copy());
        return true;
    }

private:
    static void CheckCurve(CUnit* curve)
    {
        // Visits the same paths that WriteCurve writes to, for the exceptions alone. A path added
        // there belongs here as well.
        Expect<CUnitXyCurve>(curve);
        SubPart<CUnitActQueueSearch>(*curve, {-3});
        for (const int path : {-1, -2})
            SubPart<CUnitActStruct>(*curve, {path, -1});
        SubPart<CUnitActVar>(*curve, {-3, -1});
        SubPart<CUnitActVar>(*curve, {-3, -2});
        SubPart<CUnitActVar>(*curve, {-4});
    }

    static void CheckSampler(CUnit* sampler)
    {
        if (!sampler || sampler->GetKind() != PartKind::XyCurvePick)
            throw CShapeError();
        auto& modes = SubPart<CUnitAlterSwitch>(*sampler, {2});
        if (modes.children.size() != kModes)
            throw CShapeError();
        // The object is built only to let its constructor reject a branch that isn't built like a
        // sampler.
        for (const UnitPtr& branch : modes.children)
            ring::CSampler check(*branch);
        // The first branch samples by time, and Read casts its trigger to CUnitActPulse without a
        // check of its own.
        Expect<CUnitActPulse>(&ring::CSampler(*modes.children.front()).Pulse());
    }

    /// The sampling part of the curve that the two tags name.
    static CUnit& SamplerOf(const CUnit& curve, CUnit* samplers)
    {
        if (!samplers)
            throw CShapeError();
        // Units of another kind in the group are passed over. If two sampling parts had the same
        // number, the first would be taken.
        for (const UnitPtr& sampler : samplers->children) {
            if (sampler->GetKind() == PartKind::XyCurvePick && sampler->saveMode == curve.saveMode)
                return *sampler;
        }
        throw CShapeError();
    }

    PickedCurve Read(CUnitXyCurve& curve, CUnit* samplers) const
    {
        CUnit& sampler = SamplerOf(curve, samplers);
        CheckSampler(&sampler);
        auto& modes = SubPart<CUnitAlterSwitch>(sampler, {2});
        // The stored mode is used as an index into the branches, so it is forced into 0 to 3: a
        // value of 7 is read as 3.
        const int mode = std::clamp(modes.current.value, 0, kModes - 1);
        // The current branch is enough to describe the curve, because WriteSampler gives every
        // branch the same registers and the same ring.
        ring::CSampler rings(*modes.children[size_t(mode)]);
        const std::vector<const CUnitActVar*> sampled = ring::SampledVariables(rings.Record());
        if (sampled.size() != 2)
            throw CShapeError();
        // No variable behind the link means an uncontrolled curve. The record still gets a bit
        // variable of its own, which the dialog offers once the control is switched on.
        const auto* control = modes.control.link.GetContainUnit<CUnitActVar>();
        auto controlCopy = control ? CopyOf(*control) : std::make_unique<CUnitActVarRead>(curve.GetOwner());
        if (!control)
            controlCopy->SetBitObject(controlCopy->GetOwner().GetFirstDeviceLink());
        auto save = NewWord(curve, kLocalLink);
        save->objectType = rings.Head().objectType;
        save->address.value = rings.Head().address.value;
        // The interval is read from the first branch whatever the mode, as that is where the pulse
        // is. A curve that samples on change thus keeps its interval for a later return to
        // sampling by time.
        ring::CSampler timed(*modes.children.front());
        // The curve's saveNumber holds the automatic placing and the switch's saveMode tells
        // whether the ring is in PFW, as WriteCurve and WriteSampler set them. A ring that the
        // user placed in PFW therefore reads back with retain on.
        return PickedCurve{tr("Curve") + QString::number(curve.saveMode),
                           int(curve.color.value),
                           CopyOf(*sampled[0]),
                           CopyOf(*sampled[1]),
                           curve.saveNumber != 0,
                           modes.saveMode != 0,
                           mode,
                           static_cast<CUnitActPulse&>(timed.Pulse()).operand.value,
                           int(curve.mode.value),
                           rings.Capacity(),
                           std::move(save),
                           control != nullptr,
                           std::move(controlCopy)};
    }

    /// A curve of PSW100 against PSW101 in a ring of its own after the last ring of the list.
    PickedCurve NewCurve()
    {
        // Starts at 256 and moves behind the furthest end of any listed ring, including curves not
        // applied yet. Gaps left by deleted curves in between aren't filled.
        int free = kFirstSaveAddress;
        for (const PickedCurve& listed : m_curves)
            free = std::max(free, listed.End());
        const CUnit& part = m_shape.trend;
        auto control = std::make_unique<CUnitActVarRead>(part.GetOwner());
        control->SetBitObject(control->GetOwner().GetFirstDeviceLink());
        auto save = NewWord(part, kLocalLink);
        // Agrees with the defaults autoSave = 1 and retain = 1, for which ObjectType() gives PFW
        // too.
        save->objectType = kObjectPfw;
        save->address.value = free;
        PickedCurve curve{.name = tr("Curve") + QString::number(++m_next),
                          .x = NewWord(part, part.GetOwner().GetFirstDeviceLink()),
                          .y = NewWord(part, part.GetOwner().GetFirstDeviceLink()),
                          .save = std::move(save),
                          .control = std::move(control)};
        return curve;
    }

    void WriteCurve(const PickedCurve& record, CUnit& unit, int number) const
    {
        auto& curve = static_cast<CUnitXyCurve&>(unit);
        curve.saveNumber = record.autoSave != 0;
        curve.saveMode = number;
        curve.color.value = ColorRef(record.color);
        curve.mode.value = XyCurveMode(record.curveMode);
        FitCurve(curve, m_shape);

        const int base = record.save->address.value;
        const uint8_t objectType = record.ObjectType();
        // The head, the tail and the block of one sample lie in the same ring, so they share link
        // and register type and differ only in the address.
        const auto place = [&](CUnitActVar& variable, int address) {
            variable.linkIndex = kLocalLink;
            variable.objectType = objectType;
            variable.address.value = address;
        };
        // The search gets the ring as plain numbers, while its sub-parts -1 and -2 get the head
        // and tail words as variables. Both must name the same addresses: with base 256 the head
        // is 256 and the tail 256 + kTailOffset.
        auto& walk = SubPart<CUnitActQueueSearch>(curve, {-3});
        walk.operand.value = record.total + 1;
        walk.dataLength.value = record.Words();
        walk.baseAddress.value = base;
        walk.headAddress.value = base;
        walk.endAddress.value = base + ring::kTailOffset;
        place(SubPart<CUnitActVar>(curve, {-3, -1}), base);
        place(SubPart<CUnitActVar>(curve, {-3, -2}), base + ring::kTailOffset);
        auto& sample = SubPart<CUnitActVar>(curve, {-4});
        place(sample, base + ring::kRecordsOffset);
        // The block spans one whole record, for example 3 words for a 32-bit X with a 16-bit Y.
        sample.count = record.Words();
        // Both axes get the types of both members, because where Y begins within a record depends
        // on whether X takes one word or two.
        for (const int path : {-1, -2}) {
            auto& members = SubPart<CUnitActStruct>(curve, {path, -1}).members;
            members.at(0).type = SampleType(*record.x);
            members.at(1).type = SampleType(*record.y);
        }
    }

    void WriteSampler(const PickedCurve& record, CUnit& sampler, int number) const
    {
        sampler.saveNumber = m_shape.trend.saveNumber;
        sampler.saveMode = number;
        auto& modes = SubPart<CUnitAlterSwitch>(sampler, {2});
        modes.current.value = record.mode;
        const uint8_t objectType = record.ObjectType();
        // The download places the ring by this: in PFW, or in PSW.
        modes.saveMode = objectType == kObjectPfw;
        // A null variable leaves the link without a register, which Read takes as a curve without
        // control.
        modes.SetVariable(modes.control.link, record.controlled ? record.control.get() : nullptr);

        CUnitActVarRead base(sampler.GetOwner());
        base.SetWordObject(kLocalLink);
        base.objectType = objectType;
        base.address.value = record.save->address.value;
        // Every branch is written, not just the current one, so each of them samples the same
        // registers into the same ring.
        for (const UnitPtr& branch : modes.children) {
            ring::CSampler rings(*branch);
            // Each branch needs copies of its own, since SetSampledMembers takes the variables
            // over.
            std::vector<std::unique_ptr<CUnitActVar>> sampled;
            sampled.push_back(CopyOf(*record.x));
            sampled.push_back(CopyOf(*record.y));
            ring::SetSampledMembers(rings.Record(), std::move(sampled));
            rings.Place(base);
            rings.SetCapacity(record.total);
            // Follows the setting of the sampled members, whose widths make up the length of a
            // record.
            rings.UpdateRecordLength();
            // A pulse marks the branch that samples by time. It takes the interval and has no
            // comparison to set up, so the rest is skipped.
            if (auto* pulse = dynamic_cast<CUnitActPulse*>(&rings.Pulse())) {
                pulse->operand.value = record.interval;
                continue;
            }
            // A change is seen against the newest sample, which the block under each comparison reads.
            ForWholeTree(rings.Pulse(), [&](CUnit& unit) {
                // Only comparisons with a sample structure on their right side are changed. For
                // any other unit the return ends just this call, and the walk goes on.
                auto* compare = dynamic_cast<CUnitActOpteCompare*>(&unit);
                auto* newest = compare ? compare->rightOperand.link.GetContainUnit<CUnitActStruct>() : nullptr;
                if (!newest)
                    return;
                // The member that the structure reads tells which register is watched: 0 stands
                // for X, anything else for Y. The comparison's left side is then set to that
                // register.
                const CUnitActVar& source = newest->operand.value == 0 ? *record.x : *record.y;
                compare->SetVariable(compare->operand.link, &source);
                newest->members.at(0).type = SampleType(*record.x);
                newest->members.at(1).type = SampleType(*record.y);
                if (auto* block = newest->structData.link.GetContainUnit<CUnitActVar>()) {
                    block->objectType = objectType;
                    block->count = record.Words();
                }
            });
        }
    }

    const XyTrendShape& m_shape;
    const TrendFormats& m_formats;
    std::vector<PickedCurve> m_curves;
    std::vector<PickedCurve> m_read;
    CListEditor<PickedCurve>* m_list = nullptr;
    int m_next = 0;
    mutable std::optional<int64_t> m_curveUnits;
};

} // namespace

// The page keeps both references, so shape and formats must outlive it, and it sets
// formats.pickedCurveUnits. Its constructor reads the existing curves at once and lets a
// CShapeError through if one of them has no matching sampling part.
CFormPage& AddPickedCurvesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats)
{
    return sheet.Add<CPagePickTrend>(shape, formats);
}

} // namespace xycurve
