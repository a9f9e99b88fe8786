#pragma once

#include "Forms/Form.h"
#include "PlavEx/transfer/XDataManager.h"

#include <QSet>

#include <memory>
#include <optional>
#include <vector>

class CUnit;
class CUnitActDataBase;
class CUnitActVar;
struct DataBaseLogin;

/// One field of a data logger's table as a page edits it: its column, and a working copy of its register.
struct PickedField
{
    CXDataTable::Field column;
    std::unique_ptr<CUnitActVar> variable;
};

/// Copies of the fields of a data logger, each with a copy of its register.
std::vector<PickedField> ReadFields(const CUnitActDataBase& logger);

/// Replaces the data logger's fields by these, each with a zero value and a copy of its register, which is all that
/// its contained units are then.
void WriteFields(CUnitActDataBase& logger, const std::vector<PickedField>& fields);

/// Why the data base of `login` can't have the tables `names` besides those that the project's other parts write,
/// `besides` and all below it left out: the panel numbers a data base's tables in 16 bits. A data base is known by its
/// server and name, and a table by its name, as the image counts them.
std::optional<QString> TablesProblem(const CUnit& besides, const DataBaseLogin& login, QSet<QString> names);

/// The edits of one field, the list of all of them and the buttons that add, change and delete them. The register
/// of the field being entered is the scratch variable; each field gets a copy of it. A field needs a name, a type and
/// a length that isn't 0; without them Add and Modify do nothing.
class CFieldEditor
{
    Q_DECLARE_TR_FUNCTIONS(CFieldEditor)

public:
    CFieldEditor(CForm& form, std::vector<PickedField>& fields, std::unique_ptr<CUnitActVar> scratch);
    ~CFieldEditor();

private:
    std::optional<PickedField> Typed();
    /// In the edits; none clears them.
    void Show(const PickedField* picked);

    std::vector<PickedField>& m_fields;
    std::unique_ptr<CUnitActVar> m_scratch;
    QString m_name;
    int m_type = -1;
    int m_length = 1;
};
