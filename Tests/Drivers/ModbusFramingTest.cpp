/*
 * Loads the Modbus drivers and calls their entry function on a scripted port, to compare the bytes
 * they send and the results they give with the protocol's frames. Run makes one such call; the
 * port records what is sent and, where a test sets `answer`, makes up the reply from the request.
 */
#include "Drivers/ScriptedPort.h"

namespace kestrum {
namespace {

using enum RequestKind;
using enum DataType;

class ModbusFraming : public testing::Test
{
protected:
    ComResult Run(const char* driver, const tagCOM_REQUEST& request, const QByteArray& value = {})
    {
        const CHmiDigital written = BufferOf(value);
        return LoadDriver(driver).Find<NetCommDeviceFunction>("_CommDevice@28")(&port, &request, &written, &result,
                                                                                Transport::Tcp, 0, 0);
    }

    // A good reply to a write repeats the station, function, address and count, 6 bytes, behind
    // the transaction and protocol numbers.
    static QByteArray WriteEcho(const QByteArray& request) { return request.left(4) + Hex("0006") + request.mid(6, 6); }

    CScriptedPort port;
    CHmiDigital result;
};

TEST_F(ModbusFraming, RequestsAreThePublishedOnes)
{
    const struct
    {
        // The port gives no answer in this test, so only what was sent is checked and the result
        // of Run is ignored.
        const char* driver;
        tagCOM_REQUEST request;
        const char* value;
        // The length counts from the station on: the DWord write has 1 + 1 + 2 + 2 + 1 + 4 = 11
        // bytes, hence 000b.
        const char* afterTransaction;
    } cases[] = {
        {"ModbusNet", {CyclicRead, 7, 3, Block, 100, 0, 10, 20}, "", "0000 0006 07 03 0064 000a"},
        {"ModbusNet", {ReadOnce, 1, 2, DWord, 1}, "", "0000 0006 01 04 0001 0002"},
        {"ModbusNet", {ReadOnce, 1, 1, Bit, 9}, "", "0000 0006 01 02 0009 0001"},
        {"ModbusNet", {ReadOnce, 1, 3, Bit, 9, 12}, "", "0000 0006 01 03 0009 0001"},
        {"ModbusNet", {Write, 1, 0, Bit, 9}, "01", "0000 0008 01 0f 0009 0001 01 01"},
        {"ModbusNet", {Write, 1, 3, DWord, 2}, "0d0c0b0a", "0000 000b 01 10 0002 0002 04 0c0d 0a0b"},
        {"velmo_nq2_modbustcp", {ReadOnce, 1, 20, Bit, 5}, "", "0000 0006 01 01 5005 0001"},
        {"velmo_nq2_modbustcp", {ReadOnce, 1, 18, Word, 1}, "", "0000 0006 01 04 f4c1 0001"},
        {"velmo_nq2_modbustcp", {ReadOnce, 1, 38, Word, 0}, "", "0000 0006 01 04 6bf0 0001"},
        {"velmo_nq2_modbustcp", {Write, 1, 40, Bit, 0}, "00", "0000 0008 01 0f 6bf0 0001 01 00"},
    };
    for (const auto& row : cases) {
        Run(row.driver, row.request, Hex(row.value));
        // Leaves out the transaction number, the first two bytes.
        EXPECT_EQ(port.sent.takeLast().mid(2), Hex(row.afterTransaction));
    }
}

TEST_F(ModbusFraming, WhatCannotBeServedFailsWithoutSending)
{
    // Among them, a DWord at 65535 would need register 65536, a register has no bit 16, and the
    // last one wants 6 bytes of the 4 it is given.
    const tagCOM_REQUEST requests[] = {
        {ReadOnce, 1, 3, Block, 0, 0, 124}, {ReadOnce, 1, 3, Block, 0, 0, 0}, {ReadOnce, 1, 3, Word, -1},
        {ReadOnce, 1, 3, DWord, 65535},     {ReadOnce, 1, 4, Word, 0},        {ReadOnce, 1, 0, Word, 0},
        {ReadOnce, 1, 3, DDWord, 0},        {ReadOnce, 1, 3, Bit, 0, 16},     {RequestKind(4), 1, 3, Word, 0},
        {Write, 1, 3, Bit, 0, 1},           {Write, 1, 2, Word, 0},           {Write, 1, 1, Bit, 0},
        {Write, 1, 3, Block, 0, 0, 3},
    };
    for (const tagCOM_REQUEST& request : requests)
        EXPECT_EQ(Run("ModbusNet", request, Hex("01020304")), ComResult::Failed) << &request - requests;
    EXPECT_EQ(Run("velmo_nq2_modbustcp", {ReadOnce, 1, 41, Word, 0}), ComResult::Failed);
    // Word 1 of this type is at 0xF4C1, so word 0x1000 would be at 0x104C0, which doesn't fit the
    // 16-bit address.
    EXPECT_EQ(Run("velmo_nq2_modbustcp", {ReadOnce, 1, 18, Word, 0x1000}), ComResult::Failed);
    EXPECT_THAT(port.sent, testing::IsEmpty());
}

TEST_F(ModbusFraming, BitsBeyondTheCountAreCleared)
{
    port.answer = [](const QByteArray& request) { return request.left(4) + Hex("0005 01 01 02 ffff"); };
    ASSERT_EQ(Run("ModbusNet", {ReadOnce, 1, 0, Byte, 0, 0, 10}), ComResult::Done);
    // Of 10 bits, 8 fill the first byte and 2 remain in the second, so ff becomes 03.
    EXPECT_EQ(BytesOf(result), Hex("ff 03"));
    ASSERT_EQ(Run("ModbusNet", {ReadOnce, 1, 0, Byte, 0, 0, 16}), ComResult::Done);
    EXPECT_EQ(BytesOf(result), Hex("ff ff"));
}

TEST_F(ModbusFraming, ALongWriteGoesInChunksAndStopsAtTheFirstFailure)
{
    port.answer = WriteEcho;
    ASSERT_EQ(Run("ModbusNet", {Write, 1, 3, Block, 10, 0, 130}, QByteArray(260, 1)), ComResult::Done);
    ASSERT_EQ(port.sent.size(), 2);
    // The 130 registers go as 120 (0x78, 240 bytes) from address 10 and then 10 (20 bytes) from
    // address 130 (0x82).
    EXPECT_EQ(port.sent[0].mid(7, 6), Hex("10 000a 0078 f0"));
    EXPECT_EQ(port.sent[1].mid(7, 6), Hex("10 0082 000a 14"));

    port.sent.clear();
    // An exception reply: function 0x10 with its high bit set, and a code.
    port.answer = [](const QByteArray& request) { return request.left(4) + Hex("0003 01 90 04"); };
    EXPECT_EQ(Run("ModbusNet", {Write, 1, 3, Block, 10, 0, 130}, QByteArray(260, 1)), ComResult::Failed);
    EXPECT_EQ(port.sent.size(), 1);
    // The refusal has to be read to its end, or its rest would be taken for the start of the next
    // reply.
    EXPECT_EQ(port.unread, QByteArray());

    port.answer = [](const QByteArray& request) { return request.left(4) + Hex("0006 01 10 0099 0001"); };
    EXPECT_EQ(Run("ModbusNet", {Write, 1, 3, Word, 10}, Hex("0100")), ComResult::Failed) << "another address";
}

} // namespace
} // namespace kestrum
