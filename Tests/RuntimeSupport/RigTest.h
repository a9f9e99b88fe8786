#pragma once

#include "Support/Test.h"

#include "RuntimeSupport/HandProject.h"
#include "RuntimeSupport/Rig.h"

namespace kestrum {

constexpr ColorRef kRed = Rgb(255, 0, 0);
constexpr ColorRef kGreen = Rgb(0, 255, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 255);

/// The fixture of the tests that run records.
class CRigTest : public testing::Test, public CRig
{
protected:
    /// The text drawn from the left edge, or from `x`, in that row of pixels.
    QByteArray Shown(int y = 0, int x = 0) const { return ReadBack(Picture(), {x, y}); }

    /// The 32 bits that a write variable gets from a source; `kNoValue` when it gets none.
    int32_t ValueOf(const Field& source)
    {
        Start(OneScreen({WritePsw(900, kNoValue, DataType::DWord), WritePsw(900, source, DataType::DWord)}));
        return static_cast<int32_t>(Psw().GetDWord(900));
    }
    float FloatOf(const Field& source) { return std::bit_cast<float>(ValueOf(source)); }

    static constexpr int32_t kNoValue = 0x5A5A5A5A;
};

} // namespace kestrum
