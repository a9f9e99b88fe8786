#pragma once

#include "HmiExecute/core/Communication.h"

#include <map>
#include <optional>
#include <vector>

namespace kestrum {

/// What a test sees and decides of a port.
struct PortScript
{
    std::optional<uint32_t> answer;
    bool swapsWords = false;
    bool hasPolled = false;
    std::vector<std::pair<tagCOM_REQUEST, QByteArray>> writes;
    std::vector<FrameListId> shown;
    std::vector<std::pair<int, int>> frameReads; ///< The frame and the byte offset of each read from a polled frame.
    int reads = 0;                               ///< Of a register polled on its own.
    std::map<int, ICommuPort*> connections;
};

/// Ports that follow a script in place of devices.
class CScriptedPorts final : public ICommunication
{
public:
    explicit CScriptedPorts(PortScript& script) : m_script(script) {}

    void LoadSection(CByteReader&, int) override {}
    FrameListId LoadFrames(CByteReader&) override { return FrameListId(m_pages++); }
    void Start() override {}
    void Stop() override {}
    void ShowPages(std::span<const FrameListId> pages) override { m_script.shown.assign(pages.begin(), pages.end()); }
    uint64_t MarkPoll() override { return 0; }
    bool HasPolledSince(uint64_t) override { return m_script.hasPolled; }
    Reading ReadKnown(int, const tagCOM_REQUEST&, CHmiDigital&) override { return Reading::None; }
    Reading Read(int, const tagCOM_REQUEST&, CHmiDigital& value) override
    {
        ++m_script.reads;
        if (m_script.answer)
            value.SetDWord(*m_script.answer);
        return m_script.answer ? Reading::Latest : Reading::None;
    }
    /// Only the third frame answers, and only six bytes in, so that a read that takes another position gets nothing.
    Reading ReadFrame(int port, const tagCOM_REQUEST& request, FramePosition position, CHmiDigital& value) override
    {
        m_script.frameReads.emplace_back(position.frame, position.byteOffset);
        return position.frame == 2 && position.byteOffset == 6 ? Read(port, request, value) : Reading::None;
    }
    void Write(int, const tagCOM_REQUEST& request, const CHmiDigital& value) override
    {
        m_script.writes.emplace_back(request, value.GetText().toByteArray());
    }
    bool IsDWordSwapped(int) override { return m_script.swapsWords; }
    bool WithPort(int port, const std::function<void(ICommuPort&)>& use) override
    {
        const bool exists = m_script.connections.contains(port);
        if (exists)
            use(*m_script.connections.at(port));
        return exists;
    }

private:
    PortScript& m_script;
    int m_pages = 0;
};

} // namespace kestrum
