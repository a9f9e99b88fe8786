/*
 * Edits a data logger part whose children are tables, each with a logger, an edge and a trigger
 * bit. The list page copies the children into AlarmTable values and one shared login, and the
 * dialogs change those copies, not the part. On apply it checks the input, loads a template for
 * each table and then replaces all children at once. A second set of copies, taken on reading and
 * after each write, tells whether anything changed.
 */
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "TempDll/Kit/DataBaseFields.h"
#include "TempDll/Kit/Plugin.h"

#include <QSet>

namespace alarmstore {

/// The template of one table.
constexpr int kTableTemplate = 165;

/// A table part: (1) the data logger that writes its row, (-1) the edge that runs it, of the bit (-1, -1).
struct TableParts
{
    CUnitActDataBase& logger;
    CUnitActEdge& edge;
    CUnitActVar& trigger;
};

// Finds the three units by their paths and throws CShapeError if one is missing or of another
// type. The references point into `table`, so they hold as long as that unit lives.
TableParts PartsOf(CUnit& table)
{
    auto* logger = FindUnit<CUnitActDataBase>(&table, {1});
    auto* edge = FindUnit<CUnitActEdge>(&table, {-1});
    auto* trigger = FindUnit<CUnitActVar>(&table, {-1, -1});
    if (!logger || !edge || !trigger)
        throw CShapeError();
    return {*logger, *edge, *trigger};
}

// Works through the base type: CreateLike makes the new object and CopyFrom fills it, so the
// caller needn't know the concrete class.
std::unique_ptr<CUnitActVar> CopyOf(const CUnitActVar& variable)
{
    std::unique_ptr<CUnitActVar> copy = variable.CreateLike();
    copy->CopyFrom(variable);
    return copy;
}

/// One table of the list, as the pages edit it.
struct AlarmTable
{
    QString name;
    // The index of the entry in the Trigger combo, 0 for the rising edge; it is cast to EdgeKind
    // when the part is written.
    int edge = 0;
    bool autoId = false;
    // Must not be null, since comparing, copying and listing a table all dereference it.
    std::unique_ptr<CUnitActVar> trigger;
    std::vector<PickedField> fields;

    // Compares the contents of the registers, not their pointers. The fields have to match in
    // order, and a field without a variable equals only another one without. This decides whether
    // OnApply rebuilds the part, so a new member that the pages can edit must be compared here
    // too.
    bool operator==(const AlarmTable& other) const
    {
        const auto sameField = [](const PickedField& a, const PickedField& b) {
            return a.column.name == b.column.name && a.column.type == b.column.type
                   && a.column.length == b.column.length && bool(a.variable) == bool(b.variable)
                   && (!a.variable || a.variable->MatchesAll(*b.variable));
        };
        return name == other.name && edge == other.edge && autoId == other.autoId && trigger->MatchesAll(*other.trigger)
               && std::ranges::equal(fields, other.fields, sameField);
    }

    // A deep copy, as the registers are held by unique_ptr. A field without a variable stays
    // without one.
    AlarmTable Copy() const
    {
        AlarmTable copy{name, edge, autoId, CopyOf(*trigger), {}};
        for (const PickedField& field : fields)
            copy.fields.push_back({field.column, field.variable ? CopyOf(*field.variable) : nullptr});
        return copy;
    }
};

/// The name, the edge and the fields of one table; its trigger is on the register page beside it.
class CPageAlarmStoreItem : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(alarmstore::CPageAlarmStoreItem)

public:
    CPageAlarmStoreItem(AlarmTable& table, const CUnit& part) : CFormPage(tr("Data Logger Item")), m_table(table)
    {
        m_name = &Text(tr("Alarm Name"), m_table.name);
        Combo(tr("Trigger"), m_table.edge, {tr("Rising Edge"), tr("Fall Edge")});
        Check(tr("Auto ID"), m_table.autoId);
        // A word register on the first device link, handed over to the field editor together with
        // the list it edits.
        auto scratch = std::make_unique<CUnitActVarRead>(part.GetOwner());
        scratch->SetWordObject(scratch->GetOwner().GetFirstDeviceLink());
        m_fields.emplace(Group(tr("Field")), m_table.fields, std::move(scratch));
    }

protected:
    bool OnApply() override
    {
        if (m_table.name.isEmpty())
            return RefuseAsError(*m_name, tr("Name is Empty!"));
        return true;
    }

private:
    AlarmTable& m_table;
    CField* m_name;
    // Optional because the editor needs the group that the constructor's body makes.
    std::optional<CFieldEditor> m_fields;
};

/// The connection that every table shares, and the list of the tables.
class CAlarmStoreList : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(alarmstore::CAlarmStoreList)

public:
    explicit CAlarmStoreList(CUnit& part) : CFormPage(tr("Data Logger")), m_part(part)
    {
        for (const UnitPtr& child : part.children) {
            const TableParts table = PartsOf(*child);
            // Each table carries its own copy of the login, so the one of the last child is what
            // the page shows. Without children it stays as it was constructed.
            m_login = table.logger.login;
            m_tables.push_back({table.logger.tableName, int(table.edge.edge), table.logger.autoId,
                                CopyOf(table.trigger), ReadFields(table.logger)});
            // A separate deep copy, so that edits to m_tables don't reach the state they are
            // compared with.
            m_read.push_back(m_tables.back().Copy());
        }
        m_readLogin = m_login;

        CForm& login = Group(tr("Login"));
        m_server = &login.Text(tr("Server"), m_login.server);
        login.Text(tr("User"), m_login.user);
        m_dataBase = &login.Text(tr("DataBase"), m_login.dataBase);
        login.Password(tr("Password"), m_login.password);

        const auto describe = [](const AlarmTable& table) { return QStringList{table.name, table.trigger->GetText()}; };
        auto& list = Add<CListEditor<AlarmTable>>(QString(), m_tables, QStringList{tr("Alarm Name"), tr("Tigger Coil")},
                                                  describe);
        list.Named(tr("Tables"));
        list.AddButton(tr("Add"), [this] { return AddTable(); })
            .EditButton(tr("Modify"), [this](AlarmTable& table) { return EditTable(table); })
            .DeleteButton(tr("Delete"));
        Note(tr("The tables get their rows only while the part's screen is shown. Edit > Public Unit makes them get "
                "them on every screen."));
    }

protected:
    bool OnApply() override
    {
        if (m_login.server.isEmpty())
            return RefuseAsError(*m_server, tr("Server can't empty!"));
        if (m_login.dataBase.isEmpty())
            return RefuseAsError(*m_dataBase, tr("DataBase can't empty!"));

        // The tables are made anew only when something changed, since each comes from the template again.
        const auto sameLogin = [](const DataBaseLogin& a, const DataBaseLogin& b) {
            return a.server == b.server && a.dataBase == b.dataBase && a.user == b.user && a.password == b.password;
        };
        // Comes after the checks of server and database, so an unchanged part with an empty server
        // is still refused.
        if (m_tables == m_read && sameLogin(m_login, m_readLogin))
            return true;
        // A set, so a name used by several tables is passed on once: tables A, B and A give the
        // two names A and B.
        QSet<QString> names;
        for (const AlarmTable& table : m_tables)
            names.insert(table.name);
        if (const std::optional<QString> problem = TablesProblem(m_part, m_login, std::move(names)))
            return RefuseAsError(*this, *problem);

        // Every table's template is read before the part changes.
        UnitList made;
        for (size_t index = 0; index < m_tables.size(); ++index) {
            UnitPtr table = LoadUnitTemplate(kTableTemplate, m_part.GetOwner());
            if (!table)
                return RefuseAsError(*this, tr("The template of a data logger's table is missing."));
            // The shape is tested while a refusal is still possible. The second PartsOf below runs
            // after the old children are gone, when a throw would leave the part half built.
            try {
                PartsOf(*table);
            } catch (const CShapeError&) {
                return RefuseAsError(*this, tr("The template of a data logger's table isn't built like one."));
            }
            made.push_back(std::move(table));
        }

        // Read before the children are cleared. All new tables go to the place of the first old
        // one; if there was none, they stay where the template puts them.
        std::optional<QPoint> place;
        if (!m_part.children.empty())
            place = m_part.children.front()->GetPosition();
        // Nothing below refuses any more, so the old tables can go.
        m_part.children.clear();
        for (size_t index = 0; index < m_tables.size(); ++index) {
            const AlarmTable& table = m_tables[index];
            UnitPtr& unit = made[index];
            const TableParts parts = PartsOf(*unit);
            parts.edge.edge = static_cast<EdgeKind>(table.edge);
            parts.trigger.CopyFrom(*table.trigger);
            parts.logger.login = m_login;
            parts.logger.tableName = table.name;
            parts.logger.autoId = table.autoId;
            // Set for every table, whatever the template holds.
            parts.logger.tableOption = true;
            WriteFields(parts.logger, table.fields);
            if (place)
                unit->MoveTo(*place);
            m_part.children.push_back(std::move(unit));
        }
        // The written state becomes the new reference, so applying again without an edit returns
        // early instead of rebuilding the tables.
        m_read.clear();
        for (const AlarmTable& table : m_tables)
            m_read.push_back(table.Copy());
        m_readLogin = m_login;
        return true;
    }

private:
    // Starts from a rising edge and a bit register on the first device link, so the trigger is
    // never null. If the dialog is cancelled, nothing is returned to the list.
    std::optional<AlarmTable> AddTable()
    {
        auto trigger = std::make_unique<CUnitActVarRead>(m_part.GetOwner());
        trigger->SetBitObject(trigger->GetOwner().GetFirstDeviceLink());
        AlarmTable table{{}, 0, false, std::move(trigger), {}};
        if (!EditItem(table))
            return std::nullopt;
        return table;
    }

    // The dialog works on a copy that replaces the table only after OK, so cancelling leaves the
    // listed table untouched.
    bool EditTable(AlarmTable& table)
    {
        AlarmTable copy = table.Copy();
        if (!EditItem(copy))
            return false;
        table = std::move(copy);
        return true;
    }

    /// The trigger's register page and the table's own page, for a table that only OK changes.
    bool EditItem(AlarmTable& table)
    {
        CNoApplySheet sheet(tr("Data Logger"), this);
        sheet.Add<CObjPageCommon>().AddItem(*table.trigger).AddStation().AddDataType();
        sheet.Add<CPageAlarmStoreItem>(table, m_part);
        // Needs both OK and a name, so that a table without a name doesn't enter the list.
        return sheet.DoModal() && !table.name.isEmpty();
    }

    CUnit& m_part;
    DataBaseLogin m_login;
    std::vector<AlarmTable> m_tables;
    /// As the part has them.
    std::vector<AlarmTable> m_read;
    DataBaseLogin m_readLogin;
    // Like m_dataBase, kept so that a refusal can point at the field that caused it.
    CField* m_server;
    CField* m_dataBase;
};

void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CAlarmStoreList::tr("Data Logger"), part, view);
    sheet.Add<CAlarmStoreList>(part);
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace alarmstore

EXPORT_PROPERTY_SHEET(alarmstore::Show)
