#include "Platform/Module.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/project/PicList.h"
#include "TempDll/Kit/ScreenDialog.h"

namespace startwizard {

/// The codes of the panel's own keys that leaf through the screens.
enum class Direction : uint8_t { Previous = 0, Next = 1 };

/// A navigation key, and the screen to which it is to lead.
struct Navigation
{
    CHstyUnit* node = nullptr;
    int target = 0;
};

/// The action that holds a navigation key's target; null for any other part.
CUnitAct* JumpOf(const CUnit* part, Direction direction)
{
    constexpr size_t kKeyChildren = 4;
    const auto* key = dynamic_cast<const CUnitKey*>(part);
    if (!key || !key->HasFlag(UnitFlag::System) || key->children.size() != kKeyChildren || key->touchKey
        || key->keyCode.value != uint8_t(direction))
        return nullptr;
    return dynamic_cast<CUnitAct*>(key->children.back().get());
}

/// The properties of a screen, with the targets of its two navigation keys.
class CScreen : public CScreenDialog
{
    Q_DECLARE_TR_FUNCTIONS(CScreen)

public:
    CScreen(const CPicList& list, CHstyPic& screen, QWidget* parent)
        : CScreenDialog(list, screen, list.FindByNumber(screen.GetNumber()) != &screen, parent)
    {
        FindKeys();
        if (m_isNew) {
            m_previous.target = m_number - 1;
            m_next.target = m_number + 1;
        }

        constexpr int kHighest = std::numeric_limits<int>::max();
        CForm& targets = Column().EnabledWhen([hasKeys = m_next.target > 0] { return hasKeys; });
        targets.Number(tr("&Prev"), m_previous.target, 0, kHighest);
        targets.Number(tr("N&ext"), m_next.target, 0, kHighest);
        AddColorAndMessage();
    }

private:
    void FindKeys()
    {
        for (CHstyUnit* node : m_screen.GetPartNodes()) {
            if (const CUnitAct* jump = JumpOf(node->GetPart(), Direction::Previous))
                m_previous = {node, jump->operand.value};
            if (const CUnitAct* jump = JumpOf(node->GetPart(), Direction::Next))
                m_next = {node, jump->operand.value};
            if (m_previous.node && m_next.node)
                return;
        }
    }

    static void WriteTarget(const Navigation& key, Direction direction)
    {
        if (key.node)
            JumpOf(key.node->GetPartForEdit(), direction)->operand.value = key.target;
    }

    bool OnOK() override
    {
        if (!CScreenDialog::OnOK())
            return false;
        WriteTarget(m_next, Direction::Next);
        WriteTarget(m_previous, Direction::Previous);
        return true;
    }

    Navigation m_previous;
    Navigation m_next;
};

} // namespace startwizard

MODULE_EXPORT int OnScreen(CPicList* list, CHstyPic* screen, void* /*unused*/, QWidget* parent)
{
    return startwizard::CScreen(*list, *screen, parent).DoModal();
}
