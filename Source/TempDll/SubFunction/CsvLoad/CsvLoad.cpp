#include "Dll/ObjPage/ObjItem.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/Refusal.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "TempDll/Kit/FilePages.h"
#include "TempDll/Kit/SubFunction.h"

namespace csvload {

/// The import's progress is its property 5, its running 6 and its success 7.
constexpr int kProgressProperty = 5;
/// A path from registers takes at most this many.
constexpr int kPathRegisters = 4;
constexpr int kMostFileNumber = 65535;

/// The import is the sub-function's first child.
CUnitActIOImport& ImportOf(const CUnit& function)
{
    return Expect<CUnitActIOImport>(function.GetChild(0));
}

/// Which file is read, from which row on, and the signal that permits the import.
class CPagePath : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(csvload::CPagePath)

public:
    explicit CPagePath(CUnitActIOImport& action)
        : CFormPage(tr("Source Path")), m_action(action), m_device(action.deviceId.value),
          m_deviceRegister(action, action.deviceId.link, ObjectKind::Register), m_startId(action.startId.value),
          m_startRegister(action, action.startId.link, ObjectKind::Register), m_path(action.path.value),
          m_pathRegisters(action, action.path.link, ObjectKind::Register), m_separator(action.separator),
          m_naming(int(action.naming)), m_number(action.fileNumber.value),
          m_numberRegister(action, action.fileNumber.link, ObjectKind::Register),
          m_permit(action, action.operand.link, ObjectKind::Bit)
    {
        if (!m_pathRegisters.used)
            m_pathRegisters.variable->SetMultiWordObject(m_pathRegisters.variable->GetOwner().GetFirstDeviceLink());
        const QString device = tr("The storage device ID");
        const auto setUpPath = [](CObjItem& item) { item.AddRegNumber().SetRegNumberLimit(kPathRegisters, 1); };

        AddDynamicRow(*this, tr("Device ID"), m_deviceRegister,
                      [this](CForm& row) -> CField& { return row.Number({}, m_device, 0, UINT8_MAX); },
                      {.caption = device, .dataType = true});
        AddDynamicRow(*this, tr("start ID"), m_startRegister,
                      [this](CForm& row) -> CField& { return row.Number({}, m_startId, 0, INT32_MAX); },
                      {.caption = tr("Start ID"), .dataType = true});
        AddDynamicRow(*this, tr("Path/File"), m_pathRegisters,
                      [this](CForm& row) -> CField& { return row.Text({}, m_path); },
                      {.caption = device, .dataType = true, .setUp = setUpPath});
        ShortText(tr("Break character"), m_separator);
        Radios(tr("Name"), m_naming, {tr("Fix Name"), tr("Add ID After Name")});
        AddDynamicRow(*this, tr("File Number"), m_numberRegister,
                      [this](CForm& row) -> CField& { return row.Number({}, m_number, 0, kMostFileNumber); },
                      {.caption = tr("File Number"), .dataType = true})
            .EnabledWhen([this] { return m_naming == int(ImportNaming::Numbered); });
        AddOptionalRegister(*this, tr("Import Ctrl"), m_permit, {.caption = tr("Permit signal")});
    }

protected:
    bool OnApply() override
    {
        if (!IsSeparator(m_separator))
            return RefuseAsError(*this, tr("The interval operator only support single punctuation characters!"));
        m_permit.WriteTo(m_action, m_action.operand.link);
        m_deviceRegister.WriteTo(m_action, m_action.deviceId.link);
        m_numberRegister.WriteTo(m_action, m_action.fileNumber.link);
        m_startRegister.WriteTo(m_action, m_action.startId.link);
        m_action.SetPathVariable(m_pathRegisters.used ? m_pathRegisters.variable.get() : nullptr);
        m_action.separator = m_separator;
        m_action.startId.value = m_startId;
        m_action.deviceId.value = m_device;
        m_action.naming = ImportNaming(m_naming);
        m_action.fileNumber.value = m_number;
        m_action.path.value = m_path;
        return true;
    }

private:
    CUnitActIOImport& m_action;
    int m_device;
    OptionalRegister m_deviceRegister;
    int m_startId;
    OptionalRegister m_startRegister;
    QString m_path;
    OptionalRegister m_pathRegisters;
    QString m_separator;
    int m_naming;
    int m_number;
    OptionalRegister m_numberRegister;
    OptionalRegister m_permit;
};

QString Caption()
{
    return QCoreApplication::translate("csvload", "Import CSV data");
}

void Show(CUnit& function, QWidget* view)
{
    CUnitActIOImport& action = ImportOf(function);
    CProperty sheet(Caption(), function, view);
    sheet.Add<CPagePath>(action);
    sheet.Add<CPageSource>(action);
    sheet.Add<CRecordObject>(action);
    sheet.Add<CPageExecuteCtrl>(action, kProgressProperty);
    sheet.Add<CPageDateTime>(action);
    sheet.DoModal();
}

QString Describe(const CUnit& function)
{
    ImportOf(function);
    return Caption();
}

void Copy(CUnit& destination, const CUnit& source)
{
    CUnitActIOImport& to = ImportOf(destination);
    const CUnitActIOImport& from = ImportOf(source);
    CopyFileSettings(to, from);
    to.naming = from.naming;
    to.startId.value = from.startId.value;
    to.SetVariable(to.startId.link, from.startId.link.GetContainUnit<CUnitActVar>());
}

} // namespace csvload

EXPORT_SUB_FUNCTION(csvload::Show, csvload::Describe, csvload::Copy)
