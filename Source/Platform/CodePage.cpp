/*
 * Converts between QString and the program's 8-bit code page through iconv. Pure ASCII, empty text
 * included, takes a shortcut that needs neither the setting nor a converter. Other text goes
 * through Recode, which carries on after input that can't be converted, so callers get a
 * replacement character or, if they ask for it, a count.
 */
#include "Platform/CodePage.h"

#include "Platform/Folders.h"
#include "Platform/Profile.h"

#include <QFile>

#include <algorithm>
#include <iconv.h>

namespace {

constexpr char kDefaultCodePage[] = "GBK";

const QByteArray& CodePageName()
{
    // Read once, at the first text that isn't ASCII; a later change of the file has no effect
    // until the program restarts. A CodePage.ini in the program's own folder goes before the one
    // in Runtime.
    static const QByteArray name = [] {
        const QString own = ProgramFolder() + "/CodePage.ini";
        const CProfile setting(QFile::exists(own) ? own : ProgramFolder() + "/Runtime/CodePage.ini");
        return setting.String("Text", "CodePage", kDefaultCodePage).toLatin1();
    }();
    return name;
}

/// Converts with iconv, putting `replacement` in the place of each input unit that can't be converted, and counting
/// them in `replaced` when it is given.
QByteArray Recode(QByteArrayView input, const char* from, const char* to, size_t unit, QByteArrayView replacement,
                  qsizetype* replaced = nullptr)
{
    // One input byte may become a UTF-8 character of up to four bytes.
    QByteArray output(input.size() * 4, Qt::Uninitialized);
    char* in = const_cast<char*>(input.data());
    char* out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();

    const iconv_t converter = iconv_open(to, from);
    const bool known = converter != reinterpret_cast<iconv_t>(-1);
    // iconv moves the pointers past what it could convert and returns -1 where it stops. The loop
    // puts the replacement there, skips one unit and goes on: A, a bad byte and B become A?B with
    // a count of 1. With an unknown code page every unit is replaced.
    while (inLeft >= unit && (!known || iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1))) {
        if (inLeft < unit || outLeft < size_t(replacement.size()))
            break;
        out = std::ranges::copy(replacement, out).out;
        outLeft -= replacement.size();
        if (replaced)
            ++*replaced;
        in += unit;
        inLeft -= unit;
    }
    if (known)
        iconv_close(converter);
    output.resize(out - output.data());
    return output;
}

} // namespace

QByteArray ToCodePage(QStringView text, char replacement)
{
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    // In UTF-32 each character is one unit, so one outside the 16-bit range gets a single
    // replacement and not one for each surrogate.
    const QList<uint> characters = text.toUcs4();
    const QByteArrayView input(reinterpret_cast<const char*>(characters.data()), characters.size() * sizeof(uint));
    return Recode(input, "UTF-32LE", CodePageName(), sizeof(uint), {&replacement, 1});
}

QString FromCodePage(QByteArrayView bytes)
{
    if (std::ranges::all_of(bytes, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(Recode(bytes, CodePageName(), "UTF-8", 1, "?"));
}

std::optional<QString> FromCodePageExactly(QByteArrayView bytes)
{
    if (std::ranges::all_of(bytes, [](uchar byte) { return byte < 0x80; }))
        return QString::fromLatin1(bytes);
    qsizetype replaced = 0;
    const QByteArray text = Recode(bytes, CodePageName(), "UTF-8", 1, "?", &replaced);
    // The count decides, because a question mark in the result may be a real one from the input.
    if (replaced > 0)
        return std::nullopt;
    return QString::fromUtf8(text);
}

QString FromCodePageField(QByteArrayView field)
{
    // Without a NUL, find returns the end and the whole field is converted; bytes after the first
    // NUL are ignored.
    return FromCodePage(field.first(std::ranges::find(field, '\0') - field.begin()));
}
