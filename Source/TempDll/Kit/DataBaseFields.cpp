/*
 * Moves a data logger's fields through a form on working copies and checks how many tables a
 * project writes to one data base. ReadFields clones the fields out of the logger, CFieldEditor
 * changes the caller's vector of clones, and WriteFields replaces the logger's whole set with new
 * clones. A register is cloned at each of these steps, so a picked field never shares its variable
 * with the logger or with the scratch variable.
 */
#include "TempDll/Kit/DataBaseFields.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyUnit.h"

namespace {

/// The image counts a table's fields in one byte.
constexpr size_t kMostFields = UINT8_MAX;

/// The panel numbers the tables of a data base in 16 bits.
constexpr qsizetype kMostTables = UINT16_MAX;

/// Into `names`, the tables of the data base of `login` that `unit` and all below it write, `besides` left out.
void CollectTables(const CUnit& unit, const CUnit& besides, const DataBaseLogin& login, QSet<QString>& names)
{
    // Ends the walk for the whole subtree, not just this unit. Its stored table names may differ
    // from the ones that the caller passes in `names`.
    if (&unit == &besides)
        return;
    // Server and data base name both have to match. The set merges equal table names, so two
    // loggers that write "log" count as one table.
    if (const auto* logger = dynamic_cast<const CUnitActDataBase*>(&unit);
        logger && logger->login.server == login.server && logger->login.dataBase == login.dataBase)
        names.insert(logger->tableName);
    // A logger may sit among the children or among the contained units, so both lists are walked.
    // They are taken by address because lists of owning pointers can't be copied.
    for (const UnitList* units : {&unit.children, &unit.contained}) {
        for (const UnitPtr& below : *units)
            CollectTables(*below, besides, login, names);
    }
}

std::unique_ptr<CUnitActVar> CopyOf(const CUnitActVar& variable)
{
    std::unique_ptr<CUnitActVar> copy = variable.CreateLike();
    copy->CopyFrom(variable);
    return copy;
}

} // namespace

std::optional<QString> TablesProblem(const CUnit& besides, const DataBaseLogin& login, QSet<QString> names)
{
    // With an owner that isn't a CHstyProject nothing is collected, and the limit is checked
    // against `names` alone.
    if (const auto* project = dynamic_cast<const CHstyProject*>(&besides.GetOwner())) {
        for (const CPicList* list : project->GetPicLists()) {
            for (const CHstyPic* page : list->GetPages()) {
                for (const CHstyUnit* node : page->GetPartNodes()) {
                    if (const CUnit* part = node->GetPart())
                        CollectTables(*part, besides, login, names);
                }
            }
        }
    }
    // The limit itself is allowed: 65535 tables pass and 65536 give the message.
    if (names.size() <= kMostTables)
        return std::nullopt;
    return QCoreApplication::translate("DataBaseTables", "The panel takes %1 tables of a data base at most; with "
                                                         "these, the project writes %2 tables of \"%3\" on %4.")
        .arg(kMostTables)
        .arg(names.size())
        .arg(login.dataBase, login.server);
}

std::vector<PickedField> ReadFields(const CUnitActDataBase& logger)
{
    std::vector<PickedField> fields;
    for (const tagUNIT_FIELD_DATA& field : logger.fields) {
        // The variable is null when the link holds no CUnitActVar. The field is kept without a
        // register then, which is why WriteFields and Show test the pointer.
        const auto* variable = field.value.link.GetContainUnit<CUnitActVar>();
        fields.push_back({field, variable ? CopyOf(*variable) : nullptr});
    }
    return fields;
}

void WriteFields(CUnitActDataBase& logger, const std::vector<PickedField>& fields)
{
    // The contained units go first, while the old fields still hold the links that lead to them.
    for (tagUNIT_FIELD_DATA& old : logger.fields)
        logger.DeleteContained(old.value.link);
    logger.fields.clear();
    for (const PickedField& field : fields) {
        // The reference is good only until the next emplace_back, which may move the records, so
        // the register is attached in the same turn.
        tagUNIT_FIELD_DATA& record = logger.fields.emplace_back(tagUNIT_FIELD_DATA{field.column, {}});
        if (field.variable)
            logger.AttachContained(record.value.link, CopyOf(*field.variable));
    }
}

// The form's callbacks capture `this` and the caller's vector is held by reference, so the editor
// must stay at its address and the vector must outlive it.
CFieldEditor::CFieldEditor(CForm& form, std::vector<PickedField>& fields, std::unique_ptr<CUnitActVar> scratch)
    : m_fields(fields), m_scratch(std::move(scratch))
{
    CForm& field = form.Column();
    field.Text(tr("Name"), m_name);
    // Typed casts the index in this list to FieldType and Show casts it back, so the order must
    // follow that enumeration.
    field.Combo(tr("Type"), m_type, {"BIT", "BYTE", "WORD", "DWORD", "FLOAT"});
    // The number is signed here but stored as uint16_t: -1 is kept as 65535, and Show turns it
    // back into -1.
    field.Number(tr("Length"), m_length, INT16_MIN, INT16_MAX);
    field.Add<CRegisterButton>(tr("Variable"), *m_scratch,
                               RegisterOptions{.caption = tr("Function - Set data"),
                                               .dataType = true,
                                               .setUp = [](CObjItem& item) { item.AddUnitType().AddRegNumber(); }});

    auto& list = form.Add<CListEditor<PickedField>>(
        {}, m_fields, QStringList(), [](const PickedField& picked) { return QStringList{picked.column.name}; });
    list.AddButton(
            tr("Add"), [this] { return Typed(); }, kMostFields)
        .EditButton(tr("Modify"),
                    [this](PickedField& picked) {
                        // Typed builds a complete new field with its own register, and the move
                        // releases the old one. Without a complete entry `picked` stays as it was.
                        std::optional<PickedField> typed = Typed();
                        if (typed)
                            picked = std::move(*typed);
                        return typed.has_value();
                    })
        .OnSelect([this, &list] { Show(list.Selected()); });
    // The edits show the field that takes the deleted one's place, or nothing once the list is empty.
    list.RowAction(tr("Delete"), [this, &list](int row) {
        m_fields.erase(m_fields.begin() + row);
        // After the erase, `row` is the index of the next field. With three fields, deleting row 2
        // selects min(2, 1) = 1; deleting the only one selects -1. The cast to int keeps the
        // subtraction from wrapping at size 0.
        list.Select(std::min(row, int(m_fields.size()) - 1));
        Show(list.Selected());
        return true;
    });
    list.Named(tr("Fields"));
}

// Defined here, where CUnitActVar is a complete type, as the deletion of m_scratch requires.
CFieldEditor::~CFieldEditor() = default;

void CFieldEditor::Show(const PickedField* picked)
{
    // Clearing leaves an empty name and type -1, which Typed refuses until both are entered again.
    m_name = picked ? picked->column.name : QString();
    m_type = picked ? int(picked->column.type) : -1;
    m_length = picked ? int16_t(picked->column.length) : 1;
    if (picked && picked->variable)
        m_scratch->CopyFrom(*picked->variable);
}

std::optional<PickedField> CFieldEditor::Typed()
{
    if (m_name.isEmpty() || m_type < 0 || m_length == 0)
        return std::nullopt;
    return PickedField{{m_name, FieldType(m_type), uint16_t(m_length)}, CopyOf(*m_scratch)};
}
