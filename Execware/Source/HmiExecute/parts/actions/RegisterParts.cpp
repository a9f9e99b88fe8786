/*
 * Moves values between units and registers, both the panel's own areas and those of connected
 * devices. For the own areas, CInnerRegister picks the area and hands it to Access, which reads or
 * writes it at once. For devices, COuterRegister builds a request that goes to the ports. Device
 * reads note how they went in CDeviceReads, and a device write checks those notes before it sends
 * anything. CWriteValue serves both kinds of write and turns the source into the register's type.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/DeviceReads.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// What a write variable writes: its linked value, else the bytes that it stores.
class CWriteValue
{
public:
    // The length comes first in the record, but the link stands between it and the bytes, so it is
    // held until the link has been read.
    void Load(CRecordReader& in)
    {
        const uint32_t length = in.Raw().U32();
        m_link = in.Link();
        m_stored = in.Raw().Bytes(length);
    }

    /// A Byte for a bit too. Empty when the link gave no value, since writing 0 in its place could move a machine.
    CHmiDigital Get(CRunContext& run, DataType type) const
    {
        CHmiDigital source;
        // The stored bytes step in only when GetValue returns false. A link that returns true but
        // leaves the source empty leads to an empty value, and the writers then write nothing.
        if (!m_link.GetValue(run, source))
            source.SetBuffer(m_stored);
        CHmiDigital value;
        if (source.IsEmpty())
            return value;

        switch (type) {
        case DataType::Bit: value.SetByte(source.GetBool()); break;
        case DataType::Byte: value.SetByte(source.GetByte()); break;
        case DataType::Word: value.SetWord(source.GetWord()); break;
        case DataType::DWord:
            // A float keeps its bit pattern: 1.0 is written as 0x3F800000, not as 1.
            value.SetDWord(source.GetType() == CHmiDigital::Type::Float ? std::bit_cast<uint32_t>(source.GetFloat())
                                                                        : source.GetLong());
            break;
        case DataType::Block:
            // The stored bytes also set the greatest length: of a linked source of 10 bytes with 4
            // stored ones, the first 4 are written. A shorter source isn't padded.
            value.SetBuffer(source.GetData().first(std::min(source.GetData().size(), m_stored.size())));
            break;
        // Any other type leaves the value empty, which the writers take as nothing to write.
        default: break;
        }
        return value;
    }

private:
    CUnitLink m_link;
    // A view that doesn't own its bytes: the record's memory has to outlive this object.
    std::span<const uint8_t> m_stored;
};

/// A place in one of the panel's own register areas.
class CInnerRegister : public CHmiUnit
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        m_type = in.Code<DataType>();
        m_area = in.Code<Area>();
        m_address = in.I32();
        m_bit = in.I32();
        m_count = in.Raw().U16();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The texts of a real panel's file functions lie in an area that the PC doesn't have.
        constexpr Area kFileTextArea{5};
        switch (m_area) {
        case Area::Psb: return Access(run, run.Regs().psb, result);
        case Area::Psw: return Access(run, run.Regs().psw, result);
        case Area::Pfw: return Access(run, run.Regs().pfw, result);
        }
        // The file text area counts as success without calling Access, so the result stays
        // untouched. Any other area code fails with a message.
        return m_area == kFileTextArea
               || run.Fail(QCoreApplication::translate("Kestrum", "Page %1 uses the unknown register area %2.")
                               .arg(Page().GetNumber())
                               .arg(static_cast<int>(m_area)));
    }

    virtual bool Access(CRunContext& run, CRegister& area, CHmiDigital* result) = 0;

    int64_t BitNumber(CRunContext& run) const
    {
        const int64_t address = m_address(run);
        // PSB is addressed by the bit itself, so m_bit isn't even evaluated for it. In the word
        // areas the bit counts from the start of the addressed word. The 64-bit address keeps the
        // product from overflowing an int.
        return m_area == Area::Psb ? address : address * CRegister::kWordArea + m_bit(run);
    }

    DataType m_type = DataType::Word;
    Area m_area = Area::Psw;
    LinkedInt m_address;
    LinkedInt m_bit;
    int m_count = 0;
};

/// Reads PSB, PSW or PFW.
class CReadInnerRegister final : public CInnerRegister
{
    // Must agree with Access, which gives no bytes for a block of PSB.
    bool GivesBytes() const override { return m_type == DataType::Block && m_area != Area::Psb; }

    std::optional<BlockRead> AsBlockRead(CRunContext& run) const override
    {
        // The return below takes every area but Psw for Pfw, so the others must be turned away
        // here. The last comparison relies on Pfw having the highest code of the three areas.
        if (m_type != DataType::Block || m_area == Area::Psb || m_area > Area::Pfw)
            return {};
        return BlockRead{m_area == Area::Psw ? run.Regs().psw : run.Regs().pfw, m_address.link, m_address.stored,
                         m_count};
    }

    const CRegister* ReadArea(CRunContext& run) const override
    {
        // A bit read has no area to offer, and neither has PSB.
        if (m_type == DataType::Bit)
            return nullptr;
        return m_area == Area::Psw ? &run.Regs().psw : m_area == Area::Pfw ? &run.Regs().pfw : nullptr;
    }

    /// A word of PSW or PFW at the slot, or at the slot plus a constant.
    std::optional<SlotWord> AsSlotWord(CRunContext& run, const SlotWalk& walk) const override
    {
        if (m_type != DataType::Word || (m_area != Area::Psw && m_area != Area::Pfw))
            return {};
        const CRegister& area = m_area == Area::Psw ? run.Regs().psw : run.Regs().pfw;
        // An address that is the slot itself means offset 0. Otherwise the address must be the
        // output of a unit that knows its offset, such as a CArith that adds 5 to the slot, which
        // gives 5.
        if (walk.IsReadBy(m_address.link))
            return SlotWord{area, 0};
        const LinkTarget* address = m_address.link.Target();
        const std::optional<int32_t> offset =
            address && address->kind == LinkKind::Output ? address->unit->AsSlotOffset(walk) : std::nullopt;
        return offset ? std::optional<SlotWord>(SlotWord{area, *offset}) : std::nullopt;
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        // Without a result there is nothing to read, and the address links aren't evaluated
        // either. Access relies on this check, as it uses the result without testing it.
        return !result || CInnerRegister::Execute(run, canvas, result);
    }

    bool Access(CRunContext& run, CRegister& area, CHmiDigital* result) override
    {
        if (m_type == DataType::Bit) {
            result->SetBool(area.GetBit(BitNumber(run)));
        } else if (m_type == DataType::Word) {
            result->SetWord(area.GetWord(m_address(run)));
        } else if (m_type == DataType::DWord) {
            result->SetDWord(area.GetDWord(m_address(run)));
        } else if (m_type == DataType::Block && m_area != Area::Psb) {
            const int address = m_address(run);
            // The count is in words, so 3 needs 6 bytes. The buffer is zeroed first, so whatever
            // Read doesn't fill is 0 and not left from the last pass. As a member it outlives the
            // call, until the next block read assigns it again.
            m_block.assign(m_count * sizeof(uint16_t), 0);
            area.Read(address, m_block);
            result->SetBuffer(m_block);
        } else if (m_type == DataType::Block || m_type == DataType::Byte) {
            // Bytes, and blocks of PSB, give an empty result but no failure.
            result->Clear();
        }
        return true;
    }

    std::vector<uint8_t> m_block;
};

/// Writes PSB, PSW or PFW.
class CWriteInnerRegister final : public CInnerRegister
{
    void LoadFields(CRecordReader& in) override
    {
        // The place comes before the value in the record, so the base has to load first.
        CInnerRegister::LoadFields(in);
        m_value.Load(in);
    }

    bool Access(CRunContext& run, CRegister& area, CHmiDigital* result) override
    {
        // The place is a bit number for a bit and the plain address for the other types. It is
        // evaluated before the value, so the address links run first.
        const int64_t place = m_type == DataType::Bit ? BitNumber(run) : m_address(run);
        const CHmiDigital value = m_value.Get(run, m_type);
        // An empty value or a Byte register is skipped without an error.
        if (value.IsEmpty() || m_type == DataType::Byte)
            return Done(result);
        if (m_type == DataType::Bit)
            area.SetBit(place, value.GetBool());
        else
            area.Write(place, value.GetData());
        return Done(result);
    }

    CWriteValue m_value;
};

/// A register of a device. The operand is its station.
class COuterRegister : public CActUnit
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        m_type = in.Code<DataType>();
        m_port = in.Raw().U8();
        in.Raw().U16(); // the network number
        m_operand = in.U16();
        m_objectType = in.Raw().U8();
        m_address = in.I32();
        m_subAddress = in.I32();
        m_count = in.Raw().U16();
    }

    // Relies on the order of DataType: Bit has to be the first and Block the last of the usable
    // types. Both device reads leave their result alone for a type outside that range.
    bool HasValueOnPc() const { return m_type >= DataType::Bit && m_type <= DataType::Block; }
    bool GivesBytes() const override { return m_type == DataType::Block; }

    tagCOM_REQUEST Request(CRunContext& run, RequestKind kind) const
    {
        return {kind, m_operand(run), m_objectType, m_type, m_address(run), m_subAddress(run), m_count};
    }

    /// The same exchange serves both directions.
    void OrderWords(CRunContext& run, CHmiDigital& value) const
    {
        // Swaps the two words, 0x11112222 to 0x22221111. Doing it twice restores the number, so
        // reads and writes can share it.
        if (m_type == DataType::DWord && run.Ports().IsDWordSwapped(m_port))
            value.SetDWord(std::rotl(static_cast<uint32_t>(value.GetLong()), 16));
    }

    DataType m_type = DataType::Word;
    int m_port = 0;

private:
    int m_objectType = 0;
    LinkedInt m_address;
    LinkedInt m_subAddress;
    int m_count = 0;
};

/// Reads a device's register on request.
class CReadOuterRegister final : public COuterRegister
{
    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (!result || !HasValueOnPc())
            return true;
        const tagCOM_REQUEST request = Request(run, RequestKind::ReadOnce);
        CHmiDigital value;
        // A value that the ports already know is preferred; Read is called only when there is
        // none.
        Reading reading = run.Ports().ReadKnown(m_port, request, value);
        if (reading == Reading::None)
            reading = run.Outside([&] { return run.Ports().Read(m_port, request, value); });
        // An empty value is noted as None whatever the ports reported, so that a write depending
        // on it is held back. The result then keeps its former content, since the value was read
        // into a local.
        CDeviceReads::Note(value.IsEmpty() ? Reading::None : reading);
        if (!value.IsEmpty()) {
            OrderWords(run, value);
            *result = value;
        }
        return true;
    }
};

/// Takes a device's register out of one of the frames that its page polls.
class CReadFrame final : public COuterRegister
{
    void LoadFields(CRecordReader& in) override
    {
        COuterRegister::LoadFields(in);
        // These two tell which of the page's frames holds the register and at which byte it
        // starts.
        m_frame = in.Raw().U16();
        m_byteOffset = in.Raw().U16();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        if (!result || !HasValueOnPc())
            return true;
        const FramePosition position{Page().Frames(), m_frame, m_byteOffset};
        const Reading reading = run.Ports().ReadFrame(m_port, Request(run, RequestKind::ReadOnce), position, *result);
        CDeviceReads::Note(reading);
        // Unlike CReadOuterRegister, a missing value clears the result and returns false.
        if (reading == Reading::None) {
            result->Clear();
            return false;
        }
        OrderWords(run, *result);
        return true;
    }

    int m_frame = 0;
    int m_byteOffset = 0;
};

/// Queues a write of a device's register.
class CWriteOuterRegister final : public COuterRegister
{
    void LoadFields(CRecordReader& in) override
    {
        COuterRegister::LoadFields(in);
        m_value.Load(in);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // Calculations take a missing value for 0, so "add 1" would write 1, and a linked address would be 0. A value
        // that a device gave before its latest read failed is no longer so, and a copy of it would pass for fresh.
        const CDeviceReads reads;
        // The notes above must be opened before this line: evaluating the address and the value
        // may itself read devices, and those reads have to be counted.
        const tagCOM_REQUEST request = Request(run, RequestKind::Write);
        CHmiDigital value = m_value.Get(run, m_type);
        // One read that isn't the latest, be it for the address or the value, stops the write. The
        // action still ends like a finished one.
        if (reads.AllLatest() && !value.IsEmpty()) {
            // The swap comes after the value has been turned into the register's type, as it works
            // on the whole 32 bits.
            OrderWords(run, value);
            run.Ports().Write(m_port, request, value);
        }
        return Done(result);
    }

    CWriteValue m_value;
};

} // namespace

void AddRegisterParts(CUnitFactory& factory)
{
    factory.Add<CReadInnerRegister>(PanelCode::ReadInnerRegister);
    factory.Add<CReadOuterRegister>(PanelCode::ReadOuterRegister);
    factory.Add<CReadFrame>(PanelCode::ReadFrame);
    factory.Add<CWriteInnerRegister>(PanelCode::WriteInnerRegister);
    factory.Add<CWriteOuterRegister>(PanelCode::WriteOuterRegister);
}

} // namespace kestrum
