#pragma once

#include "Forms/FormPage.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"

/// The data base, table and columns into which a data logger writes its record.
class CPageDatabase : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageDatabase)

public:
    explicit CPageDatabase(CUnitActDataBase& logger);

private:
    /// The field that the name, type and length describe, if they describe a whole one.
    std::optional<CXDataTable::Field> TypedField();
    bool ChangedFields() const;
    bool OnApply() override;

    CUnitActDataBase& m_logger;
    DataBaseLogin m_login;
    QString m_table;
    bool m_autoId;
    std::vector<CXDataTable::Field> m_fields;
    CForm* m_field;
    CListEditor<CXDataTable::Field>* m_list;
    QString m_name;
    int m_type = -1;
    uint16_t m_length = 1;
};
