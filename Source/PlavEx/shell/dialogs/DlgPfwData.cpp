#include "PlavEx/shell/dialogs/DlgPfwData.h"

#include "Forms/controls/TableField.h"
#include "Platform/Messages.h"
#include "Platform/NumberText.h"
#include "Platform/Numeric.h"
#include "PlavEx/shell/dialogs/DlgSetPFWData.h"
#include "PlavEx/tree/HstyPFW.h"

#include <QPushButton>

#include <span>

namespace {

bool MayLoseValues(const QString& question)
{
    return ShowMessage({question, MessageKind::Warning, MessageButtons::YesNo}) == Answer::Yes;
}

} // namespace

CDlgPfwData::CDlgPfwData(CHstyPFW& pfw, int wordCount, QWidget* parent)
    : CFormDialog(tr("PFW Data"), parent), m_pfw(pfw), m_wordCount(wordCount)
{
    // The list leaves out the system range.
    const auto onRange = [this](bool (CDlgPfwData::*action)(int)) {
        return [=, this](int line) { return (this->*action)(line + CHstyPFW::kFirstUserRange); };
    };

    CForm& bounds = Columns(2);
    bounds.Text(tr("Start"), m_start);
    bounds.Text(tr("End"), m_end);
    Add<CTableField>({}, QStringList(), m_line, [this] { return Lines(); })
        .Action(tr("Add"), [this] { return AddRange(); })
        .RowAction(tr("Delete"), onRange(&CDlgPfwData::DeleteRange))
        .RowAction(tr("Modify Range"), onRange(&CDlgPfwData::ModifyRange))
        .RowAction(tr("Modify Data"), onRange(&CDlgPfwData::ModifyData))
        .OnDoubleClick(onRange(&CDlgPfwData::ModifyData))
        .OnSelect([this] { ShowBounds(); })
        .Named(tr("Ranges"));
    CancelButton().hide();
}

std::vector<QStringList> CDlgPfwData::Lines() const
{
    std::vector<QStringList> lines;
    for (const PfwRange& range : std::span(m_pfw.GetRanges()).subspan(CHstyPFW::kFirstUserRange))
        lines.push_back({QString::asprintf("PFW[%d] - PFW[%d]", range.first, range.last)});
    return lines;
}

void CDlgPfwData::ShowBounds()
{
    const PfwRange* range = m_line < 0 ? nullptr : &m_pfw.GetRanges().at(m_line + CHstyPFW::kFirstUserRange);
    m_start = range ? QString::number(range->first) : QString();
    m_end = range ? QString::number(range->last) : QString();
}

std::pair<int, int> CDlgPfwData::TypedBounds() const
{
    return {SaturatingCast(LeadingInteger(m_start)), SaturatingCast(LeadingInteger(m_end))};
}

std::optional<std::pair<int, int>> CDlgPfwData::CheckedBounds(std::optional<int> changed) const
{
    const std::vector<PfwRange>& ranges = m_pfw.GetRanges();
    const auto [first, last] = TypedBounds();
    const auto overlaps = [&, first = first, last = last](const PfwRange& range) {
        return &range - ranges.data() != changed && first <= range.last && last >= range.first;
    };

    if (first <= ranges.front().last)
        ShowError(tr("The Start Index must more than 256!"));
    else if (last < first)
        ShowError(tr("Start Index more than end!"));
    else if (last >= m_wordCount)
        ShowError(tr("The end PFW should be less than %1!").arg(m_wordCount));
    else if (std::ranges::any_of(ranges, overlaps))
        ShowError(tr("Range Inflect!"));
    else
        return std::pair(first, last);
    return std::nullopt;
}

bool CDlgPfwData::AddRange()
{
    const auto bounds = CheckedBounds(std::nullopt);
    const std::optional<int> index = bounds ? m_pfw.AddRange(bounds->first, bounds->second) : std::nullopt;
    if (index) {
        m_line = *index - CHstyPFW::kFirstUserRange;
        ShowBounds();
    }
    return index.has_value();
}

bool CDlgPfwData::DeleteRange(int index)
{
    if (!MayLoseValues(tr("All the data setted will lose,continue?")))
        return false;
    m_line = m_pfw.RemoveRange(index) > CHstyPFW::kFirstUserRange ? 0 : -1;
    ShowBounds();
    return true;
}

bool CDlgPfwData::ModifyRange(int index)
{
    // The range's own bounds are no change, even where the check would refuse them now.
    if (const auto [first, last] = TypedBounds(); m_pfw.HasRange(index, first, last))
        return false;
    const auto bounds = CheckedBounds(index);
    if (!bounds
        || !MayLoseValues(
            tr("The pre-setting data beyond the  range will be lost ,while the data in the same range will be "
               "held ,continue?")))
        return false;
    m_pfw.SetRangeBounds(index, bounds->first, bounds->second);
    return true;
}

bool CDlgPfwData::ModifyData(int index)
{
    CDlgSetPFWData dialog(m_pfw.GetRanges().at(index), this);
    return dialog.DoModal() && m_pfw.SetRangeValues(index, dialog.GetValues());
}
