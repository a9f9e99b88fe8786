#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "TempDll/Kit/SubFunction.h"

namespace filescan {

/// The register text of a folder takes this many words.
constexpr int kFolderWords = 6;
constexpr int kMostWord = std::numeric_limits<uint16_t>::max();

/// The page of a file enumeration: where it looks, for what, and the registers that command it and take its result.
class CPageFileScan : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(filescan::CPageFileScan)

public:
    explicit CPageFileScan(CUnitActEnumerate& scan)
        : CFormPage(tr("Enum File")), m_scan(scan), m_fromRegister(Folder() != nullptr),
          m_address(m_fromRegister ? Folder()->address.value : 0), m_folder(scan.folder.value), m_format(scan.filter),
          m_rows(scan.rows), m_columns(scan.columns), m_command(scan.commandRegister), m_output(scan.outputFormat),
          m_outputAddress(scan.outputRegister), m_statusOffset(scan.statusOffset)
    {
        CForm& folder = Group(tr("Search Dir"), 2);
        folder.Check(tr("Register"), m_fromRegister);
        folder.Number(tr("PCW"), m_address, 0, kMostWord).VisibleWhen(m_fromRegister);
        folder.Text(tr("Folder"), m_folder).VisibleWhen([this] { return !m_fromRegister; });
        CForm& window = Group(tr("Windows"), 2);
        window.Number(tr("Row"), m_rows, 0, kMostWord);
        window.Number(tr("Col"), m_columns, 0, kMostWord);
        // A type that the list lacks, such as one typed in another sheet, is kept.
        TextCombo(tr("Format"), m_format, QStringList{"doc", "cad", "*"});
        Combo(
            tr("Output"), m_output,
            {tr("Full file name,Full file name"), tr("Full file name,file name"), tr("Full file name,File comments")});
        CForm& registers = Group(tr("Register"), 2);
        // The command is a register that the panel reads, not a command itself.
        registers.Number(tr("Command"), m_command, 0, kMostWord).Suffix("PCW");
        registers.Number(tr("OutPut Address"), m_outputAddress, 0, kMostWord).Suffix("PCW");
        registers.Number(tr("Status Offset"), m_statusOffset, 0, kMostWord).Suffix("PCW");
    }

protected:
    bool OnApply() override
    {
        m_scan.filter = m_format;
        m_scan.rows = m_rows;
        m_scan.columns = m_columns;
        m_scan.commandRegister = m_command;
        m_scan.outputFormat = m_output;
        m_scan.outputRegister = m_outputAddress;
        m_scan.statusOffset = m_statusOffset;
        if (m_fromRegister) {
            if (!Folder()) {
                auto variable = std::make_unique<CUnitActVarRead>(m_scan.GetOwner());
                variable->SetMultiWordObject(kLocalLink);
                m_scan.AttachContained(m_scan.folder.link, std::move(variable));
            }
            Folder()->address.value = m_address;
            Folder()->count = kFolderWords;
            m_scan.folder.value.clear();
        } else {
            m_scan.DeleteContained(m_scan.folder.link);
            m_scan.folder.value = m_folder;
        }
        return true;
    }

private:
    CUnitActVar* Folder() const { return m_scan.folder.link.GetContainUnit<CUnitActVar>(); }

    CUnitActEnumerate& m_scan;
    bool m_fromRegister;
    int32_t m_address;
    QString m_folder;
    QString m_format;
    int32_t m_rows;
    int32_t m_columns;
    int32_t m_command;
    EnumerateFormat m_output;
    int32_t m_outputAddress;
    int32_t m_statusOffset;
};

void Show(CUnit& function, QWidget* view)
{
    auto& scan = SubPart<CUnitActEnumerate>(function, {1});
    CProperty sheet(CPageFileScan::tr("Enumerate"), function, view);
    sheet.Add<CPageFileScan>(scan);
    sheet.DoModal();
}

QString Describe(const CUnit& function)
{
    SubPart<CUnitActEnumerate>(const_cast<CUnit&>(function), {1});
    return CPageFileScan::tr("Enumerate");
}

} // namespace filescan

EXPORT_PROPERTY_SHEET(filescan::Show)
EXPORT_DESCRIPTION(filescan::Describe)
