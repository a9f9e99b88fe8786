/*
 * Builds the pages on which the settings of a file action are edited: destination, columns, record
 * area, date and time, and output registers. A page copies the settings into its members when it
 * is built, its fields change those members, and OnApply writes them back, so the action stays
 * untouched until then. The output page works through ActionOutputs, which also keeps the action's
 * children and published properties in step. The example functions and the format lists share
 * their indexes and have to be changed together.
 */
#include "TempDll/Kit/FilePages.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"

namespace {

constexpr int kMostColumns = 255;
constexpr int kMostTitleBytes = 254;
constexpr int kMostDecimals = 9;
constexpr int kMostCapacity = 65535;
constexpr int kMostFileNumber = 255;
// The highest character code accepted, itself included.
constexpr char16_t kLastSeparator = 128;

QString Tr(const char* text)
{
    return QCoreApplication::translate("FilePages", text);
}

QStringList DateFormats()
{
    // The index in this list is what gets stored, and DateExample computes with it: index / 4
    // gives the separator and index % 4 the layout, with 12 and 13 handled apart. A new entry in
    // the middle would shift both.
    return {"YYYY-M-D",   "YY-M-D",   "YY-MM-DD", "YYYY-MM-DD", "YYYY/M/D",   "YY/M/D",      "YY/MM/DD",
            "YYYY/MM/DD", "YYYY.M.D", "YY.M.D",   "YY.MM.DD",   "YYYY.MM.DD", "MMM.DD,YYYY", "MMM DD,YYYY"};
}

QStringList TimeFormats()
{
    // TimeExample relies on this order: entries 1 and 3 pad the hour, and entries 2 and 3 begin
    // with AM or PM.
    return {"H:MM:SS", "HH:MM:SS", "TT H:MM:SS", "TT HH:MM:SS"};
}

QString TwoDigits(int value)
{
    // Pads with zeros to two digits but never cuts: 7 gives "07" and 123 stays "123".
    return QString("%1").arg(value, 2, 10, QChar('0'));
}

QStringList DataTypes()
{
    // The order must follow ItemType, whose value serves as the index when a column is listed.
    return {Tr("Bool"), Tr("Byte"), Tr("Word"), Tr("DWord"), Tr("String")};
}

QStringList Formats()
{
    return {Tr("Dec"), Tr("Hex"), Tr("Float"), Tr("Unsigned")};
}

/// The radios of a column's format.
QStringList FormatChoices()
{
    // Must keep the order of Formats, because the number chosen here is looked up there for the
    // column list.
    return {Tr("Dec(&D)"), Tr("Hex(&U)"), Tr("Float(&F)"), Tr("Unsigned(&X)")};
}

OptionalRegister Output(const CUnitActIO& action, int position)
{
    // Starts as an unused output with a default register. Only a CUnitActVarWrite at this position
    // turns it on and supplies the register; another kind of child, such as a placeholder, leaves
    // it off.
    OptionalRegister output(action, EXPROPERTY(), ObjectKind::Register);
    if (const auto* write = dynamic_cast<const CUnitActVarWrite*>(action.GetChild(position))) {
        output.used = true;
        output.variable->CopyFrom(*write);
    }
    return output;
}

/// The published property whose first member is `member`, or -1.
int PublishedOf(const CUnit& action, const CUnit& member)
{
    for (int index = 0; index < int(action.published.size()); ++index) {
        const std::vector<MEMPROPERTY>& members = action.published[index]->members;
        // Properties without members are skipped first, since front() may not be called on an
        // empty vector. Units are compared by address, so an equal copy of `member` isn't found.
        if (!members.empty() && members.front().GetFloatUnit() == &member)
            return index;
    }
    return -1;
}

/// A new column is titled with the number of columns before it.
CUnitActIO::CFieldInfo NewColumn(size_t before)
{
    CUnitActIO::CFieldInfo column;
    column.title = QString::number(before);
    return column;
}

bool EditColumn(CUnitActIO::CFieldInfo& column)
{
    // The dialog works on this copy, so a cancelled dialog leaves the column as it was. The
    // callbacks refer to it and are used only while the function runs.
    CUnitActIO::CFieldInfo edited = column;
    const auto isText = [&edited] { return edited.dataType == ItemType::String; };
    CFormDialog dialog(Tr("Column"));
    dialog.Text(Tr("Title"), edited.title, kMostTitleBytes);
    dialog.Combo(Tr("Data Type"), edited.dataType, DataTypes());
    dialog.Radios(Tr("Format"), edited.format, FormatChoices()).EnabledWhen([&] { return !isText(); });
    // One number serves two meanings: bits for a number, registers for a text. That is why 0 is
    // accepted for numbers and refused for a text.
    dialog.Number(Tr("Bit Length"), edited.length, 0, UINT8_MAX)
        .LabelFrom([&] { return isText() ? Tr("Number of registers") : Tr("Bit Length"); })
        .Require([&] { return !isText() || edited.length > 0; }, Tr("A text takes at least one register."));
    dialog.Number(Tr("Float length"), edited.decimals, 0, kMostDecimals).EnabledWhen([&] { return !isText(); });
    if (!dialog.DoModal())
        return false;
    column = edited;
    return true;
}

} // namespace

QString DateExample(int format, const QDate& date)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int year = date.year();
    const QString month = QString::number(date.month());
    const QString day = QString::number(date.day());
    // These two go first because 12 / 4 = 3 lies beyond the three separators below. 5 March 2024
    // gives "Mar.05,2024" for 12 and "Mar 05,2024" for 13. The date must be valid: an invalid one
    // has month 0, which is no index into kMonths.
    if (format == 12 || format == 13)
        return QString("%1%2%3,%4")
            .arg(kMonths[date.month() - 1], format == 12 ? "." : " ", TwoDigits(date.day()))
            .arg(year);
    if (format < 0 || format > 13)
        return {};
    // Four of each separator: Y-M-D, YY-M-D, YY-MM-DD, Y-MM-DD.
    const QString separator = QString("-/.").at(format / 4);
    // For format 6, 6 / 4 = 1 selects "/" and 6 % 4 = 2 a short year with padding, so 5 March 2024
    // becomes "24/03/05". Format 5 has look 1 and gives "24/3/5".
    const int look = format % 4;
    // Looks 1 and 2 show two digits, counted from 2000 or, for earlier years, from 1900: 2007
    // gives "07" and 1999 gives "99".
    const QString shownYear =
        look == 1 || look == 2 ? TwoDigits(year >= 2000 ? year - 2000 : year - 1900) : QString::number(year);
    const bool padded = look >= 2;
    return shownYear + separator + (padded ? TwoDigits(date.month()) : month) + separator
           + (padded ? TwoDigits(date.day()) : day);
}

QString TimeExample(int format, const QTime& time)
{
    if (format < 0 || format > 3)
        return {};
    int hour = time.hour();
    QString text;
    if (format >= 2) {
        // The prefix is chosen from the 24-hour value, before the hour is lowered. Only hours
        // above 12 change, so in format 2 13:05:09 becomes "PM 1:05:09" and noon stays "PM
        // 12:00:00".
        text = hour >= 12 ? "PM " : "AM ";
        if (hour > 12)
            hour -= 12;
    }
    const bool padded = format == 1 || format == 3;
    return text + (padded ? TwoDigits(hour) : QString::number(hour)) + ':' + TwoDigits(time.minute()) + ':'
           + TwoDigits(time.second());
}

void AddDateTimeFields(CForm& form, int& withDateTime, int& dateFormat, int& timeFormat)
{
    // The form keeps references to the three numbers, so they must live as long as it does, as the
    // members of a page do.
    const auto used = [&withDateTime] { return withDateTime != 0; };
    form.Check(Tr("Date Time"), withDateTime);
    CForm& date = form.Row(Tr("Date format"));
    date.Combo({}, dateFormat, DateFormats()).Named(Tr("Date format")).EnabledWhen(used);
    date.Label({}, [&dateFormat] { return DateExample(dateFormat, QDate::currentDate()); })
        .Named(Tr("Date example"))
        .EnabledWhen(used);
    CForm& time = form.Row(Tr("Time format"));
    time.Combo({}, timeFormat, TimeFormats()).Named(Tr("Time format")).EnabledWhen(used);
    time.Label({}, [&timeFormat] { return TimeExample(timeFormat, QTime::currentTime()); })
        .Named(Tr("Time example"))
        .EnabledWhen(used);
}

// The size is tested first, so an empty string is refused before its first character is read. ","
// passes; ";;" and a quote don't.
bool IsSeparator(const QString& separator)
{
    // A quote or a line end between the fields would break the rows that the file is read back by.
    return separator.size() == 1 && separator[0].unicode() <= kLastSeparator
           && !QStringView(u"\"\r\n").contains(separator[0]);
}

CForm& AddDynamicRow(CForm& form, const QString& label, OptionalRegister& source,
                     const std::function<CField&(CForm& row)>& addConstant, const RegisterOptions& options)
{
    CForm& row = form.Row(label);
    // The constant and the register are enabled by opposite conditions, so just one of them can be
    // edited at a time. The other keeps its value and is there again when the box is switched
    // back.
    addConstant(row).Named(label).EnabledWhen([&source] { return !source.used; });
    row.Check(Tr("Dynamic set"), source.used).Named(Tr("%1 dynamic set").arg(PlainLabel(label)));
    // `options` is captured by value because callers pass a temporary that is gone when the user
    // presses the button. `source` is captured by reference and must outlive the form.
    row.Chooser(
           {}, [&source] { return source.variable->GetText(); },
           [&source, options] { return ChooseRegister(*source.variable, options); })
        .Named(CObjPageCommon::tr("%1 register").arg(PlainLabel(label)))
        .EnabledWhen(source.used);
    // The row is returned so that a caller can put a further condition on all of it, as the file
    // number does.
    return row;
}

ActionOutputs::ActionOutputs(const CUnitActIO& action)
    : registers{Output(action, 0), Output(action, 1), Output(action, 2)}
{}

// Brings the first three children in line with the outputs: a used output becomes a
// CUnitActVarWrite with a published property, an unused one a CUnitNop. A child that already has
// the right kind is kept, and its property with it.
void ActionOutputs::WriteTo(CUnitActIO& action, int firstProperty) const
{
    // Position tells the outputs apart, so an unused one still needs a placeholder. With only the
    // third output used, the children are Nop, Nop, write. Filling up first also makes the index
    // below valid.
    while (action.children.size() < size_t(kCount))
        action.AddChild(std::make_unique<CUnitNop>(action.GetOwner()));
    for (int position = 0; position < kCount; ++position) {
        // A reference to the slot itself, so assigning to it replaces the child in the action.
        UnitPtr& child = action.children[position];
        const OptionalRegister& output = registers[position];
        auto* write = dynamic_cast<CUnitActVarWrite*>(child.get());
        if (!output.used && child->Is(InsertCommand::Nop))
            continue;
        if (!output.used || !write) {
            // The property that stood for the old child goes with it.
            if (const int stale = PublishedOf(action, *child); stale >= 0)
                action.RemovePublished(stale);
            // PublishedOf compares addresses, so the old child may be released only after its
            // property has been looked up.
            child.reset();
            if (!output.used) {
                child = std::make_unique<CUnitNop>(action.GetOwner());
                continue;
            }
            child = std::make_unique<CUnitActVarWrite>(action.GetOwner());
            // `write` was null in this branch and has to point to the new child before the common
            // steps below use it.
            write = static_cast<CUnitActVarWrite*>(child.get());
        }
        write->CopyFrom(*output.variable);
        // A write that was kept still has its property, so applying twice doesn't publish it
        // twice. A new write has none yet and gets one at the end of the list.
        int index = PublishedOf(action, *write);
        if (index < 0) {
            const int data = write->GetPropertyIndex(&write->data.link, ExPropType::Own);
            // The child is passed counted from 1, so position 0 becomes 1.
            index = action.PublishMemberProperty(int(action.published.size()), position + 1, data);
        }
        // The index is looked up anew for each output, as a removal for an earlier one can shift
        // it. With firstProperty 5, the three outputs are linked to properties 5, 6 and 7.
        action.LinkPublishedTo(index, &action, firstProperty + position);
    }
}

// The labels go by position, and a missing one comes out as an empty string because value() is
// used.
void AddOutputFields(CForm& form, ActionOutputs& outputs, const QStringList& labels)
{
    // The running state is a flag; progress and success are numbers of a width that the user chooses.
    for (int position = 0; position < ActionOutputs::kCount; ++position)
        AddOptionalRegister(
            form, labels.value(position), outputs.registers[position],
            {.caption = position == 1 ? Tr("Control") : Tr("Process percent"), .dataType = position != 1});
}

CPageDestFile::CPageDestFile(CUnitActIOExport& action, int pathRegisters)
    : CFormPage(tr("Destination")), m_action(action), m_device(action.deviceId.value),
      m_deviceRegister(action, action.deviceId.link, ObjectKind::Register), m_path(action.path.value),
      m_pathRegisters(action, action.path.link, ObjectKind::Register), m_separator(action.separator),
      m_naming(int(action.naming)), m_repeatTitle(action.repeatTitle), m_number(action.fileNumber.value),
      m_numberRegister(action, action.fileNumber.link, ObjectKind::Register)
{
    // Without a path register, the chooser gets a multi-word object on the first device link to
    // start from. The row still counts as not dynamic, because `used` isn't changed.
    if (!m_pathRegisters.used)
        m_pathRegisters.variable->SetMultiWordObject(m_pathRegisters.variable->GetOwner().GetFirstDeviceLink());
    const QString caption = tr("The storage device ID");
    // The limit is captured by value, since the callback can run long after the constructor has
    // returned.
    const auto setUpPath = [pathRegisters](CObjItem& item) { item.AddRegNumber().SetRegNumberLimit(pathRegisters, 1); };
    const auto numbered = [this] { return m_naming == int(ExportNaming::Numbered); };

    // The lambdas must name CField& as their return type; a deduced one would drop the reference
    // and return the field by value.
    AddDynamicRow(*this, tr("Device ID"), m_deviceRegister,
                  [this](CForm& row) -> CField& { return row.Number({}, m_device, 0, UINT8_MAX); },
                  {.caption = caption, .dataType = true});
    AddDynamicRow(*this, tr("Path/File"), m_pathRegisters,
                  [this](CForm& row) -> CField& { return row.Text({}, m_path); },
                  {.caption = caption, .dataType = true, .setUp = setUpPath});
    ShortText(tr("Break character"), m_separator);
    // The position of each radio is cast to ExportNaming, so the order here must follow that
    // enumeration.
    Radios(tr("Name"), m_naming,
           {tr("Fix Name"), tr("Name add automatic"), tr("add number after name"), tr("named by date")});
    AddDynamicRow(*this, tr("File Number"), m_numberRegister,
                  [this](CForm& row) -> CField& { return row.Number({}, m_number, 0, kMostFileNumber); },
                  {.caption = caption, .dataType = true})
        .EnabledWhen(numbered);
    // A name that is new at each export has nothing to add the title to.
    Check(tr("Re-export title"), m_repeatTitle).EnabledWhen([this] {
        return m_naming != int(ExportNaming::Automatic);
    });
}

CPageDestFile::~CPageDestFile() = default;

bool CPageDestFile::OnApply()
{
    // Checked before the first write, so a refusal leaves the whole action unchanged.
    if (!IsSeparator(m_separator))
        return RefuseAsError(*this, tr("The interval operator only support single punctuation characters!"));
    m_action.deviceId.value = m_device;
    // The constant is stored as well as the register, so neither choice is lost from the page's
    // point of view when both have been filled in.
    m_deviceRegister.WriteTo(m_action, m_action.deviceId.link);
    m_action.path.value = m_path;
    m_action.naming = ExportNaming(m_naming);
    m_action.repeatTitle = m_repeatTitle != 0;
    m_action.fileNumber.value = m_number;
    m_numberRegister.WriteTo(m_action, m_action.fileNumber.link);
    // The path's register goes through a method of its own, with null standing for a path given as
    // text.
    m_action.SetPathVariable(m_pathRegisters.used ? m_pathRegisters.variable.get() : nullptr);
    m_action.separator = m_separator;
    return true;
}

CPageSource::CPageSource(CUnitActIO& action)
    : CFormPage(tr("Data")), m_action(action), m_mode(int(action.registerMode)), m_capacity(action.capacity),
      m_columns(action.columns)
{
    Radios(tr("Register mode"), m_mode, {tr("Loop"), tr("Line")});
    Number(tr("Register capacity"), m_capacity, 0, kMostCapacity);
    Note(tr("A line counts its capacity in registers, a loop in records."));
    // Format and decimals don't apply to a text, so those cells stay empty. value() also gives an
    // empty cell for a type or format outside the lists.
    const auto describe = [](const CUnitActIO::CFieldInfo& column) {
        const bool text = column.dataType == ItemType::String;
        return QStringList{column.title, DataTypes().value(int(column.dataType)),
                           text ? QString() : Formats().value(int(column.format)), QString::number(column.length),
                           text ? QString() : QString::number(column.decimals)};
    };
    auto& list = Add<CListEditor<CUnitActIO::CFieldInfo>>(
        QString(), m_columns,
        QStringList{tr("Title"), tr("Data Type"), tr("Format"), tr("Bit Length"), tr("Float length")}, describe);
    list.Named(tr("Columns"));
    // The title comes from the size at the moment of the click, so the first column is "0". The
    // optional always holds a column, unlike that of an entry that can be incomplete.
    list.AddButton(
            tr("&Add"), [this] { return std::optional(NewColumn(m_columns.size())); }, kMostColumns)
        .EditButton(tr("&Modify"), EditColumn)
        .DeleteButton(tr("&Delete"))
        .MoveButtons(tr("Move &up"), tr("Move d&own"));
}

bool CPageSource::OnApply()
{
    m_action.columns = m_columns;
    m_action.registerMode = RegisterMode(m_mode);
    m_action.capacity = m_capacity;
    return true;
}

// m_base is a stand-alone variable that represents the record area and base address, so that the
// register page can edit them. It is never attached to the action.
CRecordObject::CRecordObject(CUnitActIO& action)
    : m_action(action), m_base(std::make_unique<CUnitActVarRead>(action.GetOwner()))
{
    m_base->SetWordObject(kLocalLink);
    // Type and address are set after SetWordObject so that they prevail over what it chooses. Area
    // 1 is PFW, and other values show as PSW.
    m_base->objectType = action.registerArea == 1 ? kObjectPfw : kObjectPsw;
    m_base->address.value = action.baseAddress.value;
    SetPageTitle(tr("Save"));
    AddItem(*m_base).ItemNoObjNO().OnlyObjects({"PSW", "PFW"});
}

CRecordObject::~CRecordObject() = default;

bool CRecordObject::OnApply()
{
    // The base page applies first and may refuse; m_base is read only once it has succeeded.
    if (!CObjPageCommon::OnApply())
        return false;
    // Reverses the mapping of the constructor. As the page offers just PSW and PFW, whatever isn't
    // PSW counts as area 1.
    m_action.registerArea = m_base->objectType == kObjectPsw ? 0 : 1;
    m_action.baseAddress.value = m_base->address.value;
    return true;
}

// `firstProperty` is the index of the action's property for the first output; the other two follow
// it directly. It is kept because the links are made only in OnApply.
CPageExecuteCtrl::CPageExecuteCtrl(CUnitActIO& action, int firstProperty)
    : CFormPage(tr("Control")), m_action(action), m_firstProperty(firstProperty), m_outputs(action)
{
    AddOutputFields(*this, m_outputs, {tr("Execute process"), tr("Execute status"), tr("Execute result")});
}

bool CPageExecuteCtrl::OnApply()
{
    m_outputs.WriteTo(m_action, m_firstProperty);
    return true;
}

CPageDateTime::CPageDateTime(CUnitActIO& action)
    : CFormPage(tr("Date Time")), m_action(action), m_withDateTime(action.withDateTime), m_date(action.dateFormat),
      m_time(action.timeFormat)
{
    AddDateTimeFields(*this, m_withDateTime, m_date, m_time);
}

bool CPageDateTime::OnApply()
{
    m_action.withDateTime = m_withDateTime != 0;
    m_action.dateFormat = m_date;
    m_action.timeFormat = m_time;
    return true;
}

// Copies constants and modes by assignment and registers through SetVariable. The output children
// aren't copied, so the destination keeps its own.
void CopyFileSettings(CUnitActIO& destination, const CUnitActIO& source)
{
    destination.registerArea = source.registerArea;
    destination.registerMode = source.registerMode;
    destination.baseAddress.value = source.baseAddress.value;
    destination.capacity = source.capacity;
    destination.withDateTime = source.withDateTime;
    destination.dateFormat = source.dateFormat;
    destination.timeFormat = source.timeFormat;
    destination.deviceId.value = source.deviceId.value;
    destination.path.value = source.path.value;
    destination.fileNumber.value = source.fileNumber.value;
    destination.columns = source.columns;
    // Each pair names a link of the destination and the same link of the source, so a further
    // register needs just one more entry.
    const std::pair<EXPROPERTY*, const EXPROPERTY*> links[] = {{&destination.operand.link, &source.operand.link},
                                                               {&destination.fileNumber.link, &source.fileNumber.link},
                                                               {&destination.deviceId.link, &source.deviceId.link}};
    // The links themselves aren't assigned, because they refer to units that belong to the source.
    // A source link without a CUnitActVar passes null on.
    for (const auto& [to, from] : links)
        destination.SetVariable(*to, from->GetContainUnit<CUnitActVar>());
}
