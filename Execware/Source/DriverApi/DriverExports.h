#pragma once

// The functions that drivers export. A network driver has the first two; a serial one has the second and the rest.
// Either may have "_GetMostElements@8".

#include "DriverApi/ComRequest.h"
#include "DriverApi/CommuPort.h"
#include "DriverApi/HmiDigital.h"

class CModule;

namespace kestrum {

/// What a cyclic read brought.
class IFrameData
{
public:
    /// Goes on in the frame that continues this one; what lies beyond that reads as zeros.
    virtual void ReadBytes(int offset, std::span<uint8_t> bytes) const = 0;

protected:
    ~IFrameData() = default;
};

/// The IP protocol numbers.
enum class Transport : int32_t { Tcp = 6, Udp = 17 };

/// "_CommDevice@28" of a network driver. `value` is what a write sends, `result` takes what a read brings.
using NetCommDeviceFunction = ComResult(ICommuPort* port, const tagCOM_REQUEST* request, const CHmiDigital* value,
                                        CHmiDigital* result, Transport transport, int, int);

/// "_SetReadResut@20": cuts the value of a read-once request out of a frame. Answers 0 for other requests.
using SetReadResultFunction = int(const tagCOM_REQUEST* request, CHmiDigital* value, const IFrameData* frame,
                                  int byteOffset, void* handle);

/// "_CommDevice@28" of a serial driver.
using SerialCommDeviceFunction = ComResult(ICommuPort* port, int portIndex, const tagCOM_REQUEST* request,
                                           const CModule* checksums, const CHmiDigital* value, CHmiDigital* result,
                                           void* handle);

/// "_InitComRules@4": the handle of a rule set, or null for rules that can't be loaded.
using InitComRulesFunction = void*(const uint8_t* rules, uint32_t length);

/// "_GetObjectBitLength@8".
using GetObjectBitLengthFunction = int(const tagCOM_REQUEST* request, void* handle);

/// "_GetMostElements@8": the most elements of the request's object type that one cyclic read takes, 0 for an object
/// type that the driver doesn't have. A driver without it reads each register as it is asked for.
using GetMostElementsFunction = int(const tagCOM_REQUEST* request, void* handle);

/// "_TerminalComm@0": ends every rule set.
using TerminalCommFunction = void();

/// A routine of the checksum module, "_<name>@12".
using ChecksumFunction = uint32_t(const uint8_t* bytes, int32_t length, uint16_t parameter);

} // namespace kestrum
