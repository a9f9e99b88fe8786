#pragma once

#include "PlavEx/parts/Unit.h"

enum class WindowDirection : uint8_t { Horizontal = 0, Vertical = 1 };

/// Computes where, along one direction, a pop-up window opens beside this part's rectangle.
class CUnitWindow : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitWindow)

public:
    static constexpr int kPropertyTotalLength = 4;
    static constexpr int kPropertyWindowLength = 5;
    static constexpr int kPropertyWindowNumber = 6;

    explicit CUnitWindow(CUnitOwner& owner) : CUnit(owner, InsertCommand::Window) {}

    WindowDirection direction = WindowDirection::Horizontal;
    /// The width or height of the screen.
    Linked<int32_t> totalLength;
    Linked<int32_t> windowLength;
    /// If there is such a window, its size replaces the window length in the download.
    Linked<int32_t> windowNumber{-1};

    /// After the part if the window fits there, else before it, else at the margin where it overflows less. Nothing if
    /// that depends on a value that only the panel knows.
    std::optional<int> ComputePosition() const;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    void ApplyStaticConfig(bool onScreen) override;
    void FoldFixedLinks() override;
    /// Has a value only in the download of a screen: where a window will stand, only the panel knows.
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return tr("Window position"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    int Along(QSize size) const { return direction == WindowDirection::Horizontal ? size.width() : size.height(); }

    bool m_onScreen = false;
};
