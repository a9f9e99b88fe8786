/*
 * Keeps the description of a view rather than its pixels: Render() resolves the source reference
 * and leaves the turning, stretching and tiling to FitPicture(). SetView() sets all the values
 * that IsSameAs() and SameHash() cover, so GetOrAddView() calls it before the node goes to
 * AddResource().
 */
#include "PlavEx/tree/EditViewMap.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/EditSourceMap.h"

#include <QPainter>

namespace {

/// A view's size comes from a file and announces no data. This is many times the largest display.
constexpr qint64 kMaxViewPixels = 4096 * 4096;

} // namespace

QImage FitPicture(QImage picture, QSize size, bool stretched, int rotation)
{
    // The product is taken in 64 bits, because two large sides would overflow an int. A view of
    // exactly 4096 by 4096 still passes.
    if (picture.isNull() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxViewPixels)
        return {};

    // 450 leaves 90 and turns the picture, while 45 has no effect. The remainder keeps the sign,
    // so -90 has no effect either. Turning comes before scaling, so that the result has the
    // requested size even when a quarter turn swaps the sides.
    if (const int angle = rotation % 360; angle > 0 && angle % 90 == 0)
        picture = picture.transformed(QTransform().rotate(angle));
    if (stretched)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    QImage tiled(size, QImage::Format_RGB32);
    QPainter(&tiled).fillRect(tiled.rect(), QBrush(picture));
    return tiled;
}

void CEditViewMap::SetView(const CResRef& source, QSize size, bool stretched, int rotation)
{
    m_source = source;
    m_stretched = stretched;
    m_rotation = rotation;
    SetSize(size);
}

bool CEditViewMap::IsSameAs(const CHsty& other) const
{
    const auto* view = dynamic_cast<const CEditViewMap*>(&other);
    return view && GetSize() == view->GetSize() && m_source == view->m_source && m_stretched == view->m_stretched
           && m_rotation == view->m_rotation;
}

size_t CEditViewMap::SameHash() const
{
    return qHashMulti(0, GetSize().width(), GetSize().height(), m_source.SameHash(), m_stretched, m_rotation);
}

bool CEditViewMap::Serialize(CTArchive& ar)
{
    CHstyMap::Serialize(ar);
    ar.Fields(m_source);
    // Views of views could be chained without end.
    if (m_source.GetType() == ResourceType::ViewMaps || m_source.GetType() == ResourceType::DownMaps)
        m_source.Reset();
    ar.As<int32_t>(m_stretched);
    ar.Fields(m_rotation);
    return true;
}

QImage CEditViewMap::Render() const
{
    // A reference that leads to no source picture gives a null picture, which FitPicture() passes
    // on as a null result.
    const auto* map = m_source.ResolveAs<CEditSourceMap>();
    return FitPicture(map ? map->GetPixels() : QImage(), GetSize(), m_stretched, m_rotation);
}

int CEditViewMapList::GetOrAddView(const CResRef& source, QSize size, bool stretched, int rotation)
{
    const auto view = MakeNode<CEditViewMap>(GetOwner());
    view->SetView(source, size, stretched, rotation);
    return AddResource(view);
}
