#include "PlavEx/pages/displays/ConditionPages.h"

#include "Forms/controls/PartPreview.h"
#include "PlavEx/display/containers/UnitAlter.h"

#include <QKeyEvent>

CPageCondition::CPageCondition(CUnitAlter& part)
    : CFormPage(tr("Switch")), m_part(part), m_index(part.current.value), m_lock(part.addLock)
{
    CForm& row = Row();
    row.Combo(tr("&Index"), m_index, [this] { return Branches(); });
    row.Check(tr("&Add Lock"), m_lock);
    Group(tr("Unit"))
        .Add<CPartPreview>(
            {}, kPreviewSize, [this] { return ChosenBranch(); }, PreviewFit::Fill)
        .Named(tr("Branch"));
}

QStringList CPageCondition::Branches() const
{
    // An If has its two branches whether or not they are filled.
    const int count = m_part.Is(InsertCommand::AlterIf) ? 2 : int(m_part.children.size());
    QStringList numbers;
    for (int number = 0; number < count; ++number)
        numbers.append(QString::number(number));
    return numbers;
}

const CUnit* CPageCondition::ChosenBranch() const
{
    if (const CUnit* branch = m_part.GetChild(m_index))
        return branch;
    return m_part.Is(InsertCommand::AlterSwitch) ? m_part.GetChild(0) : nullptr;
}

void CPageCondition::keyPressEvent(QKeyEvent* event)
{
    const bool closes =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    if (closes && m_part.Is(InsertCommand::AlterSwitch))
        event->accept();
    else
        CFormPage::keyPressEvent(event);
}

bool CPageCondition::OnApply()
{
    m_part.addLock = m_lock;
    m_part.current.value = m_index;
    return true;
}
