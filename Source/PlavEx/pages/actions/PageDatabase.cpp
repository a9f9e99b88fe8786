#include "PlavEx/pages/actions/PageDatabase.h"

#include "Platform/CodePage.h"

namespace {

/// What the image keeps of the login and of a table's name.
constexpr int kLongestName = 32;
/// The image gives a field name's length, with its NUL, in 16 bits.
constexpr int kLongestFieldName = UINT16_MAX - 1;
/// The image counts a table's fields in one byte.
constexpr size_t kMostFields = UINT8_MAX;

bool Fits(const QString& text, int bytes)
{
    return ToCodePage(text).size() <= bytes;
}

} // namespace

CPageDatabase::CPageDatabase(CUnitActDataBase& logger)
    : CFormPage(tr("Data Logger Item")), m_logger(logger), m_login(logger.login), m_table(logger.tableName),
      m_autoId(logger.autoId)
{
    for (const tagUNIT_FIELD_DATA& field : logger.fields)
        m_fields.push_back(field);

    const QString tooLong = tr("Please enter at most %1 bytes.").arg(kLongestName);
    CForm& login = Group(tr("Login"));
    const auto fitting = [&login, &tooLong](const QString& label, QString& text, bool masked = false) {
        CField& field = masked ? login.Password(label, text) : login.Text(label, text);
        field.Require([&text] { return Fits(text, kLongestName); }, tooLong);
    };
    fitting(tr("Server"), m_login.server);
    fitting(tr("DataBase"), m_login.dataBase);
    fitting(tr("Table"), m_table);
    fitting(tr("User"), m_login.user);
    fitting(tr("Password"), m_login.password, true);
    login.Check(tr("Auto ID"), m_autoId);

    CForm& fields = Group(tr("Field"));
    m_field = &fields.Column();
    m_field->Text(tr("Name"), m_name)
        .Require([this] { return Fits(m_name, kLongestFieldName); },
                 tr("Please enter at most %1 bytes.").arg(kLongestFieldName));
    m_field->Combo(tr("Type"), m_type, {"BIT", "BYTE", "WORD", "DWORD", "FLOAT"});
    m_field->Number(tr("Length"), m_length);

    m_list = &fields.Add<CListEditor<CXDataTable::Field>>(
        {}, m_fields, QStringList(), [](const CXDataTable::Field& field) { return QStringList{field.name}; });
    m_list
        ->AddButton(
            tr("Add"), [this] { return TypedField(); }, kMostFields)
        .EditButton(tr("Modify"),
                    [this](CXDataTable::Field& field) {
                        const std::optional<CXDataTable::Field> typed = TypedField();
                        if (typed)
                            field = *typed;
                        return typed.has_value();
                    })
        .DeleteButton(tr("Delete"), CListEditor<CXDataTable::Field>::AfterDelete::SelectNone)
        .OnSelect([this] {
            if (const CXDataTable::Field* field = m_list->Selected()) {
                m_name = field->name;
                m_type = int(field->type);
                m_length = field->length;
            }
        });
    m_list->Named(tr("Fields"));
    m_list->Select(-1);
}

std::optional<CXDataTable::Field> CPageDatabase::TypedField()
{
    // A name, a type and a length are all needed; a length that doesn't fit is refused with its range.
    if (!m_field->Validate() || m_name.isEmpty() || m_type < 0 || m_length == 0)
        return std::nullopt;
    return CXDataTable::Field{m_name, FieldType(m_type), m_length};
}

bool CPageDatabase::ChangedFields() const
{
    const auto same = [](const CXDataTable::Field& field, const tagUNIT_FIELD_DATA& stored) {
        return field.name == stored.name && field.type == stored.type && field.length == stored.length;
    };
    return !std::ranges::equal(m_fields, m_logger.fields, same);
}

bool CPageDatabase::OnApply()
{
    m_logger.login = m_login;
    m_logger.tableName = m_table;
    m_logger.autoId = m_autoId;
    // Fields start afresh, so they are set only when the list was changed.
    if (ChangedFields())
        m_logger.SetFields(m_fields);
    return true;
}
