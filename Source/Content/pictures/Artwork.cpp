/*
 * Paints the splash, the wizard's logo and a preview for each model that ListModels returns, with
 * a second preview where the model can turn. CArtboard pairs an image with its painter: drawing
 * works in pixels until MapOnto sets a design space, which lets DrawMark and DrawSampleScreen
 * serve at several sizes. Both unmap before they return, so their callers go on in pixels. Save
 * ends the painting, so it comes last on a board.
 */
#include "Content/pictures/Artwork.h"

#include "Content/kit/Output.h"
#include "Content/kit/Style.h"
#include "Content/projects/TemplateProjects.h"
#include "Platform/Paths.h"
#include "PlavEx/catalogue/ModelChoice.h"
#include "PlavEx/catalogue/Panel.h"

#include <QPainter>

namespace content {

namespace {

constexpr QSize kWizardPicture(320, 220);

/// A smoothly drawn picture.
class CArtboard
{
public:
    CArtboard(QSize size, ColorRef ground) : m_image(size, QImage::Format_RGB32)
    {
        // A new QImage holds undefined pixels, so the ground is filled in before the painter
        // starts.
        m_image.fill(ToQRgb(ground));
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    /// Until the next call, `design` is what `target` measures.
    void MapOnto(const QRectF& target, QSizeF design)
    {
        // Scales, then moves, and replaces an earlier mapping rather than adding to it. With the
        // splash's mark, 100 units on 104 pixels from (56, 92), the point (20, 68) lands on (76.8,
        // 162.72).
        m_painter.setTransform(QTransform(target.width() / design.width(), 0, 0, target.height() / design.height(),
                                          target.left(), target.top()));
    }
    void Unmap() { m_painter.resetTransform(); }

    void Plate(const QRectF& rect, double radius, ColorRef color)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(ToQColor(color));
        m_painter.drawRoundedRect(rect, radius, radius);
    }
    void Curve(const QPolygonF& points, double width, ColorRef color)
    {
        m_painter.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPolyline(points);
    }
    void Text(const QRectF& rect, Qt::Alignment align, const QString& text, const FontRecord& record, ColorRef color)
    {
        QFont font = record.ToQFont();
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
        m_painter.setFont(font);
        m_painter.setPen(ToQColor(color));
        m_painter.drawText(rect, align | Qt::AlignVCenter, text);
    }

    void Save(const QString& path)
    {
        m_painter.end();
        SavePicture(m_image, path);
    }

private:
    // Declared before the painter so that it's destroyed after it; a QPainter mustn't outlive the
    // image it is painting on.
    QImage m_image;
    QPainter m_painter;
};

/// A panel that shows a rising trend and a lamp.
void DrawMark(CArtboard& board, const QRectF& square)
{
    board.MapOnto(square, {100, 100});
    board.Plate({0, 0, 100, 100}, 22, palette::kAccent);
    board.Curve(QPolygonF({{20, 68}, {38, 46}, {52, 60}, {72, 36}}), 9, kWhite);
    board.Plate({62, 20, 22, 22}, 11, palette::kGood);
    board.Unmap();
}

void WriteSplash()
{
    CArtboard board({560, 300}, palette::kText);
    DrawMark(board, {56, 92, 104, 104});
    board.Text({188, 92, 350, 66}, Qt::AlignLeft, "Plavenor", BoldFont(54), kWhite);
    board.Text({191, 160, 350, 30}, Qt::AlignLeft, "Screens for operator touch panels", Font(19), palette::kSteel);
    board.Plate({0, 294, 560, 6}, 0, palette::kAccent);
    board.Save(ProgramPath("logo.bmp"));
}

void WriteLogo()
{
    CArtboard board(kWizardPicture, kWhite);
    DrawMark(board, {112, 34, 96, 96});
    board.Text({0, 142, 320, 44}, Qt::AlignHCenter, "Plavenor", BoldFont(32), palette::kText);
    board.Save(ProgramPath("bkImage.bmp"));
}

void DrawSampleScreen(CArtboard& board, const QRectF& display)
{
    // The design's height follows the display's proportions, so both axes scale alike and the
    // lamps stay round. An 800 × 480 panel gives 200 × 120, an upright 480 × 800 one 200 × 333.3.
    board.MapOnto(display, {200, 200 * display.height() / display.width()});
    const double bottom = 200 * display.height() / display.width();
    board.Plate({0, 0, 200, bottom}, 0, palette::kSurface);
    board.Plate({0, 0, 200, 16}, 0, palette::kAccent);
    board.Plate({8, 6, 48, 4}, 2, kWhite);
    board.Plate({8, 24, 124, bottom - 32}, 3, kWhite);
    board.Curve(QPolygonF({{16, bottom - 22}, {40, 62}, {62, bottom - 38}, {90, 44}, {106, 54}, {124, 36}}), 2,
                palette::kAccent);
    // The lamps start at 140, 159 and 178; the last ends at 192, flush with the buttons below.
    double left = 140;
    for (const ColorRef lamp : {palette::kGood, palette::kCaution, palette::kSteel})
        board.Plate({std::exchange(left, left + 19), 25, 14, 14}, 7, lamp);
    board.Plate({140, bottom - 52, 52, 19}, 3, palette::kAccent);
    board.Plate({140, bottom - 27, 52, 19}, 3, palette::kSlate);
    board.Unmap();
}

void WritePreview(const CPanel& panel, bool turned)
{
    // Panels grow with their resolution, up to the room that there is.
    const QSize pixels = turned ? panel.GetLcdSize().transposed() : panel.GetLcdSize();
    // An 800 × 480 panel may be 130 + 800 / 8.5 = 224.1 wide, which gives 224.1 × 134.5. Turned,
    // the height limit of 140 decides, and it gets 84 × 140.
    const QSizeF size = QSizeF(pixels).scaled(std::min(250.0, 130 + pixels.width() / 8.5), 140, Qt::KeepAspectRatio);
    QRectF display({0, 0}, size);
    // At most 140 high about y = 92, the display ends by 162, and even the foot of the stand, 25
    // lower, stays above the caption at 194.
    display.moveCenter({kWizardPicture.width() / 2.0, 92});

    CArtboard board(kWizardPicture, kWhite);
    if (panel.IsPc()) {
        board.Plate({148, display.bottom(), 24, 22}, 0, palette::kSteel);
        board.Plate({118, display.bottom() + 19, 84, 6}, 3, palette::kSlate);
        board.Plate(display.adjusted(-5, -5, 5, 5), 5, palette::kText);
    } else {
        board.Plate(display.adjusted(-14, -13, 14, 20), 9, palette::kText);
        board.Plate({display.right() - 6, display.bottom() + 8, 5, 5}, 2.5, palette::kGood);
    }
    // Comes after the casing, a filled plate that would hide it.
    DrawSampleScreen(board, display);
    board.Text({0, 194, 320, 22}, Qt::AlignHCenter,
               QString("%1   %2 × %3").arg(panel.GetModelName()).arg(pixels.width()).arg(pixels.height()), Font(14),
               palette::kSlate);
    board.Save(panel.GetPreviewPath(turned));
}

} // namespace

void WriteArtwork()
{
    WriteSplash();
    WriteLogo();
    for (const NewProjectSettings& model : ListModels()) {
        const CPanel panel(model.series, model.model);
        WritePreview(panel, false);
        if (ModelChoice{model.series, model.model}.CanTurn())
            WritePreview(panel, true);
    }
}

} // namespace content
