/*
 * Opens an operation or a suspension on construction and closes the same one on destruction;
 * without a node or a manager, both do nothing.
 */
#include "PlavEx/tree/UndoScope.h"

#include "PlavEx/tree/UndoManager.h"

CUndoScope::CUndoScope(const CHsty* node, Mode mode) : m_manager(node ? node->GetUndoManager() : nullptr), m_mode(mode)
{
    if (m_manager)
        m_mode == Mode::Suspend ? m_manager->Suspend() : m_manager->BeginOperate();
}

CUndoScope::CUndoScope(const CHsty* node, const QString& description) : CUndoScope(node)
{
    m_description = description;
}

CUndoScope::~CUndoScope()
{
    if (m_manager)
        m_mode == Mode::Suspend ? m_manager->Resume() : m_manager->EndOperate(m_description);
}
