#pragma once

#include "HmiExecute/core/Parameters.h"
#include "Platform/Rect.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrum {

class CCanvas;
class CHmiPic;
class CRegister;
class CRecordReader;
class CRunContext;

/// The base of every part. Parts only ever run with the turn (see CTurn), so they need no locks.
class CHmiUnit
{
public:
    using List = std::vector<std::unique_ptr<CHmiUnit>>;

    CHmiUnit() = default;
    virtual ~CHmiUnit() = default;
    Q_DISABLE_COPY_MOVE(CHmiUnit)

    /// Draws the part, or does its action. `result` is given when a link asks for the part's value.
    /// False ends the pass or the action list.
    virtual bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) = 0;

    /// What links to the part's numbered parameters read and write; false for a number that isn't reported.
    virtual bool GetParam(int /*number*/, CHmiDigital& /*value*/) const { return false; }
    virtual void SetParam(int32_t /*value*/, int /*number*/) {}

    /// Whether an evaluation of it without a canvas may be left out unseen: it changes nothing that another part can
    /// read, and gives what its links give, whatever it gave before.
    virtual bool IsPure() const { return false; }

    /// For a part that, drawn on a canvas that can show no pixel of this rectangle, does nothing at all: it follows no
    /// link, draws nothing and keeps what it showed. A container may then leave it out. The rectangle is in the page's
    /// coordinates, and holds until the part is scaled or moved. Nothing for a part that always does something, or
    /// whose place follows a link.
    virtual std::optional<Rect> QuietRoom(CRunContext& /*run*/) { return {}; }

    /// Whether the part's value is a run of bytes, such as a text, whether or not it has one yet: a register's type
    /// tells it before the register has answered.
    virtual bool GivesBytes() const { return false; }

    /// A part whose value is the same run of registers as long as they and its address are as they were.
    struct BlockRead
    {
        const CRegister& area;
        const CUnitLink& addressLink; ///< Gives the address unless it isn't set.
        int32_t address = 0;
        int words = 0;
    };
    /// For a part that is such a read.
    virtual std::optional<BlockRead> AsBlockRead(CRunContext& /*run*/) const { return {}; }
    /// For a read of words of the panel's PSW or PFW: that area.
    virtual const CRegister* ReadArea(CRunContext& /*run*/) const { return nullptr; }

    /// For a part whose value is always a run of this many bytes, which it can write straight where the part that
    /// asks for it keeps them: the count, or nothing.
    virtual std::optional<size_t> BytesGiven() const { return {}; }
    /// Does what Execute does for a link, without a canvas, but puts the value's bytes, as many as fit, into `target`
    /// in place of a result. False where Execute leaves the result empty, and `target` is then as it was.
    virtual bool ExecuteInto(CRunContext& /*run*/, std::span<uint8_t> /*target*/) { return false; }

    /// A walk over a ring of records stands at a slot, whose address its parameter `parameter` gives. A test of the
    /// words of its records that depends on nothing else can then run as a bare loop over the words.
    struct SlotWalk
    {
        const CHmiUnit& walker;
        int parameter = 0;

        /// Whether the link reads that parameter.
        bool IsReadBy(const CUnitLink& link) const;
    };
    /// A word of the panel's registers at the slot and `offset` words after it.
    struct SlotWord
    {
        const CRegister& area;
        int32_t offset = 0;
    };
    /// A condition that a word of the slot meets.
    struct SlotTest
    {
        SlotWord word;
        std::function<bool(uint16_t)> holds;
    };
    /// For a part whose value at each slot of the walk is true exactly when all the tests that it adds hold there,
    /// and which changes nothing: false for any other part, which may have added some.
    virtual bool AddSlotTests(CRunContext& /*run*/, const SlotWalk& /*walk*/, std::vector<SlotTest>& /*tests*/) const
    {
        return false;
    }
    /// For a part that reads a word of the slot.
    virtual std::optional<SlotWord> AsSlotWord(CRunContext& /*run*/, const SlotWalk& /*walk*/) const { return {}; }
    /// For a part that adds a number to the slot's address: the number.
    virtual std::optional<int32_t> AsSlotOffset(const SlotWalk& /*walk*/) const { return {}; }

    /// How a container passes on its linked size and position.
    virtual void Scale(double /*sx*/, double /*sy*/) {}
    virtual void Offset(int /*dx*/, int /*dy*/) {}

    bool HasLinks() const { return m_hasLinks; }
    /// Whether a link of its page reads one of its parameters, which show what it last did.
    bool IsReadAsParameter() const { return m_isReadAsParameter; }
    CHmiPic& Page() const { return *m_page; }
    const List& Children() const { return m_children; }

    /// Null for an index that names no child.
    CHmiUnit* Child(int index) const
    {
        return index >= 0 && index < std::ssize(m_children) ? m_children[index].get() : nullptr;
    }

protected:
    /// Reads what follows the common head of the record. The children are there by now, the links' targets aren't.
    virtual void LoadFields(CRecordReader& in) = 0;

    /// The end of an Execute that has no value to give.
    static bool Done(CHmiDigital* result)
    {
        if (result)
            result->Clear();
        return true;
    }

private:
    friend class CTreeLoader;

    CHmiPic* m_page = nullptr;
    bool m_hasLinks = false;
    bool m_isReadAsParameter = false;
    List m_children;
    List m_actions; ///< The parts behind this part's links.
};

} // namespace kestrum
