#include "PlavEx/project/HstyPic.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"
#include "PlavEx/tree/UserMode.h"

#include <QBuffer>
#include <QScopeGuard>

CPicList* CHstyPic::GetList() const
{
    return dynamic_cast<CPicList*>(GetParent());
}

bool CHstyPic::SetNumber(int number)
{
    CPicList* list = GetList();
    if (list && list->IndexOfChild(this) != kNoIndex && !list->MoveToNumber(*this, number))
        return false;
    RecordState();
    m_number = number;
    return true;
}

ColorRef CHstyPic::SetBackColor(ColorRef color)
{
    SetExactBackColor(ProjectOf(*this).GetPanel().ConvertColorRef(color));
    return m_backColor;
}

void CHstyPic::SetExactBackColor(ColorRef color)
{
    if (color == m_backColor)
        return;
    RecordState();
    m_backColor = color;
}

void CHstyPic::SetDescription(const QString& description)
{
    if (description == m_description)
        return;
    RecordState();
    m_description = description;
}

CHstyUnit& CHstyPic::AddNewUnit(UnitPtr part)
{
    const CHstyPtr<CHstyUnit> node = MakeNode<CHstyUnit>(GetOwner());
    node->SetPart(std::move(part));
    AddChild(node);
    return *node;
}

CHstyUnit* CHstyPic::HitTest(QPoint point) const
{
    const std::vector<CHstyUnit*> nodes = GetPartNodes();
    const auto hit = std::find_if(nodes.rbegin(), nodes.rend(), [point](const CHstyUnit* node) {
        return node->GetPart() && node->GetPart()->HitTest(point, true);
    });
    return hit == nodes.rend() ? nullptr : *hit;
}

std::vector<CHstyUnit*> CHstyPic::CollectInside(const Rect& area) const
{
    std::vector<CHstyUnit*> nodes = GetPartNodes();
    std::erase_if(nodes,
                  [&area](const CHstyUnit* node) { return !node->GetPart() || !node->GetPart()->IsInside(area); });
    return nodes;
}

void CHstyPic::ScaleParts(const ScaleFactors& factors)
{
    for (CHstyUnit* node : GetPartNodes()) {
        node->ScalePart(factors.x, factors.y, factors.width, factors.height);
        node->ClampPartInto(GetBounds());
    }
}

void CHstyPic::CentreAllParts()
{
    for (CHstyUnit* node : GetPartNodes()) {
        const QSize room = GetSize() - node->GetSize();
        node->MovePartTo({(room.width() + 1) / 2, (room.height() + 1) / 2});
    }
}

void CHstyPic::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    for (CHstyUnit* node : GetPartNodes())
        node->RenameVariables(from, to);
}

void CHstyPic::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    for (CHstyUnit* node : GetPartNodes())
        node->OnDevicesChanged(flags, links);
}

void CHstyPic::DrawBackground(QPainter& painter) const
{
    const QSize size = GetSize().expandedTo({0, 0});
    painter.fillRect(QRect({0, 0}, size), ToQColor(m_backColor));

    const CSourceOptionDat& options = CSourceOptionDat::Instance();
    const int step = options.GetIsGrid() ? options.GetDrawRadio() : 0;
    if (step <= 0)
        return;
    constexpr int kBrightestDarkGrey = 128;
    const int grey = (RedOf(m_backColor) * 299 + GreenOf(m_backColor) * 587 + BlueOf(m_backColor) * 114) / 1000;
    painter.save();
    painter.setPen(QPen(grey <= kBrightestDarkGrey ? Qt::white : Qt::black, 0));
    // Only as far as the device reaches: a damaged window may be millions of pixels wide.
    const QRect reach = painter.combinedTransform().inverted().mapRect(painter.viewport());
    const QSize dotted = size.boundedTo({reach.right() + 2, reach.bottom() + 2});
    QPolygon row;
    for (qint64 x = step; x < dotted.width(); x += step)
        row.append(QPoint(int(x), 0));
    for (qint64 y = step; y < dotted.height(); y += step)
        painter.drawPoints(row.translated(0, int(y)));
    painter.restore();
}

void CHstyPic::DrawParts(QPainter& painter) const
{
    const bool showRegisters = CSourceOptionDat::Instance().GetShowRegisterInfo();
    for (const CHstyUnit* node : GetPartNodes())
        node->Draw(painter, showRegisters);
}

bool CHstyPic::ExportBitmap(const QString& folder) const
{
    if (m_number == kGlobalScreenNumber)
        return true;
    CPaint paint(GetSize());
    ProjectOf(*this).DrawPageWithGlobal(*this, paint.Painter());

    const QString path = folder + '/' + ToPlainName(QString::number(m_number) + '_' + GetName() + ".bmp");
    QString failure = tr("The picture %1 could not be made.").arg(path);
    QBuffer file;
    if (paint.DetachBitmap().save(&file, "BMP") && SafeSave(path, file.data(), &failure))
        return true;
    ShowError(failure);
    return false;
}

void CHstyPic::CollectActionTargets(ActionTargets& targets) const
{
    for (const CHstyUnit* node : GetPartNodes())
        node->CollectActionTargets(targets);
}

void CHstyPic::CollectAttachedNodes(std::vector<CHsty*>& nodes) const
{
    for (const CHstyUnit* node : GetPartNodes())
        node->CollectAttachedNodes(nodes);
}

void CHstyPic::SetSaveObjects(CDownContext& context)
{
    for (CHstyUnit* node : GetPartNodes())
        node->SetSaveObjects(context);
}

void CHstyPic::FollowMovedHistories(const CDownContext& context)
{
    for (CHstyUnit* node : GetPartNodes())
        node->FollowMovedHistories(context);
}

void CHstyPic::WriteTableEntry(CTArchive& ar) const
{
    ar << uint16_t(m_number);
}

bool CHstyPic::WriteDownload(CTArchive& ar, CDownContext& context)
{
    CHstyRefList nodes;
    CollectForDownload(nodes, context);

    const bool incremental = CSourceOptionDat::Instance().GetIncreDown();
    int records = 0;
    std::vector<const CUnitActVar*> reads;
    for (const CHstyPtr<>& node : nodes) {
        auto& partNode = static_cast<CHstyUnit&>(*node);
        records += partNode.PrepareSubParts(IsScreenKind(), incremental);
        partNode.CollectFixedReads(reads);
    }
    if (records > UINT16_MAX)
        throw CArchiveException(CArchiveException::Cause::None,
                                tr("%1 has more parts than a page can hold.").arg(GetTreeText()));

    const CHstyProject& project = ProjectOf(*this);
    CFrameList& frames = context.CreateFrameList(project.GetComList());
    const auto finishPage = qScopeGuard([&context] { context.DeleteFrameList(); });
    for (const CUnitActVar* read : reads)
        frames.AddPart(read->GetRegister());
    frames.PlanFrames(context);

    // A window keeps any colour, and a palette has no code for most of them.
    project.GetPanel().WriteColor(ar, project.GetPanel().ConvertColorRef(m_backColor));
    ar << uint16_t(records);
    for (const CHstyPtr<>& node : nodes)
        node->WriteDownload(ar, context);
    frames.Write(ar);
    return true;
}

bool CHstyPic::DeleteSelf()
{
    return GetParent() && GetParent()->DeleteChild(this);
}

QString CHstyPic::GetTreeText() const
{
    return QString::asprintf("[%05d]", m_number) + GetName();
}

std::vector<TreeCommand> CHstyPic::GetTreeMenuCommands() const
{
    std::vector commands{TreeCommand::Copy, TreeCommand::Cut, TreeCommand::Property, TreeCommand::Delete};
    if (IsUserMode())
        commands.push_back(TreeCommand::Template);
    return commands;
}

bool CHstyPic::OnTreeCommand(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Copy: CopyToClipboard(GetClipboardFormatName()); return true;
    case TreeCommand::Cut:
        if (CopyToClipboard(GetClipboardFormatName()))
            DeleteAsStep(tr("Cut"));
        return true;
    case TreeCommand::EditorDelete:
        if (GetEditor().OnTreeCommand(*this, command))
            return true;
        [[fallthrough]];
    case TreeCommand::Delete: DeleteAsStep(tr("Delete")); return true;
    case TreeCommand::EditorProperty:
    case TreeCommand::Template: GetEditor().OnTreeCommand(*this, command); return true;
    default: return CHstyNode::OnTreeCommand(command);
    }
}

void CHstyPic::DeleteAsStep(const QString& action)
{
    const CUndoScope scope(this, action + " : " + GetName());
    DeleteSelf();
}

void CHstyPic::OpenEditor()
{
    if (!GetOwner()->WasEncrypted())
        GetEditor().OpenEditor(*this);
}

void CHstyPic::SelectInTree()
{
    CHstyNode::SelectInTree();
    OpenEditor();
}

bool CHstyPic::Serialize(CTArchive& ar)
{
    CHstyNode::Serialize(ar);
    ar.Fields(m_number, m_backColor, m_description);
    return true;
}

QString ReadOldPageText(CTArchive& ar)
{
    QString text;
    ar.ReadOldStringA(ar.Read<uint16_t>(), text);
    return text;
}

void CHstyPic::LoadOldNames(CTArchive& ar)
{
    SetName(ReadOldPageText(ar));
    m_description = ReadOldPageText(ar);
    ar.Skip(sizeof(uint8_t));
}

uint8_t CHstyPic::LoadOldContent(CTArchive& ar)
{
    constexpr uint32_t kFirstVersionWithoutFlag = 5;
    constexpr uint32_t kFirstVersionWithBorder = 35;
    constexpr uint32_t kFirstVersionWithColor = 36;

    if (ar.Version() < kFirstVersionWithoutFlag)
        ar.Skip(sizeof(uint8_t));
    const uint8_t border = ar.Version() >= kFirstVersionWithBorder ? ar.Read<uint8_t>() : 0;
    if (ar.Version() >= kFirstVersionWithColor)
        ar >> m_backColor;

    const CTArchive::CContextScope plain(ar, kPlainContext.OfVersion(ar.Version()));
    for (int left = ar.Count<uint16_t>(0); left > 0; --left)
        AddNewUnit(ReadUnits(ar, ProjectOf(*this)));
    return border;
}
