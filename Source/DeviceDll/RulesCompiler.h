#pragma once

#include <QByteArray>
#include <QString>

class CProfile;

namespace planning {

/// What is wrong with a description of rules.
struct RulesFault
{
    QString reason;
};

/// The rules that a device's file describes, in the form that the rules driver loads; empty when it describes none.
/// Throws RulesFault.
QByteArray CompileRules(const CProfile& deviceFile);

} // namespace planning
