/*
 * Drives a communication driver through its exported functions, with rule blobs written out as
 * hexadecimal text. Load turns a blob into a handle that Run and Unpack pass on, so a successful
 * Load comes before either. Sent bytes end up in port.sent, received ones come from port.unread,
 * and the value read lands in result. These members live for a whole test, so loops over tables
 * empty or overwrite them between rows. The checksum routines come from a second module, which Run
 * hands to the driver and one test calls directly.
 */
#include "Drivers/ScriptedPort.h"

#include <QElapsedTimer>

namespace kestrum::rules {
namespace {

using enum RequestKind;
using enum DataType;

class RuleDriver : public testing::Test
{
protected:
    // The body runs before the members are destroyed, so the driver module is still there for this
    // last call.
    ~RuleDriver() override { driver.Find<TerminalCommFunction>("_TerminalComm@0")(); }

    // Replaces the handle each time: later calls use the newest rules, and a refused blob leaves
    // null behind. A test that goes on to Run therefore asserts the result.
    bool Load(const QByteArray& blob)
    {
        handle = driver.Find<InitComRulesFunction>("_InitComRules@4")(reinterpret_cast<const uint8_t*>(blob.data()),
                                                                      uint32_t(blob.size()));
        return handle != nullptr;
    }

    /// One rule, from its frame count on, that serves everything for one object type. The bit position is M.
    static QByteArray OneRule(const QByteArray& rule, char bitLength = 16, bool characters = false)
    {
        // The second header byte says whether bytes travel as hexadecimal characters. The twelve
        // bytes of 1 all name the one rule, so each kind of access finds it. 7800 is 120 with the
        // low byte first, the most elements that one request carries; a block of 250 is split
        // because of it.
        return Hex(characters ? "01 01 000000" : "01 00 000000") + rule + Hex("01") + QByteArray(12, 1) + bitLength
               + Hex("00 7800 01 01 014d");
    }

    ComResult Run(const tagCOM_REQUEST& request, const QByteArray& value = {})
    {
        const CHmiDigital written = BufferOf(value);
        return driver.Find<SerialCommDeviceFunction>("_CommDevice@28")(&port, 1, &request, &checksums, &written,
                                                                       &result, handle);
    }

    QByteArray Unpack(const tagCOM_REQUEST& request, const char* frameBytes)
    {
        const CFixedFrame frame(Hex(frameBytes));
        CHmiDigital value;
        driver.Find<SetReadResultFunction>("_SetReadResut@20")(&request, &value, &frame, 0, handle);
        return BytesOf(value);
    }

    const CModule driver = LoadDriver("RuleDriver");
    const CModule checksums = LoadDriver("Common");
    void* handle = nullptr;
    CScriptedPort port;
    CHmiDigital result;
};

TEST_F(RuleDriver, BlocksComposeTheirBytes)
{
    // Address 100 appears as 0064 in the lines below, high byte first. As text it needs three
    // digits, so a block of two digits can't hold it, while 42 in five places gives 00042, or
    // three spaces and 42.
    const tagCOM_REQUEST word{ReadOnce, 1, 0, Word, 100};
    const struct
    {
        // Begins with the number of blocks; the first byte of each block is its kind. In
        // characters, 05003a writes 3A as two characters, 05010b writes B as one, and 05013a can't
        // be built, as 3a needs two.
        const char* blocks;
        tagCOM_REQUEST request;
        // The bytes to write, low byte first: 11223344 as a double word goes out as 44332211. As a
        // block of two 16-bit elements it goes out as 22114433, each element turned round by
        // itself. Three elements can't be built, as they need six bytes and get four.
        const char* value;
        const char* line; ///< Null when the frame can't be built.
        bool characters = false;
    } cases[] = {
        {"05  0101  0400  0900 0102030405  070000 0001 02 01014e  0800000101 03", word, "", "01 01 03 0064 01"},
        {"04  0102  05003a  05010b  0d", word, "", "02 3341 42", true},
        {"01  05013a", word, "", nullptr, true},
        {"05  02000204 0300 070000 0001 02 01014e 0800010102 02 0100", word, "", "05 01 0064 0200 00"},
        {"02  02000102 0100", word, "", "ff 00"},
        {"02  07010501 01014e  07010500 01014e", {ReadOnce, 1, 0, Word, 42}, "", "3030303432 2020203432"},
        {"01  07010201 01014e", word, "", nullptr},
        {"01  0a0001 0000", {Write, 1, 0, DWord}, "11223344", "44332211"},
        {"01  0a0001 0001", {Write, 1, 0, Block, 0, 0, 2}, "11223344", "22114433"},
        {"01  0a0001 0001", {Write, 1, 0, Block, 0, 0, 3}, "11223344", nullptr},
        {"01  0a0003 000002 010150", {Write, 1, 0, Word}, "3412", "3412"},
        {"01  0a0005 010101 3130", {Write, 1, 0, Byte}, "a5", "3130313030313031"},
        {"01  0a0005 020101 08", {Write, 1, 0, Word, 4}, "1234", "01 03"},
        {"03  0101 0103 0b00 010102 0102 03 0000", word, "", "01 03 4021"},
        {"03  0b00 000102 0202 01 0000 0103 0104", word, "", "0003 03 04"},
        {"02  0101 0b00 010102 0102 03 0000", word, "", nullptr},
        {"02  0101 0b00 010102 0101 0b 0000", word, "", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.blocks);
        QByteArray blocks = Hex(row.blocks);
        // 01 is one frame and 00 makes it a frame to send. With no frame to receive, even a read
        // is Done as soon as its bytes are out.
        ASSERT_TRUE(Load(OneRule(Hex("01 00") + blocks, 16, row.characters)));
        EXPECT_EQ(Run(row.request, Hex(row.value)), row.line ? ComResult::Done : ComResult::CannotBuild);
        // Emptying the list here keeps one row's bytes out of the next. A row without a line
        // expects that nothing was sent, not even the blocks before the failing one.
        EXPECT_EQ(std::exchange(port.sent, {}).join(), Hex(row.line ? row.line : ""));
    }
}

TEST_F(RuleDriver, PausesAfterAFrameThatCantBeBuiltAsLongAsItIsSet)
{
    // A text address with a digit for a value of two.
    ASSERT_TRUE(Load(OneRule(Hex("01 00 01 07010201 01014e"))));
    const tagCOM_REQUEST word{ReadOnce, 1, 0, Word, 100};
    const auto pause = [&](const char* setting) {
        if (setting)
            qputenv("PLAVENOR_RULES_PAUSE_MS", setting);
        else
            qunsetenv("PLAVENOR_RULES_PAUSE_MS");
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Run(word), ComResult::CannotBuild);
        return clock.elapsed();
    };
    EXPECT_GE(pause(nullptr), 50);
    EXPECT_GE(pause("150"), 150);
    // The other checks set a lower bound, which a slow machine can't break. This one needs an
    // upper bound, kept below the default of 50 so that a pause left on would show.
    EXPECT_LT(pause("0"), 40);
    EXPECT_GE(pause("soon"), 50);
    qunsetenv("PLAVENOR_RULES_PAUSE_MS");
    EXPECT_TRUE(port.sent.isEmpty());
}

TEST_F(RuleDriver, ExpressionsComputeUnsigned)
{
    const struct
    {
        // The number of terms, then the terms in postfix order. Among them, 00 brings a 32-bit
        // constant low byte first, 01 the letter of a variable and 02 the character of an
        // operator. 0 - 1 wraps to ffffffff, and shifted right by 1c, 28 places, leaves 0000000f;
        // a signed shift would leave ffffffff. A remainder by zero gives 0.
        const char* expression;
        const char* highFirst;
    } cases[] = {
        {"03 014e 0008000000 022f", "0000000d"},
        {"05 0170 016d 023e 0001000000 0226", "00000001"},
        {"01 0153", "000000a0"},
        {"05 0000000000 0001000000 022d 001c000000 023e", "0000000f"},
        {"02 0152 0002000000", "0000000a"},
        {"03 014e 0000000000 0225", "00000000"},
        {"03 014e 09 0152", "0000000a"},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(Load(OneRule(Hex("01 00 01 070000 000003") + Hex(row.expression))));
        // Block requests are sent in chunks without a sub-address, so only the bit test asks for a word.
        const bool asksWord = QByteArray(row.expression).contains("016d");
        // Ten elements of 16 bits take 20 bytes. For the bit test, 0402 is the word 0204; shifted
        // right by the sub-address 9 and masked with 1 it gives 1.
        Run({Write, 1, 0, asksWord ? Word : Block, 100, 9, 10}, asksWord ? Hex("0402") : QByteArray(20, 0));
        EXPECT_EQ(std::exchange(port.sent, {}).join(), Hex(row.highFirst)) << row.expression;
    }
}

TEST_F(RuleDriver, AnAnswerCountsOnlyWhenEveryBlockAgrees)
{
    // Drain length 7: station, a fill byte, the value high byte first, and the sum of the three.
    ASSERT_TRUE(Load(OneRule(Hex("01 01 07 04 0400 0d 0a00010001 0b00 010101 0103 01 0000"))));
    const auto answer = [&](const char* line) {
        port.unread = Hex(line);
        return Run({ReadOnce, 1, 0, Word});
    };
    // 01 + 02 + 12 + 34 is 49 in hexadecimal, so 48 in the next answer breaks the checksum though
    // the other blocks fit.
    EXPECT_EQ(answer("01 02 1234 49"), ComResult::Done);
    EXPECT_EQ(result.GetUnsigned(), 0x1234u);
    EXPECT_EQ(answer("01 02 1234 48"), ComResult::Failed);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(answer("01 02 1234 48 aabb cc"), ComResult::Failed);
    // The frame has five bytes, and the drain goes on to seven: aabb is thrown away and cc stays.
    EXPECT_EQ(port.unread, Hex("cc"));
    EXPECT_EQ(answer("01 02 12"), ComResult::TimedOut);

    ASSERT_TRUE(Load(OneRule(Hex("01 01 00 01 0a00010001"), 16, true)));
    port.unread = "3A0f";
    EXPECT_EQ(Run({ReadOnce, 1, 0, Word}), ComResult::Done);
    EXPECT_EQ(result.GetUnsigned(), 0x3A0Fu);
    port.unread = "3A?f";
    EXPECT_EQ(Run({ReadOnce, 1, 0, Word}), ComResult::Failed);

    ASSERT_TRUE(Load(OneRule(Hex("01 01 00 01 0a0005 010101 3130"))));
    port.unread = "10100101";
    EXPECT_EQ(Run({ReadOnce, 1, 0, Byte}), ComResult::Done);
    EXPECT_EQ(BytesOf(result), Hex("a5"));
}

TEST_F(RuleDriver, ARefusalIsReadToItsOwnEndWithoutWaitingForTheAnswersLength)
{
    // Station, function 3, the value, and the sum of the three: a refusal is station, function 83, a code and its sum.
    // The same in hexadecimal characters, and in those between a colon and the end of a line.
    constexpr char kSummed[] = "04 0400 050003 0a00010001 0b00 010101 0103 01 0000";
    constexpr char kUnsummed[] = "03 0400 050003 0a00010001";
    // The colon is a block of its own, so the checksum covers blocks 2 to 4 here and 1 to 3 in the
    // rule without it. The end of the line comes after the checksum and isn't summed.
    constexpr char kLines[] = "07 013a 0400 050003 0a00010001 0b00 010101 0204 01 0000 010d 010a";
    const struct
    {
        const char* rule;
        bool characters;
        QByteArray line;
        ComResult result;
        QByteArray left; ///< What the port is left to throw away.
    } cases[] = {
        {kSummed, false, Hex("01 03 1234 4a"), ComResult::Done, ""},
        {kSummed, false, Hex("01 83 02 86 01 03"), ComResult::Failed, Hex("01 03")},
        // Not a refusal that ends where its sum agrees, but as long as an answer.
        {kSummed, false, Hex("01 83 02 c1 01 03"), ComResult::Failed, Hex("03")},
        {kSummed, false, Hex("01 83 02"), ComResult::TimedOut, ""},
        {kSummed, false, Hex("01"), ComResult::TimedOut, Hex("01")},
        {kSummed, false, Hex("01 03 12"), ComResult::TimedOut, Hex("12")},
        // Another station's answer, or refusal, is passed over for the request's own answer; so is one of another
        // function that is as long as the answer.
        {kSummed, false, Hex("02 03 1234 4b 01 03 1234 4a"), ComResult::Done, ""},
        {kSummed, false, Hex("02 83 02 87 01 03 1234 4a"), ComResult::Done, ""},
        {kSummed, false, Hex("01 04 1234 4b 01 03 1234 4a"), ComResult::Done, ""},
        {kSummed, false, Hex("02 03 1234 4b 01"), ComResult::TimedOut, Hex("01")},
        {kSummed, false, Hex("02 03 1234 4b 01 83 02 86 01 03"), ComResult::Failed, Hex("01 03")},
        // One whose checksum fails is no frame: the attempt fails, and what follows is thrown away.
        {kSummed, false, Hex("02 03 1234 4c 01 03 1234 4a"), ComResult::Failed, Hex("01 03 1234 4a")},
        // Without a checksum at its end, nothing tells where a refusal ends.
        {kUnsummed, false, Hex("01 83 02 86"), ComResult::Failed, Hex("02 86")},
        {kSummed, true, "010312344A", ComResult::Done, ""},
        {kSummed, true,
         "01830286"
         "0103",
         ComResult::Failed, "0103"},
        {kSummed, true,
         "018302C1"
         "0103",
         ComResult::Failed, "03"},
        {kSummed, true,
         "020312344B"
         "010312344A",
         ComResult::Done, ""},
        {kLines, true, ":010312344A\r\n", ComResult::Done, ""},
        {kLines, true, ":01830286\r\n:01", ComResult::Failed, ":01"},
        {kLines, true, ":020312344B\r\n:010312344A\r\n", ComResult::Done, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line.toHex(' ').toStdString());
        ASSERT_TRUE(Load(OneRule(Hex("01 01 07") + Hex(row.rule), 16, row.characters)));
        port.unread = row.line;
        EXPECT_EQ(Run({ReadOnce, 1, 0, Word}), row.result);
        // The port hands over a read whole or not at all, so the rest also shows how much was
        // asked for. A lone 01 stays, as the first read wants station and function together, while
        // 01 83 02 is used up, as a refusal is read on byte by byte.
        EXPECT_EQ(port.unread, row.left);
        if (row.result == ComResult::Done) {
            EXPECT_EQ(result.GetUnsigned(), 0x1234u);
        }
    }
}

TEST_F(RuleDriver, BlocksAreSplitByTheMostElementsOfARequest)
{
    // Sends address and count, and expects the data.
    const QByteArray rule = Hex("02  00 02 070000000102 01014e 080000010101  01 00 01 0a00010101");
    ASSERT_TRUE(Load(OneRule(rule, 1)));
    port.answer = [](const QByteArray& request) { return QByteArray((request[2] + 7) / 8, request[1]); };
    ASSERT_EQ(Run({ReadOnce, 1, 0, Block, 1, 0, 250}), ComResult::Done);
    // 250 elements make 120, 120 and 10. The addresses go on by 120 from 1: 79 is 121 and f1 is
    // 241.
    EXPECT_EQ(port.sent, (QByteArrayList{Hex("0001 78"), Hex("0079 78"), Hex("00f1 0a")}));
    EXPECT_EQ(BytesOf(result), QByteArray(15, 1) + QByteArray(15, 0x79) + Hex("f1f1"));

    port.sent.clear();
    // The port notes a request before it asks for the answer, so the size is 1 on the first. The
    // second request gets nothing and times out, and the third isn't sent.
    port.answer = [this](const QByteArray&) { return QByteArray(port.sent.size() == 1 ? 15 : 0, 0); };
    EXPECT_EQ(Run({ReadOnce, 1, 0, Block, 1, 0, 250}), ComResult::TimedOut);
    EXPECT_EQ(port.sent.size(), 2);

    port.sendSucceeds = false;
    EXPECT_EQ(Run({ReadOnce, 1, 0, Word}), ComResult::Failed);
}

TEST_F(RuleDriver, TheObjectTypeChoosesTheRule)
{
    // Three rules that send their own index. Type 1 hands its cyclic reads to type 0; types 2 and 3 to each other.
    ASSERT_TRUE(Load(Hex("03 00 000000  01 00 01 0100  01 00 01 0101  01 00 01 0102  04"
                         "02 ff 03 ff ff  02 ff  00 04 00 00  03  10 00 0100"
                         "02 02 02 02 02  02 02  02 02 02 02  02  08 00 0000"
                         "02 02 02 02 02  02 02  02 02 02 02  02  08 03 0100"
                         "02 02 02 02 02  02 02  02 02 02 02  02  08 02 0100"
                         "04 01014d 01014d 01014d 01014d")));
    const struct
    {
        tagCOM_REQUEST request;
        const char* value;
        // The index that is sent, or empty when the request is refused without sending. Types 2
        // and 3 hand cyclic reads back and forth, which has to end in a refusal and not in a loop;
        // type 4 lies past the four types, 0 to 3.
        const char* rule;
    } cases[] = {
        {{ReadOnce, 1, 0, Byte}, "", "02"},
        {{ReadOnce, 1, 0, DWord}, "", "00"},
        {{Write, 1, 0, Bit}, "01", "01"},
        {{Write, 1, 0, Bit}, "00", "00"},
        {{Write, 1, 0, Byte}, "00", ""},
        {{Write, 1, 0, Word}, "0000", ""},
        {{CyclicRead, 1, 1}, "", "02"},
        {{ReadOnce, 1, 1, Word}, "", "01"},
        {{CyclicRead, 1, 2}, "", ""},
        {{ReadOnce, 1, 4, Word}, "", ""},
        {{ReadOnce, 1, 1, Block, 0, 0, 1}, "", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Run(row.request, Hex(row.value)) == ComResult::Done, *row.rule != 0) << &row - cases;
        EXPECT_EQ(std::exchange(port.sent, {}).join(), Hex(row.rule)) << &row - cases;
    }
    const auto bitLength = [&](tagCOM_REQUEST request) {
        return driver.Find<GetObjectBitLengthFunction>("_GetObjectBitLength@8")(&request, handle);
    };
    // The hand-over counts here too: a cyclic read of type 1 gets the 16 bits of type 0, a single
    // read its own 8.
    EXPECT_EQ(bitLength({CyclicRead, 1, 1}), 16);
    EXPECT_EQ(bitLength({ReadOnce, 1, 1}), 8);
}

TEST_F(RuleDriver, ValuesAreCutFromFramesInTheRulesOrder)
{
    const struct
    {
        const char* orders;
        char bitLength;
        const char* lowFirst;
    } cases[] = {{"0000", 8, "44332211"}, {"0100", 8, "33441122"}, {"0101", 8, "11223344"}, {"0000", 16, "33441122"}};
    for (const auto& row : cases) {
        ASSERT_TRUE(Load(OneRule(Hex("01 01 00 01 0a0001") + Hex(row.orders), row.bitLength)));
        EXPECT_EQ(Unpack({ReadOnce, 1, 0, DWord}, "11223344"), Hex(row.lowFirst));
    }
    // The rule of the last row is still loaded, with 16 bits and both orders 0. The bytes 0002 are
    // then the word 0200, in which bit 9 is set and bit 1 isn't.
    EXPECT_EQ(Unpack({ReadOnce, 1, 0, Word}, "1122"), Hex("1122"));
    EXPECT_EQ(Unpack({ReadOnce, 1, 0, Bit, 0, 9}, "0002"), Hex("01"));
    EXPECT_EQ(Unpack({ReadOnce, 1, 0, Bit, 0, 1}, "0002"), Hex("00"));
    EXPECT_EQ(Unpack({Write, 1, 0, Word}, "1122"), QByteArray());
}

TEST_F(RuleDriver, DamagedRulesAreRefused)
{
    const QByteArray whole = OneRule(Hex("01 00 02 070000000102 01014e 0b00 010102 0101 03 0000"));
    ASSERT_TRUE(Load(whole));
    // Each length short of the whole is tried, the empty blob included, so a cut inside any field
    // has to be noticed.
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(Load(whole.left(size))) << size;
    EXPECT_FALSE(Load(OneRule(Hex("01 00 01 0e"))));
    // The + finds one constant and no second operand, which is refused at loading and not left
    // until a request is computed.
    EXPECT_FALSE(Load(OneRule(Hex("01 00 01 070000000102 02 0002000000 022b"))));
}

TEST_F(RuleDriver, ChecksumsGiveThePublishedCheckValues)
{
    // The nine digits sum to 1dd. LRC is the low byte of that sum negated, 23, and AntiSum is the
    // sum with all 32 bits inverted, fffffe22.
    const std::pair<const char*, uint32_t> cases[] = {{"CrcModbus", 0x4B37},  {"CrcIBM", 0xBB3D},    {"CrcITU", 0x31C3},
                                                      {"LRC", 0x23},          {"ModbusASCII", 0x23}, {"Sum", 0x1DD},
                                                      {"AntiSum", 0xFFFFFE22}};
    for (const auto& [name, expected] : cases) {
        auto* const routine = checksums.Find<ChecksumFunction>(QString("_%1@12").arg(name));
        ASSERT_TRUE(routine) << name;
        EXPECT_EQ(routine(reinterpret_cast<const uint8_t*>("123456789"), 9, 0), expected) << name;
    }
}

} // namespace
} // namespace kestrum::rules
