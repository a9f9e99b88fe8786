#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Sends bytes through the serial port whose number is its operand.
class CUnitActComsend : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActComsend)

public:
    explicit CUnitActComsend(CUnitOwner& owner);

    /// Items between commas: "0x" and a hexadecimal number is one byte, anything else its characters.
    Linked<QString> content;

    /// The bytes to send, at most 255.
    QByteArray BuildContent() const;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Com Send"); }
    void DescribeProperties(CPropertyTable& table) override;
};
