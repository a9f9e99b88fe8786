/*
 * Holds the table of fuzz targets and the one place where their faults go. AllFuzzTargets and
 * FindFuzzTarget hand out entries of the table, and FuzzCheck passes a broken expectation to the
 * current handler. That handler is a single static shared by the whole program, and it stays until
 * SetFuzzFaultHandler replaces it.
 */
#include "Fuzz/Targets/Targets.h"

#include "Fuzz/Targets/TargetKit.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The default handler aborts, so that a failed check ends the process as a crash does.
std::function<void(const QString&)>& FaultHandler()
{
    static std::function<void(const QString&)> handler = [](const QString& fault) {
        std::fprintf(stderr, "Fault: %s\n", qPrintable(fault));
        std::abort();
    };
    return handler;
}

// A new reader of outside bytes gets its entry here; its seeds come from what the installation holds.
constexpr FuzzTarget kTargets[] = {
    {"project", fuzz::FeedProject, fuzz::ProjectSeeds},
    {"encrypted", fuzz::FeedEncryptedProject, fuzz::EncryptedProjectSeeds},
    {"old-project", fuzz::FeedOldProject, fuzz::OldProjectSeeds},
    {"template", fuzz::FeedTemplate, fuzz::TemplateSeeds},
    {"subtree", fuzz::FeedSubtree, fuzz::SubtreeSeeds},
    {"parts", fuzz::FeedParts, fuzz::PartsSeeds},
    {"page", fuzz::FeedPage, fuzz::PageSeeds},
    {"event-csv", fuzz::FeedEventCsv, fuzz::EventCsvSeeds},
    {"run-data", fuzz::FeedRunData, fuzz::RunDataSeeds},
    {"csv-import", fuzz::FeedCsvImport, fuzz::CsvImportSeeds},
    {"csv-pieces", fuzz::FeedCsvPieces, fuzz::CsvPiecesSeeds},
    {"csv-round-trip", fuzz::FeedCsvRoundTrip, fuzz::CsvRoundTripSeeds},
    {"csv-transfer", fuzz::FeedCsvTransfer, fuzz::CsvTransferSeeds},
    {"retained-file", fuzz::FeedRetainedFile, fuzz::RetainedFileSeeds},
    {"rules", fuzz::FeedRules, fuzz::RulesSeeds},
    {"rules-reply", fuzz::FeedRulesReply, fuzz::RulesReplySeeds},
    {"modbus-rtu", fuzz::FeedModbusRtuReply, fuzz::ModbusRtuReplySeeds},
    {"modbus-tcp", fuzz::FeedModbusTcpReply, fuzz::ModbusTcpReplySeeds},
    {"datagram", fuzz::FeedDatagrams, fuzz::DatagramSeeds},
    {"poll-plan", fuzz::FeedPollPlan, fuzz::PollPlanSeeds},
    {"ini", fuzz::FeedIni, fuzz::IniSeeds},
};

} // namespace

std::span<const FuzzTarget> AllFuzzTargets()
{
    return kTargets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name)
{
    for (const FuzzTarget& target : kTargets) {
        // Compares the characters, whole and by case: "csv" finds nothing, though "csv-import" is
        // there.
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

void SetFuzzFaultHandler(std::function<void(const QString&)> handler)
{
    // The handler must be callable: an empty std::function would throw std::bad_function_call at
    // the next fault.
    FaultHandler() = std::move(handler);
}

// When the handler returns, so does this, and the caller runs on past the failed check. A handler
// that should stop the target has to throw or end the program.
void FuzzCheck(bool holds, const QString& fault)
{
    if (!holds)
        FaultHandler()(fault);
}
