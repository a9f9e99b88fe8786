#pragma once

// What the targets share, and each target's two functions.

#include "Fuzz/Targets/Targets.h"
#include "ProjectSupport/TestProject.h"
#include "Support/MessageLog.h"

#include <QByteArrayList>

#include <optional>

namespace fuzz {

/// The messages that the readers show. A question is answered yes when answers are given, else declined.
CMessageLog& Messages();

/// A file of that name in a temporary folder of the program's; `bytes` replace what it held.
QString PutScratchFile(const QString& name, const QByteArray& bytes);

/// A project for one input at a time. A new one takes longer than most inputs, so one is made only now and then,
/// before the fonts and pictures of the inputs pile up; its pages are emptied for each input.
CTestProject& ReusedProject();
/// That project as the last input left it.
CTestProject& CurrentProject();

/// Draws every page, stores the project and compiles it, offline and online; a compile may be refused.
void UseProject(CHstyProject& project);

/// The bytes of the examples that the installation holds, and the examples themselves, opened.
QByteArrayList ExampleFiles();
std::vector<std::unique_ptr<CHstyProject>> OpenExamples();
/// Calls `use` with a new project of each of three models (a panel, a computer and a large panel) whose first screen
/// holds one part of every tool that its toolbars offer, each placed as the editor places a click's part.
void ForEachToolProject(const std::function<void(CTestProject&)>& use);
/// The installation's files of one kind, as "Templates/*.vot".
QByteArrayList InstalledFiles(const QString& folder, const QString& pattern);

void FeedProject(const QByteArray& bytes);
QByteArrayList ProjectSeeds();
void FeedEncryptedProject(const QByteArray& bytes);
QByteArrayList EncryptedProjectSeeds();
void FeedOldProject(const QByteArray& bytes);
QByteArrayList OldProjectSeeds();
void FeedTemplate(const QByteArray& bytes);
QByteArrayList TemplateSeeds();
void FeedSubtree(const QByteArray& bytes);
QByteArrayList SubtreeSeeds();
void FeedParts(const QByteArray& bytes);
QByteArrayList PartsSeeds();
void FeedPage(const QByteArray& bytes);
QByteArrayList PageSeeds();
void FeedEventCsv(const QByteArray& bytes);
QByteArrayList EventCsvSeeds();

void FeedRunData(const QByteArray& bytes);
QByteArrayList RunDataSeeds();
void FeedCsvImport(const QByteArray& bytes);
QByteArrayList CsvImportSeeds();
void FeedCsvPieces(const QByteArray& bytes);
QByteArrayList CsvPiecesSeeds();
void FeedCsvRoundTrip(const QByteArray& bytes);
QByteArrayList CsvRoundTripSeeds();
void FeedCsvTransfer(const QByteArray& bytes);
QByteArrayList CsvTransferSeeds();
void FeedRetainedFile(const QByteArray& bytes);
QByteArrayList RetainedFileSeeds();
/// The files of a data folder's retentive registers, each with its bytes or not there, and the input of
/// FeedRetainedFile that holds them.
struct RetainedFolder
{
    std::optional<QByteArray> file;
    std::optional<QByteArray> checksum;
    std::optional<QByteArray> journal;
};
RetainedFolder ReadRetainedFolder(QByteArrayView input);
QByteArray RetainedFolderInput(const RetainedFolder& folder);

void FeedRules(const QByteArray& bytes);
QByteArrayList RulesSeeds();
void FeedRulesReply(const QByteArray& bytes);
QByteArrayList RulesReplySeeds();
void FeedModbusRtuReply(const QByteArray& bytes);
QByteArrayList ModbusRtuReplySeeds();
void FeedModbusTcpReply(const QByteArray& bytes);
QByteArrayList ModbusTcpReplySeeds();
void FeedDatagrams(const QByteArray& bytes);
QByteArrayList DatagramSeeds();

void FeedPollPlan(const QByteArray& bytes);
QByteArrayList PollPlanSeeds();

void FeedIni(const QByteArray& bytes);
QByteArrayList IniSeeds();

} // namespace fuzz
