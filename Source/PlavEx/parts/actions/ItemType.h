#pragma once

#include <cstdint>

/// What a CSV column, a member of a structure or an item of a queue holds.
enum class ItemType : uint8_t { Bool, Byte, Word, DWord, String };

/// The panel counts the types from 1.
constexpr int PanelItemType(ItemType type)
{
    return int(type) + 1;
}
