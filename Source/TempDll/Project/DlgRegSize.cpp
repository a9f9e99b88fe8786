/*
 * Edits a copy of the panel's memory sizes and, on OK, rounds the register areas up to multiples
 * of 256. AddArea ties a field to each such size and lists it for OnOK; the caller fetches the
 * result with GetSizes.
 */
#include "TempDll/Project/DlgRegSize.h"

#include "Platform/Messages.h"

namespace projectsettings {

namespace {

constexpr int32_t kRegisterBlock = 256;
// The highest multiple of 256 in an int32_t, 2147483392. Adding 255 when rounding gives exactly
// the type's maximum, so the sum can't overflow.
constexpr int32_t kLargestArea = std::numeric_limits<int32_t>::max() / kRegisterBlock * kRegisterBlock;

} // namespace

CDlgRegSize::CDlgRegSize(const MemorySizes& sizes) : CFormDialog(tr("Set")), m_sizes(sizes)
{
    AddArea(tr("&PFW Num"), tr("PFW Number"), m_sizes.pfwNumber);
    AddArea(tr("PS&B Num"), tr("PSB Number"), m_sizes.psbSize);
    AddArea(tr("&VisPSW Num"), tr("The visual PSW number"), m_sizes.pswVisible);
    AddArea(tr("P&riPSW Num"), tr("The hidden PSW number"), m_sizes.pswInvisible);
    // Not listed in m_areas, so OnOK leaves this number unrounded.
    Number(tr("C&ache Num"), m_sizes.cacheNumber, 0, kLargestArea);
}

void CDlgRegSize::AddArea(const QString& label, const QString& name, int32_t& size)
{
    // The pointer leads into m_sizes of this very dialog.
    m_areas.push_back({name, &size});
    Number(label, size, 0, kLargestArea)
        .Require([&size] { return size != 0; }, tr("Flash register number can not be negative!"));
}

bool CDlgRegSize::OnOK()
{
    QString changes;
    for (const auto& [name, size] : m_areas) {
        // Rounds up: 300 + 255 is 555, which holds 2 whole blocks and gives 512, while 256 stays
        // 256.
        const int32_t rounded = (*size + (kRegisterBlock - 1)) / kRegisterBlock * kRegisterBlock;
        if (rounded != *size)
            changes += QString("\r\n%1:  %2 -> %3").arg(name).arg(*size).arg(rounded);
        *size = rounded;
    }
    Refresh();
    if (!changes.isEmpty()) {
        ShowMessage({.text = tr("The number of objects can only be a multiple of 256!") + changes,
                     .kind = MessageKind::Information,
                     .title = tr("Plavenor")});
    }
    return true;
}

} // namespace projectsettings
