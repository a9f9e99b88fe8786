#pragma once

#include <QByteArray>

#include <random>

/// Damages data. The same seed gives the same damage.
class CMutator
{
public:
    explicit CMutator(uint32_t seed) : m_random(seed) {}

    /// From 0 to `count` - 1.
    qsizetype Below(qsizetype count) { return count > 0 ? qsizetype(m_random() % uint64_t(count)) : 0; }
    bool OneIn(int count) { return Below(count) == 0; }
    const auto& OneOf(const auto& choices) { return choices[Below(std::ssize(choices))]; }
    /// Most often a number at which a count, a size or a coordinate is apt to go wrong.
    uint32_t Number();

    /// Overwrites a few places from `from` up to `to`. Nothing moves, so offsets stay true.
    void Alter(QByteArray& bytes, qsizetype from, qsizetype to);
    /// Alters, cuts, drops or repeats bytes.
    QByteArray Damage(QByteArray bytes);
    /// The same, or gives a text other numbers, lines or punctuation.
    QByteArray DamageText(QByteArray text);

private:
    std::mt19937_64 m_random;
};
