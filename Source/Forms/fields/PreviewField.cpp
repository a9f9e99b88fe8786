/*
 * Hosts a caller's paint function inside a framed widget. Each Load asks for a repaint, whatever
 * its argument, since the field has no value of its own to compare.
 */
#include "Forms/fields/PreviewField.h"

#include <QFrame>
#include <QPainter>

namespace {

class CPreviewFrame : public QFrame
{
public:
    CPreviewFrame(const QSize& size, std::function<void(QPainter&, const QRect&)> paint) : m_paint(std::move(paint))
    {
        setFrameStyle(StyledPanel | Sunken);
        // The frame style must be set first, because the margins include the frame's width only
        // from then on.
        setMinimumSize(size.grownBy(contentsMargins()));
        setAccessibleName(CField::tr("Preview"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // The clip keeps the function from painting over the frame, which is already drawn. The
        // rectangle it gets starts inside the frame, not at 0, 0.
        painter.setClipRect(contentsRect());
        m_paint(painter, contentsRect());
    }

private:
    std::function<void(QPainter&, const QRect&)> m_paint;
};

} // namespace

CPreviewField::CPreviewField(const QSize& size, std::function<void(QPainter&, const QRect&)> paint)
    : CField(new CPreviewFrame(size, std::move(paint)), Extent::Full)
{}

void CPreviewField::Load(bool)
{
    Widget().update();
}
