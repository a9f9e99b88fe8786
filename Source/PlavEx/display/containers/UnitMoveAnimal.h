#pragma once

#include "PlavEx/parts/Unit.h"

#include <QPolygon>

/// A path along which the panel moves a position. The parts that move link their x and y to that position.
class CUnitMoveAnimal : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitMoveAnimal)

public:
    static constexpr int kPropertyCurrentX = 0;
    static constexpr int kPropertyCurrentY = 1;
    static constexpr int kPropertyPermit = 2;
    static constexpr int kPropertyReset = 3;
    static constexpr int kPropertyCurrentStep = 4;

    explicit CUnitMoveAnimal(CUnitOwner& owner) : CUnit(owner, InsertCommand::MoveAnimal) {}

    Linked<int32_t> permit{1};
    Linked<int32_t> reset;
    bool repeat = true;

    /// In the coordinates of the screen.
    const QPolygon& GetPath() const { return m_path; }
    /// One for each segment, in tenths of a second.
    const std::vector<uint32_t>& GetSegmentTimes() const { return m_segmentTimes; }
    /// A segment for which no time is given gets its length in pixels. The rectangle is fitted to the path.
    void SetPath(const QPolygon& path, std::vector<uint32_t> segmentTimes = {});
    void FitToPath();

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool MoveBy(int dx, int dy, bool force = false) override;
    /// These two don't stretch the path: the rectangle returns to its bounds.
    bool SetRect(const Rect& rect) override;
    bool Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free) override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;
    std::unique_ptr<CFocusBase> CreateFocusRect() const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    QString GetClassName() const override { return tr("Move Animal"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;
    bool IsShown() const override { return true; }

private:
    void GoToStart();

    QPolygon m_path;
    std::vector<uint32_t> m_segmentTimes;
    Linked<int32_t> m_currentX;
    Linked<int32_t> m_currentY;
    Linked<int32_t> m_currentStep;
};
