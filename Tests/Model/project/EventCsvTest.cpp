/*
 * Checks that event lists survive the trip through the CSV text that ExportEventCsv writes and
 * ImportEventCsv reads, and that input which is too large or unreadable is refused. The tests
 * share one path in a temporary folder: a test exports items or puts raw bytes there, imports them
 * against the same project, and compares rows of text or the items themselves. The last two tests
 * work at the size limit and past it, first with a plain file and then with a pipe.
 */
#include "Support/Test.h"

#include "PlavEx/project/EventCsv.h"
#include "ProjectSupport/TestProject.h"
#include "Support/ThreadTime.h"

#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class EventCsv : public testing::Test
{
protected:
    /// Address, text and edge of each item in the file.
    QStringList Import(bool withEdge)
    {
        // A refused import makes value() throw, so the test fails here and not later on a list
        // that merely looks empty.
        const std::vector<CEventItem> items = ImportEventCsv(m_path, withEdge, m_project).value();
        QStringList rows;
        // The edge becomes its number: in the rows expected below, 0 stands for none, 1 for up and
        // 2 for down.
        for (const auto& [variable, text, edge] : items)
            rows += FormatAddress(*variable).value() + '|' + text + '|' + QString::number(int(edge));
        return rows;
    }

    CTestProject m_project;
    QTemporaryDir m_folder;
    // Members are initialised in the order of their declaration, so m_folder has to stay above
    // this one.
    QString m_path = m_folder.filePath("events.csv");
};

TEST_F(EventCsv, TextsAreQuotedOnlyWhereNeededAndComeBackUnchanged)
{
    std::vector<CEventItem> items;
    // A quotation mark in the middle of a text needs no quoting by itself; the comma in the next
    // item does, and the marks inside that text are then doubled.
    items.push_back({m_project.Psb(300), "Valve 2\" open", EventEdge::Up});
    items.push_back({m_project.Psb(301), "Hot, \"very\"", EventEdge::Down});
    items.push_back({m_project.Psb(302), "", EventEdge::None});
    ASSERT_TRUE(ExportEventCsv(m_path, true, items));
    EXPECT_EQ(FileBytes(m_path), "LOCAL.0.PSB[300],Valve 2\" open,Up Edge\r\n"
                                 "LOCAL.0.PSB[301],\"Hot, \"\"very\"\"\",Down Edge\r\n"
                                 "LOCAL.0.PSB[302],\"\",NONE\r\n");
    EXPECT_EQ(Import(true), (QStringList{"LOCAL.0.PSB[300]|Valve 2\" open|1", "LOCAL.0.PSB[301]|Hot, \"very\"|2",
                                         "LOCAL.0.PSB[302]||0"}));

    items.resize(1);
    // A leading blank and a line break inside the text have to come back too, although the import
    // trims unquoted fields and ends lines at line breaks.
    items[0].text = " 過熱\r\nπ ש";
    ASSERT_TRUE(ExportEventCsv(m_path, false, items));
    EXPECT_EQ(Import(true), QStringList{"LOCAL.0.PSB[300]| 過熱\r\nπ ש|0"});
}

TEST_F(EventCsv, LinesThatNameNoBitAreLeftOut)
{
    // The heading fails like any other line whose first field is no address. In the first data
    // line the empty field between two commas is passed over, so "first" is the text, while a
    // field holding a blank counts as a text and the line is dropped. An unknown edge word such as
    // "sideways" gives edge 0 and keeps the line.
    PutFile(m_path, "Address,Text\n"
                    "local.0.psb[5],, first ,up edge\n"
                    "LOCAL.0.PSB[6]\n"
                    "LOCAL.0.PSB[7], ,blank text\n"
                    "Net3.1.PSB[8],no such device\n"
                    "LOCAL.0.XYZ[9],no such area\n"
                    "LOCAL.0.PSW[300].4,\"Pump\" stopped,sideways");
    EXPECT_EQ(Import(true), (QStringList{"LOCAL.0.PSB[5]|first|1", "LOCAL.0.PSW[300].4|\"Pump\" stopped|0"}));
    EXPECT_EQ(Import(false).value(0), "LOCAL.0.PSB[5]|first|0");
    EXPECT_FALSE(ImportEventCsv(m_folder.filePath("none.csv"), true, m_project));
}

TEST_F(EventCsv, APlcBitKeepsItsStationAndAnUnknownLinkFailsTheExport)
{
    std::vector<CEventItem> items(2);
    for (CEventItem& item : items) {
        item.variable = m_project.Make<CUnitActVarRead>();
        item.variable->SetBitObject(kPlcLink);
        item.variable->SetStation(7);
        item.text = "Stop";
    }
    // The project has no port for this link, so the second address cannot be written as text.
    items[1].variable->linkIndex = kFirstNetLink;
    EXPECT_FALSE(ExportEventCsv(m_path, false, items));
    // The failed export still leaves the item that could be written, so one line is read back.
    const std::vector<CEventItem> read = ImportEventCsv(m_path, false, m_project).value();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].variable->GetRegister(), items[0].variable->GetRegister());
}

TEST_F(EventCsv, AFileOfTheLargestSizeIsReadWithinASecondAndALargerOneIsRefused)
{
    // The shortest line that makes an event, commas, a quotation mark that never closes, and one that closes at the
    // end of a field of commas and line ends.
    const QByteArray line = "LOCAL.0.PSB[1],a\n";
    // Sizes stay within the limit: the event lines are rounded down to whole lines, and the quoted
    // commas take 16 + (limit - 20) + 1 bytes, which is limit - 3.
    const std::pair<const char*, QByteArray> files[] = {
        {"events", line.repeated(kLargestEventCsv / line.size())},
        {"commas", QByteArray(kLargestEventCsv, ',')},
        {"open quotation mark", '"' + QByteArray(kLargestEventCsv - 1, 'x')},
        {"quoted commas", "LOCAL.0.PSB[1],\"" + QByteArray(kLargestEventCsv - 20, ',').replace(1000, 1, "\n") + '"'},
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_LE(bytes.size(), kLargestEventCsv);
        PutFile(m_path, bytes);
        const double start = ThreadSeconds();
        const auto items = ImportEventCsv(m_path, true, m_project);
        EXPECT_LT(ThreadSeconds() - start, 1.0 * kSanitizedSlowdown) << name;
        EXPECT_TRUE(items) << name;
    }
    // The file still holds the last entry of the array, so "quoted commas" must stay last.
    EXPECT_EQ(ImportEventCsv(m_path, true, m_project)->size(), 1u) << "the quoted commas are one text";

    PutFile(m_path, QByteArray(kLargestEventCsv + 1, ','));
    for (const auto& [path, why] :
         {std::pair{m_path, EventCsvRefusal::TooLarge}, {m_folder.filePath("none.csv"), EventCsvRefusal::Unreadable}}) {
        // Starts at -1 so that a refusal the import did not set would show in the comparison.
        EventCsvRefusal refusal{-1};
        EXPECT_FALSE(ImportEventCsv(path, true, m_project, &refusal));
        EXPECT_EQ(refusal, why);
    }
}

TEST_F(EventCsv, WhatIsReadPastTheLargestSizeIsRefusedWhateverTheFileSaidItsSizeWas)
{
    // A pipe has no size until it is read, as a file that grows has another one by then.
    const QString pipe = m_folder.filePath("pipe.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The reader may close the pipe before all is written. With the signal ignored, write fails
    // and the loop ends; by default the signal would end the whole test program.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // Opening a pipe waits for the other end, so writing has to run in a second thread while the
    // import reads in this one.
    std::jthread writer([&] {
        const int end = open(QFile::encodeName(pipe).constData(), O_WRONLY);
        const QByteArray commas(kLargestEventCsv + 1, ',');
        for (qsizetype at = 0; end >= 0 && at < commas.size();) {
            const ssize_t written = write(end, commas.constData() + at, size_t(commas.size() - at));
            if (written <= 0)
                break;
            at += written;
        }
        close(end);
    });
    EventCsvRefusal refusal{-1};
    EXPECT_FALSE(ImportEventCsv(pipe, true, m_project, &refusal));
    EXPECT_EQ(refusal, EventCsvRefusal::TooLarge);
    // The writer must be done before the old signal handling returns.
    writer.join();
    std::signal(SIGPIPE, previous);
}

} // namespace
