/*
 * Makes icons that follow the palette's text colour and the pixel size asked for. EditorIcon looks
 * up the SVG source by name, among our own symbols first and then in Breeze, and hands it to an
 * engine that recolours, renders and caches it on demand.
 */
#include "PlavEx/editing/commands/Icons.h"

#include "Platform/Paths.h"
#include "Platform/SafeSave.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace {

/// The colour that both icon sets use for what should look like text.
constexpr char kIconInk[] = "#232629";

QHash<QString, QByteArray> ReadOwnIcons()
{
    const QString picture = R"(<svg viewBox="0 0 16 16"><g fill="none" stroke="#232629" stroke-linejoin="round" )"
                            R"(font-family="Liberation Sans" font-weight="bold" text-anchor="middle">%1</g></svg>)";
    const QString symbols = ReadWholeFile(ProgramPath("Icons/PlavEx.svg")).value_or(QByteArray());
    QHash<QString, QByteArray> icons;
    // The dot doesn't match a line break and the match is greedy, so each symbol must stand on a
    // line of its own; two on one line would be taken as one.
    for (const auto& symbol : QRegularExpression("<symbol id=\"([^\"]*)\">(.*)</symbol>").globalMatch(symbols))
        icons.insert(symbol.captured(1), picture.arg(symbol.captured(2)).toUtf8());
    return icons;
}

QByteArray IconSource(const QString& name)
{
    static const QHash<QString, QByteArray> own = ReadOwnIcons();
    if (own.contains(name))
        return own[name];
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, "icons/breeze/actions/16/" + name + ".svg");
    return ReadWholeFile(path).value_or(QByteArray());
}

/// Fading alone won't do: a pale icon that keeps its colours still looks usable.
QPixmap GreyedIcon(const QPixmap& icon)
{
    constexpr int kFading = 3;
    // In a format without premultiplied alpha the colour can stay as it is while alpha falls, for
    // an opaque pixel from 255 to 85.
    QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int grey = qGray(pixel);
            image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel) / kFading));
        }
    }
    return QPixmap::fromImage(image);
}

class CInkIconEngine : public QIconEngine
{
public:
    CInkIconEngine(QString name, QByteArray source) : m_name(std::move(name)), m_source(std::move(source)) {}

    QIconEngine* clone() const override { return new CInkIconEngine(m_name, m_source); }
    QString iconName() override { return m_name; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // At a pixel ratio of 2, a 16 by 16 rect asks for 32 by 32 pixels and stays sharp.
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QString ink = QApplication::palette().color(QPalette::WindowText).name();
        // The ink is part of the key, so after a palette change the icon is drawn anew.
        const QString key = QStringLiteral("%1 %2 %3 %4").arg(m_name, ink).arg(size.width()).arg(mode);
        QPixmap picture;
        if (!size.isEmpty() && !QPixmapCache::find(key, &picture)) {
            picture = QPixmap(size);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            // Works on a copy, as m_source must keep the original ink for the next recolouring.
            QSvgRenderer(QByteArray(m_source).replace(kIconInk, ink.toLatin1())).render(&painter);
            // The painter must let go of the pixmap before it is replaced or cached.
            painter.end();
            if (mode == QIcon::Disabled)
                picture = GreyedIcon(picture);
            QPixmapCache::insert(key, picture);
        }
        return picture;
    }

private:
    QString m_name;
    QByteArray m_source;
};

} // namespace

QIcon EditorIcon(const QString& name)
{
    const QByteArray source = IconSource(name);
    // QIcon takes ownership of the engine.
    return source.isEmpty() ? QIcon() : QIcon(new CInkIconEngine(name, source));
}
