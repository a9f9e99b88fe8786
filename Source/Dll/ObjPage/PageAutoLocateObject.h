#pragma once

#include "Dll/ObjPage/ObjPageCommon.h"

/// The object page for the start of a block of local registers, which the user either gives or leaves to the system.
class CPageAutoLocateObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(CPageAutoLocateObject)

public:
    void SetAutoLocate(bool autoLocate) { m_autoLocate = m_checked = autoLocate; }
    /// As it was set, or as the page last applied it.
    bool GetAutoLocate() const { return m_autoLocate; }
    /// False keeps the check box disabled and cleared.
    void SetSupportAutoLocate(bool support) { m_supported = support; }
    /// A symbol, such as "PSW", for which auto-locate is offered.
    void AddSupportAutoLocateReg(const QString& symbol) { m_symbols << symbol; }
    /// Any ring fits where the editor places it.
    bool RingFits(int64_t words) const override;
    /// Where the editor places it, the rings of the whole project must fit: `check` answers why a ring of so many
    /// words in the area of this symbol, with those of the other parts, doesn't.
    using PlacedRingCheck = std::function<std::optional<QString>(const QString& symbol, int64_t words)>;
    void CheckPlacedRing(PlacedRingCheck check) { m_placedCheck = std::move(check); }
    std::optional<QString> RingProblem(int64_t words) const override;

protected:
    /// Whether it is offered for the register that is chosen now.
    bool IsSupportAutoLocate() const;
    /// As the check box stands now.
    bool IsAutoLocateChecked() const { return m_checked; }
    /// Refuses the start of the block with a message, and answers false.
    bool RefuseStart(const QString& message) const;

    void OnInitDialog() override;
    bool OnApply() override;
    bool ValidateItems() override;

private:
    QStringList m_symbols;
    bool m_supported = true;
    bool m_autoLocate = false;
    bool m_checked = false;
    PlacedRingCheck m_placedCheck;
};
