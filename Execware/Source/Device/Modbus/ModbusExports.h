#pragma once

// The exports of a Modbus TCP driver. Its one source file includes this, and defines FindArea.

#include "Device/Modbus/ModbusClient.h"
#include "Platform/Module.h"

namespace kestrum::modbus {

static std::optional<Area> FindArea(int objectType);

static constinit CModbusClient client(FindArea);

MODULE_EXPORT NetCommDeviceFunction CommDevice;
MODULE_EXPORT SetReadResultFunction SetReadResut;
MODULE_EXPORT GetMostElementsFunction GetMostElements;

ComResult CommDevice(ICommuPort* port, const tagCOM_REQUEST* request, const CHmiDigital* value, CHmiDigital* result,
                     Transport, int, int)
{
    return client.CommDevice(*port, *request, value, *result);
}

int SetReadResut(const tagCOM_REQUEST* request, CHmiDigital* value, const IFrameData* frame, int byteOffset, void*)
{
    return client.SetReadResult(*request, *value, *frame, byteOffset);
}

int GetMostElements(const tagCOM_REQUEST* request, void*)
{
    return client.MostElements(*request);
}

} // namespace kestrum::modbus
