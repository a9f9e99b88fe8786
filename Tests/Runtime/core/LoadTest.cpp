#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/core/ByteReader.h"

#include <QFile>

#include <random>

namespace kestrum {
namespace {

class LoadTest : public CRigTest
{
protected:
    /// Empty when the data run.
    std::string Refusal(const std::optional<QByteArray>& runData)
    {
        try {
            runData ? Start(*runData) : Load();
        } catch (const CLoadError& error) {
            return error.what();
        }
        return {};
    }

    static QByteArray Sample()
    {
        return HandProject{.screens = {{1,
                                        {Key({0, 0, 50, 50}, {IncrementPsw(300)}), NumberDisplay({0, 60}, ReadPsw(300)),
                                         If(ReadPsb(31), {OpenWindow(1, {5, 5})})}}},
                           .windows = {{1, {{40, 40}, {TextDisplay({}, ReadPsw(300))}}}},
                           .pfw = {{300, 1}}}
            .RunData();
    }
};

// Hand-made: the editor writes no unknown model, no project without a screen, no unknown kind and no such depth.
TEST_F(LoadTest, SaysWhyAProjectCannotRunAndLeavesNoRetentiveFile)
{
    using testing::HasSubstr;
    EXPECT_THAT(Refusal({}), HasSubstr("There is no project"));
    EXPECT_THAT(Refusal(HandProject{.screens = {{1, {}}}, .modelCode = 77}.RunData()), HasSubstr("model (code 77)"));
    EXPECT_THAT(Refusal(HandProject{{{0, {}}, {65535, {}}}}.RunData()), HasSubstr("no screen"));
    EXPECT_THAT(Refusal(OneScreen({CRecord(PanelCode{7})})), HasSubstr("unknown kind 7"));

    CRecord deep(PanelCode::Nop);
    for (int depth = 0; depth < 300; ++depth)
        deep = CRecord(PanelCode::Nop).Children({deep});
    EXPECT_THAT(Refusal(OneScreen({deep})), HasSubstr("damaged"));

    QByteArray flipped = Sample();
    flipped[200] = ~flipped[200];
    EXPECT_THAT(Refusal(flipped), HasSubstr("damaged"));
    EXPECT_FALSE(QFile::exists(DataFolder() + "/PFW.dat"));
}

// Hand-made, so that the cuts fall in a layout that is known; DamagedStart damages compiled projects.
TEST_F(LoadTest, RefusesAFileThatIsCutAnywhere)
{
    const QByteArray whole = Sample();
    for (qsizetype length = whole.size() - 1; length >= 0; length -= length > whole.size() - 20 ? 1 : 37)
        ASSERT_THAT(Refusal(whole.first(length)), testing::HasSubstr("damaged")) << length;
    EXPECT_EQ(Refusal(whole), "");
}

// Hand-made, so that the damaged bytes are those of its pages; DamagedStart damages compiled projects.
TEST_F(LoadTest, DamageThatTheChecksumHidesIsRefusedOrRunButNeverCrashes)
{
    constexpr int kFirstField = 15 + 76;
    constexpr int kPagesLength = 600;
    const QByteArray whole = Sample();
    std::mt19937 random(1);
    int refused = 0;
    for (int offset = kFirstField; offset < kFirstField + kPagesLength; ++offset) {
        QByteArray damaged = whole;
        damaged[offset] = static_cast<char>(offset % 2 ? random() : 0xFF);
        MendChecksum(damaged);
        if (Refusal(damaged).empty())
            Tap({2, 2});
        else
            ++refused;
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, kPagesLength);
}

} // namespace
} // namespace kestrum
