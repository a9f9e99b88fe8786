#include "PlavEx/transfer/resources/Glyphs.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/Paint.h"
#include "Platform/CodePage.h"
#include "Platform/FontRecord.h"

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

CGlyphRenderer::CGlyphRenderer(const FontRecord& font) : m_font(font.ToQFont()), m_metrics(m_font) {}

int CGlyphRenderer::GetWidth(const QString& character) const
{
    // Control characters have no glyph, and what Qt measures for them changes from call to call.
    if (character.isEmpty() || !character.front().isPrint())
        return 0;
    return std::max(0, m_metrics.horizontalAdvance(character));
}

QImage CGlyphRenderer::RenderGlyph(const QString& character) const
{
    const int width = GetWidth(character);
    if (width == 0)
        return {};
    CPaint paint(QSize(width, GetHeight()));
    paint->setFont(m_font);
    paint->setPen(Qt::white);
    paint->drawText(0, m_metrics.ascent(), character);
    return paint.DetachBitmap();
}
