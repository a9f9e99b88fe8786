/*
 * Looks up a numbered function in the project's code library and wraps it so that it can run on
 * the runtime's registers. Find loads the module on its first call, and the function it returns
 * hands the three register areas over through CCodeArea adapters.
 */
#include "HmiExecute/core/CodeLibrary.h"

#include "CodeApi/Register.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/Register.h"
#include "Platform/Paths.h"

#include <QCoreApplication>
#include <QFile>

namespace kestrum {

namespace {

/// A register area as the user's code sees it.
class CCodeArea final : public ::CRegister
{
public:
    CCodeArea(kestrum::CRegister& area, int elementBits) : m_area(area), m_elementBits(elementBits) {}

    bool GetBit(int64_t bit) const override { return m_area.GetBit(bit); }
    void SetBit(int64_t bit, bool on) override { m_area.SetBit(bit, on); }
    bool ReadBytes(int64_t byteOffset, void* bytes, uint32_t length) const override
    {
        // The offset in bytes becomes an element index: with 16-bit elements, byte 6 is element 3.
        return m_area.Read(byteOffset * 8 / m_elementBits, {static_cast<uint8_t*>(bytes), length});
    }
    bool WriteBytes(int64_t byteOffset, const void* bytes, uint32_t length) override
    {
        return m_area.Write(byteOffset * 8 / m_elementBits, {static_cast<const uint8_t*>(bytes), length});
    }

private:
    kestrum::CRegister& m_area;
    const int m_elementBits;
};

} // namespace

CCodeLibrary::Function CCodeLibrary::Find(int number)
{
    // Set even when loading fails, so a failed load isn't tried again. The data folder's library
    // goes before the runtime's.
    if (!m_module) {
        const QString name = "StdMacro.dll";
        const QString path = ResolvePath(m_dataFolder, name);
        m_module.emplace(QFile::exists(path) ? path : ResolvePath(m_runtimeFolder, name));
    }

    using Export = void(::CRegister&, ::CRegister&, ::CRegister&);
    // Number 7 looks for the export _f7@12.
    Export* function = m_module->IsLoaded() ? m_module->Find<Export>(QString("_f%1@12").arg(number)) : nullptr;
    if (!function) {
        m_log.WriteOnce(QCoreApplication::translate("Kestrum", "Code part %1 isn't in the code library. %2")
                            .arg(number)
                            .arg(m_module->Error()));
        return {};
    }
    // Captures the bare address, which doesn't itself keep the module loaded. The adapters live
    // for one call only.
    return [function](Registers& registers) {
        CCodeArea psb(registers.psb, CRegister::kBitArea);
        CCodeArea psw(registers.psw, CRegister::kWordArea);
        CCodeArea pfw(registers.pfw, CRegister::kWordArea);
        function(psb, psw, pfw);
    };
}

} // namespace kestrum
