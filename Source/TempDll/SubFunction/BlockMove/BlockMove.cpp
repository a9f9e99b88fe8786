#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace blockmove {

/// The count is entered once, on the destination, and the source block always has the same length.
class CBlockMoveObject : public CObjPageCommon
{
public:
    CBlockMoveObject(CUnitActVar& destination, CUnitActVar& source) : m_destination(destination), m_source(source) {}

protected:
    bool OnApply() override
    {
        if (!CObjPageCommon::OnApply())
            return false;
        m_source.count = m_destination.count;
        return true;
    }

private:
    CUnitActVar& m_destination;
    CUnitActVar& m_source;
};

/// Copies a block of registers.
class CBlockMove
{
    Q_DECLARE_TR_FUNCTIONS(blockmove::CBlockMove)

public:
    static void Show(CUnit& part, QWidget* view)
    {
        CUnitActVar& destination = FirstVariable(part);
        CUnitActVar& source = SourceOf(destination);
        CProperty sheet(tr("Function - Data block transfer"), part, view);
        auto& page = sheet.Add<CBlockMoveObject>(destination, source);
        AddCopyItems(page, part, tr("Source Address"), tr("Destination address")).destination.AddRegNumber();
        sheet.DoModal();
    }

    static QString Describe(const CUnit& part)
    {
        const CUnitActVar& destination = FirstVariable(part);
        // Only the count is formatted: the register texts go in as they are.
        return tr("Data Block Transmit:\r\n  Count:%1\r\n  Target Address:").arg(destination.count)
               + destination.GetText() + tr("\r\n  Source Address:") + SourceOf(destination).GetText();
    }
};

} // namespace blockmove

EXPORT_SUB_FUNCTION(blockmove::CBlockMove::Show, blockmove::CBlockMove::Describe, CopyVariableAndSource)
