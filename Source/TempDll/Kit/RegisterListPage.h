#pragma once

#include "Forms/FormPage.h"

#include <memory>
#include <vector>

class CUnitActVar;

/// The "Object" page of a part that samples or charts a list of registers. It works on copies, which the part takes
/// when a derived page applies.
class CRegisterListPage : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CRegisterListPage)

public:
    struct Options
    {
        QString label;
        /// Of the sheet of one register.
        QString registerCaption;
        /// Shown when the only register is to be deleted; without one Delete is disabled then.
        QString lastRefusal;
    };

    /// `registers` are copied; `fallback` is copied by Add when no register is selected.
    CRegisterListPage(const std::vector<const CUnitActVar*>& registers, const CUnitActVar& fallback,
                      const Options& options);
    ~CRegisterListPage() override;

    const std::vector<std::unique_ptr<CUnitActVar>>& Registers() const { return m_registers; }
    /// Copies of the listed registers, for the part to own.
    std::vector<std::unique_ptr<CUnitActVar>> Copies() const;

    /// "0  PSW[100]": the position, the object's symbol, and each part of the address in its radix.
    static QString Line(int position, const CUnitActVar& variable);

private:
    /// `count` copies of `model`, each `step` registers after the one before.
    static std::vector<std::unique_ptr<CUnitActVar>> Following(const CUnitActVar& model, int count, int step);

    std::vector<std::unique_ptr<CUnitActVar>> m_registers;
    std::unique_ptr<CUnitActVar> m_fallback;
};
