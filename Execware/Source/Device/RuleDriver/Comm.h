#pragma once

#include "Device/RuleDriver/Operation.h"
#include "Device/RuleDriver/Protocol.h"

namespace kestrum::rules {

/// The rules of one device. Nothing in it changes once it is loaded, so any number of threads may use it.
class CComm
{
public:
    /// Throws BadRules.
    explicit CComm(CBlob blob);

    ComResult Execute(ICommuPort& port, int portIndex, const tagCOM_REQUEST& request, const CModule* checksums,
                      const CHmiDigital& value, CHmiDigital& result) const;
    bool SetReadResult(const tagCOM_REQUEST& request, CHmiDigital& value, const IFrameData& frame, int offset) const;
    /// 0 for an unknown object type.
    int GetBitLength(const tagCOM_REQUEST& request) const;
    int GetMostElements(const tagCOM_REQUEST& request) const;

private:
    enum Operation {
        ReadBit,
        ReadByte,
        ReadWord,
        ReadDWord,
        ReadRegs,
        SetBitOn,
        SetBitOff,
        WriteByte,
        WriteWord,
        WriteDWord,
        WriteRegs,
        CyclicRead,
        OperationCount
    };

    struct CDeviceObject
    {
        /// Each a rule's index plus 1.
        std::array<uint8_t, OperationCount> rules{};
        int bitLength = 0;
        /// The type that serves this one's cyclic reads.
        size_t toObjectType = 0;
        int maxElements = 0;
        std::unique_ptr<COperation> bitPosition;
    };

    const CDeviceObject* GetDeviceObject(const tagCOM_REQUEST& request) const;
    const CProtocol* FindProtocol(const CDeviceObject& object, const tagCOM_REQUEST& request,
                                  const CHmiDigital& value) const;
    static ComResult RunInChunks(ICommuPort& port, const CProtocol& rule, const Job& whole, int maxElements,
                                 CHmiDigital& result);

    std::vector<CProtocol> m_rules;
    std::vector<CDeviceObject> m_objects;
};

} // namespace kestrum::rules
