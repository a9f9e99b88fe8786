#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PagingCommand.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

using MessageItems = std::span<const std::unique_ptr<CHmiUnit>>;

/// Takes the next parts off the front, or as many as are left.
MessageItems TakeItems(MessageItems& rest, size_t count)
{
    const MessageItems items = rest.first(std::min(count, rest.size()));
    rest = rest.subspan(items.size());
    return items;
}

QPoint StoredPosition(const CHmiUnit& item)
{
    CHmiDigital x;
    CHmiDigital y;
    item.GetParam(0, x);
    item.GetParam(1, y);
    return {x.GetInt(), y.GetInt()};
}

void MoveItemTo(CHmiUnit& item, QPoint target)
{
    const QPoint position = StoredPosition(item);
    if (position != target)
        item.Offset(Rect::Difference(target.x(), position.x()), Rect::Difference(target.y(), position.y()));
}

/// A marquee: the messages that are enabled when a cycle begins cross the page from right to left.
class CScrollText final : public CHmiUnit
{
    struct tagSCROLL_MESSAGE
    {
        LinkedFlag enabled;
        std::vector<int> advances;
        MessageItems items;
    };

    void LoadFields(CRecordReader& in) override
    {
        m_scrolls = in.Flag();
        m_gap = in.RawCoordinate();
        m_step = in.Raw().U8();
        m_messages.resize(in.Raw().U16());
        MessageItems rest = Children();
        for (tagSCROLL_MESSAGE& message : m_messages) {
            message.enabled = in.Flag();
            message.advances.resize(in.Raw().U16());
            std::ranges::generate(message.advances, [&] { return in.RawCoordinate(); });
            message.items = TakeItems(rest, message.advances.size());
        }
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        if (number == 0)
            return PutParam(value, m_scrolls);
        return number <= std::ssize(m_messages) && PutParam(value, m_messages[number - 1].enabled);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*) override
    {
        const int pageWidth = Page().Size().width();
        if (m_firstRunning >= m_running.size()) {
            BeginCycle(run, pageWidth);
            return true;
        }
        if (m_scrolls(run))
            m_start -= m_step;

        int x = m_start;
        for (size_t running = m_firstRunning; running < m_running.size(); ++running, x += m_gap) {
            const tagSCROLL_MESSAGE& message = *m_running[running];
            for (size_t index = 0; index < message.items.size(); ++index) {
                if (x > pageWidth)
                    return true;
                CHmiUnit& item = *message.items[index];
                MoveItemTo(item, {x, StoredPosition(item).y()});
                x += message.advances[index];
                if (index + 1 == message.items.size() && x <= 0) {
                    m_start = x + m_gap;
                    m_firstRunning = running + 1;
                } else if (!item.Execute(run, canvas, nullptr)) {
                    return false;
                }
            }
        }
        return true;
    }

    void BeginCycle(CRunContext& run, int pageWidth)
    {
        m_running.clear();
        for (const tagSCROLL_MESSAGE& message : m_messages) {
            if (message.enabled(run) && !message.items.empty())
                m_running.push_back(&message);
        }
        m_firstRunning = 0;
        m_start = pageWidth;
    }

    LinkedFlag m_scrolls;
    int m_gap = 0;
    int m_step = 0;
    std::vector<tagSCROLL_MESSAGE> m_messages;

    std::vector<const tagSCROLL_MESSAGE*> m_running;
    size_t m_firstRunning = 0; ///< Those before it have left the page.
    int m_start = 0;           ///< Where it begins.
};

/// Shows a page of the active alarms, in the order in which they came.
class CAlarmGrid final : public CVisualUnit
{
    enum class RowAlignment : uint8_t { Left, Centre, Right };

    struct tagALARM_MESSAGE
    {
        LinkedFlag state;
        MessageItems items;
        bool isActive = false;
    };

    void LoadFields(CRecordReader& in) override
    {
        LoadFixedBox(in);
        m_rows = in.Raw().U16();
        m_alignment = in.Code<RowAlignment>();
        m_hasMoreAbove = in.Flag().stored;
        m_hasMoreBelow = in.Flag().stored;
        m_messages.resize(in.Raw().U16());
        MessageItems rest = Children();
        for (tagALARM_MESSAGE& message : m_messages)
            message = {in.Flag(), TakeItems(rest, in.Raw().U16())};
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        const int message = number - kFirstOwnParam;
        if (message < 0)
            return AnswerParam(number, value, m_x, m_y, m_hasMoreAbove, m_hasMoreBelow);
        return message < std::ssize(m_messages) && PutParam(value, m_messages[message].state);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        Done(result);
        const bool hasNew = UpdateActive(run);
        const int lastTop = std::max(static_cast<int>(m_active.size()) - m_rows, 0);
        const int step = PagingStep(run.TakeLocationCommand(), m_rows);
        m_top = hasNew ? lastTop : std::clamp(m_top + step, 0, lastTop);
        m_hasMoreAbove = m_top > 0;
        m_hasMoreBelow = m_top < lastTop;

        for (int row = 0; row < m_rows && m_top + row < std::ssize(m_active); ++row) {
            if (!DrawRow(run, canvas, row, m_active[m_top + row]->items))
                return false;
        }
        return true;
    }

    /// True when an alarm has come.
    bool UpdateActive(CRunContext& run)
    {
        bool hasNew = false;
        for (tagALARM_MESSAGE& message : m_messages) {
            const bool isActive = message.state(run);
            if (std::exchange(message.isActive, isActive) == isActive)
                continue;
            if (isActive)
                m_active.push_back(&message);
            else
                std::erase(m_active, &message);
            hasNew |= isActive;
        }
        return hasNew;
    }

    bool DrawRow(CRunContext& run, CCanvas& canvas, int row, MessageItems items) const
    {
        QVarLengthArray<QSize, 8> sizes;
        int spare = m_width.stored;
        for (const auto& item : items) {
            const auto* visual = dynamic_cast<const CVisualUnit*>(item.get());
            sizes.append(visual ? QSize{visual->GetWidth(run), visual->GetHeight(run)} : QSize(0, 0));
            spare = Rect::Difference(spare, sizes.back().width());
        }

        const double rowHeight = static_cast<double>(m_height.stored) / m_rows;
        const int rowTop = Rect::Sum(m_y.stored, SaturatingCast(row * rowHeight));
        const int indent = m_alignment == RowAlignment::Right    ? spare
                           : m_alignment == RowAlignment::Centre ? spare / 2
                                                                 : 0;
        int left = Rect::Sum(m_x.stored, indent);
        for (qsizetype index = 0; index < sizes.size(); ++index) {
            MoveItemTo(*items[index],
                       {left, Rect::Sum(rowTop, SaturatingCast((rowHeight - sizes[index].height()) / 2))});
            if (!items[index]->Execute(run, canvas, nullptr))
                return false;
            left = Rect::Sum(left, sizes[index].width());
        }
        return true;
    }

    int m_rows = 0;
    RowAlignment m_alignment = RowAlignment::Left;
    std::vector<tagALARM_MESSAGE> m_messages;

    std::vector<const tagALARM_MESSAGE*> m_active;
    int m_top = 0;
    bool m_hasMoreAbove = false;
    bool m_hasMoreBelow = false;
};

} // namespace

void AddMessageParts(CUnitFactory& factory)
{
    factory.Add<CScrollText>(PanelCode::ScrollText);
    factory.Add<CAlarmGrid>(PanelCode::AlarmGrid);
}

} // namespace kestrum
