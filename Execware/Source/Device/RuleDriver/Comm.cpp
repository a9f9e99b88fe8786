#include "Device/RuleDriver/Comm.h"

#include "DriverApi/RuleCodes.h"

namespace kestrum::rules {
namespace {

/// In the place of a rule's number: a read is served like that of the next larger data type.
constexpr uint8_t kFallThrough = 255;

bool IsServedDataType(DataType type)
{
    return type >= DataType::Bit && type <= DataType::Block;
}

} // namespace

CComm::CComm(CBlob blob)
{
    const int ruleCount = blob.U8();
    const bool usesCharacters = blob.U8() != 0;
    for (int index = 0; index < kUnusedHeaderBytes; ++index)
        blob.U8();
    for (int index = 0; index < ruleCount; ++index)
        m_rules.emplace_back(blob, usesCharacters);

    m_objects.resize(blob.U8());
    for (CDeviceObject& object : m_objects) {
        for (uint8_t& rule : object.rules)
            rule = blob.U8();
        object.bitLength = blob.U8();
        object.toObjectType = blob.U8();
        object.maxElements = blob.U16();
    }
    blob.U8(); // The count once more.
    for (CDeviceObject& object : m_objects)
        object.bitPosition = COperation::ParseExpression(blob);
}

const CComm::CDeviceObject* CComm::GetDeviceObject(const tagCOM_REQUEST& request) const
{
    auto index = static_cast<size_t>(request.objectType);
    // A chain that is longer than the list is a loop.
    for (size_t steps = 0; index < m_objects.size() && steps < m_objects.size(); ++steps) {
        const CDeviceObject& object = m_objects[index];
        if (request.kind != RequestKind::CyclicRead || object.toObjectType == index)
            return &object;
        index = object.toObjectType;
    }
    return nullptr;
}

const CProtocol* CComm::FindProtocol(const CDeviceObject& object, const tagCOM_REQUEST& request,
                                     const CHmiDigital& value) const
{
    const auto typeIndex = static_cast<size_t>(request.dataType) - static_cast<size_t>(DataType::Bit);
    size_t operation = CyclicRead;
    if (request.kind == RequestKind::ReadOnce && IsServedDataType(request.dataType)) {
        operation = ReadBit + typeIndex;
        while (operation < ReadRegs && object.rules[operation] == kFallThrough)
            ++operation;
    } else if (request.kind == RequestKind::Write && IsServedDataType(request.dataType)) {
        operation = request.dataType == DataType::Bit && value.GetBool() ? size_t{SetBitOn} : SetBitOff + typeIndex;
    } else if (request.kind != RequestKind::CyclicRead) {
        return nullptr;
    }
    const size_t number = object.rules[operation] == kFallThrough ? 1 : object.rules[operation];
    return number >= 1 && number <= m_rules.size() ? &m_rules[number - 1] : nullptr;
}

ComResult CComm::Execute(ICommuPort& port, int portIndex, const tagCOM_REQUEST& request, const CModule* checksums,
                         const CHmiDigital& value, CHmiDigital& result) const
{
    result.Clear();
    const CDeviceObject* object = GetDeviceObject(request);
    const CProtocol* rule = object ? FindProtocol(*object, request, value) : nullptr;
    if (!rule)
        return ComResult::CannotBuild;
    const Job job{request, object->bitLength, portIndex, checksums, value};
    if (job.IsCyclic() || request.dataType != DataType::Block)
        return rule->RunFrames(port, job, result);
    return RunInChunks(port, *rule, job, object->maxElements, result);
}

ComResult CComm::RunInChunks(ICommuPort& port, const CProtocol& rule, const Job& whole, int maxElements,
                             CHmiDigital& result)
{
    const int count = whole.request.count;
    // Chunks of bits have to be whole bytes, to be cut from the value and joined again.
    if (whole.bitLength % 8 != 0 && count > maxElements)
        maxElements -= maxElements % 8;
    std::span<const uint8_t> unsent = whole.value.GetData();
    if (count <= 0 || maxElements == 0 || (whole.IsWrite() && unsent.size() < whole.Bytes()))
        return ComResult::CannotBuild;

    Bytes received;
    for (int64_t done = 0; done < count; done += maxElements) {
        tagCOM_REQUEST request = whole.request;
        request.address = static_cast<int32_t>(request.address + done);
        request.subAddress = 0;
        request.count = static_cast<int32_t>(std::min<int64_t>(maxElements, count - done));
        CHmiDigital value;
        const Job chunk{request, whole.bitLength, whole.portIndex, whole.checksums, value};
        if (whole.IsWrite()) {
            value.SetBuffer(unsent.first(chunk.Bytes()));
            unsent = unsent.subspan(chunk.Bytes());
        }
        CHmiDigital answer;
        if (const ComResult code = rule.RunFrames(port, chunk, answer); code != ComResult::Done)
            return code;
        if (whole.IsWrite())
            continue;
        if (answer.GetData().size() < chunk.Bytes())
            return ComResult::Failed;
        std::ranges::copy(answer.GetData().first(chunk.Bytes()), std::back_inserter(received));
    }
    result.SetBuffer(received);
    return ComResult::Done;
}

bool CComm::SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const IFrameData& frame, int offset) const
{
    const CDeviceObject* object = GetDeviceObject(request);
    if (request.kind != RequestKind::ReadOnce || !object)
        return false;
    const int bitLength = object->bitLength;
    const Job job{request, bitLength, 0, nullptr, value};
    const auto read = [&](size_t length) {
        Bytes bytes(length);
        frame.ReadBytes(offset, bytes);
        return bytes;
    };

    if (request.dataType == DataType::Block) {
        value.SetBuffer(read(job.Bytes()));
    } else if (request.dataType == DataType::Bit) {
        if (bitLength != 1 && bitLength != 8 && bitLength != 16 && bitLength != 32)
            return true;
        const CHmiDigital element = NumberOf(read(static_cast<size_t>(bitLength + 7) / 8));
        const uint32_t bit = object->bitPosition->Evaluate(job, element);
        const uint32_t bits = bitLength <= 8 ? element.GetByte() : element.GetUnsigned();
        value.SetBool(bit < 32 && (bits >> bit & 1));
    } else if (IsServedDataType(request.dataType)) {
        // The cyclic read has put each element in order; what is left is the order among the value's elements.
        const CProtocol* rule = FindProtocol(*object, request, value);
        ByteOrder order = rule ? rule->GetOrder() : ByteOrder{};
        order.swapBytes &= request.dataType == DataType::Word ? bitLength <= 8 : bitLength == 8;
        order.swapWords &= bitLength == 8 || bitLength == 16;
        Bytes bytes = read(job.Bytes());
        order.Apply(bytes, bytes.size());
        value = NumberOf(bytes);
    }
    return true;
}

int CComm::GetBitLength(const tagCOM_REQUEST& request) const
{
    const CDeviceObject* object = GetDeviceObject(request);
    return object ? object->bitLength : 0;
}

int CComm::GetMostElements(const tagCOM_REQUEST& request) const
{
    const CDeviceObject* object = GetDeviceObject(request);
    return object ? object->maxElements : 0;
}

} // namespace kestrum::rules
