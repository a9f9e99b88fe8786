#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace registercopy {

/// Writes the value of a source register into a destination register.
class CRegisterCopy
{
    Q_DECLARE_TR_FUNCTIONS(registercopy::CRegisterCopy)

public:
    static void Show(CUnit& part, QWidget* view)
    {
        CProperty sheet(tr("Function - register copy"), part, view);
        const CopyItems items =
            AddCopyItems(sheet.Add<CObjPageCommon>(), part, tr("Source register"), tr("Destination register"));
        items.source.AddDataType();
        items.destination.AddDataType();
        sheet.DoModal();
    }

    static QString TypeName(DataType type)
    {
        switch (type) {
        case DataType::Bit: return tr("Bit");
        case DataType::Byte: return tr("Byte");
        case DataType::Word: return tr("Word");
        case DataType::DWord: return tr("DWord");
        case DataType::Regs: return tr("nRegs");
        default: return {};
        }
    }

    static QString Describe(const CUnit& part)
    {
        const CUnitActVar& destination = FirstVariable(part);
        const CUnitActVar& source = SourceOf(destination);
        return tr("Register copy\r\n  Destination register:") + destination.GetText() + tr("\r\n    Data type:")
               + TypeName(destination.dataType) + tr("\r\n  Source register:") + source.GetText()
               + tr("\r\n    Data type:") + TypeName(source.dataType);
    }
};

} // namespace registercopy

EXPORT_SUB_FUNCTION(registercopy::CRegisterCopy::Show, registercopy::CRegisterCopy::Describe, CopyVariableAndSource)
