#include "Device/RuleDriver/Comm.h"
#include "Platform/Module.h"

#include <list>
#include <mutex>

namespace kestrum::rules {
namespace {

std::mutex ruleSetsMutex;
std::list<CComm> ruleSets;

const CComm& RuleSetOf(void* handle)
{
    return *static_cast<const CComm*>(handle);
}

} // namespace

MODULE_EXPORT InitComRulesFunction InitComRules;
MODULE_EXPORT SerialCommDeviceFunction CommDevice;
MODULE_EXPORT SetReadResultFunction SetReadResut;
MODULE_EXPORT GetObjectBitLengthFunction GetObjectBitLength;
MODULE_EXPORT GetMostElementsFunction GetMostElements;
MODULE_EXPORT TerminalCommFunction TerminalComm;

void* InitComRules(const uint8_t* rules, uint32_t length)
{
    const std::scoped_lock lock(ruleSetsMutex);
    try {
        return &ruleSets.emplace_back(CBlob({rules, length}));
    } catch (const BadRules&) {
        return nullptr;
    }
}

ComResult CommDevice(ICommuPort* port, int portIndex, const tagCOM_REQUEST* request, const CModule* checksums,
                     const CHmiDigital* value, CHmiDigital* result, void* handle)
{
    return RuleSetOf(handle).Execute(*port, portIndex, *request, checksums, value ? *value : CHmiDigital(), *result);
}

int SetReadResut(const tagCOM_REQUEST* request, CHmiDigital* value, const IFrameData* frame, int byteOffset,
                 void* handle)
{
    return RuleSetOf(handle).SetReadResult(*request, *value, *frame, byteOffset);
}

int GetObjectBitLength(const tagCOM_REQUEST* request, void* handle)
{
    return RuleSetOf(handle).GetBitLength(*request);
}

int GetMostElements(const tagCOM_REQUEST* request, void* handle)
{
    return RuleSetOf(handle).GetMostElements(*request);
}

void TerminalComm()
{
    const std::scoped_lock lock(ruleSetsMutex);
    ruleSets.clear();
}

} // namespace kestrum::rules
