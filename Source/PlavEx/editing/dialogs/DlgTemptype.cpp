/*
 * Extends Qt's file dialog with a kind list and a version field, placed in rows below its own
 * controls. The constructor fills the list so that each entry carries its numeric code as item
 * data, and selects the kind it was given. GetKind and GetVersion read the controls directly, so
 * they give whatever the user last left there.
 */
#include "PlavEx/editing/dialogs/DlgTemptype.h"

#include "Forms/Field.h"
#include "Platform/NumberText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

/// What the makers of templates call each kind, by its code.
constexpr const char* kTemplateTypeNames[] = {
    // 0
    "KM410L text",
    "KM410L dynamic text",
    "KM410L Lamp",
    "KM410L Bit Button",
    "KM410L Lamp Button",
    "KM410L Screen Jump",
    "Display Data",
    "Alarm display",
    "Display ASC",
    "Data Input",
    // 10
    "Digital Key Board",
    "User Input",
    "Call window",
    "KM410L Dynamic Map",
    "KM410L Screen Jump(Limit)",
    "KM410L Stick(vertical)",
    "KM410L Stick(Horizon)",
    "KM410L Data Input(Key Board)",
    "Warn List",
    "KP410 Data Input",
    // 20
    "KP410 Bit Button",
    "KP410 Screen Jump",
    "Window button",
    "Print List",
    "ASC Input",
    "Data Set",
    "Text Key Board(Big)",
    "Text Key Board(Big)",
    "Down Recipe",
    "Up Recipe",
    // 30
    "Sample Keep Data",
    "Display Real Trend",
    "Real Trend Sample Save",
    "KP410 Window Button",
    "KP410 Set Data",
    "KP410 Up Recipe",
    "KP410 Down Recipe",
    "RH Function Button",
    "Discrete Trend Map",
    "Display Date",
    // 40
    "RTC",
    "SubFunction_Set Coil",
    "SubFunction_Reset Coil",
    "SubFunction_Reverse Coil",
    "SubFunction_Copy Coil",
    "SubFunction_Screen Jump",
    "SubFunction_Set Data",
    "SubFunction_Copy Register",
    "SubFunction_User Input",
    "SubFunction_Open Window",
    // 50
    "SubFunction_Close Window",
    "SubFunction_Down Recipe",
    "SubFunction_Up Recipe",
    "SubFunction_Data Block Transmit",
    "SubFunction_Arithmetic",
    "Real Trend Line",
    "RJ Function Button",
    "Continue Trend Map",
    "Indirect Seek",
    "Function Field",
    // 60
    "Beep",
    "Background light",
    "RHChinese Input",
    "RH Valve",
    "Pipe",
    "Pump",
    "Gustor",
    "RJ Valve",
    "Histroy Event",
    "Event Save",
    // 70
    "Real Event",
    "Event Button",
    "Next Event",
    "Back Page",
    "Next Page",
    "Empty Record",
    "Histroy Event Line",
    "Real Event Line",
    "Resize Dynamic Text",
    "",
    // 80
    "Histroy Trend",
    "Histroy Trend Unit",
    "Lamp (extended)",
    "KM410L Bit Button",
    "KM410L Lamp Button",
    "Retort",
    "Function Key EX",
    "Pump",
    "Gustor",
    "KP410 Set Data",
    // 90
    "KM410L Screen Jump(Limit)",
    "User Input",
    "Window button",
    "Motor",
    "RH Valve",
    "RJ Valve",
    "KP410 Bit Button",
    "KP410 Down Recipe",
    "KP410 Up Recipe",
    "KP410 Window Button",
    // 100
    "KP410 Set Data",
    "KP410 Screen Jump",
    "Event Button",
    "Standard keyboard",
    "Instrument",
    "BitKeyEx2",
    "ScreenHopEx2",
    "ValueSetEx2",
    "UserEntryEx2",
    "WindowKeyEx2",
    // 110
    "BulbEx2",
    "BulbKeyEx2",
    "LabelTextEx",
    "DynaTextEx",
    "StateTextEx",
    "",
    "DispPLCEx",
    "AlarmShowEx",
    "DispAscEx",
    "RH20 ValueEntryEx",
    // 120
    "RJ20 ValueEntryEx",
    "TextEntryEx",
    "ChineseInputEx",
    "Stick",
    "RH20 SluiceEx2",
    "RJ20 SluiceEx2",
    "PipeEx2",
    "ImpellerEx2",
    "GustorEx2",
    "Scale",
    // 130
    "ScreenHopEx3",
    "HorseLamp",
    "HorseText",
    "HorseData",
    "Grid",
    "GridTextCall",
    "GridInputWrite",
    "GridOnClick",
    "XyCurve",
    "XyCurve_SampleKeep",
    // 140
    "function_Code",
    "ScreenHopEx3_RJ",
    "RK20 ValueEntryEx",
    "AlarmListEx",
    "TimeCurve",
    "TimeCurve Sample Keep",
    "Sample Keep Export",
    "Sub Func Import",
    "Sub Func Export",
    "XY Poly Map",
    // 150
    "GridEx",
    "ArchiveEventEx",
    "HistroyEventSampleKeepEx",
    "DecKeyBoardEx",
    "Sample Keep ExportEx",
    "Call Macro Function",
    "Copy File",
    "Delete File",
    "Enumerate",
    "Down File",
    // 160
    "Process Orbit",
    "StoreWrite",
    "AlarmStore",
    "ValueEntryEx2",
    "RotateAnimal",
    "DataBaseItem",
    "HstyEventDump",
    "DispPLCDDW",
    "ValueEntryDDWEx2",
    "TextDDW",
};

} // namespace

CDlgTemptype::CDlgTemptype(PartKind kind, int version, QWidget* parent)
    : QFileDialog(parent, tr("Template File Save")), m_kind(new QComboBox),
      m_version(new QLineEdit(QString::number(version)))
{
    // Only Qt's own dialog can be given more controls.
    setOptions(DontUseNativeDialog | HideNameFilterDetails);
    // Follows the choice of Qt's own dialog, because Qt wants that option set before other
    // properties are changed.
    setAcceptMode(AcceptSave);
    setNameFilter(tr("(Template File)") + " (*.vot)");
    // Added to a name typed without an extension, so the suggested temp1 is saved as temp1.vot.
    setDefaultSuffix("vot");
    selectFile("temp1");

    // A name's position in the table is its code, from 0 to 169, so an entry put in or taken out
    // midway would shift the codes of those after it. The code goes in as item data because names
    // repeat: "Pump" stands for both 65 and 87.
    for (int code = 0; const char* name : kTemplateTypeNames)
        m_kind->addItem(tr(name), code++);
    // A kind that the table lacks gets an entry of its own, so a code of 200 would be listed as
    // "200". Without it the lookup below would give -1 and leave nothing selected, and GetKind
    // would then turn the missing data into code 0, which is a real kind.
    if (m_kind->findData(int(kind)) < 0)
        m_kind->addItem(kind == PartKind::None ? tr("None") : QString::number(int(kind)), int(kind));
    m_kind->setCurrentIndex(m_kind->findData(int(kind)));

    // Qt's own dialog arranges its controls in a grid. The cast isn't checked, so it depends on
    // that and on the native dialog having been turned off above.
    auto& grid = static_cast<QGridLayout&>(*layout());
    for (const auto& [text, control] :
         {std::pair<QString, QWidget*>{tr("&Type"), m_kind}, {tr("&Version"), m_version}}) {
        auto* label = new QLabel(text);
        // Lets the label's Alt shortcut move the focus to the control beside it.
        label->setBuddy(control);
        control->setAccessibleName(PlainLabel(text));
        // Read again on each pass, since the row just added makes the grid grow. If the grid had 4
        // rows, the type would go into row 4 and the version into row 5.
        const int row = grid.rowCount();
        grid.addWidget(label, row, 0);
        // Makes the control a child of the dialog, which deletes it from then on.
        grid.addWidget(control, row, 1);
    }
}

PartKind CDlgTemptype::GetKind() const
{
    // Goes by the item data rather than the text shown, which may be translated or shared by two
    // kinds.
    return PartKind(m_kind->currentData().toInt());
}

int CDlgTemptype::GetVersion() const
{
    // The field has no validator, so its text can be anything and is turned into a number only
    // here.
    return int(LeadingInteger(m_version->text()));
}
