#include "Forms/controls/SwatchCombo.h"

#include <QAbstractItemDelegate>
#include <QStylePainter>

namespace {

void PaintFramedSwatch(QPainter& painter, const QRect& rect, int index, bool inList, const CSwatchCombo::Painter& paint)
{
    painter.save();
    paint(painter, rect, index, inList);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

class CSwatchDelegate : public QAbstractItemDelegate
{
public:
    CSwatchDelegate(QObject* parent, int height, CSwatchCombo::Painter paint)
        : QAbstractItemDelegate(parent), m_height(height), m_paint(std::move(paint))
    {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {m_height, m_height}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QRect swatch = option.rect.adjusted(2, 2, -2, -2);
        PaintFramedSwatch(*painter, swatch, index.row(), true, m_paint);
        if (selected) {
            painter->setPen(Qt::white);
            painter->drawRect(swatch.adjusted(1, 1, -2, -2));
        }
    }

private:
    int m_height;
    CSwatchCombo::Painter m_paint;
};

} // namespace

CSwatchCombo::CSwatchCombo(int itemHeight, Painter paint) : m_paint(std::move(paint))
{
    constexpr int kSwatchComboWidth = 96;
    setItemDelegate(new CSwatchDelegate(this, itemHeight, m_paint));
    setMinimumSize(kSwatchComboWidth, std::max(itemHeight, sizeHint().height()));
}

void CSwatchCombo::paintEvent(QPaintEvent*)
{
    constexpr double kDisabledOpacity = 0.25;
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);
    PaintFramedSwatch(painter, field.adjusted(1, 2, -2, -2), currentIndex(), false, m_paint);
}
