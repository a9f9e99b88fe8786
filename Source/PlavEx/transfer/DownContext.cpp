/*
 * Collects what the parts of an image refer to, and writes the sections that are reached through
 * offset tables. Both section writers work in two passes: the first lays down the table with a
 * reserved slot for each offset, the second fills a slot just before the body it points to.
 */
#include "PlavEx/transfer/DownContext.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/transfer/CodeBuilder.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/FrameList.h"
#include "PlavEx/transfer/XDataManager.h"
#include "PlavEx/transfer/resources/HstyDownRes.h"
#include "PlavEx/tree/ResRef.h"

int CDownResources::IndexOf(const CResRef& reference)
{
    auto* resource = reference.ResolveAs<CHstyDownRes>();
    if (!resource)
        return -1;
    // The count doubles as the mark for "not found", since stored indexes end at count - 1. With
    // two items a new resource looks up as 2, which is also the index it then gets.
    const int index = m_indexes.value(resource, GetCount());
    if (index == GetCount()) {
        m_items.push_back(resource);
        m_references.push_back(reference);
        m_indexes.insert(resource, index);
    }
    return index;
}

CDownContext::CDownContext(DownKind kind) : m_kind(kind) {}

CDownContext::~CDownContext() = default;

uint32_t CDownContext::OffsetOfEnd(const CTArchive& ar) const
{
    return uint32_t(ar.GetBufferLength()) + m_baseOffset;
}

void CDownContext::WriteObjectsWithOffsets(CTArchive& ar, const CDownResources& resources)
{
    std::vector<CTArchive::Placeholder<uint32_t>> offsets;
    for (CHstyDownRes* resource : resources.Items()) {
        resource->WriteDownload(ar, *this);
        offsets.push_back(ar.Reserve<uint32_t>());
    }
    for (size_t index = 0; index < offsets.size(); ++index) {
        ar.Patch(offsets[index], OffsetOfEnd(ar));
        resources.Items()[index]->WriteBody(ar, *this);
    }
}

CXDataManager& CDownContext::GetXDataManager()
{
    if (!m_dataManager)
        m_dataManager = std::make_unique<CXDataManager>();
    return *m_dataManager;
}

CCodeBuilder& CDownContext::GetCodeBuilder()
{
    // Creating the builder is what turns HasCodeParts() true, so a caller that merely wants to
    // know must ask that instead.
    if (!m_codeBuilder)
        m_codeBuilder = std::make_unique<CCodeBuilder>();
    return *m_codeBuilder;
}

CFrameList& CDownContext::CreateFrameList(const CComList& ports)
{
    // A list from an earlier call is destroyed here, and pointers to it from GetFrameList() die
    // with it.
    m_frameList = std::make_unique<CFrameList>(ports);
    return *m_frameList;
}

void CDownContext::DeleteFrameList()
{
    m_frameList.reset();
}

void CDownContext::WritePortsWithOffsets(CTArchive& ar)
{
    std::vector<std::pair<CComInfo*, CTArchive::Placeholder<uint32_t>>> records;
    for (CComInfo* port : m_ports) {
        const bool inUse = port && port->GetDevice();
        // An unused entry still takes its byte, so later ports keep their place in the table; it
        // gets no offset slot.
        ar << int8_t(inUse ? port->GetLinkKind() : LinkKind::None);
        if (inUse)
            records.emplace_back(port, ar.Reserve<uint32_t>());
    }
    for (const auto& [port, offset] : records) {
        ar.Patch(offset, OffsetOfEnd(ar));
        port->WriteDownload(ar, *this);
    }
}
