/*
 * Edits a part that samples registers into a ring and exports the ring's records to a file. The
 * pages share one CSampled: some change the ring's size, record or start, others what the file
 * holds and when it is written. A page that changes the ring's size checks it against the Save
 * page's area first, using its own new value and the ring's present values for the rest. It then
 * writes, updates the record length and calls Follow, in that order, so that the export reads the
 * ring as it now is.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/SampleExport.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "TempDll/Kit/FilePages.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RegisterListPage.h"
#include "TempDll/Kit/RingPlacePage.h"
#include "TempDll/Kit/Sampling.h"

#include <bit>

namespace samplekeepexport {

/// The sample-export part, as the pages see it. A part of another shape is refused before the sheet opens. Every
/// page that changes the ring ends its apply by giving the export the ring's layout again.
class CSampled
{
public:
    // The handler covers the member initializers too, so a shape that CSampleExport finds wrong
    // while it is being built comes out as CShapeError.
    explicit CSampled(CUnit& part)
    try : m_root(part), m_part(part) {
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    CUnit& Root() { return m_root; }
    sampleexport::CSampleExport& Part() { return m_part; }
    // The sampler belongs to the export part, so a change made through it is seen by that part as
    // well.
    ring::CSampler& Ring() { return m_part.Ring(); }
    CUnitActIOExport& Export() { return m_part.Export(); }

private:
    CUnit& m_root;
    sampleexport::CSampleExport m_part;
};

/// The file's columns, in order: each the register that the ring samples for it, its title, format and decimals.
class CPageExportSource : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeepexport::CPageExportSource)

    struct Column
    {
        // Each column owns a copy of the record's variable, so editing it leaves the record alone.
        // It also means that a column can be moved but not copied.
        std::unique_ptr<CUnitActVar> variable;
        CUnitActIO::CFieldInfo info;
    };

public:
    // Pairs the sampled variables with the export's columns by position and builds the list that
    // edits them. The callbacks refer to m_columns and run later, when a button is pressed.
    explicit CPageExportSource(CSampled& part)
        : CFormPage(tr("Sample")), m_part(part), m_typed(part.Root().GetKind() != PartKind::ExportSampleData)
    {
        const std::vector<CUnitActIO::CFieldInfo>& columns = part.Export().columns;
        // The number of columns made so far is the index of the one being made, so it is read
        // before the push. With three variables and two export columns, the third keeps the
        // default title and format.
        for (const CUnitActVar* variable : ring::SampledVariables(part.Ring().Record())) {
            Column column{variable->CreateLike()};
            column.variable->CopyFrom(*variable);
            if (m_columns.size() < columns.size())
                column.info = columns[m_columns.size()];
            m_columns.push_back(std::move(column));
        }
        // The callback is given the column without its row, so the row is found by comparing
        // addresses. Two columns with the same contents are still told apart.
        const auto describe = [this](const Column& column) {
            const auto at = std::ranges::find_if(m_columns, [&](const Column& c) { return &c == &column; });
            return QStringList{column.info.title,
                               CRegisterListPage::Line(int(at - m_columns.begin()), *column.variable),
                               Formats()[int(column.info.format)], QString::number(column.info.decimals)};
        };
        // Copies of the selected column, or of the first, each a step of registers after the one before.
        const auto following = [this](const Column* selected, int count, int step) {
            // With nothing selected the first column is the model, so m_columns has to hold at
            // least one.
            const Column& model = selected ? *selected : m_columns.front();
            std::vector<Column> made;
            // Counting starts at 1, so the first copy already lies one step behind the model:
            // three copies with a step of 2 lie 2, 4 and 6 addresses after it.
            for (int copy = 1; copy <= count; ++copy) {
                Column column{model.variable->CreateLike(), model.info};
                column.variable->CopyFrom(*model.variable);
                column.variable->ShiftAddressCarry(copy * step);
                // The copies aren't in the list yet, so the number runs on from its length: with
                // four columns they are titled 5, 6 and so on.
                column.info.title = QString::number(m_columns.size() + copy);
                made.push_back(std::move(column));
            }
            return made;
        };
        // One copy, shifted by the model's own span, so that it starts where the model ends. The
        // lambda holds its own copy of the helper, because the constructor's locals are gone by
        // the time the button is pressed.
        const auto add = [this, following](const Column* selected) {
            return following(selected, 1, (selected ? *selected : m_columns.front()).variable->GetAddressSpan());
        };
        // The dialog starts from the span of the model as its interval, and the user can choose
        // another. Cancelling gives an empty list, so that nothing is inserted.
        const auto batchAdd = [this, following](const Column* selected) {
            CBatchAddDlg batch((selected ? *selected : m_columns.front()).variable->GetAddressSpan(), this);
            return batch.DoModal() ? following(selected, batch.GetCount(), batch.GetVarAddInterval())
                                   : std::vector<Column>();
        };
        auto& list = Add<CListEditor<Column>>(
            QString(), m_columns, QStringList{tr("Title"), tr("Sample object"), tr("Format"), tr("Float length")},
            describe);
        list.Named(tr("Columns"));
        list.InsertButton(tr("&Add"), add)
            .InsertButton(tr("&Batch Add"), batchAdd)
            .EditButton(tr("&Modify"), [this](Column& column) { return EditColumn(column); })
            .DeleteButton(tr("&Delete"), 1)
            .MoveButtons(tr("Move &up"), tr("Move d&own"));
    }

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    // Measures the columns first and refuses before it touches the record. What the loop reshapes
    // are the page's own copies, so after a refusal the part is still as it was.
    bool OnApply() override
    {
        constexpr int kMostRegisters = 127;
        int registers = 0;
        for (Column& column : m_columns) {
            // The register has to have its final kind before it is measured, as the kind and count
            // decide how much of the record it takes.
            if (m_typed)
                ShapeByType(column);
            // A block of registers counts as a string here and isn't put to MemberType, which
            // decides for the other kinds and gives nothing for one that is too wide.
            const auto type = column.variable->kind == ObjectKind::Block ? std::optional(ItemType::String)
                                                                         : ring::MemberType(*column.variable);
            if (!type)
                return RefuseAsError(*this, tr("%1 is too wide for a record, which keeps words and double words.")
                                                .arg(column.variable->GetText()));
            // A string takes as many registers as its count, a double word two and anything else
            // one. A string of 10, a double word and a word make 13.
            registers += *type == ItemType::String ? column.variable->count : *type == ItemType::DWord ? 2 : 1;
        }
        if (registers > kMostRegisters)
            return RefuseAsError(*this, tr("Export collected only supports up to 127 groups."));
        CUnitActStruct& record = m_part.Ring().Record();
        // The clock words take room in the ring but don't count towards the limit on registers:
        // 127 registers pass it whatever the mask holds.
        const int recordWords = registers + std::popcount(ring::ClockMask(record));
        if (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(m_part.Ring().Capacity(), recordWords)))
            return false;
        const std::vector<const CUnitActVar*> before = ring::SampledVariables(record);
        // Only the registers and their order are compared. A new title or format alone therefore
        // leaves the record's members in place.
        if (!std::ranges::equal(before, m_columns, [](const CUnitActVar* old, const Column& listed) {
                return old->MatchesAll(*listed.variable);
            })) {
            std::vector<std::unique_ptr<CUnitActVar>> copies;
            // The record takes ownership of the variables it is given, so it gets copies and the
            // page keeps its own columns.
            for (const Column& column : m_columns) {
                copies.push_back(column.variable->CreateLike());
                copies.back()->CopyFrom(*column.variable);
            }
            ring::SetSampledMembers(record, std::move(copies));
        }
        m_part.Ring().UpdateRecordLength();
        // Follow comes after the record length, as it passes the ring's layout on to the export,
        // and before the titles and formats, which are written into the columns as it leaves them.
        m_part.Part().Follow();
        std::vector<CUnitActIO::CFieldInfo>& columns = m_part.Export().columns;
        // Both lengths limit the loop, so neither list is read past its end if they differ.
        for (size_t index = 0; index < columns.size() && index < m_columns.size(); ++index) {
            columns[index].title = m_columns[index].info.title;
            columns[index].format = m_columns[index].info.format;
            columns[index].decimals = m_columns[index].info.decimals;
            // The length of a string column is its number of registers, which went into the record
            // through the variable's count. It is therefore left as the export has it, while other
            // columns take the bit length typed here.
            if (columns[index].dataType != ItemType::String)
                columns[index].length = m_columns[index].info.length;
        }
        return true;
    }

private:
    // The format's value is the index into this list, so the order has to match that enum, and the
    // format radios in EditColumn as well.
    static QStringList Formats() { return {tr("Dec"), tr("Hex"), tr("Float"), tr("Unsigned")}; }

    /// The register of a column as its data type has it: a word, a double word, or a group of registers that holds a
    /// string.
    static void ShapeByType(Column& column)
    {
        // The type wins over what the register was before. A block that becomes a word or double
        // word is set back to a single register with a count of 0; a register that becomes a
        // string gets the typed length as its count.
        CUnitActVar& variable = *column.variable;
        switch (column.info.dataType) {
        case ItemType::DWord:
            variable.kind = ObjectKind::Register;
            variable.dataType = DataType::DWord;
            variable.count = 0;
            break;
        case ItemType::String:
            variable.kind = ObjectKind::Block;
            variable.dataType = DataType::Regs;
            variable.count = column.info.length;
            break;
        default:
            // A bit stays a bit under the type Word, while a block becomes a plain register.
            if (variable.kind != ObjectKind::Bit)
                variable.kind = ObjectKind::Register;
            variable.dataType = DataType::Word;
            variable.count = 0;
            break;
        }
    }

    bool EditColumn(Column& column) const
    {
        // The dialog edits copies of the variable and the info, so cancelling leaves the column as
        // it was.
        std::unique_ptr<CUnitActVar> variable = column.variable->CreateLike();
        variable->CopyFrom(*column.variable);
        CUnitActIO::CFieldInfo info = column.info;
        // A block is shown as a string even when the column's info says otherwise; with another
        // type, ShapeByType would make a single register of it on apply.
        if (m_typed && column.variable->kind == ObjectKind::Block)
            info.dataType = ItemType::String;
        // It reads info by reference, so the labels and enabled fields follow the data type while
        // the dialog is open. The info is declared before the dialog and so outlives it.
        const auto isString = [this, &info] { return m_typed && info.dataType == ItemType::String; };
        CFormDialog dialog(tr("Column"));
        dialog.Text(tr("Title"), info.title, 254);
        // The data type says how wide the register is, where the page offers it.
        dialog.Add<CRegisterButton>(tr("Sample object"), *variable,
                                    RegisterOptions{.caption = tr("Pick Data"), .dataType = !m_typed});
        if (m_typed) {
            dialog.Combo(tr("Data Type"), info.dataType,
                         {Choice(tr("Word"), ItemType::Word), Choice(tr("DWord"), ItemType::DWord),
                          Choice(tr("String"), ItemType::String)});
        }
        dialog.Radios(tr("Format"), info.format, {tr("Dec(&D)"), tr("Hex(&U)"), tr("Float(&F)"), tr("Unsigned(&X)")})
            .EnabledWhen([isString] { return !isString(); });
        // One field serves for two measures: registers for a string, bits for anything else. Its
        // top value of 255 is the largest that fits in a byte.
        dialog.Number(tr("Bit Length(&G)"), info.length, 0, UINT8_MAX).LabelFrom([isString] {
            return isString() ? tr("Number of registers(&G)") : tr("Bit Length(&G)");
        });
        dialog.Number(tr("Float length(&C)"), info.decimals, 0, 9).EnabledWhen([isString] { return !isString(); });
        if (!dialog.DoModal())
            return false;
        // Reached after the dialog was accepted. The old variable is freed here, so pointers to it
        // don't outlive an edit.
        column.variable = std::move(variable);
        column.info = info;
        return true;
    }

    CSampled& m_part;
    /// The older kind knows no data type of its own: its registers have theirs.
    const bool m_typed;
    std::vector<Column> m_columns;
    const CObjPageCommon* m_place = nullptr;
};

/// How many records the ring keeps, and when it takes one: every so many seconds while its permit lets it, or at each
/// rise of a trigger bit.
class CPageExportCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeepexport::CPageExportCommon)

public:
    explicit CPageExportCommon(CSampled& part)
        : CFormPage(tr("Common")), m_part(part), m_count(part.Ring().Capacity()),
          m_trigger(std::make_unique<CUnitActVarRead>(part.Ring().Root().GetOwner())),
          m_modeRegister(std::make_unique<CUnitActVarRead>(part.Ring().Root().GetOwner()))
    {
        // Both registers start on the first device link, one as a bit and one as a word, so their
        // buttons have an object to show when the part holds none. ReadTrigger comes after this,
        // because it overwrites them with what the part does hold.
        m_trigger->SetBitObject(m_trigger->GetOwner().GetFirstDeviceLink());
        m_modeRegister->SetWordObject(m_modeRegister->GetOwner().GetFirstDeviceLink());
        ReadTrigger(part.Ring().Pulse());

        Number(tr("Storge Size"), m_count, 1, ring::kMostRecords - 1);
        Radios(m_pick, {tr("Period Pick"), tr("Feel Pick")});
        const auto periodic = [this] { return m_pick == 0; };
        CForm& period = Row(tr("&Period")).EnabledWhen(periodic);
        period.Number({}, m_periodCount, 1, ring::kLongestPeriod).Named(tr("Period"));
        period.Combo({}, m_periodUnit, TimeUnits()).Named(tr("Period unit"));
        // One register controls the sampling by period, or triggers each record.
        CForm& control = Columns(2).EnabledWhen(periodic);
        control.Check(tr("Pick Ctrl"), m_controlled);
        control.Add<CRegisterButton>({}, *m_trigger, RegisterOptions{.caption = tr("Control")})
            .Named(tr("Pick Ctrl register"))
            .EnabledWhen(m_controlled);
        control.Check(tr("Dynamic Pick"), m_dynamic);
        control.Add<CRegisterButton>({}, *m_modeRegister, RegisterOptions{.caption = tr("Control")})
            .Named(tr("Dynamic Pick register"))
            .EnabledWhen(m_dynamic);
        Group(tr("Fix Mode"))
            .EnabledWhen([this] { return m_pick == 0 && !m_dynamic; })
            .Radios(m_recycle, {tr("Stop"), tr("Recycle")});
        // The same variable stands behind the Pick Ctrl button above. The two are enabled for
        // different values of m_pick, so they can't both be edited at once.
        Add<CRegisterButton>(tr("Trigger"), *m_trigger, RegisterOptions{.caption = tr("Control")}).EnabledWhen([this] {
            return m_pick == 1;
        });
        Note(tr("The part samples and exports only while its screen is shown. Edit > Public Unit makes it do so on "
                "every screen."));
    }

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    bool OnApply() override
    {
        // The product of count and unit is kept in 64 bits until it has been compared with the
        // limit, and is cut to an int after that.
        const int64_t period = Seconds(m_periodCount, m_periodUnit);
        // Sampling on a trigger has no period, so what stands in the disabled fields can't block
        // the apply then.
        if (m_pick == 0 && (period < 1 || period > ring::kLongestPeriod))
            return RefuseAsError(*this, tr("The period is 1 to %1 seconds.").arg(ring::kLongestPeriod));
        const int recordWords = ring::RecordWords(m_part.Ring().Record());
        if (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(m_count, recordWords)))
            return false;
        // What may be missing is read before anything changes.
        UnitPtr permit;
        // A pulse that has its permit block keeps it. Otherwise the block is loaded from the
        // template, which covers an older part and one that sampled on a trigger until now.
        // Sampling on a trigger needs none.
        if (m_pick == 0 && !ring::CPermit::Of(m_part.Ring().Pulse())) {
            permit = LoadShaped<ring::CPermit>(*this, kPermitTemplate, m_part.Ring().Root().GetOwner(),
                                               tr("The template of the sampling permit is missing."),
                                               tr("The template of the sampling permit isn't built like one."));
            if (!permit)
                return false;
        }
        // From here on the page refuses nothing, so the ring isn't left half changed by a missing
        // template or a full area.
        m_part.Ring().SetCapacity(m_count);
        if (m_pick == 0)
            SetPulse(std::move(permit), int(period));
        else
            SetEdge();
        m_part.Ring().UpdateRecordLength();
        m_part.Part().Follow();
        return true;
    }

private:
    static constexpr int kPermitTemplate = int(PartKind::TimeTrendPick);

    // The class of the action tells how the part samples: an edge means by trigger, a pulse by
    // period. For another class, or for links without a variable, the defaults set at the fields
    // and in the constructor stand.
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
        // The pulse holds plain seconds, as SetPulse writes them, and they are split here into the
        // count and unit that the form shows. OnApply joins them again through Seconds.
        std::tie(m_periodCount, m_periodUnit) = InUnits(uint32_t(pulse->operand.value));
        const std::optional<ring::CPermit> permit = ring::CPermit::Of(*pulse);
        // An older part holds its control bit in the pulse's permit itself.
        const auto* control = permit ? permit->Control().operand.link.GetContainUnit<CUnitActVar>()
                                     : pulse->permit.link.GetContainUnit<CUnitActVar>();
        if (control) {
            m_controlled = true;
            m_trigger->CopyFrom(*control);
        }
        // A pulse without a permit block has no mode to read, so recycling stays on and the mode
        // register stays unused.
        if (!permit)
            return;
        // Any value other than 0 becomes 1, the index of Recycle among the radios.
        m_recycle = permit->Mode().operand.value != 0;
        if (const auto* mode = permit->Mode().operand.link.GetContainUnit<CUnitActVar>()) {
            m_dynamic = true;
            m_modeRegister->CopyFrom(*mode);
        }
    }

    /// The pulse takes a record every so many seconds while its permit block lets it.
    void SetPulse(UnitPtr permit, int seconds)
    {
        ring::CSampler& rings = m_part.Ring();
        // The permit passed in is null when the pulse has a block already, and a newly loaded one
        // otherwise. The action may still be an edge here, so the pulse is taken from what the
        // call returns.
        CUnitActPulse* pulse = &SecondsPulse(rings, std::move(permit));
        pulse->operand.value = seconds;

        // The link is dereferenced without a test. It relies on OnApply, which has seen to it that
        // the pulse either has a block or is given one.
        ring::CPermit block(*pulse->permit.link.GetContainUnit());
        CUnitActOpteLogic& control = block.Control();
        control.operand.value = 1;
        // Without a register the link gets null and the fixed value of 1 is what counts. m_trigger
        // itself is kept, so the page remembers the bit when Pick Ctrl is ticked again.
        control.SetVariable(control.operand.link, m_controlled ? m_trigger.get() : nullptr);
        // A register that gives the mode lets the ring go round while it is not 0.
        CUnitActOpteLogic& mode = block.Mode();
        mode.SetVariable(mode.operand.link, m_dynamic ? m_modeRegister.get() : nullptr);
        // Written with or without a mode register, so the choice made under Fix Mode isn't lost
        // while a register decides.
        mode.operand.value = m_recycle;
        // Follows both settings, so that the sampler adapts to the permit as it has just been
        // written.
        rings.FollowPermit();
    }

    /// Each rise of the trigger bit takes a record.
    void SetEdge() { SampleOnRise(m_part.Ring(), *m_trigger); }

    CSampled& m_part;
    int m_count;
    // The index of the chosen radio: 0 samples by period, 1 on the trigger bit.
    int m_pick = 0;
    int m_periodCount = 1;
    int m_periodUnit = 3;
    bool m_controlled = false;
    bool m_dynamic = false;
    // The index of the chosen radio: 0 stops when the ring is full, 1 lets it go round.
    int m_recycle = 1;
    /// The register of Pick Ctrl and of the trigger alike.
    std::unique_ptr<CUnitActVar> m_trigger;
    std::unique_ptr<CUnitActVar> m_modeRegister;
    const CObjPageCommon* m_place = nullptr;
};

/// What starts an export, what permits it, whether the ring is emptied after it, and the registers that take the
/// export's progress, running and success.
class CPageExportCtrl : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeepexport::CPageExportCtrl)

public:
    // The trigger is read through the export part, while the reset, the permit and the outputs
    // come from the export action itself.
    explicit CPageExportCtrl(CSampled& part)
        : CFormPage(tr("Export Control")), m_part(part), m_realTime(RealTimeBit(part)),
          m_reset(part.Export().reserved != 0), m_permit(part.Export(), part.Export().operand.link, ObjectKind::Bit),
          m_outputs(part.Export())
    {
        AddOptionalRegister(*this, tr("Real time export"), m_realTime, {.caption = tr("Real-time export")});
        Note(tr("A file is written each time that this bit comes on. Without it, the file is written when the ring "
                "first fills, and, with the reset below, each time that it has filled again."));
        Check(tr("After export finish reset register data"), m_reset);
        AddOptionalRegister(*this, tr("Control exporting"), m_permit, {.caption = tr("Control")});
        AddOutputFields(*this, m_outputs, {tr("Export process"), tr("Export status"), tr("Export result")});
    }

protected:
    // Nothing here changes the ring's size or start, so this page has no area to check and
    // finishes without UpdateRecordLength and Follow.
    bool OnApply() override
    {
        // Null stands for no real time bit, and the export then goes by the filling of the ring.
        m_part.Part().SetTrigger(m_realTime.used ? m_realTime.variable.get() : nullptr);
        CUnitActIOExport& file = m_part.Export();
        // The action keeps the reset as a number, and any value but 0 is read back as ticked.
        file.reserved = m_reset ? 1 : 0;
        m_permit.WriteTo(file, file.operand.link);
        m_outputs.WriteTo(file, kProgressProperty);
        return true;
    }

private:
    /// The export's progress is its property 4, its running 5 and its success 6.
    static constexpr int kProgressProperty = 4;

    static OptionalRegister RealTimeBit(CSampled& part)
    {
        // An export that writes whenever its ring fills offers a bit of the panel's device to start with.
        OptionalRegister bit(part.Export(), EXPROPERTY(), ObjectKind::Bit);
        if (const CUnitActVar* held = part.Part().Trigger()) {
            bit.used = true;
            bit.variable->CopyFrom(*held);
        }
        return bit;
    }

    CSampled& m_part;
    OptionalRegister m_realTime;
    int m_reset;
    OptionalRegister m_permit;
    ActionOutputs m_outputs;
};

/// Whether the rows begin with the date and time of their record, and in which formats.
class CPageDateTime : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(samplekeepexport::CPageDateTime)

public:
    explicit CPageDateTime(CSampled& part)
        : CFormPage(tr("Date Time")), m_part(part), m_withDateTime(part.Export().withDateTime),
          m_date(part.Export().dateFormat), m_time(part.Export().timeFormat)
    {
        AddDateTimeFields(*this, m_withDateTime, m_date, m_time);
    }

    /// The Save page, where the ring starts.
    void CheckRingAt(const CObjPageCommon& place) { m_place = &place; }

protected:
    // Turning the date and time on or off changes the length of the record, so this page checks
    // the ring and follows it up as the sampling pages do.
    bool OnApply() override
    {
        CUnitActIOExport& file = m_part.Export();
        const ring::CSampler& sampler = m_part.Ring();
        const int clockWords = std::popcount(ring::ClockMask(sampler.Record()));
        // The present clock words are taken off and either the full set or none is added. A record
        // of 12 words with 6 clock words comes to 6 when date and time are turned off.
        const int recordWords =
            ring::RecordWords(sampler.Record()) - clockWords + (m_withDateTime ? ring::kClockWords : 0);
        if (m_place && !KeepsRingInArea(*this, *m_place, ring::RingWords(sampler.Capacity(), recordWords)))
            return false;
        // The clock members are touched when the choice differs from what the export has, so
        // changing a format alone leaves the record as it is. They are set ahead of the length
        // update and Follow, which need the new members.
        if (m_withDateTime != int(file.withDateTime))
            ring::SetClockMembers(m_part.Ring().Record(), m_withDateTime ? ring::kAllClockWords : 0);
        file.dateFormat = m_date;
        file.timeFormat = m_time;
        m_part.Ring().UpdateRecordLength();
        m_part.Part().Follow();
        return true;
    }

private:
    CSampled& m_part;
    int m_withDateTime;
    int m_date;
    int m_time;
    const CObjPageCommon* m_place = nullptr;
};

/// A path from registers takes at most this many.
constexpr int kPathRegisters = 10;

void Show(CUnit& part, QWidget* view)
{
    // Declared before the sheet and so destroyed after it: the pages and the callback below keep
    // references to it.
    CSampled sampled(part);
    CProperty sheet(CPageExportCommon::tr("Export sample data"), part, view);
    auto& common = sheet.Add<CPageExportCommon>(sampled);
    auto& sources = sheet.Add<CPageExportSource>(sampled);
    sheet.Add<CPageDestFile>(sampled.Export(), kPathRegisters);
    // The Save page is given the ring alone and knows nothing of the export. The callback lets it
    // bring the export in line when it has changed the ring.
    auto& place = sheet.Add<CRingPlacePage>(sampled.Ring(), [&sampled] { sampled.Part().Follow(); });
    // These two pages were added before the Save page existed, so they get it now; the Date Time
    // page comes later and gets it at once. Each must have it before the sheet runs, or its area
    // check is skipped.
    common.CheckRingAt(place);
    sources.CheckRingAt(place);
    sheet.Add<CPageExportCtrl>(sampled);
    sheet.Add<CPageDateTime>(sampled).CheckRingAt(place);
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace samplekeepexport

EXPORT_PROPERTY_SHEET(samplekeepexport::Show)
