#pragma once

#include "PlavEx/parts/Unit.h"

#include <list>

/// One message of a scrolling text: the run of children after those of the messages before it.
struct tagHORSE_MESSAGE
{
    int32_t memberCount = 0;
    Linked<uint8_t> shown;
};

void SerializeMessages(CPartArchive& ar, std::list<tagHORSE_MESSAGE>& messages);

/// A band across the screen through which messages scroll. It starts at the left edge and moves only up and down.
class CUnitHorselamp : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitHorselamp)

public:
    static constexpr int kPropertyScroll = 0;
    static constexpr int kPropertyFirstMessage = 1;

    explicit CUnitHorselamp(CUnitOwner& owner) : CUnit(owner, InsertCommand::Horselamp) {}

    Linked<int32_t> scroll{1};
    /// Pixels for each update of the panel.
    int32_t step = 1;
    /// Pixels after each message.
    int32_t messageGap = 20;
    /// A list, because links name a show flag by its address.
    std::list<tagHORSE_MESSAGE> messages;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool MovesChildren() const override { return true; }
    bool MoveBy(int, int dy, bool force = false) override { return CUnit::MoveBy(0, dy, force); }
    bool SetRect(const Rect& rect) override { return CUnit::SetRect(Rect::FromSize({x.value, rect.top}, rect.Size())); }

protected:
    QString GetClassName() const override { return tr("Scroll Text"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
};
