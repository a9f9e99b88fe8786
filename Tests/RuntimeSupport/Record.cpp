/*
 * Collects a part's bytes, links and children through chained calls, then lays them out as the
 * binary record of a whole tree. Nothing is laid out until Tree, which runs Write twice over one
 * Numbering, so that names met in the first run resolve links in the second. Write recurses into
 * children and into parts contained in fields, and all of them draw their numbers from one
 * counter.
 */
#include "RuntimeSupport/Record.h"

#include <QHash>

namespace kestrum {

struct CRecord::Numbering
{
    int next = 0;
    QHash<QByteArray, int> byName;
};

Field::Field(const CRecord& output) : output(std::make_shared<CRecord>(output)) {}

Field Field::Param(const QByteArray& name, int number)
{
    Field field;
    field.targetName = name;
    field.parameter = number;
    return field;
}

QByteArray LittleEndian(int64_t value, int bytes)
{
    // Copies the value's own memory, so the host must be little-endian and `bytes` at most 8:
    // 0x1234 in 2 bytes gives 34 12.
    return {reinterpret_cast<const char*>(&value), bytes};
}

CRecord& CRecord::Raw(int64_t value, int bytes)
{
    return Bytes(LittleEndian(value, bytes));
}

CRecord& CRecord::Bytes(const QByteArray& bytes)
{
    m_items.push_back({bytes});
    return *this;
}

CRecord& CRecord::Link(const Field& field)
{
    m_items.push_back({{}, field});
    return *this;
}

CRecord& CRecord::Children(const std::vector<CRecord>& children)
{
    m_children = children;
    return *this;
}

CRecord& CRecord::Named(const QByteArray& name)
{
    m_name = name;
    return *this;
}

QByteArray CRecord::Tree() const
{
    // The first time through only finds out the numbers of the named parts.
    Numbering numbering;
    Write(numbering);
    // The count restarts at 0 but byName stays, so a link can name a part that is written after
    // it.
    const int count = std::exchange(numbering.next, 0);
    return LittleEndian(count, 2) + Write(numbering);
}

QByteArray CRecord::Write(Numbering& numbering) const
{
    numbering.byName[m_name] = numbering.next++;
    QByteArray head = LittleEndian(static_cast<int>(m_code), 1) + '\xFF' + LittleEndian(std::ssize(m_children), 2);
    for (const CRecord& child : m_children)
        head += child.Write(numbering);

    int containedCount = 0;
    QByteArray contained;
    QByteArray fields;
    for (const auto& [bytes, link] : m_items) {
        if (!link) {
            fields += bytes;
        } else if (link->output) {
            // Write takes this same number for the contained part, so the link must be written
            // before that call.
            fields += '\1' + LittleEndian(numbering.next, 2);
            contained += link->output->Write(numbering);
            ++containedCount;
        } else if (!link->targetName.isEmpty()) {
            // A name that no part bears gives 0xFFFF.
            const QByteArray unit = LittleEndian(numbering.byName.value(link->targetName, 0xFFFF), 2);
            fields += link->parameter < 0 ? '\1' + unit : '\2' + unit + LittleEndian(link->parameter, 1);
        } else {
            fields += '\0';
        }
    }
    return head + LittleEndian(containedCount, 2) + contained + fields;
}

} // namespace kestrum
