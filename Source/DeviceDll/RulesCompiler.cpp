#include "DeviceDll/RulesCompiler.h"

#include "DriverApi/RuleCodes.h"
#include "Platform/Profile.h"

#include <QHash>

#include <algorithm>

namespace planning {
namespace {

using namespace kestrum::rules;

constexpr QStringView kRulePrefix = u"rule ";
constexpr uint8_t kTwoCharactersPerByte = 0;

/// One block of a frame as it is written: "kind option=value ... : expression".
struct BlockText
{
    explicit BlockText(const QString& text) : expression(text.section(':', 1))
    {
        QStringList words = text.section(':', 0, 0).simplified().split(' ');
        kind = words.takeFirst();
        for (const QString& word : words)
            options.insert(word.section('=', 0, 0), word.section('=', 1));
    }

    /// The place of the option's value among the choices.
    int Choice(const QString& option, const QStringList& choices, const QString& fallback = {}) const
    {
        const qsizetype index = choices.indexOf(options.value(option, fallback));
        if (index < 0)
            throw RulesFault{QString("\"%1\" needs %2=%3").arg(kind, option, choices.join('|'))};
        return int(index);
    }

    uint32_t Number(const QString& option, const QString& fallback = {}) const
    {
        bool read = false;
        const uint32_t number = options.value(option, fallback).toUInt(&read, 0);
        if (!read)
            throw RulesFault{QString("\"%1\" needs a number for %2").arg(kind, option)};
        return number;
    }

    QString kind;
    QHash<QString, QString> options;
    QString expression;
};

class CRulesCompiler
{
public:
    explicit CRulesCompiler(const CProfile& file) : m_file(file)
    {
        for (const QString& section : file.Sections())
            if (section.startsWith(kRulePrefix))
                m_rules.append(section.sliced(kRulePrefix.size()));
    }

    QByteArray Compile()
    {
        if (m_rules.isEmpty())
            return {};
        Byte(m_rules.size());
        Byte(m_file.Int("Rules", "IsUseASC"));
        m_blob.append(kUnusedHeaderBytes, 0);
        for (const QString& rule : m_rules) {
            const QStringList frames = m_file.Lines(kRulePrefix.toString() + rule);
            Byte(frames.size());
            for (const QString& frame : frames)
                Frame(frame.simplified());
        }

        QStringList areas;
        while (m_file.Has(QString("area %1").arg(areas.size()), "BitLength"))
            areas.append(QString("area %1").arg(areas.size()));
        Byte(areas.size());
        for (qsizetype index = 0; index < areas.size(); ++index)
            Area(areas[index], int(index));
        Byte(areas.size());
        for (const QString& area : areas)
            Expression(m_file.String(area, "BitPosition"));
        return m_blob;
    }

private:
    template <class T>
    void Byte(T value)
    {
        if (int64_t(value) < 0 || int64_t(value) > 255)
            throw RulesFault{QString("%1 doesn't fit into a byte").arg(int64_t(value))};
        m_blob.append(char(value));
    }

    template <class T>
    void LittleEndian(T value)
    {
        m_blob.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    void Area(const QString& section, int index)
    {
        for (const char* operation : {"ReadBit", "ReadByte", "ReadWord", "ReadDWord", "ReadRegs", "SetBitOn",
                                      "SetBitOff", "WriteByte", "WriteWord", "WriteDWord", "WriteRegs", "CyclicRead"}) {
            const QString rule = m_file.String(section, operation);
            if (!rule.isEmpty() && !m_rules.contains(rule))
                throw RulesFault{QString("there is no rule \"%1\"").arg(rule)};
            Byte(m_rules.indexOf(rule) + 1);
        }
        Byte(m_file.Int(section, "BitLength"));
        Byte(m_file.Int(section, "ToObjectType", index));
        LittleEndian(uint16_t(MostElements(section)));
    }

    /// The most elements of one request of the area: the runtime joins its reads up to it, and cuts blocks by it. It
    /// is no more than the catalogue says that the device takes, as the frames are planned.
    int MostElements(const QString& section) const
    {
        const int most = m_file.Int(section, "MaxElements", 1);
        if (!m_file.Has("Frames", "MaxElements"))
            return most;
        constexpr int kBitsPerByte = 8;
        const int catalogued = std::max(m_file.Int("Frames", "MaxElements"), kBitsPerByte);
        return std::min(most,
                        m_file.Int(section, "BitLength") == 1 ? catalogued / kBitsPerByte * kBitsPerByte : catalogued);
    }

    void Frame(const QString& line)
    {
        const QString direction = line.section(' ', 0, 0);
        if (direction != "send" && direction != "receive")
            throw RulesFault{QString("a frame starts with send or receive, not \"%1\"").arg(direction)};
        Byte(direction == "receive" ? kReceiveFrame : 0);
        // No drain length: the port discards what is left of an answer before the next request.
        if (direction == "receive")
            Byte(0);
        const QStringList blocks = line.section(' ', 1).split(',');
        Byte(blocks.size());
        for (const QString& block : blocks)
            Block(BlockText(block));
    }

    void Block(const BlockText& block)
    {
        if (block.kind == "fix") {
            Begin(BlockCode::Function);
            Byte(block.Number("value"));
        } else if (block.kind == "station") {
            Begin(BlockCode::DestStation);
        } else if (block.kind == "address") {
            Byte(BlockCode::Address);
            Byte(false); // in binary, not as decimal text
            Byte(kTwoCharactersPerByte);
            OrdersAndSize(block);
            Expression(block.expression);
        } else if (block.kind == "number") {
            Begin(BlockCode::Number);
            OrdersAndSize(block);
            Byte(1 + block.Choice("unit", {"bits", "bytes", "words", "dwords"}));
        } else if (block.kind == "data") {
            Begin(BlockCode::Data);
            Byte(DataKind::Values);
            Orders(block);
        } else if (block.kind == "bit") {
            Begin(BlockCode::Data);
            Byte(DataKind::BitTest);
            OrdersAndSize(block);
            Expression(block.expression);
        } else if (block.kind == "check") {
            Begin(BlockCode::Check);
            OrdersAndSize(block);
            Byte(block.Number("first", "1"));
            Byte(block.Number("last"));
            Byte(block.Choice("routine", {kChecksumRoutines.begin(), kChecksumRoutines.end()}));
            LittleEndian(uint16_t(block.Number("parameter", "0")));
        } else {
            throw RulesFault{QString("there is no block \"%1\"").arg(block.kind)};
        }
    }

    void Begin(BlockCode code)
    {
        Byte(code);
        Byte(kTwoCharactersPerByte);
    }

    void Orders(const BlockText& block)
    {
        Byte(block.Choice("bytes", {"high", "low"}, "high"));
        Byte(block.Choice("words", {"high", "low"}, "low"));
    }

    void OrdersAndSize(const BlockText& block)
    {
        Orders(block);
        Byte(1 + block.Choice("size", {"1", "2", "4"}));
    }

    void Expression(const QString& text)
    {
        const QStringList items = text.simplified().split(' ');
        Byte(items.size());
        int operands = 0;
        for (const QString& item : items) {
            bool isNumber = false;
            const uint32_t number = item.toUInt(&isNumber, 0);
            const bool isLetter = item.size() == 1 && QStringView(u"MNPRS").contains(item);
            const bool isOperator = item.size() == 1 && QStringView(u"+-*/%&|<>").contains(item) && operands >= 2;
            if (!isNumber && !isLetter && !isOperator)
                throw RulesFault{QString("\"%1\" is out of place in \"%2\"").arg(item, text.simplified())};
            operands += isOperator ? -1 : 1;
            Byte(isNumber ? ItemKind::Constant : isLetter ? ItemKind::Variable : ItemKind::Function);
            if (isNumber)
                LittleEndian(number);
            else
                Byte(item[0].unicode());
        }
        if (operands != 1)
            throw RulesFault{QString("\"%1\" lacks an operator").arg(text.simplified())};
    }

    const CProfile& m_file;
    QStringList m_rules;
    QByteArray m_blob;
};

} // namespace

QByteArray CompileRules(const CProfile& deviceFile)
{
    return CRulesCompiler(deviceFile).Compile();
}

} // namespace planning
