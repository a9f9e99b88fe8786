#include "HmiExecute/core/DataBases.h"
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/DeviceReads.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/CodePage.h"

#include <bit>

namespace kestrum {

namespace {

/// Adds a row to a table of a data base each time that it runs: a value for each field, from its register or its
/// constant. The row is queued with the turn and written by the data base's own thread.
class CDataLogger final : public CActUnit
{
    using FieldType = DataBaseTable::FieldType;

    struct Field
    {
        FieldType type = FieldType::Word;
        uint32_t stored = 0; ///< For a float, its bits.
        CUnitLink link;
    };

    void LoadFields(CRecordReader& in) override
    {
        CByteReader& raw = in.Raw();
        m_operand = in.U8(); // the record's ID, which the rows don't carry
        m_table = raw.U32();
        for (uint32_t fields = raw.U32(); fields > 0; --fields) {
            Field& field = m_fields.emplace_back();
            field.type = static_cast<FieldType>(raw.U16());
            switch (field.type) {
            case FieldType::Bit:
            case FieldType::Byte: field.stored = raw.U8(); break;
            case FieldType::Word: field.stored = raw.U16(); break;
            case FieldType::DWord:
            case FieldType::Float: field.stored = raw.U32(); break;
            default: ThrowDamaged();
            }
            field.link = in.Link();
        }
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        std::vector<QVariant> values;
        values.reserve(m_fields.size());
        for (const Field& field : m_fields)
            values.push_back(ValueOf(run, field));
        run.Envir().DataBases().Queue(run, m_table, std::move(values));
        return Done(result);
    }

    /// A register that holds a run of bytes, such as a text, gives its text; numbers take the field's type. A device's
    /// register that hasn't answered since the start gives SQL's NULL, of the type that its value would have, so that
    /// a table made with the row gets the column that its later values need.
    static QVariant ValueOf(CRunContext& run, const Field& field)
    {
        const CDeviceReads reads;
        CHmiDigital linked;
        if (!field.link.GetValue(run, linked)) {
            switch (field.type) {
            case FieldType::Bit: return int(field.stored != 0);
            case FieldType::Float: return std::bit_cast<float>(field.stored);
            default: return qint64{field.stored};
            }
        }
        if (!reads.AllKnown())
            return NullOf(field);
        if (linked.GetType() == CHmiDigital::Type::Buffer)
            return FromCodePage(UpToZero(linked.GetText()));
        switch (field.type) {
        case FieldType::Bit: return int(linked.GetBool());
        case FieldType::Byte: return int(linked.GetByte());
        case FieldType::Word: return int(linked.GetWord());
        case FieldType::DWord: return qint64{static_cast<uint32_t>(linked.GetLong())};
        case FieldType::Float: return linked.GetFloat();
        }
        return {};
    }

    static QVariant NullOf(const Field& field)
    {
        const LinkTarget* target = field.link.Target();
        if (target && target->kind == LinkKind::Output && target->unit->GivesBytes())
            return QVariant(QMetaType::fromType<QString>());
        switch (field.type) {
        case FieldType::Bit:
        case FieldType::Byte:
        case FieldType::Word: return QVariant(QMetaType::fromType<int>());
        case FieldType::DWord: return QVariant(QMetaType::fromType<qint64>());
        case FieldType::Float: return QVariant(QMetaType::fromType<float>());
        }
        return {};
    }

    uint32_t m_table = 0;
    std::vector<Field> m_fields;
};

} // namespace

void AddDataBaseParts(CUnitFactory& factory)
{
    factory.Add<CDataLogger>(PanelCode::DataBase);
}

} // namespace kestrum
