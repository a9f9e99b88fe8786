#pragma once

#include "Platform/Raster.h"

#include <QPainter>

/// An off-screen surface with its painter, for previews and for the pictures that go into a panel image. Nothing on it
/// is antialiased.
class CPaint
{
public:
    explicit CPaint(QSize size, ColorRef background = kBlack) : CPaint(FilledImage(size, background)) {}

    explicit CPaint(QImage bitmap) : m_bitmap(std::move(bitmap))
    {
        // A painter complains of every call while it has no surface, so an empty bitmap gets a stand-in.
        if (m_bitmap.isNull())
            m_nowhere = FilledImage({1, 1}, kBlack);
        m_painter.begin(m_bitmap.isNull() ? &m_nowhere : &m_bitmap);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }

    QPainter& Painter() { return m_painter; }
    QPainter* operator->() { return &m_painter; }

    /// Ends the painting and hands out the picture; null if the size was empty.
    QImage DetachBitmap()
    {
        m_painter.end();
        return std::move(m_bitmap);
    }

private:
    QImage m_bitmap;
    QImage m_nowhere;
    QPainter m_painter;
};
