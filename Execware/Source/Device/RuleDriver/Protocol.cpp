#include "Device/RuleDriver/Protocol.h"

#include "DriverApi/RuleCodes.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kestrum::rules {
namespace {

/// Keeps the runtime's retries of a request that can never be built from spinning. PLAVENOR_RULES_PAUSE_MS sets
/// another length, such as none for a long trial of damaged rules.
std::chrono::milliseconds PauseAfterBadFrame()
{
    constexpr int kUsualPause = 50;
    const char* setting = std::getenv("PLAVENOR_RULES_PAUSE_MS");
    int pause = kUsualPause;
    if (setting && *setting) {
        const char* end = setting + std::strlen(setting);
        if (std::from_chars(setting, end, pause).ptr != end || pause < 0)
            pause = kUsualPause;
    }
    return std::chrono::milliseconds(pause);
}
/// No serial protocol has a longer block; a request for one comes from damaged data.
constexpr size_t kLongestBlock = 0x100000;

bool AppendEncoded(Bytes& line, const Bytes& raw, size_t encoding)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const uint8_t byte : raw) {
        if (encoding == 1 && byte > 0xF)
            return false;
        if (encoding == 2)
            line.push_back(static_cast<uint8_t>(kDigits[byte >> 4]));
        line.push_back(encoding == 0 ? byte : static_cast<uint8_t>(kDigits[byte & 0xF]));
    }
    return true;
}

/// Takes the block's share off the front of the line; false for characters that aren't hexadecimal.
bool TakeDecoded(std::span<const uint8_t>& line, Bytes& raw, size_t encoding)
{
    for (uint8_t& byte : raw) {
        const auto* text = reinterpret_cast<const char*>(line.data());
        if (encoding == 0)
            byte = line[0];
        else if (std::from_chars(text, text + encoding, byte, 16).ptr != text + encoding)
            return false;
        line = line.subspan(std::max<size_t>(encoding, 1));
    }
    return true;
}

/// The bytes that characters of one encoding stand for.
std::optional<Bytes> Decoded(std::span<const uint8_t> line, size_t encoding)
{
    const size_t characters = std::max<size_t>(encoding, 1);
    Bytes raw(line.size() / characters);
    if (line.size() % characters != 0 || !TakeDecoded(line, raw, encoding))
        return std::nullopt;
    return raw;
}

} // namespace

CComFrame::CComFrame(LoadContext& context) : m_isAnswer(context.blob.U8() == kReceiveFrame)
{
    if (m_isAnswer)
        m_drainLength = context.blob.U8();
    for (int count = context.blob.U8(); count > 0; --count)
        m_blocks.push_back(CBlock::Load(context));
}

ComResult CComFrame::Execute(ICommuPort& port, const Job& job, CHmiDigital& result) const
{
    FrameBytes frame;
    for (const auto& block : m_blocks) {
        if (block->ComputeLength(job) > kLongestBlock)
            return ComResult::CannotBuild;
        frame.blocks.emplace_back(block->ComputeLength(job));
    }
    if (m_isAnswer)
        return Receive(port, job, frame, result);
    if (const std::optional<Bytes> line = Compose(job, frame))
        return port.Send(*line) ? ComResult::Done : ComResult::Failed;
    std::this_thread::sleep_for(PauseAfterBadFrame());
    return ComResult::CannotBuild;
}

std::optional<Bytes> CComFrame::Compose(const Job& job, FrameBytes& frame) const
{
    // A block that composes to nothing keeps its length for the ranges that cover it, but isn't sent.
    std::vector<bool> isSent(m_blocks.size());
    for (const bool coveringPass : {false, true}) {
        for (size_t index = 0; index < m_blocks.size(); ++index) {
            if (m_blocks[index]->CoversOthers() != coveringPass)
                continue;
            std::optional<Bytes> bytes = m_blocks[index]->Compose(job, frame);
            if (!bytes)
                return std::nullopt;
            isSent[index] = !bytes->empty();
            if (isSent[index])
                frame.blocks[index] = std::move(*bytes);
        }
    }
    Bytes line;
    for (size_t index = 0; index < m_blocks.size(); ++index) {
        if (isSent[index] && !AppendEncoded(line, frame.blocks[index], m_blocks[index]->GetEncoding()))
            return std::nullopt;
    }
    return line;
}

bool CComFrame::Accepts(std::span<const uint8_t> line, const Job& job, FrameBytes& frame, size_t blocks,
                        CHmiDigital& value, size_t* refusedBy) const
{
    size_t refused = blocks;
    for (size_t index = 0; refused == blocks && index < blocks; ++index) {
        if (!TakeDecoded(line, frame.blocks[index], m_blocks[index]->GetEncoding()))
            refused = index;
    }
    // The data stand before the checksum, and mustn't get out unless that agrees.
    for (size_t index = 0; refused == blocks && index < blocks; ++index) {
        if (!m_blocks[index]->Verify(job, frame, frame.blocks[index], value))
            refused = index;
    }
    if (refusedBy)
        *refusedBy = refused;
    return refused == blocks;
}

ComResult CComFrame::Receive(ICommuPort& port, const Job& job, FrameBytes& frame, CHmiDigital& result) const
{
    size_t total = 0;
    size_t head = 0;
    size_t headBlocks = 0;
    for (size_t index = 0; index < m_blocks.size(); ++index) {
        total += frame.blocks[index].size() * std::max<size_t>(m_blocks[index]->GetEncoding(), 1);
        if (headBlocks == index && m_blocks[index]->ChecksAlone()) {
            head = total;
            headBlocks = index + 1;
        }
    }
    Bytes line(total);
    const std::span<uint8_t> whole = line;
    // A refusal, such as an exception, is shorter than the answer, and its first bytes tell it: the answer's full
    // length would never come. A whole frame of another station, or one as long as the answer that its first bytes
    // refuse, is no answer at all: the request's own may still come after it.
    if (head > 0 && head < total) {
        for (bool again = false;; again = true) {
            const std::span<uint8_t> first = whole.first(head);
            if (const ComResult received = again ? port.ReceiveAgain(first) : port.Receive(first);
                received != ComResult::Done)
                return received;
            size_t refusedBy = 0;
            if (CHmiDigital unused; Accepts(first, job, frame, headBlocks, unused, &refusedBy))
                break;
            const Refusal refusal = TakeRefusal(port, job, frame, whole, headBlocks, head);
            if (refusal.length == 0 || (refusal.length < total && !m_blocks[refusedBy]->NamesStation()))
                return refusal.result;
        }
        if (const ComResult received = port.Receive(whole.subspan(head)); received != ComResult::Done)
            return received;
    } else if (const ComResult received = port.Receive(whole); received != ComResult::Done) {
        return received;
    }

    if (CHmiDigital value = result; Accepts(line, job, frame, m_blocks.size(), value)) {
        result = value;
        return ComResult::Done;
    }
    if (total < m_drainLength) {
        Bytes discarded(m_drainLength - total);
        port.Receive(discarded);
    }
    return ComResult::Failed;
}

CComFrame::Refusal CComFrame::TakeRefusal(ICommuPort& port, const Job& job, const FrameBytes& frame,
                                          std::span<uint8_t> line, size_t headBlocks, size_t head) const
{
    // A refusal ends as the answer does, in the characters that end every frame, or in a checksum, and may stop for a
    // while on its way: it is read up to its own end, and no further than the answer would go, so that none of it is
    // taken for the next answer. What the port then still hears it throws away before the next attempt.
    size_t ending = m_blocks.size();
    while (ending > headBlocks && m_blocks[ending - 1]->ChecksAlone())
        --ending;
    Bytes endCharacters;
    for (size_t index = ending; index < m_blocks.size(); ++index) {
        const std::optional<Bytes> bytes = m_blocks[index]->Compose(job, frame);
        if (!bytes || bytes->empty() || !AppendEncoded(endCharacters, *bytes, m_blocks[index]->GetEncoding()))
            return {};
    }
    const CBlock* checksum =
        ending > headBlocks && m_blocks[ending - 1]->IsChecksum() ? m_blocks[ending - 1].get() : nullptr;
    if (!checksum && endCharacters.empty())
        return {};

    // What comes after the first blocks is read as the checksum's characters are, which the blocks between them
    // must share.
    const size_t encoding = checksum ? checksum->GetEncoding() : 0;
    const size_t checksumLength = checksum ? frame.blocks[ending - 1].size() * std::max<size_t>(encoding, 1) : 0;
    Bytes headBytes;
    for (size_t index = 0, from = 0; checksum && index < headBlocks; ++index) {
        const size_t length = frame.blocks[index].size() * std::max<size_t>(m_blocks[index]->GetEncoding(), 1);
        const std::optional<Bytes> bytes = Decoded(line.subspan(from, length), m_blocks[index]->GetEncoding());
        if (!bytes)
            return {};
        std::ranges::copy(*bytes, std::back_inserter(headBytes));
        from += length;
    }
    for (size_t index = headBlocks; checksum && index < ending; ++index) {
        if (m_blocks[index]->GetEncoding() != encoding)
            return {};
    }
    if (checksum && !checksum->ChecksumOf(job, frame, headBytes))
        return {};

    const auto ends = [&](std::span<const uint8_t> heard) {
        if (heard.size() < head + endCharacters.size() + checksumLength
            || !std::ranges::equal(heard.last(endCharacters.size()), endCharacters))
            return false;
        if (!checksum)
            return true;
        const std::span<const uint8_t> summed = heard.first(heard.size() - endCharacters.size() - checksumLength);
        std::optional<Bytes> covered = Decoded(summed.subspan(head), encoding);
        if (!covered)
            return false;
        covered->insert(covered->begin(), headBytes.begin(), headBytes.end());
        const std::optional<Bytes> sum = checksum->ChecksumOf(job, frame, *covered);
        return sum && Decoded(heard.subspan(summed.size(), checksumLength), encoding) == sum;
    };
    for (size_t heard = head; heard < line.size();) {
        if (const ComResult received = port.Receive(line.subspan(heard++, 1)); received != ComResult::Done)
            return {received};
        if (ends(line.first(heard)))
            return {ComResult::Failed, heard};
    }
    return {};
}

CProtocol::CProtocol(CBlob& blob, bool usesCharacters)
{
    LoadContext context{blob, usesCharacters, m_order};
    for (int count = blob.U8(); count > 0; --count)
        m_frames.emplace_back(context);
}

ComResult CProtocol::RunFrames(ICommuPort& port, const Job& job, CHmiDigital& result) const
{
    for (const CComFrame& frame : m_frames) {
        if (const ComResult code = frame.Execute(port, job, result); code != ComResult::Done)
            return code;
    }
    return ComResult::Done;
}

} // namespace kestrum::rules
