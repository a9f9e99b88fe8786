/*
 * Implements what the plug-in tests share: placing and editing parts through their sheets, running
 * the project on the simulated panel or in the installed program, and comparing pictures. Insert,
 * Edit and Inspect go through the editor's tools and dialogs, so a script meets the sheet as a
 * user does. RunOnPanel saves and reopens the project before it starts the panel, so references to
 * parts taken earlier have to be fetched again. OnPanel and InEditor crop to the same area of a
 * part, which makes their pictures comparable pixel by pixel.
 */
#include "Plugins/PluginTest.h"

#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"

#include <QProcess>
#include <QTest>

#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComInfo.h"
#include "RuntimeSupport/KestrumProcess.h"

namespace {

QRect AreaOf(const CUnit& part)
{
    const Rect rect = part.GetRect();
    return {rect.TopLeft(), QSize(rect.Width(), rect.Height())};
}

CUser::Script Accepting(const CUser::Script& settings)
{
    // Captured by value, since the returned script runs after this call has ended. An empty script
    // is skipped, so Insert without settings just presses OK.
    return [settings](CUser& user) {
        if (settings)
            settings(user);
        EXPECT_TRUE(user.Ok());
    };
}

} // namespace

int PluginTest::Insert(const QString& tool, const CUser::Script& settings)
{
    const int index = PartCount();
    // Fills columns of five, 200 apart, with rows 80 apart: index 7 goes to column 1, row 2, which
    // is (300, 180).
    Place(tool, {100 + 200 * (index / 5), 20 + 80 * (index % 5)}, Accepting(settings));
    EXPECT_EQ(PartCount(), index + 1);
    return index;
}

void PluginTest::Edit(int index, const CUser::Script& settings)
{
    Inspect(index, Accepting(settings));
}

void PluginTest::Inspect(int index, const CUser::Script& script)
{
    // The double click is handed over as the action that opens the sheet, because the script has
    // to run while the sheet is open.
    DriveDialog([&] { DoubleClick(Middle(index)); }, script);
}

void PluginTest::AddPlcPort()
{
    CComInfo plc(nullptr, LinkKind::Serial);
    plc.SetPortIndex(kPlcLink);
    plc.SetDisplayName("PLC Port");
    plc.SetDeviceFile("modbus_rtu", true);
    Project().ApplyPortDeviceChange(kPlcLink, plc);
}

std::map<CModbusServer::Request, int> PluginTest::RequestsOfARoundInTheProgram(CModbusServer& plc)
{
    SaveAndReopen();
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Online));
    program.start();
    // The first second lets the program start and settle; its requests come before StartLog and
    // stay out of the round.
    QTest::qSleep(1000);
    plc.StartLog();
    QTest::qSleep(1000);
    return RequestsOfARound(plc.Log());
}

void PluginTest::ShowPcProject()
{
    UseModel("PC", "PC1080");
}

void PluginTest::UseModel(const QString& series, const QString& model)
{
    // The answer has to be ready before CloseProject, which may ask about unsaved changes.
    m_messages.answers = {Answer::No};
    EXPECT_TRUE(m_frame.CloseProject());
    m_messages.Take();
    ShowNewProject(series, model);
}

void PluginTest::AddWindow(int number, QSize size, ColorRef background)
{
    const CHstyPtr<CHstyPic> page = Project().GetUserWindows().CreatePage();
    page->SetNumber(number);
    Project().GetUserWindows().AddChild(page);
    // Holds because the pages of GetUserWindows are windows; a page of another list must not be
    // cast like this.
    auto& window = static_cast<CHstyWindow&>(*page);
    window.SetSize(size);
    window.SetExactBackColor(background);
}

void PluginTest::RunOnPanel()
{
    SaveAndReopen();
    m_panel.Start(BuildRunData(Project(), RunMode::Offline));
}

QPoint PluginTest::Middle(int index) const
{
    return AreaOf(Part(index)).center();
}

QImage PluginTest::OnPanel(int index)
{
    m_panel.Step();
    m_panel.Step();
    return m_panel.Picture().copy(AreaOf(Part(index))).convertToFormat(QImage::Format_RGB32);
}

std::pair<int, int> PluginTest::Watch(int index, int steps)
{
    QImage last = OnPanel(index);
    // Changes are counted between neighbours, pictures against those seen so far: a part that
    // shows A, B, A, B has 3 changes but 2 pictures. The starting picture counts as seen.
    std::vector<QImage> seen{last};
    int changes = 0;
    for (int step = 0; step < steps; ++step) {
        m_panel.Advance(std::chrono::milliseconds(50));
        QImage now = OnPanel(index);
        changes += now != last;
        if (std::ranges::find(seen, now) == seen.end())
            seen.push_back(now);
        last = std::move(now);
    }
    return {changes, int(seen.size())};
}

QImage PluginTest::InEditor(int index) const
{
    QImage page(View().GetNode().GetSize(), QImage::Format_RGB32);
    // Draws just this part on the plain background, so neighbours and selection marks stay out of
    // the picture.
    page.fill(ToQColor(View().GetNode().GetBackColor()));
    QPainter painter(&page);
    Part(index).Draw(painter);
    return page.copy(AreaOf(Part(index)));
}

bool PluginTest::IsFilledWith(const QImage& picture, ColorRef color)
{
    // Multiplied out to stay in integers: 100 by 50 pixels need 500 of the colour.
    return CountPixels(picture, color) * 10 >= picture.width() * picture.height();
}

int PluginTest::CountPixels(const QImage& picture, ColorRef color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += FromQColor(picture.pixelColor(x, y)) == color;
    }
    return count;
}

void PluginTest::AddFunction(CUser& user, const QString& name, const CUser::Script& settings)
{
    user.Choose("All", name).Click("Add");
    user.Open("Modify", [&](CUser& sheet) {
        settings(sheet);
        EXPECT_TRUE(sheet.Ok());
    });
}

CUser::Script PluginTest::Register(const QString& object, int address)
{
    return Accepting([=](CUser& user) { user.Choose("ObjType", object).Type("Address", QString::number(address)); });
}

void PluginTest::PickColor(CUser& user, const QString& entry, ColorRef color)
{
    // The colours of the table are found by their names in hex, as QColor writes them: kRed is
    // "#ff0000".
    user.Tab("Color").Choose("Kind", entry).Click(ToQColor(color).name());
}

void PluginTest::SetXyFrame(CUser& user)
{
    user.Tab("Coordinates");
    user.Type("Hor > Up", "100").Type("Hor > Low", "0").Type("Hor > Segment", "4");
    user.Type("Ver > Up", "50").Type("Ver > Low", "0").Type("Ver > Segment", "4");
}

void PluginTest::AddPickedCurve(CUser& user, int x, int y, int samples)
{
    user.Tab("Pick Curve").Click("Add").Open("Modify", [&](CUser& curve) {
        curve.Open("X Object", Register("PSW", x)).Open("Y Object", Register("PSW", y));
        curve.Open("Set Param", [&](CUser& parameters) {
            parameters.Choose("Update Mode", "X Or Y Value Changed").Type("Total Data", QString::number(samples));
            // Sampling on change has no use for a period, so the sheet must lock it.
            EXPECT_FALSE(parameters.IsEnabled("Interval"));
            parameters.Click("Dot").VisitTabs("xy-trend-parameters");
            EXPECT_TRUE(parameters.Ok());
        });
        curve.VisitTabs("xy-trend-picked-curve-dialog");
        EXPECT_TRUE(curve.Ok());
    });
}

QPoint PluginTest::XyPixelOf(const CUnit& curve, XyPoint point)
{
    const Rect box = curve.GetRect();
    // The y axis runs up while pixels run down, so y is taken from the bottom. In a box with left
    // 10, bottom 110, width 200 and height 100, the point (50, 25) lands on (110, 60).
    return {box.left + point.x * box.Width() / 100, box.bottom - point.y * box.Height() / 50};
}

QPoint PluginTest::GridCellMiddle(CUnit& grid, int row, int column)
{
    const datagrid::Parts parts(grid);
    // The cells lie column by column, and a column takes one child more than the rows of a page;
    // the lone 1 steps over that extra child. With 5 rows, row 2 of column 1 is the first child
    // plus 6 + 1 + 2 = 9.
    const int child = parts.FirstValueChild() + column * (parts.table.pageRecords + 1) + 1 + row;
    return parts.table.GetChild(child)->GetStoredRect().Center();
}

void PluginTest::AddField(CUser& user, const QString& name, const QString& type, int length, int psw,
                          const QString& dataType, int registers)
{
    user.Type("Name", name).Choose("Type", type).Type("Length", QString::number(length));
    user.Open("Variable", [&](CUser& variable) {
        // The number of registers matters for a group alone; other data types ignore it.
        if (dataType == "Group") {
            variable.Choose("Unit Type", "Register Group").Choose("ObjType", "PSW");
            variable.Type("Number of registers", QString::number(registers));
        } else {
            variable.Choose("ObjType", "PSW").Choose("Data Type", dataType);
        }
        variable.Type("Address", QString::number(psw));
        EXPECT_TRUE(variable.Ok());
    });
    user.Click("Add");
}

QString PluginTest::ReadSqlite(const QString& table) const
{
    QProcess python;
    // Needs python3 on the path. The table's name goes in as an argument and is quoted with its
    // quotes doubled, so names with blanks or quotes work.
    python.start("python3", {"-c",
                             "import sqlite3, sys\n"
                             "db = sqlite3.connect(sys.argv[1])\n"
                             "for row in db.execute('SELECT * FROM \"' + sys.argv[2].replace('\"', '\"\"') + '\"'):\n"
                             "    print('|'.join(str(v) for v in row))\n",
                             m_panel.DataFolder() + "/Storage/DataBase/localhost/Plant.sqlite", table});
    python.waitForFinished();
    // The errors are part of the answer, so a failed query shows its reason in the comparison that
    // fails.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}
