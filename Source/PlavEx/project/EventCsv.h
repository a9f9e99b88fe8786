#pragma once

#include "PlavEx/parts/UnitActVar.h"

#include <QStringList>

enum class EventEdge : int32_t { None, Up, Down };

/// One entry of an event list: the bit that is watched, and what is said when it changes.
struct CEventItem
{
    std::unique_ptr<CUnitActVarRead> variable;
    QString text;
    EventEdge edge = EventEdge::None;
};

/// The trimmed pieces between any of the delimiters. Empty pieces are skipped, and one of blanks alone ends the list.
QStringList SplitString(const QString& text, const QString& delimiters);

/// Such as "PLC.1.0x[20]", with ".3" after it for a sub-address. Nothing if its link or its area isn't known.
std::optional<QString> FormatAddress(const CUnitActVar& variable);
/// The bit that such a text names; null if the project has none.
std::unique_ptr<CUnitActVarRead> ParseAddress(const QString& text, CUnitOwner& project);

/// The largest file that an event list is read from: room for about 23,000 events with texts of 20 characters, while
/// the most that it can hold, of the shortest lines, are read and shown within a second.
constexpr qint64 kLargestEventCsv = 1024 * 1024;

enum class EventCsvRefusal { Unreadable, TooLarge };

/// Lines of an address, a text and, if asked for, an edge. Those that name no bit of the project are left out.
/// Nothing if the file can't be read or is larger than kLargestEventCsv, and then `refusal` says which.
std::optional<std::vector<CEventItem>> ImportEventCsv(const QString& path, bool withEdge, CUnitOwner& project,
                                                      EventCsvRefusal* refusal = nullptr);
/// False if the file can't be written, or at the first item without an address text: the lines before it are kept.
bool ExportEventCsv(const QString& path, bool withEdge, const std::vector<CEventItem>& items);
