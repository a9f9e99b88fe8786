#pragma once

#include "Support/Test.h"

#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"

/// A project for parts to belong to: an 800 x 480 panel with 16-bit coordinates and a Modbus device on the PLC port.
class PartTest : public testing::Test
{
protected:
    PartTest();

    template <class Unit>
    std::unique_ptr<Unit> Make()
    {
        return std::make_unique<Unit>(m_project);
    }
    /// A read of one of the panel's own words.
    std::unique_ptr<CUnitActVarRead> Psw(int address);
    /// Makes a word of the panel compute a property of `part`.
    CUnitActVarRead& Bind(CUnit& part, EXPROPERTY& link, int address = 300);
    /// Reads a tree of that version, which must take all the bytes.
    UnitPtr Load(const QByteArray& bytes, uint32_t version = kSchemaVersion);

    CHstyProject m_project;
};

/// The stored form of a tree, attached parts included.
QByteArray Stored(const CUnit& part);
/// What the class stores after the form that all parts share.
QByteArray OwnStoredFields(const CUnit& part);
/// The shared form of a part without sub-units in a file before version 100, for the class's old fields to follow.
QByteArray OldCommonForm(InsertCommand command);

/// The panel records of a tree, as the offline simulator gets them.
QByteArray Record(CUnit& part);
/// The record of what PartTest::Bind makes for word 300, to go into expected bytes.
inline const QByteArray kPsw300Record = Hex("1b 00 0000 0000 03 01 2c010000 00000000 0000");
/// The message with which the record is refused; empty if it isn't.
QString Refusal(CUnit& part);
