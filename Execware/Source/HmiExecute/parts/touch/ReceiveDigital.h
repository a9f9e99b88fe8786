#pragma once

#include "HmiExecute/parts/kit/LinearScale.h"
#include "HmiExecute/parts/touch/ReceiveInput.h"

namespace kestrum {

/// Takes a number from a keypad.
class CReceiveDigital final : public CReceiveInput
{
public:
    explicit CReceiveDigital(bool isDoubleWord) : m_isDoubleWord(isDoubleWord) {}

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override;
    bool GetParam(int number, CHmiDigital& value) const override;
    void OnKey(CRunContext& run, int keyCode) override;
    void Cancel(CRunContext& run) override;

private:
    void LoadFields(CRecordReader& in) override;

    bool HasRoomForDigit() const;
    size_t FieldWidth() const;
    std::string RightAlignedText() const;
    /// The typed number of an integer format, before it is cut to 32 bits.
    std::optional<int64_t> TypedInteger() const;
    int32_t ParseText() const;
    bool FitsItsBits() const;
    void Convert(CRunContext& run);

    const bool m_isDoubleWord;
    NumberFormat m_format = NumberFormat::Signed;
    int m_digits = 0;
    int m_decimals = 0;
    LinkedFlag m_accepted{true};
    std::optional<LinearScale> m_scale;

    int32_t m_typed = 0;   ///< In m_format.
    int32_t m_entered = 0; ///< After scaling.
};

} // namespace kestrum
