/*
 * Converts event lists to and from comma-separated text, with an address, a message and, on
 * request, an edge on each line. Import joins the whole file, EventCsvRows cuts it into fields,
 * and ParseAddress looks up each address among the project's devices. Export goes the other way
 * through FormatAddress and EventCsvField, whose quoting is what EventCsvRows undoes. Link and
 * edge names are compared without regard to case.
 */
#include "PlavEx/project/EventCsv.h"

#include "Platform/CodePage.h"
#include "Platform/NumberText.h"
#include "Platform/StdioFileEx.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DeviceInfo.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <array>

namespace {

/// From kLocalLink on.
const QStringList kEventLinkNames{"LOCAL", "DOWNLOAD", "PLC",  "EXPAND", "REVERSE", "Net1", "Net2",
                                  "Net3",  "Net4",     "Net5", "Net6",   "Net7",    "Net8", "P2P1",
                                  "P2P2",  "P2P3",     "P2P4", "P2P5",   "P2P6",    "P2P7", "P2P8"};

QString EventEdgeName(EventEdge edge)
{
    switch (edge) {
    case EventEdge::Up: return QCoreApplication::translate("CEventItem", "Up Edge");
    case EventEdge::Down: return QCoreApplication::translate("CEventItem", "Down Edge");
    default: return "NONE";
    }
}

/// Translated once for all the lines of a file.
class EventEdgeNames
{
public:
    EventEdge Named(const QString& name) const
    {
        for (const EventEdge edge : {EventEdge::Up, EventEdge::Down}) {
            // The index relies on Up being 1 and Down being 2. The names are those of the current
            // language, and any other text, NONE included, means no edge.
            if (name.compare(m_names[int(edge) - 1], Qt::CaseInsensitive) == 0)
                return edge;
        }
        return EventEdge::None;
    }

private:
    std::array<QString, 2> m_names{EventEdgeName(EventEdge::Up), EventEdgeName(EventEdge::Down)};
};

/// In quotation marks only if it wouldn't be read back without them.
QString EventCsvField(QString text)
{
    // Unquoted, an empty text would be skipped and the edge would move into its place, while outer
    // blanks would be trimmed and commas or line ends would split the text. Quotation marks
    // further inside are harmless, so a "b" stays bare, but "b" alone becomes """b""".
    static const QRegularExpression needsQuotes(R"(^$|^["\s]|\s$|[,\r\n])");
    return text.contains(needsQuotes) ? '"' + text.replace('"', "\"\"") + '"' : text;
}

/// The fields of each line. Those without quotation marks follow the rules of SplitString: empty ones are skipped, and
/// one of blanks alone ends the line's fields. A field in quotation marks may have blanks and tabs around it and holds
/// anything, its quotation marks doubled; one whose closing mark is missing, or followed by more than blanks, is read
/// as it stands, up to the next comma or line end.
std::vector<QStringList> EventCsvRows(QStringView content)
{
    const auto isBlank = [](QChar c) { return c == ' ' || c == '\t'; };
    const auto isLineEnd = [](QChar c) { return c == '\r' || c == '\n'; };
    const qsizetype size = content.size();

    // The last row is the one being filled. An empty one is left over at the end, which the import
    // passes over for want of fields.
    std::vector<QStringList> rows(1);
    bool ended = false;
    for (qsizetype at = 0; at <= size;) {
        // A field in quotation marks: where it ends, past its closing mark and the blanks after it, if it is one.
        qsizetype end = at;
        while (end < size && isBlank(content[end]))
            ++end;
        QString quoted;
        bool isQuoted = end < size && content[end] == '"';
        if (isQuoted) {
            // A doubled mark adds one mark and is stepped over whole, so "a""b" gives a"b. The
            // loop stops at a single mark or at the end of the content.
            for (++end; end < size && (content[end] != '"' || (end + 1 < size && content[end + 1] == '"')); ++end) {
                quoted += content[end];
                end += content[end] == '"';
            }
            // Reaching the end of the content means that the closing mark is missing.
            isQuoted = end < size;
            if (isQuoted) {
                for (++end; end < size && isBlank(content[end]);)
                    ++end;
                isQuoted = end == size || content[end] == ',' || isLineEnd(content[end]);
            }
        }
        QStringView plain;
        if (!isQuoted) {
            // Starts over from the beginning of the field, so commas count again: "a,b" c is read
            // as the two fields "a and b" c.
            for (end = at; end < size && content[end] != ',' && !isLineEnd(content[end]);)
                ++end;
            plain = content.sliced(at, end - at);
        }

        // The line a,,b gives a and b, but a, ,b gives only a. The rest of an ended line is still
        // scanned, so that a line end within quotation marks doesn't start a new row.
        ended = ended || (!plain.isEmpty() && plain.trimmed().isEmpty());
        // A line of an 8-bit file loses the CR before its LF, which a stored text keeps.
        if (!ended && isQuoted)
            rows.back() += quoted.replace("\r\n", "\n").replace('\n', "\r\n");
        else if (!ended && !plain.isEmpty())
            rows.back() += plain.trimmed().toString();

        if (end < size && content[end] == ',') {
            at = end + 1;
            continue;
        }
        // A run of line ends counts as one, so CR LF and blank lines add no rows of their own.
        while (end < size && isLineEnd(content[end]))
            ++end;
        rows.emplace_back();
        ended = false;
        if (end == size)
            break;
        at = end;
    }
    return rows;
}

} // namespace

QStringList SplitString(const QString& text, const QString& delimiters)
{
    QStringList pieces;
    for (qsizetype at = 0, end = 0; at < text.size(); at = end + 1) {
        for (end = at; end < text.size() && !delimiters.contains(text[end]);)
            ++end;
        const QStringView piece = QStringView(text).sliced(at, end - at);
        if (piece.isEmpty())
            continue;
        // With a dot as delimiter, "a..b" gives a and b, while "a. .b" stops after a.
        if (piece.trimmed().isEmpty())
            break;
        pieces += piece.trimmed().toString();
    }
    return pieces;
}

std::optional<QString> FormatAddress(const CUnitActVar& variable)
{
    // An index outside the list, on either side, gives an empty string here, so an unknown link
    // has no address.
    const QString link = kEventLinkNames.value(qsizetype(variable.linkIndex) - kLocalLink);
    const CDeviceObject* object = variable.GetObjectDef();
    if (link.isEmpty() || !object)
        return std::nullopt;

    // Station 1 and address 100 of an object with the symbol D on the PLC link give PLC.1.D[100].
    // All four are replaced in one pass, so a percent sign in the symbol is left alone.
    const QString text = QString("%1.%2.%3[%4]")
                             .arg(link, QString::number(variable.GetStation()), object->GetIDSymbol(),
                                  QString::number(variable.address.value));
    if (variable.GetAddressMode() == CUnitActVar::kOnePartAddress)
        return text;
    // Other address modes write the last field even without a sub-address, as 0.
    return text + '.' + QString::number(variable.HasSubAddress() ? variable.subAddress.value : 0);
}

std::unique_ptr<CUnitActVarRead> ParseAddress(const QString& text, CUnitOwner& project)
{
    enum Field { kLink, kStation, kRegister, kSubAddress };

    const QStringList fields = SplitString(text, ".");
    // Empty pieces are skipped and later ones move up, so an address that lacks its station is too
    // short and is refused here.
    if (fields.size() <= kRegister)
        return nullptr;
    const auto name = std::ranges::find_if(
        kEventLinkNames, [&](const QString& known) { return known.compare(fields[kLink], Qt::CaseInsensitive) == 0; });
    if (name == kEventLinkNames.end())
        return nullptr;
    // The reverse of the lookup in FormatAddress: a position in the list plus the first link
    // number.
    const int link = int(name - kEventLinkNames.begin()) + kLocalLink;
    const CDeviceInfo* device = project.GetDevice(link);
    const auto parsed = device ? device->ParseAddress(fields[kRegister], ObjectKind::Bit) : std::nullopt;
    // A link without a device and a register that the device can't parse end alike.
    if (!parsed)
        return nullptr;

    auto variable = std::make_unique<CUnitActVarRead>(project);
    variable->SetRegister({.linkIndex = link,
                           .station = int(LeadingInteger(fields[kStation])),
                           .objectType = parsed->objectType,
                           .address = parsed->address,
                           .count = 0});
    // The sub-address is optional, and fields after it are ignored.
    if (fields.size() > kSubAddress)
        variable->SetAddress2(parsed->address, int(LeadingInteger(fields[kSubAddress])));
    return variable;
}

std::optional<std::vector<CEventItem>> ImportEventCsv(const QString& path, bool withEdge, CUnitOwner& project,
                                                      EventCsvRefusal* refusal)
{
    enum Field { kAddress, kText, kEdge };

    const auto refuse = [refusal](EventCsvRefusal why) {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // Spares opening a file that is too large. A missing file has size 0 here and is left for Open
    // to refuse.
    if (QFileInfo(path).size() > kLargestEventCsv)
        return refuse(EventCsvRefusal::TooLarge);
    CStdioFileEx file;
    if (!file.Open(path, kLargestEventCsv))
        return refuse(file.IsTooLarge() ? EventCsvRefusal::TooLarge : EventCsvRefusal::Unreadable);
    // A quoted text may run over several lines.
    QString content;
    for (QString line; file.ReadString(line);)
        content += line;

    const EventEdgeNames edges;
    std::vector<CEventItem> items;
    for (const QStringList& fields : EventCsvRows(content)) {
        // A heading or a line with an unknown address is dropped silently. A readable file may
        // thus give an empty list, which is not the same as a refusal. A missing edge field reads
        // as no edge.
        if (auto variable = fields.size() > kText ? ParseAddress(fields[kAddress], project) : nullptr)
            items.push_back(
                {std::move(variable), fields[kText], withEdge ? edges.Named(fields.value(kEdge)) : EventEdge::None});
    }
    return items;
}

bool ExportEventCsv(const QString& path, bool withEdge, const std::vector<CEventItem>& items)
{
    // The text is built completely before the file is opened, because the encoding depends on all
    // of it.
    QString content;
    const bool complete = std::ranges::all_of(items, [&](const CEventItem& item) {
        const std::optional<QString> address = item.variable ? FormatAddress(*item.variable) : std::nullopt;
        if (address)
            content +=
                *address + ',' + EventCsvField(item.text) + (withEdge ? ',' + EventEdgeName(item.edge) : "") + "\r\n";
        return address.has_value();
    });

    // Spreadsheets read 8-bit files best, but no character may be lost.
    const bool fitsCodePage = FromCodePage(ToCodePage(content)) == content;
    CStdioFileT file;
    if (!file.Open(path, fitsCodePage ? CStdioFileT::Mode::WriteCodePage : CStdioFileT::Mode::WriteUnicode))
        return false;
    file.WriteString(content);
    // Close comes first, so the file is closed and its result counted even when an address was
    // missing.
    return file.Close() && complete;
}
