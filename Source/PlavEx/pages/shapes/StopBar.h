#pragma once

#include <QWidget>

struct LinearFill;

/// Shows where the middle colours of a linear gradient lie, as markers that can be dragged.
class CStopBar : public QWidget
{
    Q_OBJECT

public:
    explicit CStopBar(LinearFill& fill);

    int StopToX(float position) const;

signals:
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int MiddleCount() const;

    LinearFill& m_fill;
    int m_dragged = -1;
};
