#pragma once

#include "Platform/Guid.h"

#include <memory>
#include <vector>

class CTArchive;
class QXmlStreamWriter;

/// Who a node is and where its data lies in the project file. The cells of all nodes form the file's catalog.
struct CCatalogCell
{
    static constexpr uint32_t kNoAddress = 0xFFFFFFFF;
    static constexpr uint32_t kUnwrittenChecksum = 0x5AA55AA5;
    static constexpr uint32_t kFirstVersionWithChecksum = 102;

    bool HasGuid() const { return !guid.IsNull(); }
    /// None for an index outside the children, and for the entry of an absent child.
    const CCatalogCell* GetChildAt(int index) const;
    /// The cell without its children.
    CCatalogCell CloneFields() const { return {guid, saveId, fileLength, fileAddress, checksum, {}}; }

    void Serialize(CTArchive& ar);
    void SerializeTree(CTArchive& ar);
    void WriteXmlAttributes(QXmlStreamWriter& xml) const;

    Guid guid;
    /// How often the node was written.
    uint32_t saveId = 0;
    uint32_t fileLength = 0;
    /// The first block of the node's chain.
    uint32_t fileAddress = kNoAddress;
    uint32_t checksum = kUnwrittenChecksum;
    /// In the order of the node's children; empty for an absent child.
    std::vector<std::unique_ptr<CCatalogCell>> children;
};
