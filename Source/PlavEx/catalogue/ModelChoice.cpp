/*
 * Looks up the texts offered for one catalogue model, reading the files anew on each call, and
 * asks CPanel only whether the series can rotate.
 */
#include "PlavEx/catalogue/ModelChoice.h"

#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"

#include <QRegularExpression>

QString ModelChoice::GetDisplayName() const
{
    return CProfile(CPanel::GetCustomPath()).String("Panel_Model_Name", model);
}

bool ModelChoice::CanTurn() const
{
    return !model.isEmpty() && model != u"KG930S_RA" && CPanel(series, model).IsSeriesRA20Group();
}

QString ModelChoice::GetDescription(bool turned) const
{
    // Matches just the leading pair, so "480*272, grey" turns into "272*480, grey", and a text
    // without an asterisk stays as it is.
    static const QRegularExpression size(R"(\A([^*]*)\*([^,]*))");
    QString description = CProfile(CPanel::GetNoteIniPath()).String("Panel_Descript", model);
    // A description that isn't translated stands beside the model's name.
    if (description.isEmpty())
        description = CProfile(CPanel::GetCustomPath()).String("Panel_Descript", model);
    return turned ? description.replace(size, R"(\2*\1)") : description;
}
