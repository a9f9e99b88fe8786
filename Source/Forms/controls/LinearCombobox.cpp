/*
 * Offers the preset gradients as painted swatches and binds the chosen row to a number. That
 * number is both the row of the list and the index into the table of swatches, so the order of the
 * table gives stored values their meaning.
 */
#include "Forms/controls/LinearCombobox.h"

#include "Forms/controls/SwatchCombo.h"

#include <QPainter>

namespace {

constexpr int kGradientItemHeight = 40;

/// A gradient in a unit square, from the outer colour to the other and, if mirrored, back.
struct GradientSwatch
{
    QPointF from;
    QPointF to;
    Qt::GlobalColor outer;
    bool mirrored = false;
};

// Kind 5 runs from black at the top right to white at the bottom left.
constexpr GradientSwatch kGradientSwatches[CLinearCombobox::kKindCount] = {
    {{0, 0}, {1, 0}, Qt::black},       {{0, 0}, {1, 0}, Qt::white},       {{0, 0}, {0, 1}, Qt::black},
    {{0, 0}, {0, 1}, Qt::white},       {{0, 0}, {1, 1}, Qt::black},       {{1, 0}, {0, 1}, Qt::black},
    {{1, 0}, {0, 1}, Qt::white},       {{0, 0}, {1, 1}, Qt::white},       {{0, 0}, {1, 0}, Qt::black, true},
    {{0, 0}, {1, 0}, Qt::white, true}, {{0, 0}, {0, 1}, Qt::black, true}, {{0, 0}, {0, 1}, Qt::white, true},
};

void PaintGradientSwatch(QPainter& painter, const QRect& rect, int kind, bool)
{
    // A negative kind, as for a list without a selection, has no entry in the table.
    if (kind < 0)
        return;
    const GradientSwatch& swatch = kGradientSwatches[kind];
    const QColor other = swatch.outer == Qt::black ? Qt::white : Qt::black;
    QLinearGradient gradient(swatch.from, swatch.to);
    // Stretches the unit square over whatever rectangle is painted.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, swatch.outer);
    // A mirrored swatch such as kind 8 is black at the left, white in the middle and black again
    // at the right.
    gradient.setColorAt(swatch.mirrored ? 0.5 : 1, other);
    if (swatch.mirrored)
        gradient.setColorAt(1, swatch.outer);
    painter.fillRect(rect, gradient);
}

} // namespace

CLinearCombobox::CLinearCombobox(BoundInt kind)
    : CField(new CSwatchCombo(kGradientItemHeight, PaintGradientSwatch), Extent::Short), m_kind(std::move(kind))
{
    auto* combo = static_cast<QComboBox*>(&Widget());
    // The rows have no text; their number alone tells them apart.
    combo->addItems(QStringList(kKindCount, QString()));
    // Sent only when the user picks a row, so Load can set the index without marking the field as
    // edited.
    On(combo, &QComboBox::activated, [this](int index) {
        m_kind.Set(index);
        Edited();
    });
}

void CLinearCombobox::Load(bool)
{
    const qint64 kind = m_kind.Get();
    // Compared at full width before narrowing to int. A stored 12 selects nothing and stays stored
    // until the user picks a row.
    static_cast<QComboBox&>(Widget()).setCurrentIndex(kind >= 0 && kind < kKindCount ? static_cast<int>(kind) : -1);
}
