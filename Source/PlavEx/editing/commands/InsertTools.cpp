/*
 * Decides where an insert tool gets its part's template and whether the project's panel can offer
 * the tool. IsAvailable rests on TemplatePath for tools without a factory command.
 */
#include "PlavEx/editing/commands/InsertTools.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/ComList.h"

QString InsertTool::TemplatePath(const CHstyProject& project) const
{
    const CPanel& panel = project.GetPanel();
    const auto keyOf = [](PartKind kind) { return QStringLiteral("TempName%1").arg(int(kind)); };

    if (templateKind == PartKind::None)
        return {};
    // On a PC panel this tool takes the standard keyboard's template instead of its own.
    if (templateKind == PartKind::ChineseInputEx && panel.IsPc())
        return panel.GetUnitTemplate(keyOf(PartKind::StandardKeyboard));
    if (templateKind != kInverterAlarmTemplate)
        return panel.GetUnitTemplate(keyOf(templateKind));

    // An inverter's alarms are a variable text, filled in for the device on the PLC port where the catalogue has one.
    const QString key = keyOf(PartKind::StateTextEx);
    const CComInfo* port = project.GetPort(kPlcLink);
    // Without a port, or without a template for its device, the general one is used.
    const QString forDevice = port ? panel.GetUnitTemplate(key + '_' + port->GetDisplayName()) : QString();
    return forDevice.isEmpty() ? panel.GetUnitTemplate(key) : forDevice;
}

bool InsertTool::IsAvailable(const CHstyProject& project) const
{
    const CPanel& panel = project.GetPanel();
    if ((needs == Needs::Cad && !panel.SupportsCad()) || (needs == Needs::Pc && !panel.IsPc()))
        return false;
    // A factory command is enough; the catalogue is asked just for tools without one.
    return command || !TemplatePath(project).isEmpty();
}
