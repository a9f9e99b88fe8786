#pragma once

#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/transfer/PlanningApi.h"

#include <map>
#include <optional>
#include <set>

class CComList;
class CDownContext;
class CTArchive;

/// The requests with which the runtime polls the fixed registers of one page.
class CFrameList
{
public:
    explicit CFrameList(const CComList& ports) : m_ports(ports) {}

    /// Registers a fixed read. One that no frame can serve is left out, so the caller needn't ask the device first.
    void AddPart(const RegisterAddress& read);
    /// Plans nothing for a context that needs no frames.
    void PlanFrames(const CDownContext& context);

    const FrameTree* GetFrameTree(int linkIndex) const;
    /// The u32 that ends a record of code 29: the frame's number, then the byte offset in it. Nothing when the read
    /// wasn't planned, and has to be written as code 28.
    std::optional<uint32_t> FindPosition(const RegisterAddress& read) const;

    /// The frame list that ends a page record.
    void Write(CTArchive& ar) const;

private:
    struct LinkPlan
    {
        std::set<ReadSpan> reads;
        FrameTree frames;
    };

    std::optional<ReadSpan> SpanOf(const RegisterAddress& read) const;

    const CComList& m_ports;
    std::map<int, LinkPlan> m_links;
};
