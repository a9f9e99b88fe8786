#include "Dll/Sheetry/Property.h"
#include "Forms/FormPage.h"
#include "Forms/Refusal.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "TempDll/Kit/DataBaseFields.h"
#include "TempDll/Kit/SubFunction.h"

namespace storewrite {

// The data logger is the first child, which writes one row each time that the sub-function runs.
CUnitActDataBase& LoggerOf(const CUnit& part)
{
    return Expect<CUnitActDataBase>(part.GetChild(0));
}

/// The data base and the table into which the row goes, and where each of its fields comes from.
class CPageDataBasePick : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(storewrite::CPageDataBasePick)

public:
    explicit CPageDataBasePick(CUnitActDataBase& logger)
        : CFormPage(tr("Data Logger Item")), m_logger(logger), m_login(logger.login), m_table(logger.tableName),
          m_autoId(logger.autoId), m_withTime(logger.tableOption), m_fields(ReadFields(logger))
    {
        CForm& login = Group(tr("Login"));
        login.Text(tr("Server"), m_login.server);
        login.Text(tr("DataBase"), m_login.dataBase);
        m_tableField = &login.Text(tr("Table"), m_table);
        login.Text(tr("User"), m_login.user);
        login.Password(tr("Password"), m_login.password);
        login.Check(tr("Auto ID"), m_autoId);
        login.Check(tr("DateTime"), m_withTime);

        auto scratch = std::make_unique<CUnitActVarRead>(logger.GetOwner());
        scratch->SetWordObject(scratch->GetOwner().GetFirstDeviceLink());
        m_fieldEditor.emplace(Group(tr("Field")), m_fields, std::move(scratch));
    }

protected:
    bool OnApply() override
    {
        // A table that the project's other parts don't write is one more of the data base's.
        if (const std::optional<QString> problem = TablesProblem(m_logger, m_login, {m_table}))
            return RefuseAsError(*m_tableField, *problem);
        m_logger.login = m_login;
        m_logger.tableName = m_table;
        m_logger.autoId = m_autoId;
        m_logger.tableOption = m_withTime;
        WriteFields(m_logger, m_fields);
        return true;
    }

private:
    CUnitActDataBase& m_logger;
    DataBaseLogin m_login;
    QString m_table;
    CField* m_tableField;
    bool m_autoId;
    bool m_withTime;
    std::vector<PickedField> m_fields;
    std::optional<CFieldEditor> m_fieldEditor;
};

void Show(CUnit& part, QWidget* view)
{
    CUnitActDataBase& logger = LoggerOf(part);
    CProperty sheet(CPageDataBasePick::tr("DataBase"), part, view);
    sheet.Add<CPageDataBasePick>(logger);
    sheet.DoModal();
}

QString Describe(const CUnit& part)
{
    const CUnitActDataBase& logger = LoggerOf(part);
    return QCoreApplication::translate("storewrite", "Write DataBase%1:%2.%3")
        .arg(logger.login.server, logger.login.dataBase, logger.tableName);
}

/// The destination gets copies of the source's fields and registers, so that either can go without the other.
void Copy(CUnit& destination, const CUnit& source)
{
    CUnitActDataBase& to = LoggerOf(destination);
    const CUnitActDataBase& from = LoggerOf(source);
    to.login = from.login;
    to.tableName = from.tableName;
    to.autoId = from.autoId;
    to.tableOption = from.tableOption;
    WriteFields(to, ReadFields(from));
    for (size_t field = 0; field < to.fields.size(); ++field)
        to.fields[field].value.value = from.fields[field].value.value;
}

} // namespace storewrite

EXPORT_SUB_FUNCTION(storewrite::Show, storewrite::Describe, storewrite::Copy)
