/*
 * Turns one seeded stream of random numbers into damage to bytes and texts. Every choice of kind,
 * place, length and value draws from that stream, so adding or moving a draw changes all later
 * damage for the same seed. Damage cuts, drops or repeats a stretch, or lets Alter overwrite
 * places with values from Number; DamageText falls back on it for a quarter of its calls.
 */
#include "Damage/Mutator.h"

#include <QByteArrayList>

uint32_t CMutator::Number()
{
    // The last three are an infinite float, one that is no number, and the upper half of a huge double.
    static constexpr uint32_t kEdges[] = {0,          1,          0x7F,       0x80,       0xFF,
                                          0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,
                                          0xFFFFFF,   0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFF8000,
                                          0xFFFFFFFE, 0xFFFFFFFF, 0x7F800000, 0x7FC00000, 0x7FE00000};
    if (OneIn(2))
        return OneOf(kEdges);
    // Over all calls, half give an edge, a quarter 0 to 19, and a quarter any 32 bits.
    return uint32_t(OneIn(2) ? Below(20) : m_random());
}

void CMutator::Alter(QByteArray& bytes, qsizetype from, qsizetype to)
{
    // The end may lie past the data, and an empty range changes nothing; `from` must not be
    // negative.
    to = std::min(to, bytes.size());
    if (from >= to)
        return;
    do {
        const qsizetype at = from + Below(to - from);
        switch (Below(4)) {
        case 0: bytes[at] = char(bytes[at] ^ (1 << Below(8))); break;
        case 1: bytes[at] = char(bytes[at] + Below(9) - 4); break;
        default:
            const uint32_t number = Number();
            // One, two or four bytes, clipped at `to`, lowest byte first: 0x7FFF at width 2 writes
            // FF 7F.
            const qsizetype width = std::min(qsizetype{1} << Below(3), to - at);
            for (qsizetype i = 0; i < width; ++i)
                bytes[at + i] = char(number >> (8 * i));
        }
    } while (!OneIn(2));
}

QByteArray CMutator::Damage(QByteArray bytes)
{
    // Empty input comes back empty, since Below(0) is 0 and each branch then finds nothing to
    // change.
    const qsizetype at = Below(bytes.size());
    const qsizetype length = 1 + Below(OneIn(2) ? 4 : 200);
    switch (Below(10)) {
    case 0: return bytes.first(at);
    case 1: return bytes.remove(at, length);
    case 2: return bytes.insert(at, bytes.mid(Below(bytes.size()), length));
    default: Alter(bytes, 0, bytes.size()); return bytes;
    }
}

QByteArray CMutator::DamageText(QByteArray text)
{
    static const QByteArray kTokens[] = {"\"", ",", "[", "]", "=", ".", "\n", "\r", "..\\", "-", "%1", "\xFF\xFE"};
    if (OneIn(4))
        return Damage(std::move(text));
    do {
        const qsizetype at = Below(text.size());
        if (OneIn(4)) {
            text.insert(at, OneOf(kTokens));
        } else if (OneIn(4)) {
            // The newline itself stays. On a last line without one, indexOf gives -1 and the
            // negative length removes nothing.
            text.remove(at, text.indexOf('\n', at) - at);
        } else {
            const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
            // Starting within a number replaces only the rest of its digits. With no digit ahead,
            // both ends are the end of the text and the number is appended.
            const auto first = std::find_if(text.cbegin() + at, text.cend(), isDigit);
            const auto last = std::find_if_not(first, text.cend(), isDigit);
            text.replace(first - text.cbegin(), last - first, QByteArray::number(int32_t(Number())));
        }
    } while (!OneIn(3));
    return text;
}
