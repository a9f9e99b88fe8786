/*
 * Builds the project that the part tests share and turns parts into bytes and back. Stored and
 * Load are the two directions of the project file form, under the same context, while Record gives
 * what the panel receives. Refusal runs Record and keeps just the error text.
 */
#include "Model/parts/PartTest.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DownContext.h"

PartTest::PartTest()
{
    m_project.InitChildren();
    m_project.SetPanelModel("RH20", "RH700", true);
    CComInfo port(&m_project, LinkKind::Serial);
    port.SetPortIndex(kPlcLink);
    port.SetDeviceFile("modbus_rtu", true);
    m_project.GetComList().SetPort(kPlcLink, port);
}

std::unique_ptr<CUnitActVarRead> PartTest::Psw(int address)
{
    auto variable = Make<CUnitActVarRead>();
    variable->SetWordObject(kLocalLink);
    variable->address.value = address;
    return variable;
}

CUnitActVarRead& PartTest::Bind(CUnit& part, EXPROPERTY& link, int address)
{
    // The tree takes ownership of the new word, so the returned reference lives as long as the
    // part holds it.
    return *part.AttachContained(link, Psw(address));
}

UnitPtr PartTest::Load(const QByteArray& bytes, uint32_t version)
{
    CTArchive ar(bytes, kSameProjectContext.OfVersion(version));
    UnitPtr part = ReadUnits(ar, m_project);
    // Bytes left over mean that a reader stopped early, even if the part looks right.
    EXPECT_EQ(ar.BytesLeft(), 0);
    return part;
}

QByteArray Stored(const CUnit& part)
{
    CTArchive ar(kSameProjectContext);
    StoreWithContext(ar, part);
    return ar.GetBufferBytes();
}

QByteArray OwnStoredFields(const CUnit& part)
{
    CTArchive common(kSameProjectContext);
    CPartArchive tree(common, part.GetOwner());
    // The qualified call skips virtual dispatch, so just the shared fields are written; their
    // length plus the type id is where the class's own fields begin.
    part.Clone()->CUnit::Serialize(tree);
    return Stored(part).mid(sizeof(TypeId) + common.GetBufferLength());
}

QByteArray OldCommonForm(InsertCommand command)
{
    CTArchive ar;
    ar << command;
    ar.Write(Hex("0400 00 0000 00000000 01 00000000 ffffffff 00"));
    ar.WriteZeros(4 * sizeof(int32_t));
    ar.Write(Hex("ffffffff ffffffff").repeated(4));
    return ar.GetBufferBytes();
}

QByteArray Record(CUnit& part)
{
    CTArchive ar;
    CDownContext context(DownKind::OfflineSimulation);
    CRecordWriter::WriteTree(part, ar, context);
    return ar.GetBufferBytes();
}

QString Refusal(CUnit& part)
{
    try {
        Record(part);
        return {};
    } catch (const CArchiveException& error) {
        return error.GetErrorMessage();
    }
}
