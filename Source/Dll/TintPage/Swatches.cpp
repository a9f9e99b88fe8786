/*
 * Builds a grid of 16 squares to click, and one below them for a current colour that none of them
 * has. A click only hands the colour to the pick function. The mark is set in Load, which asks for
 * the current colour again, so it follows the caller's value and not the click.
 */
#include "Dll/TintPage/Swatches.h"

#include "Dll/TintPage/ColorChoice.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

/// A square of one colour, with a mark around it while it is the current one.
class CSwatchButton : public QAbstractButton
{
public:
    CSwatchButton()
    {
        constexpr int kSide = 26;
        setFixedSize(kSide, kSide);
        setCheckable(true);
    }

    std::optional<ColorRef> Color() const { return m_color; }

    void SetColor(std::optional<ColorRef> color)
    {
        m_color = color;
        setToolTip(color ? ToQColor(*color).name() : QString());
        setAccessibleName(toolTip());
        update();
    }

protected:
    // Does nothing, since a click on a checkable button would otherwise toggle the mark that Load
    // sets.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (isChecked() || hasFocus()) {
            painter.setPen(isChecked() ? QPen(palette().highlight(), 2) : QPen(palette().text(), 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(1, 1, -1, -1));
        }
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(m_color ? QBrush(ToQColor(*m_color)) : QBrush());
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }

private:
    std::optional<ColorRef> m_color;
};

CSwatches::CSwatches(const std::vector<ColorRef>& colors, Current current, std::function<void(ColorRef)> pick)
    : CField(new QWidget, Extent::Natural), m_custom(new CSwatchButton), m_current(std::move(current))
{
    constexpr int kPerRow = 8;
    auto* grid = new QGridLayout(&Widget());
    grid->setContentsMargins({});
    grid->setSpacing(0);
    for (int index = 0; index < kSwatchCount; ++index) {
        auto* swatch = m_swatches.emplace_back(new CSwatchButton);
        grid->addWidget(swatch, index / kPerRow, index % kPerRow);
        // With fewer than 16 colours the remaining squares stay empty and disabled.
        swatch->setEnabled(index < std::ssize(colors));
        if (!swatch->isEnabled())
            continue;
        swatch->SetColor(colors[index]);
        // The colour is captured by value, because the list passed in may be gone when the click
        // comes.
        On(swatch, &QAbstractButton::clicked, [pick, color = colors[index]] { pick(color); });
    }
    m_custom->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_custom, kSwatchCount / kPerRow, 0);
}

void CSwatches::Load(bool)
{
    const std::optional<ColorRef> current = m_current();
    // Without a current colour this starts as true, so no square is marked, not even the extra
    // one. If a colour occurs twice, only its first square is marked.
    bool marked = !current;
    for (CSwatchButton* swatch : m_swatches) {
        swatch->setChecked(!marked && swatch->Color() == current);
        marked = marked || swatch->isChecked();
    }
    m_custom->setChecked(!marked);
    m_custom->SetColor(marked ? std::nullopt : current);
}
