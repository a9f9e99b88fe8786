#pragma once

#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/parts/actions/ItemType.h"

#include <memory>
#include <optional>
#include <vector>

class CDeviceObject;
class CUnit;
class CUnitActOpteCompare;
class CUnitActOpteLogic;
class CUnitActQueue;
class CUnitActStruct;
class CUnitActVar;
struct STRUCT_DATA;

/// The ring in which a sampling part keeps its records, in the panel's own words: a head at its base A, a tail at
/// A + 2, each of two words, and the records from A + 4. The sampling part is a tree of fixed shape:
///
///   (1)          If the start-up bit (1, -1) is on: (1, 1, 1) writes A + 4 into the head, (1, 1, 2) into the tail
///   (2)          If the pulse (2, -1) fires:
///   (2, 1)         the record group, whose published property 5 is the whole record of
///   (2, 1, 1)      the structure, whose members are the sampled registers and then the clock words;
///   (2, 1, 2)      the queue, which steps the head, reading head and tail through (2, 1, 2, -1) and (2, 1, 2, -2);
///   (2, 1, 3-4)    the writes that put the new head and tail back at A and A + 2;
///   (2, 1, 5)      the write of the record block at the head.
namespace ring {

constexpr int kTailOffset = 2;
constexpr int kRecordsOffset = 4;

/// The published property of the record group that carries the whole record.
constexpr int kRecordProperty = 5;

/// The clock words PSW30 to PSW35, year to second, in BCD. Bit i of a clock mask stands for PSW(30 + i).
constexpr int kFirstClockWord = 30;
constexpr int kClockWords = 6;
constexpr uint8_t kAllClockWords = 0x3F;

/// PSW is lost at every start, PFW only when its file is: the ring starts afresh on PSB31 or PSB30.
int StartupBit(uint8_t objectType);

/// A period travels in 16 bits; a ring's count and a record's members in one byte each, and the record length too.
constexpr int kLongestPeriod = 65535;
constexpr int kMostRecords = 65535;
constexpr int kMostMembers = 255;
constexpr int kMostRecordWords = 255;

/// The size class of a variable's values as a member of a record, or none for a width that the panel can't keep
/// there. Bits and bytes are kept as words, so that every member takes whole registers.
std::optional<ItemType> MemberType(const CUnitActVar& variable);
/// The registers of a record whose members have these types. One rule, for the queue's record length and for the
/// block that writes the record. A string member takes as many bytes as its value says, which only the record knows.
int RecordWords(const std::vector<ItemType>& types);
int RecordWords(const CUnitActStruct& record);

/// The words of a ring of so many records of so many words: the head, the tail, and one slot more than it keeps.
int64_t RingWords(int records, int recordWords);
/// Whether `words` from the word `base` of `area` end at its last word or before it, as the project sizes the area. An
/// area without a range, such as a PLC's table that its catalogue doesn't size, holds any.
bool FitsItsArea(const CDeviceObject* area, int64_t base, int64_t words);

bool IsClockMember(const CUnitActVar& variable);
/// The variables of the members that aren't clock words, in order.
std::vector<const CUnitActVar*> SampledVariables(const CUnitActStruct& record);
/// Of the clock members of a structure.
uint8_t ClockMask(const CUnitActStruct& record);
/// Replaces the clock members by those of the mask, at the end.
void SetClockMembers(CUnitActStruct& record, uint8_t mask);

/// Appends a member that reads `variable`, which the structure then owns.
void AppendMember(CUnitActStruct& record, std::unique_ptr<CUnitActVar> variable);
/// Removes the members that aren't clock words, and inserts these in their place, in order.
void SetSampledMembers(CUnitActStruct& record, std::vector<std::unique_ptr<CUnitActVar>> variables);

/// A sampling part, reached by the paths above. Each of them throws std::out_of_range when the part lacks a sub-part.
class CSampler
{
public:
    explicit CSampler(CUnit& root);

    CUnit& Root() const { return m_root; }
    CUnitActStruct& Record() const;
    CUnitActQueue& Queue() const;
    CUnit& Pulse() const;
    /// The head word: its device, object and address say where the ring lies.
    CUnitActVar& Head() const;

    /// Lays the ring out from this word on: its pointers, the start-up writes and bit, and the record block.
    void Place(const CUnitActVar& base);
    /// The ring's records: one more slot than that is kept free.
    int Capacity() const;
    void SetCapacity(int records);
    /// Takes the record length from the structure's members into the queue and the record block, and publishes
    /// the whole record anew.
    void UpdateRecordLength();
    /// Gives a permit block of the pulse the ring's head and end. Place, SetCapacity and UpdateRecordLength do it
    /// too; a page that has just given the pulse its block calls it.
    void FollowPermit();

private:
    CUnit& m_root;
};

/// What lets a sampling pulse fire, when it is a block of this shape in the pulse's permit link:
///
///   P            And of the control, its left operand (1, or a bit in its link), and X, its right operand;
///   X = (P, -1)    Or of the mode, its left operand (1 goes round, 0 stops; or a register in its link), and Y;
///   Y = (X, -1)      "the head lies before the end": Less, unsigned, of Z and the end address of the ring,
///   Z = (Y, -1)        a read of the ring's head word at A.
///
/// The end address is A + 4 + records x record length, the slot that the head reaches with the last record that the
/// ring keeps; so a ring that stops takes as many records as it holds and no more.
class CPermit
{
public:
    /// Throws std::out_of_range for a block of another shape.
    explicit CPermit(CUnit& block);
    /// The block that a pulse's permit link holds, if it is one of this shape.
    static std::optional<CPermit> Of(CUnit& pulse);

    CUnitActOpteLogic& Control() const { return m_control; }
    CUnitActOpteLogic& Mode() const { return m_mode; }
    CUnitActOpteCompare& End() const { return m_end; }
    CUnitActVar& Position() const { return m_position; }

    /// Reads `head` and ends where a ring of this many records of this length ends.
    void Follow(const CUnitActVar& head, int records, int recordWords);

private:
    CUnitActOpteLogic& m_control;
    CUnitActOpteLogic& m_mode;
    CUnitActOpteCompare& m_end;
    CUnitActVar& m_position;
};

} // namespace ring
