#pragma once

#include <cstdint>

/// The version of the stored forms that this program writes.
inline constexpr uint32_t kSchemaVersion = 119;

/// How much of itself a node or a part stores.
enum class SerialFlags : uint32_t {
    None = 0,
    PartBuffer = 1,    ///< resources travel by content, since the reader may be another project
    SubParts = 2,      ///< a part node includes its sub-part list
    AttachedNodes = 4, ///< parts include their attached part nodes, a back window its background
    WithCell = 8,      ///< the catalog cell goes ahead of the data
    MarkUsed = 16,     ///< every resource reference marks its resource as one to be saved
    Exact = 32,        ///< the bytes never leave the program, so a field that files cut keeps its whole value
};

constexpr SerialFlags operator|(SerialFlags a, SerialFlags b)
{
    return SerialFlags(uint32_t(a) | uint32_t(b));
}

/// The version of the data in an archive, and how much of each object it holds.
struct SerialContext
{
    uint32_t version = kSchemaVersion;
    SerialFlags flags = SerialFlags::None;

    constexpr bool Has(SerialFlags flag) const { return (uint32_t(flags) & uint32_t(flag)) != 0; }
    /// The same flags, for data of another version.
    constexpr SerialContext OfVersion(uint32_t other) const { return {other, flags}; }
};

/// One node alone: snapshots and comparisons.
inline constexpr SerialContext kPlainContext{};
/// The part clipboard and part undo buffers.
inline constexpr SerialContext kPartBufferContext{kSchemaVersion, SerialFlags::PartBuffer};
/// A deep copy within one project: duplicates and undo states.
inline constexpr SerialContext kSameProjectContext{kSchemaVersion, SerialFlags::AttachedNodes | SerialFlags::Exact};
/// The copy of a part that is reduced and written into the panel image.
inline constexpr SerialContext kDownloadCopyContext{kSchemaVersion, SerialFlags::Exact};
/// A deep copy that stands alone: another project, subtree files, templates, the node clipboard.
inline constexpr SerialContext kPortableContext{kSchemaVersion, SerialFlags::PartBuffer | SerialFlags::AttachedNodes};
/// A node read from the project file after the project was opened.
inline constexpr SerialContext kReloadContext{kSchemaVersion, SerialFlags::SubParts | SerialFlags::AttachedNodes};
inline constexpr SerialContext kProjectLoadContext{kSchemaVersion, kReloadContext.flags | SerialFlags::WithCell};
inline constexpr SerialContext kProjectSaveContext{kSchemaVersion, kProjectLoadContext.flags | SerialFlags::MarkUsed};
