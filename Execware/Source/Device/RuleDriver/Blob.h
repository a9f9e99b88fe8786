#pragma once

#include <cstdint>
#include <span>

namespace kestrum::rules {

/// Thrown while loading a blob that is cut short or makes no sense.
struct BadRules
{};

/// Reads a rules blob from front to back.
class CBlob
{
public:
    explicit CBlob(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t U8()
    {
        if (m_bytes.empty())
            throw BadRules{};
        const uint8_t byte = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return byte;
    }
    uint16_t U16()
    {
        const uint8_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    uint32_t U32()
    {
        const uint32_t low = U16();
        return low | uint32_t{U16()} << 16;
    }

private:
    std::span<const uint8_t> m_bytes;
};

} // namespace kestrum::rules
