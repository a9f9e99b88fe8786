#include "PlavEx/transfer/resources/Glyphs.h"

#include "Dll/PlavExLib/Environment.h"
#include "Platform/CodePage.h"
#include "Platform/FontRecord.h"
#include "Platform/Raster.h"

#include <QFontDatabase>
#include <QPainter>

namespace {

constexpr int kFirstGbLeadByte = 0xB0;
constexpr int kFirstGbTrailByte = 0xA1;
constexpr int kLastGbByte = 0xFE;
constexpr int kLastUnicodeUnit = 0xFFFE;

QStringList SingleByteCharacters()
{
    // In Chinese texts the upper half belongs to the two-byte codes.
    const bool chinese = CEnvironment::Instance().GetLanguage().compare("CHINESE", Qt::CaseInsensitive) == 0;
    QStringList characters;
    for (int code = chinese ? ' ' : 0; code <= (chinese ? INT8_MAX : UINT8_MAX); ++code)
        characters.append(FromCodePageField(QByteArray(1, char(code))));
    return characters;
}

QStringList TwoByteCharacters()
{
    QStringList characters;
    for (int lead = kFirstGbLeadByte; lead <= kLastGbByte; ++lead) {
        for (int trail = kFirstGbTrailByte; trail <= kLastGbByte; ++trail)
            characters.append(FromCodePage(QByteArray(1, char(lead)) + char(trail)));
    }
    return characters;
}

QStringList UnicodeCharacters()
{
    QStringList characters{QString()};
    for (int unit = 1; unit <= kLastUnicodeUnit; ++unit)
        characters.append(QChar(unit));
    return characters;
}

} // namespace

QStringList GetCharacters(FontKind kind)
{
    switch (kind) {
    case FontKind::Number: return QString("0123456789ABCDEF -+.").split("", Qt::SkipEmptyParts);
    case FontKind::SingleByte: return SingleByteCharacters();
    case FontKind::Gb2312: return TwoByteCharacters();
    case FontKind::Unicode: return UnicodeCharacters();
    }
    return {};
}

COpenFontFamilies::COpenFontFamilies(const QFont& like)
{
    for (const QString& family : QFontDatabase::families()) {
        QFont font = like;
        font.setFamilies({family});
        m_fonts.push_back(QRawFont::fromFont(font));
    }
}

CGlyphRenderer::CGlyphRenderer(const FontRecord& font) : m_font(font.ToQFont()), m_metrics(m_font) {}

CGlyphRenderer::~CGlyphRenderer() = default;

int CGlyphRenderer::GetWidth(const QString& character) const
{
    // Control characters have no glyph, and what Qt measures for them changes from call to call.
    if (character.isEmpty() || !character.front().isPrint())
        return 0;
    return std::max(0, m_metrics.horizontalAdvance(character));
}

QImage CGlyphRenderer::RenderGlyph(const QString& character, int width)
{
    const QSize size(width, GetHeight());
    if (width == 0 || !CanBePicture(size))
        return {};
    if (m_canvas.width() < width) {
        m_painter.reset();
        m_canvas = FilledImage({std::max(width, 2 * m_canvas.width()), size.height()}, kBlack);
        if (m_canvas.isNull())
            m_canvas = FilledImage(size, kBlack);
        m_painter = std::make_unique<QPainter>(&m_canvas);
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
        m_painter->setFont(m_font);
        m_painter->setPen(Qt::white);
    } else {
        // What the glyph before drew here, up to this one's width: beyond it nothing is copied.
        const QRgb black = ToQRgb(kBlack);
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
            std::fill(row, row + width, black);
        }
    }
    m_painter->drawText(0, m_metrics.ascent(), character);
    // The pixels stay where they were drawn: a copy for each of tens of thousands of glyphs took longer than reading
    // them.
    return QImage(m_canvas.constBits(), width, size.height(), m_canvas.bytesPerLine(), m_canvas.format());
}
