#pragma once

#include <QHashFunctions>
#include <QUuid>

#include <array>
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "Stored records are copied as they lie in memory");

/// A globally unique identifier, laid out as its 16 stored bytes: the first three fields are little-endian.
struct Guid
{
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    static Guid Create() { return std::bit_cast<Guid>(QUuid::createUuid()); }

    bool IsNull() const { return *this == Guid{}; }
    /// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    QString ToString() const { return std::bit_cast<QUuid>(*this).toString().toUpper(); }

    auto operator<=>(const Guid&) const = default;
};

static_assert(sizeof(Guid) == 16);

inline size_t qHash(const Guid& guid, size_t seed = 0)
{
    return qHashBits(&guid, sizeof guid, seed);
}
