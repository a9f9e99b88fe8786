#pragma once

#include <cstdint>

namespace kestrum {

/// The location commands that page through a list.
enum class PagingCommand : uint32_t { PageUp = 1, PageDown, RowUp, RowDown };

/// By how many rows a command moves a list that shows `pageRows`; 0 for every other command.
constexpr int PagingStep(uint32_t command, int pageRows)
{
    switch (static_cast<PagingCommand>(command)) {
    case PagingCommand::PageUp: return -pageRows;
    case PagingCommand::PageDown: return pageRows;
    case PagingCommand::RowUp: return -1;
    case PagingCommand::RowDown: return 1;
    }
    return 0;
}

} // namespace kestrum
