/*
 * Passes both kinds of port settings through an archive field by field; the order of the names is
 * the order of the stored bytes.
 */
#include "PlavEx/catalogue/PortParameters.h"

#include "Dll/PlavExLib/TArchive.h"

void SerialPara::Serialize(CTArchive& ar)
{
    // The named fields take 17 bytes; these three fill the record up to 20.
    std::array<uint8_t, 3> reserved{};
    ar.Fields(baudRate, parity, stopBits, dataBits, waitTime, stationNo, isSend, bigIsHighWord, retry, virtualStation,
              findDevSelf, reserved);
}

void ModbusPara::Serialize(CTArchive& ar)
{
    ar.Fields(ip, port, protocol, sendDataDelayTime, rcvDataTimeOut, tryAgainTimes);
    ar.As<int32_t>(commStatusOn, commStatusAddr, isChangeWord, findDevSelf);
}
