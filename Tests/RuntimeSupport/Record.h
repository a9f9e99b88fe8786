#pragma once

#include "HmiExecute/core/PanelCode.h"
#include "Platform/Color.h"
#include "Platform/Rect.h"

#include <QByteArray>

#include <bit>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum {

class CRecord;

/// A linkable field: a constant, the output of a part that is contained for the purpose, or another part's parameter.
struct Field
{
    Field(int value = 0) : value(value) {}
    Field(uint32_t value) : value(static_cast<int32_t>(value)) {}
    Field(float value) : value(std::bit_cast<int32_t>(value)) {}
    Field(const CRecord& output);

    /// Of the part of the same tree that has been given that name.
    static Field Param(const QByteArray& name, int number);
    static Field Output(const QByteArray& name) { return Param(name, -1); }

    int32_t value = 0;
    std::shared_ptr<const CRecord> output;
    QByteArray targetName;
    int parameter = -1;
};

/// A part's record, spelt out field by field for a panel with 16-bit coordinates and 24-bit colours, and always
/// dynamic. It reaches cases that the editor never writes, and states the format a second time, apart from the editor.
class CRecord
{
public:
    explicit CRecord(PanelCode code) : m_code(code) {}

    // Values with their links.
    CRecord& U8(const Field& field) { return Raw(field.value, 1).Link(field); }
    CRecord& U16(const Field& field) { return Raw(field.value, 2).Link(field); }
    CRecord& Color(const Field& field) { return RawColor(field.value).Link(field); }
    CRecord& I32(const Field& field) { return Raw(field.value, 4).Link(field); }
    CRecord& Box(const Rect& box) { return U16(box.left).U16(box.top).U16(box.Height()).U16(box.Width()); }

    CRecord& Raw(int64_t value, int bytes = 1);
    CRecord& RawColor(ColorRef color) { return Raw(ToQRgb(color), 3); }
    CRecord& Bytes(const QByteArray& bytes);
    CRecord& Blob(const QByteArray& bytes) { return Raw(bytes.size(), 4).Bytes(bytes); }
    CRecord& Link(const Field& field = {});
    CRecord& Children(const std::vector<CRecord>& children);
    CRecord& Named(const QByteArray& name);

    /// The number of units and their records.
    QByteArray Tree() const;

private:
    struct Item
    {
        QByteArray bytes;
        std::optional<Field> link;
    };
    struct Numbering;

    QByteArray Write(Numbering& numbering) const;

    PanelCode m_code;
    QByteArray m_name;
    std::vector<CRecord> m_children;
    std::vector<Item> m_items;
};

/// The low bytes of a number, lowest first.
QByteArray LittleEndian(int64_t value, int bytes);

} // namespace kestrum
