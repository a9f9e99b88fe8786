/*
 * Gives tree items a name, commands, property editing and clipboard transfer. Work that needs a
 * user interface goes through GetEditor(), so callers need no null check. Copying serializes the
 * node with everything under it into a byte buffer under a format name, and loading hands the
 * bytes found under that name to LoadPortable().
 */
#include "PlavEx/tree/HstyNode.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CHstyNode::SetName(const QString& name)
{
    if (name == m_name)
        return;
    // Comes before the assignment, while m_name still holds the old name.
    RecordState();
    m_name = name;
}

std::vector<CHstyNode*> CHstyNode::GetTreeChildren() const
{
    return HasChildItems() ? Children<CHstyNode>() : std::vector<CHstyNode*>();
}

CNodeEditor& CHstyNode::GetEditor() const
{
    static CNodeEditor withoutDisplay;
    CNodeEditor* editor = GetOwner() ? GetOwner()->GetNodeEditor() : nullptr;
    return editor ? *editor : withoutDisplay;
}

bool CHstyNode::OnTreeCommand(TreeCommand command)
{
    if (command != TreeCommand::Property)
        return GetEditor().OnTreeCommand(*this, command);

    EditProperties();
    GetEditor().SelectInTree(*this);
    return true;
}

bool CHstyNode::EditProperties()
{
    CUndoScope scope(this);
    if (!ShowPropertyDialog())
        return false;
    // Reached only after confirmation, and reads m_name after the dialog, so a rename there shows
    // the new name.
    scope.SetDescription(tr("Edit") + " : " + m_name);
    return true;
}

void CHstyNode::SelectInTree()
{
    GetEditor().SelectInTree(*this);
}

bool CHstyNode::CopyToClipboard(const QString& formatName)
{
    // The cast is null without a GUI application, which QClipboard needs.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    CTArchive out(kPortableContext);
    out << kSchemaVersion;
    SerializeDeep(out);
    auto data = std::make_unique<QMimeData>();
    data->setData(formatName, out.GetBufferBytes());
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
    return true;
}

bool CHstyNode::LoadFromClipboard(const QString& formatName)
{
    if (!ClipboardHolds(formatName))
        return false;
    CTArchive in(QGuiApplication::clipboard()->mimeData()->data(formatName));
    return LoadPortable(in, tr("Clipboard"));
}

bool CHstyNode::ClipboardHolds(const QString& formatName)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(formatName);
}

bool CHstyNode::Serialize(CTArchive& ar)
{
    ar.Fields(m_name);
    return true;
}
