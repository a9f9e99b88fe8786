#pragma once

#include "EditorSupport/EditorTest.h"
#include "PlcSupport/ModbusServer.h"
#include "RuntimeSupport/Rig.h"

#include <QSize>

/// A point of an XY trend's frame.
struct XyPoint
{
    int x;
    int y;
};

/// The editor with its plug-ins and templates, and a panel on which its project runs.
class PluginTest : public EditorTest
{
protected:
    /// Places a part with its tool, below those before it, and ends its sheet with OK. Answers its index.
    int Insert(const QString& tool, const CUser::Script& settings = {});
    /// Opens the sheet of a part, and ends it with OK.
    void Edit(int index, const CUser::Script& settings);
    /// Opens the sheet of a part, and cancels it unless the script has closed it.
    void Inspect(int index, const CUser::Script& script);

    /// Closes the project unsaved, and opens a new one for a panel model that runs on a computer.
    void ShowPcProject();
    /// Gives the project a Modbus RTU device on its PLC port, "PLC Port", which the panel simulates.
    void AddPlcPort();
    /// Closes the project and opens a new one on that model.
    void UseModel(const QString& series, const QString& model);
    /// A user window of that number, size and background.
    void AddWindow(int number, QSize size, ColorRef background);
    /// Saves, reopens and compiles the project, and starts it on the panel.
    void RunOnPanel();
    /// Saves and reopens the project, runs it in the installed program against `plc`, and answers what one round of
    /// the program asks for once it has settled.
    std::map<CModbusServer::Request, int> RequestsOfARoundInTheProgram(CModbusServer& plc);
    QPoint Middle(int index) const;
    void Tap(int index) { m_panel.Tap(Middle(index)); }
    /// What the panel shows in the place of a part, once it has followed its registers.
    QImage OnPanel(int index);
    /// How often the picture of the part changes in `steps` of 50 ms, and how many pictures it shows.
    std::pair<int, int> Watch(int index, int steps);
    /// The same place as the editor draws it.
    QImage InEditor(int index) const;

    QString LastMessage() const { return m_messages.texts.value(m_messages.texts.size() - 1); }

    /// Whether a tenth or more of the picture has the colour.
    static bool IsFilledWith(const QImage& picture, ColorRef color);
    static int CountPixels(const QImage& picture, ColorRef color);

    /// In the list of a function key or field: adds a function from "All" below the selected line, and works its
    /// sheet.
    static void AddFunction(CUser& user, const QString& name, const CUser::Script& settings);

    /// On the sheet of an XY trend: a frame of 0 to 100 by 0 to 50, in four segments each.
    static void SetXyFrame(CUser& user);
    /// On the sheet of an XY trend: a picked curve of the register `x` against `y`, which samples when either changes
    /// and keeps `samples` of them.
    static void AddPickedCurve(CUser& user, int x, int y, int samples);
    /// Where the scale of the frame of 0 to 100 by 0 to 50 puts a point of a curve.
    static QPoint XyPixelOf(const CUnit& curve, XyPoint point);
    /// The middle of a cell of a data grid: a shown row and a column, both counted from 0.
    static QPoint GridCellMiddle(CUnit& grid, int row, int column);

    /// On the sheet of a data base's table: adds a field of a register with the register's data type; a data type
    /// "Group" takes a group of that many registers, which holds a text.
    static void AddField(CUser& user, const QString& name, const QString& type, int length, int psw,
                         const QString& dataType = "Word", int registers = 1);
    /// The rows of a table of the panel's SQLite file of the data base Plant on localhost, as Python reads them.
    QString ReadSqlite(const QString& table) const;

    /// For the sheet of one register.
    static CUser::Script Register(const QString& object, int address);
    /// Gives an entry of the colour page one of the colours of its table.
    static void PickColor(CUser& user, const QString& entry, ColorRef color);

    static constexpr ColorRef kRed = Rgb(255, 0, 0);
    static constexpr ColorRef kBlue = Rgb(0, 0, 255);

    kestrum::CRig m_panel;
};
