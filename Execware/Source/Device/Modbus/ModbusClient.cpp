/*
 * Turns a read or write request of the runtime into Modbus TCP frames, sends them over the given
 * port and checks the answers. CommDevice looks up the area of the object type and hands the
 * request to a CExchange made for that one call. Its Read and Write match the data type against
 * the area, ModbusRead and ModbusWrite build the PDU, and Transact adds the header and finds the
 * answer that belongs to it. The transaction counter belongs to the client and outlives the
 * exchange. SetReadResult needs no port: it cuts one bit out of frame data handed to it.
 */
#include "Device/Modbus/ModbusClient.h"

#include <QtEndian>

#include <algorithm>

namespace kestrum::modbus {
namespace {

// Limits one read, in bits as well as in registers. The answer with 123 registers takes 2 + 246 =
// 248 bytes, which fits in kLongestPdu.
constexpr int kMostElements = 123;
// A full chunk makes a PDU of 6 + 240 = 246 bytes, again within kLongestPdu.
constexpr int kRegistersPerWrite = 120;
constexpr int kAddressCount = 0x10000;
/// Transaction, protocol, length and unit.
constexpr size_t kHeaderSize = 7;
constexpr size_t kLongestPdu = 253;
/// Function, address and quantity, which start every request and are the whole answer to a write.
constexpr size_t kAddressedPduSize = 5;

using Bytes = QVarLengthArray<uint8_t, kHeaderSize + kLongestPdu>;

std::span<const uint8_t> SpanOf(const Bytes& bytes)
{
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

// Drops everything above the low 16 bits, so the transaction counter may run past 0xFFFF and
// simply wraps on the line.
void AppendWord(Bytes& bytes, uint32_t word)
{
    bytes.append(static_cast<uint8_t>(word >> 8));
    bytes.append(static_cast<uint8_t>(word));
}

/// Registers travel with their high byte first, and values hold the low one first.
void SwapWordBytes(Bytes& bytes)
{
    for (qsizetype index = 0; index + 1 < bytes.size(); index += 2)
        std::swap(bytes[index], bytes[index + 1]);
}

/// One request of the runtime, which may take several transactions.
class CExchange
{
public:
    // Keeps references to the port, the request and the counter, so it mustn't outlive the call
    // that made it. The area is a copy.
    CExchange(ICommuPort& port, const tagCOM_REQUEST& request, Area area, std::atomic<uint32_t>& transactions)
        : m_port(port), m_request(request), m_area(area), m_transactions(transactions)
    {}

    bool Read(CHmiDigital& result)
    {
        const bool bits = m_area.IsBitArea();
        // A cyclic read takes its elements as they are, whatever the data type says.
        if (m_request.kind == RequestKind::CyclicRead)
            return ModbusRead(m_request.count, result);
        // In a bit area the count is in bits, even for bytes. The wider types come only from
        // registers.
        switch (m_request.dataType) {
        case DataType::Bit: return bits ? ModbusRead(1, result) : ReadRegisterBit(result);
        case DataType::Byte: return bits && ModbusRead(m_request.count, result);
        case DataType::Word: return !bits && ModbusRead(1, result);
        case DataType::DWord: return !bits && ModbusRead(2, result);
        case DataType::Block: return !bits && ModbusRead(m_request.count, result);
        default: return false;
        }
    }

    bool Write(const CHmiDigital& value)
    {
        // Refuses an area without a write function, and also a mixed pair: neither one bit of a
        // register nor a word in a bit area can be written.
        if (m_area.write == Function::None || m_area.IsBitArea() != (m_request.dataType == DataType::Bit))
            return false;
        // Stored low byte first on every machine, so a double word goes out low word first:
        // 0x12345678 puts 0x5678 in the first register and 0x1234 in the next. A word uses just
        // the first two bytes.
        const quint32_le number(m_request.dataType == DataType::Word ? value.GetWord()
                                                                     : static_cast<uint32_t>(value.GetLong()));
        const std::span numberBytes(reinterpret_cast<const uint8_t*>(&number), sizeof number);
        switch (m_request.dataType) {
        case DataType::Bit: return CanAddress(1) && ModbusWrite(m_request.address, 1, {value.GetBool()});
        case DataType::Word: return WriteChunked(1, numberBytes);
        case DataType::DWord: return WriteChunked(2, numberBytes);
        case DataType::Byte:
        case DataType::Block: return WriteChunked(m_request.count, value.GetData());
        default: return false;
        }
    }

private:
    bool CanAddress(int count) const
    {
        // Summed in 64 bits, so that a huge address can't overflow. With offset 0, address 65535
        // passes for one element but not for two.
        return m_request.address >= 0 && count > 0
               && int64_t{m_area.offset} + m_request.address + count <= kAddressCount;
    }

    bool ModbusRead(int count, CHmiDigital& result)
    {
        if (count > kMostElements || !CanAddress(count))
            return false;
        const bool bits = m_area.IsBitArea();
        // Bits come packed eight to a byte: 10 bits take 2 bytes, while 10 registers take 20.
        const int size = bits ? (count + 7) / 8 : 2 * count;
        Bytes answer;
        // The answer is the function, the number of data bytes and the data. Its length is
        // compared first, so answer[1] is read only when it exists.
        if (!Transact(BeginPdu(m_area.read, m_request.address, count), answer) || answer.size() != 2 + size
            || answer[1] != size)
            return false;
        answer.remove(0, 2);
        // Bits beyond the count are cleared in the last byte: for 10 bits the mask is (1 << 2) - 1
        // = 3. A multiple of 8 must skip this, as its mask would be 0 and wipe a full byte.
        if (!bits)
            SwapWordBytes(answer);
        else if (count % 8 != 0)
            answer.last() &= static_cast<uint8_t>((1 << count % 8) - 1);
        result.SetBuffer(SpanOf(answer));
        return true;
    }

    bool ReadRegisterBit(CHmiDigital& result)
    {
        CHmiDigital word;
        if (m_request.subAddress < 0 || m_request.subAddress > 15 || !ModbusRead(1, word))
            return false;
        result.SetBool(word.GetWord() >> m_request.subAddress & 1);
        return true;
    }

    bool WriteChunked(int count, std::span<const uint8_t> data)
    {
        // The range is checked as a whole before anything is sent. It also bounds the count, so
        // doubling it can't overflow.
        if (!CanAddress(count) || std::ssize(data) < 2 * count)
            return false;
        // 200 registers go out as 120 and then 80, the second part at address + 120. When a later
        // part fails, the earlier ones stay written.
        for (int sent = 0; sent < count; sent += kRegistersPerWrite) {
            const int registers = std::min(kRegistersPerWrite, count - sent);
            Bytes chunk(data.begin() + 2 * sent, data.begin() + 2 * (sent + registers));
            SwapWordBytes(chunk);
            if (!ModbusWrite(m_request.address + sent, registers, chunk))
                return false;
        }
        return true;
    }

    bool ModbusWrite(int address, int count, const Bytes& data)
    {
        Bytes pdu = BeginPdu(m_area.write, address, count);
        pdu.append(static_cast<uint8_t>(data.size()));
        pdu.append(data.data(), data.size());
        Bytes answer;
        // A write is confirmed by an echo of its function, address and quantity, so exactly those
        // five bytes must come back.
        return Transact(pdu, answer) && std::ranges::equal(answer, SpanOf(pdu).first(kAddressedPduSize));
    }

    Bytes BeginPdu(Function function, int address, int count) const
    {
        Bytes pdu{static_cast<uint8_t>(function)};
        AppendWord(pdu, static_cast<uint32_t>(m_area.offset + address));
        AppendWord(pdu, static_cast<uint32_t>(count));
        return pdu;
    }

    /// True when the answer is this request's, from its unit, and no exception; it is taken off the line whole anyway.
    /// A whole frame of another transaction, such as an answer that came twice, is passed over for the request's own.
    bool Transact(const Bytes& pdu, Bytes& answer)
    {
        Bytes frame;
        AppendWord(frame, ++m_transactions);
        AppendWord(frame, 0);
        AppendWord(frame, static_cast<uint32_t>(1 + pdu.size()));
        frame.append(static_cast<uint8_t>(m_request.station));
        frame.append(pdu.data(), pdu.size());
        if (!m_port.IsOpen() || !m_port.Send(SpanOf(frame)))
            return false;

        std::array<uint8_t, kHeaderSize> header{};
        for (bool again = false;; again = true) {
            if ((again ? m_port.ReceiveAgain(header) : m_port.Receive(header)) != ComResult::Done)
                return false;
            // The length counts the unit, which is already in the header, so length - 1 bytes are
            // still to come. At least 2 means that the answer has a function byte to compare.
            const size_t length = qFromBigEndian<uint16_t>(&header[4]);
            if (length < 2 || length > 1 + kLongestPdu) {
                // There is no telling where the next answer would start.
                m_port.Close();
                return false;
            }
            answer.resize(static_cast<qsizetype>(length - 1));
            if (m_port.Receive({answer.data(), length - 1}) != ComResult::Done)
                return false;
            // The body has been taken off the line by now, so the next round starts at a header.
            if (!std::equal(header.begin(), header.begin() + 2, frame.begin()))
                continue;
            // An answer of another unit, as a gateway may pass on, holds another station's values.
            constexpr size_t kUnit = kHeaderSize - 1;
            // An exception comes back with the high bit of the function set, such as 0x83 for 3,
            // and so fails the last comparison.
            return std::equal(header.begin() + 2, header.begin() + 4, frame.begin() + 2)
                   && header[kUnit] == frame[kUnit] && answer[0] == pdu[0];
        }
    }

    ICommuPort& m_port;
    const tagCOM_REQUEST& m_request;
    const Area m_area;
    std::atomic<uint32_t>& m_transactions;
};

} // namespace

ComResult CModbusClient::CommDevice(ICommuPort& port, const tagCOM_REQUEST& request, const CHmiDigital* value,
                                    CHmiDigital& result)
{
    const std::optional<Area> area = m_findArea(request.objectType);
    if (!area)
        return ComResult::Failed;
    CExchange exchange(port, request, *area, m_transactions);
    const bool reads = request.kind == RequestKind::CyclicRead || request.kind == RequestKind::ReadOnce;
    // A write without a value fails before anything is sent, and so does an unknown kind of
    // request.
    const bool done =
        reads ? exchange.Read(result) : request.kind == RequestKind::Write && value && exchange.Write(*value);
    return done ? ComResult::Done : ComResult::Failed;
}

int CModbusClient::SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const IFrameData& frame,
                                 int offset) const
{
    if (request.kind != RequestKind::ReadOnce)
        return 0;
    // Both kinds of area come down to a bit within one byte: address 13 in a bit area and
    // subaddress 13 of a register both pick bit 5. For a bit area this relies on the byte at the
    // offset starting at an address divisible by 8.
    if (const std::optional<Area> area = m_findArea(request.objectType); area && request.dataType == DataType::Bit) {
        // For bits 8 to 15 of a register the offset is already that of its high byte.
        uint8_t byte = 0;
        frame.ReadBytes(offset, {&byte, 1});
        value.SetBool(byte >> ((area->IsBitArea() ? request.address : request.subAddress) & 7) & 1);
    }
    return 1;
}

// Gives the same limit that ModbusRead enforces, or 0 for an object type without an area.
int CModbusClient::MostElements(const tagCOM_REQUEST& request) const
{
    return m_findArea(request.objectType) ? kMostElements : 0;
}

} // namespace kestrum::modbus
