#pragma once

#include "EditorSupport/EditorTest.h"
#include "RuntimeSupport/Rig.h"

#include <QSize>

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
    QPoint Middle(int index) const;
    void Tap(int index) { m_panel.Tap(Middle(index)); }
    /// What the panel shows in the place of a part, once it has followed its registers.
    QImage OnPanel(int index);
    /// The same place as the editor draws it.
    QImage InEditor(int index) const;

    QString LastMessage() const { return m_messages.texts.value(m_messages.texts.size() - 1); }

    /// Whether a tenth or more of the picture has the colour.
    static bool IsFilledWith(const QImage& picture, ColorRef color);
    static int CountPixels(const QImage& picture, ColorRef color);

    /// In the list of a function key or field: adds a function from "All" below the selected line, and works its
    /// sheet.
    static void AddFunction(CUser& user, const QString& name, const CUser::Script& settings);

    /// For the sheet of one register.
    static CUser::Script Register(const QString& object, int address);
    /// Gives an entry of the colour page one of the colours of its table.
    static void PickColor(CUser& user, const QString& entry, ColorRef color);

    static constexpr ColorRef kRed = Rgb(255, 0, 0);
    static constexpr ColorRef kBlue = Rgb(0, 0, 255);

    kestrum::CRig m_panel;
};
