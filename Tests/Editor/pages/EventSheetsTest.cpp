/*
 * Tests the property sheet of an event export part, from its list of events to the CSV files the
 * list is written to and read from. The fixture puts one part into the view's node, the tests fill
 * it with events, and Edit runs a script on the open sheet and closes it with OK. Results are then
 * read from the part itself and from m_messages, which gathers the messages shown meanwhile.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/EventCsv.h"
#include "PlavEx/project/HstyPic.h"
#include "Support/ThreadTime.h"

#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class EventSheets : public EditorTest
{
protected:
    EventSheets()
    {
        auto part = std::make_unique<CUnitHstyEventDump>(Project());
        // A new export names no word register, so its Save page would choose one.
        part->registerKind = kObjectPsw;
        // The raw pointer is taken before the move, which leaves part empty; from then on the node
        // owns the unit.
        m_part = part.get();
        View().GetNode().AddNewUnit(std::move(part));
    }

    /// A bit of the panel's own.
    void AddEvent(int address, const QString& text, bool fallingEdge = false)
    {
        CUnitActVarRead bit(Project());
        bit.SetBitObject(kLocalLink);
        bit.address.value = address;
        m_part->AddMessage(bit, text, fallingEdge);
    }

    /// The rows as the page shows them, with the address of each coil alone.
    QStringList Rows() const
    {
        QStringList rows;
        for (const auto& message : m_part->GetMessages())
            rows.append(
                QString("%1|%2|%3").arg(message.source->address.value).arg(message.text).arg(message.fallingEdge));
        return rows;
    }

    // The script starts on the Event page and must leave the sheet open and in a state that OK
    // accepts, or the check on Ok fails.
    void Edit(const CUser::Script& script)
    {
        DriveDialog([&] { m_part->ShowProperty(&View()); },
                    [&](CUser& user) {
                        user.Tab("Event");
                        script(user);
                        EXPECT_TRUE(user.Ok());
                    });
    }

    /// Answers a file dialog with this path.
    static CUser::Script Give(const QString& path)
    {
        // The path is captured by value because the script runs after Give has returned. It goes
        // straight into the fileNameEdit field of Qt's own file dialog, so a native dialog would
        // not do here.
        return [path](CUser& files) {
            files.Window().findChild<QLineEdit*>("fileNameEdit")->setText(path);
            static_cast<QDialog&>(files.Window()).accept();
        };
    }

    CUnitHstyEventDump* m_part;
};

} // namespace

TEST_F(EventSheets, ANewListStartsWithATemplateRowThatAnUntouchedOkDoesNotStore)
{
    // The bytes from before the sheet opens are the measure: the page shows the template row, yet
    // OK without a change must not add it to the part.
    const QByteArray stored = SaveToBuffer(*m_part);
    Edit([](CUser& user) {
        const QStringList rows = user.Entries("Events");
        // A failed ASSERT leaves this lambda, not the test; Edit still presses OK, so the dialog
        // does not stay open.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].startsWith("1|")) << qPrintable(rows[0]);
        EXPECT_TRUE(rows[0].endsWith("|Template|Up Edge")) << qPrintable(rows[0]);
        EXPECT_FALSE(user.IsEnabled("Support Unicode"));
        // The number, the coil and the edge are centred, the message starts at the left.
        const auto* table = user.Window().findChild<QTreeWidget*>();
        ASSERT_TRUE(table && table->topLevelItem(0));
        for (int column = 0; column < 4; ++column) {
            const bool centred = column != 2;
            EXPECT_EQ(bool(table->topLevelItem(0)->textAlignment(column) & Qt::AlignHCenter), centred) << column;
            EXPECT_EQ(bool(table->headerItem()->textAlignment(column) & Qt::AlignHCenter), centred) << column;
        }
    });
    EXPECT_EQ(SaveToBuffer(*m_part), stored);
    // Add is a change, so the template row is now stored along with the new one.
    Edit([](CUser& user) { user.Click("Add"); });
    EXPECT_EQ(m_part->GetMessages().size(), 2u);
}

TEST_F(EventSheets, CopiesFollowTheSourceRowOneStepOrOneIntervalApart)
{
    for (int row = 0; row < 5; ++row)
        AddEvent(300 + row, QString("E%1").arg(row));
    Edit([](CUser& user) {
        // Row 2 (301, E1) is copied to 302 and becomes row 3. Then row 1 (300, E0) is copied three
        // times, 4 apart, to 304, 308 and 312, as rows 2 to 4. The selection moves to the last
        // copy each time, and the list grows from 5 to 9 rows. Addresses may repeat: 302 and 304
        // each end up there twice.
        user.Choose("Events", "2").Click("Add");
        EXPECT_EQ(user.Text("Events").section('|', 0, 0), "3");
        user.Choose("Events", "1").Open("Batch Add", [](CUser& batch) {
            batch.Type("Add Count", "3").Type("Address interval", "4").Ok();
        });
        EXPECT_EQ(user.Text("Events").section('|', 0, 0), "4");
        EXPECT_EQ(user.Entries("Events").last().section('|', 0, 0), "9");
    });
    EXPECT_EQ(Rows(), (QStringList{"300|E0|0", "304|E0|0", "308|E0|0", "312|E0|0", "301|E1|0", "302|E1|0", "302|E2|0",
                                   "303|E3|0", "304|E4|0"}));
}

TEST_F(EventSheets, DeleteKeepsOneRowAndModifyChangesTheTextAndEdge)
{
    for (int row = 0; row < 3; ++row)
        AddEvent(300 + row, QString("E%1").arg(row));
    Edit([](CUser& user) {
        // Deleting the last row selects the one above it. Of the two rows left the first goes, and
        // the next Delete is refused with a message, so Modify works on E1 at 301.
        user.Choose("Events", "3").Click("Delete");
        EXPECT_EQ(user.Text("Events").section('|', 0, 0), "2");
        user.Choose("Events", "1").Click("Delete").Click("Delete");
        user.Open("Modify", [](CUser& source) {
            EXPECT_EQ(source.Tabs(), (QStringList{"Coil", "Event"}));
            source.Tab("Event").Type("Descript", "Pump, \"A\"").Click("Descend Edge").Ok();
        });
        EXPECT_EQ(user.Text("Events").section('|', 2), "Pump, \"A\"|Down Edge");
        user.Open("Modify", [](CUser& source) {
            // Apply commits the address 350 at once, so the Cancel that follows drops just the
            // text typed after it.
            source.Type("Address", "350").Apply();
            source.Tab("Event").Type("Descript", "dropped").Cancel();
        });
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"At least one data can not be deleted"});
    EXPECT_EQ(Rows(), QStringList{"350|Pump, \"A\"|1"}) << "a register that was applied stays";
}

TEST_F(EventSheets, AListGoesThroughACsvFileAndBackAsItWas)
{
    // The texts hold what a CSV field has to quote or could lose: a comma, quotes, a line break
    // and spaces at both ends.
    AddEvent(300, "plain");
    AddEvent(301, "a, b", true);
    AddEvent(302, "say \"stop\"\r\nnow");
    AddEvent(303, " spaced ", true);
    const QStringList rows = Rows();
    const QString path = m_folder.filePath("events.csv");
    Edit([&](CUser& user) { user.Open("Export CSV", Give(path)); });
    ASSERT_TRUE(QFile::exists(path));

    // Another list is put in before the import, so 4 entries show that the file replaces the list;
    // adding to it would give 5.
    m_part->ClearMessages();
    AddEvent(400, "other");
    Edit([&](CUser& user) {
        user.Open("Import CSV", Give(path));
        EXPECT_EQ(user.Entries("Events").size(), 4);
    });
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(m_messages.Take(), QStringList());
}

TEST_F(EventSheets, AFailedImportOrExportIsReportedAndTheListStays)
{
    AddEvent(300, "kept");
    const QString empty = m_folder.filePath("empty.csv");
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NOWHERE.1.X[1],text\r\n");
    file.close();
    Edit([&](CUser& user) {
        user.Open("Import CSV", Give(empty));
        EXPECT_EQ(user.Entries("Events").size(), 1);
    });
    EXPECT_EQ(m_messages.Take().size(), 1) << "a file without a usable row is reported";
    EXPECT_EQ(Rows(), QStringList{"300|kept|0"});

    // A coil of a link without a device has no address to write.
    CUnitActVarRead lost(Project());
    lost.SetBitObject(kLocalLink);
    lost.linkIndex = 9;
    // One row without an address is enough to fail the export, though the row before it is good.
    m_part->AddMessage(lost, "lost", false);
    Edit([&](CUser& user) { user.Open("Export CSV", Give(m_folder.filePath("lost.csv"))); });
    EXPECT_EQ(m_messages.Take().size(), 1) << "an export that fails is reported";
}

TEST_F(EventSheets, AFileOfTheLargestSizeIsTakenWithinASecondAndALargerOneIsRefusedWithAMessage)
{
    // The shortest line that makes an event, as many as the largest file holds; then one byte too many.
    const QByteArray line = "LOCAL.0.PSB[1],a\n";
    const QString path = m_folder.filePath("events.csv");
    // The line is 17 bytes long, and 1,048,576 / 17 rounds down to 61,680 lines: 1,048,560 bytes,
    // 16 below the limit.
    PutFile(path, line.repeated(kLargestEventCsv / line.size()));
    AddEvent(300, "kept");
    DriveDialog([&] { m_part->ShowProperty(&View()); },
                [&](CUser& user) {
                    user.Tab("Event");
                    const double start = ThreadSeconds();
                    user.Open("Import CSV", Give(path));
                    EXPECT_LT(ThreadSeconds() - start, 1.0 * kSanitizedSlowdown) << "s";
                    EXPECT_EQ(user.Entries("Events").size(), kLargestEventCsv / line.size());
                    // Cancel throws the imported rows away, which is why Edit is not used here;
                    // the part keeps its one event for the last check.
                    user.Cancel();
                });
    EXPECT_EQ(m_messages.Take(), QStringList());

    PutFile(path, QByteArray(kLargestEventCsv + 1, ','));
    Edit([&](CUser& user) {
        const double start = ThreadSeconds();
        user.Open("Import CSV", Give(path));
        // A tenth of the time allowed above, as a refusal has no rows to build.
        EXPECT_LT(ThreadSeconds() - start, 0.1 * kSanitizedSlowdown) << "s";
        EXPECT_EQ(user.Entries("Events").size(), 1);
    });
    const QStringList messages = m_messages.Take();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("is refused: events are read from a file of 1,048,576 bytes at most"))
        << messages[0].toStdString();
    EXPECT_EQ(Rows(), QStringList{"300|kept|0"});
}

TEST_F(EventSheets, AnExportAsksBeforeItReplacesAFileAndWritesNothingOnNo)
{
    AddEvent(300, "new");
    const QString path = m_folder.filePath("old.csv");
    // Opens the file anew at each call, so it gives the bytes as they are then, or an empty array
    // if the file cannot be opened.
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept\r\n");
    file.close();

    Edit([&](CUser& user) { user.Open("Export CSV", Give(path)); });
    const QStringList asked = m_messages.Take();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("replace")) << qPrintable(asked[0]);
    EXPECT_EQ(contents(), "kept\r\n") << "No leaves the file as it was";

    m_messages.answers = {Answer::Yes};
    Edit([&](CUser& user) { user.Open("Export CSV", Give(path)); });
    EXPECT_EQ(m_messages.Take().size(), 1);
    EXPECT_TRUE(contents().contains(",new,")) << contents().constData();
}

TEST_F(EventSheets, TheExportFilesColumnsAndNames)
{
    DriveDialog([&] { m_part->ShowProperty(&View()); },
                [](CUser& user) {
                    EXPECT_EQ(user.Tabs(), (QStringList{"Aspect", "Dest File", "Event", "Save"}));
                    EXPECT_TRUE(user.IsChecked("Show Year"));
                    EXPECT_EQ(user.Text("Event Size"), "100");
                    // One Title field serves several titles: First and Second choose which one it
                    // shows, so A must come back after B was typed for the other.
                    user.Type("Title", "A").Click("Second").Type("Title", "B").Click("First");
                    EXPECT_EQ(user.Text("Title"), "A");
                    user.Tab("Dest File");
                    EXPECT_EQ(user.Text("Path/File"), "CE.csv");
                    EXPECT_FALSE(user.IsEnabled("Suffix number"));
                    user.Click("File Name Inc");
                    EXPECT_FALSE(user.IsEnabled("Repeating the title"));
                    user.Click("File name plus suffix number");
                    // 256 is refused with the one message counted below and leaves the sheet open;
                    // 255 is still taken.
                    EXPECT_FALSE(user.Type("Suffix number", "256").Ok());
                    user.Type("Suffix number", "255").Type("Dev ID", "2");
                    EXPECT_TRUE(user.Ok());
                });
    EXPECT_EQ(m_messages.Take().size(), 1);
    EXPECT_EQ(m_part->columnTitles, (std::array<QString, 3>{"A", "B", ""}));
    EXPECT_EQ(std::tuple(m_part->fileNameMode, m_part->fileNameParam, m_part->deviceId),
              std::tuple(EventFileNaming::SuffixNumber, 255, 2));
}
