/*
 * Edits a list of registers on copies that the page owns. The constructor copies the given
 * registers and the fallback and gives the list editor callbacks that work on m_registers; Add and
 * Batch Add both make their entries through Following. Copies then hands out a fresh set, so the
 * page's own list stays intact.
 */
#include "TempDll/Kit/RegisterListPage.h"

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/BatchAddDlg.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/VariableCopy.h"

namespace {

// Writes the value in the field's radix: 100 becomes "[100]" in radix 10, "[64]" in 16 and "[144]"
// in 8. A missing field or another radix gives no text.
QString AddressPart(const CDeviceField* field, int value)
{
    switch (field ? field->GetRadix() : 0) {
    case 8: return QString("[%1]").arg(value, 0, 8);
    case 10: return QString("[%1]").arg(value);
    case 16: return QString("[%1]").arg(value, 0, 16);
    default: return {};
    }
}

} // namespace

CRegisterListPage::CRegisterListPage(const std::vector<const CUnitActVar*>& registers, const CUnitActVar& fallback,
                                     const Options& options)
    : CFormPage(tr("Object")), m_fallback(CopyOf(fallback))
{
    for (const CUnitActVar* variable : registers)
        m_registers.push_back(CopyOf(*variable));

    using Register = std::unique_ptr<CUnitActVar>;
    // The position is found by comparing pointers, not contents, so two entries for the same
    // register still get their own numbers.
    const auto describe = [this](const Register& variable) {
        const auto at = std::ranges::find(m_registers, variable);
        return QStringList{Line(int(at - m_registers.begin()), *variable)};
    };
    // The new register lies one address span after the selected one, or after the fallback if none
    // is selected.
    const auto add = [this](const Register* selected) {
        const CUnitActVar& model = selected ? **selected : *m_fallback;
        return Following(model, 1, model.GetAddressSpan());
    };
    const auto batchAdd = [this](const Register* selected) {
        const CUnitActVar& model = selected ? **selected : *m_fallback;
        CBatchAddDlg batch(model.GetAddressSpan(), this);
        // A cancelled dialog yields an empty list, so nothing is added.
        return batch.DoModal() ? Following(model, batch.GetCount(), batch.GetVarAddInterval())
                               : std::vector<Register>();
    };
    // Copied because the Modify callback outlives the constructor, while `options` is only a
    // reference.
    const QString caption = options.registerCaption;
    auto& list = Add<CListEditor<Register>>(options.label, m_registers, QStringList(), describe);
    if (options.label.isEmpty())
        list.Named(tr("Registers"));
    list.InsertButton(tr("&Add"), add)
        .InsertButton(tr("&Batch Add"), batchAdd)
        .EditButton(tr("&Modify"),
                    [caption](Register& variable) {
                        ChooseRegister(*variable, {.caption = caption, .dataType = true});
                        return true;
                    })
        .DeleteButton(tr("&Delete"), 1, options.lastRefusal)
        .MoveButtons(tr("Move &Up"), tr("Move D&own"));
}

// Defined here because destroying the owned registers needs the complete CUnitActVar, which the
// header only declares.
CRegisterListPage::~CRegisterListPage() = default;

std::vector<std::unique_ptr<CUnitActVar>> CRegisterListPage::Copies() const
{
    std::vector<std::unique_ptr<CUnitActVar>> copies;
    for (const auto& variable : m_registers)
        copies.push_back(CopyOf(*variable));
    return copies;
}

QString CRegisterListPage::Line(int position, const CUnitActVar& variable)
{
    QString line = QString("%1  ").arg(position);
    // Without an object there is neither symbol nor radix, so the line ends after the position.
    const CDeviceObject* object = variable.GetObjectDef();
    if (!object)
        return line;
    line += object->GetIDSymbol() + AddressPart(object->GetFirstField(), variable.address.value);
    if (variable.HasSubAddress())
        line += AddressPart(object->GetSecondField(), variable.subAddress.value);
    return line;
}

std::vector<std::unique_ptr<CUnitActVar>> CRegisterListPage::Following(const CUnitActVar& model, int count, int step)
{
    std::vector<std::unique_ptr<CUnitActVar>> copies;
    // Each copy is shifted from the model itself, starting at one step: a model at 100 with count
    // 3 and step 2 gives 102, 104 and 106 where no carry occurs.
    for (int index = 1; index <= count; ++index) {
        copies.push_back(CopyOf(model));
        copies.back()->ShiftAddressCarry(index * step);
    }
    return copies;
}
