#pragma once

#include <QComboBox>

#include <functional>

/// A drop-down list whose entries are painted by a function.
class CSwatchCombo : public QComboBox
{
public:
    /// `index` is -1 for the closed field without a selection; `inList` tells the dropped list from that field.
    using Painter = std::function<void(QPainter& painter, const QRect& rect, int index, bool inList)>;

    CSwatchCombo(int itemHeight, Painter paint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_paint;
};
