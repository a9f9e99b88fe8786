#include "PlavEx/project/HstyUnit.h"

#include "PlavEx/display/shapes/DialGeometry.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyPic.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/UndoScope.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

/// What stands for a part that shows nothing on the panel; empty for any other.
QString LabelOfInvisibleKind(PartKind kind)
{
    switch (kind) {
    case PartKind::RealTrendPick: return CHstyUnit::tr("Sample Keep Data");
    case PartKind::FunctionField: return CHstyUnit::tr("Function Field");
    case PartKind::ExportSampleData:
    case PartKind::ExportSampleDataEx: return CHstyUnit::tr("Export sample data");
    case PartKind::AlarmDataBase: return CHstyUnit::tr("Alarm DataBase");
    default: return {};
    }
}

/// What a resize scales but leaves stale: the lengths by which an instrument's pointer turns on the panel.
bool FitScaledParts(CUnit& part, bool changed)
{
    if (changed) {
        ForWholeTree(part, [](CUnit& unit) {
            if (unit.GetKind() == PartKind::Instrument)
                FitDialPointer(unit);
        });
    }
    return changed;
}

void DrawLabelLines(QPainter& painter, QPoint at, const QString& text, const QColor& color)
{
    painter.save();
    painter.setFont(QGuiApplication::font());
    painter.setPen(color);
    // A rectangle from two corners: no width is added, so a part at the end of the numbers draws its label too.
    painter.drawText(QRect(at, at), Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

CUnit* CHstyUnit::GetPartForEdit()
{
    RecordState();
    // Whoever edits the part may change its attached parts in place, without a word to their nodes.
    if (m_part)
        m_part->RefreshAttachedNodes();
    return m_part.get();
}

CUnit* CHstyUnit::TargetForEdit(CUnit* target)
{
    CUnit* part = GetPartForEdit();
    return target ? target : part;
}

UnitPtr CHstyUnit::SetPart(UnitPtr part)
{
    RecordState();
    ClearSubParts();
    UnitPtr previous = std::exchange(m_part, std::move(part));
    // A node without a part records nothing.
    NoteChange();
    return previous;
}

CHstyPic* CHstyUnit::GetPage() const
{
    return dynamic_cast<CHstyPic*>(GetParent());
}

QString CHstyUnit::GetAutoName() const
{
    static unsigned nextNumber = 0;
    if (!m_autoNumber)
        m_autoNumber = nextNumber++;
    return (m_part ? m_part->GetDisplayName() : QString()) + '_' + QString::number(*m_autoNumber);
}

bool CHstyUnit::SetPartRect(const Rect& rect, CUnit* target)
{
    target = TargetForEdit(target);
    return target && FitScaledParts(*m_part, target->SetRect(rect));
}

bool CHstyUnit::MovePartBy(QPoint offset, CUnit* target, bool force)
{
    target = TargetForEdit(target);
    return target && target->MoveByOffset(offset, force);
}

bool CHstyUnit::MovePartTo(QPoint position, CUnit* target, bool force)
{
    target = TargetForEdit(target);
    return target && target->MoveTo(position, force);
}

bool CHstyUnit::SetPartRectFromTracker(const CTrackerBase& tracker, CUnit* target)
{
    target = TargetForEdit(target);
    return target && FitScaledParts(*m_part, target->SetRectFromTracker(tracker));
}

bool CHstyUnit::ScalePart(double factorX, double factorY, double factorWidth, double factorHeight)
{
    return m_part && FitScaledParts(*m_part, GetPartForEdit()->ScaleBy(factorX, factorY, factorWidth, factorHeight));
}

void CHstyUnit::ClampPartInto(const Rect& bounds)
{
    if (m_part)
        GetPartForEdit()->ClampInto(bounds);
}

bool CHstyUnit::SetPartLocked(bool locked, CUnit* target, bool recursive)
{
    target = TargetForEdit(target);
    if (target)
        target->SetLocked(locked, recursive);
    return target != nullptr;
}

bool CHstyUnit::SetPartSystem(bool system, CUnit* target)
{
    target = TargetForEdit(target);
    if (target)
        target->SetFlag(UnitFlag::System, system);
    return target != nullptr;
}

bool CHstyUnit::SetPartFont(const FontRecord& font, CUnit* target)
{
    target = TargetForEdit(target);
    if (target)
        target->SetFont(font);
    return target != nullptr;
}

bool CHstyUnit::ApplyToPart(QWidget* parent)
{
    return m_part && GetPartForEdit()->ShowProperty(parent);
}

UnitList CHstyUnit::CloneMembers()
{
    return m_part ? GetPartForEdit()->CloneMembers() : UnitList();
}

bool CHstyUnit::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    if (m_part) {
        CUnit& part = *GetPartForEdit();
        part.RenameVariables(from, to);
        RefitPluginVariables(part);
    }
    return bool(m_part);
}

void CHstyUnit::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    if (m_part)
        GetPartForEdit()->OnDevicesChanged(flags, links);
    ClearSubParts();
}

void CHstyUnit::CheckSaveObjects(CHstyPic& page)
{
    if (m_part)
        GetPartForEdit()->CheckSaveObjects([&page](CUnit& part) { return page.InsertPartAsGroup(part); });
}

bool CHstyUnit::SaveAsTemplate(const QString& path, PartKind kind, int layoutVersion)
{
    if (m_part && (m_part->GetKind() != kind || m_part->GetLayoutVersion() != layoutVersion))
        GetPartForEdit()->SetKind(kind, layoutVersion);
    return ExportToFile(path);
}

bool CHstyUnit::ExportToFile(const QString& path)
{
    return m_part && SaveTemplateFile(*m_part, path);
}

bool CHstyUnit::ImportFromFile(const QString& path)
{
    UnitPtr part = LoadUnitTemplate(path, ProjectOf(*this));
    if (!part)
        return false;
    SetPart(std::move(part));
    return true;
}

void CHstyUnit::Draw(QPainter& painter, bool showRegisters) const
{
    if (!m_part)
        return;
    Preview().twoStatePart = IsTwoStateKind(m_part->GetKind());
    if (const QString label = LabelOfInvisibleKind(m_part->GetKind()); !label.isEmpty())
        DrawLabelLines(painter, m_part->GetPosition(), label, Qt::black);
    else
        m_part->Draw(painter);
    if (showRegisters)
        DrawRegisters(painter);
}

QStringList CHstyUnit::GetRegisterLabels() const
{
    return m_part ? RegisterLabels(*m_part) : QStringList();
}

void CHstyUnit::DrawRegisters(QPainter& painter) const
{
    if (const QStringList lines = GetRegisterLabels(); !lines.isEmpty())
        DrawLabelLines(painter, m_part->GetRect().TopLeft(), lines.join('\n'), Qt::red);
}

void CHstyUnit::FillPropertyGrid(PropertyGrid& grid)
{
    if (!m_part)
        return;
    const auto item = [this](const QString& label, PropertyId id, int value) {
        return PropertyItem::Value(label, id, value, !m_part->locked);
    };
    const Rect rect = m_part->GetRect();
    grid.push_back(PropertyItem::Group(
        GetAutoName(), {PropertyItem::Group(tr("Unit Position"), {item(tr("X Position"), kX, rect.left),
                                                                  item(tr("Y Position"), kY, rect.top)}),
                        PropertyItem::Group(tr("Unit Size"), {item(tr("Width"), kWidth, rect.Width()),
                                                              item(tr("Height"), kHeight, rect.Height())})}));
}

void CHstyUnit::OnPropertyChanged(int id, const QVariant& value)
{
    if (!m_part)
        return;
    CUndoScope scope(this);
    const auto describe = [&](const QString& action, const QString& from, const QString& to) {
        scope.SetDescription(QString("%1 : %2[%3] -> [%4]").arg(action, GetAutoName(), from, to));
    };
    const auto pointText = [](QPoint point) { return QString("%1, %2").arg(point.x()).arg(point.y()); };
    const int number = value.toInt();
    const QPoint position = GetPosition();
    const QSize size = GetSize();

    if (id == kX || id == kY) {
        const QPoint moved = id == kX ? QPoint(number, position.y()) : QPoint(position.x(), number);
        MovePartTo(moved);
        describe(tr("Move Unit"), pointText(position), pointText(moved));
    } else if (id == kWidth) {
        SetPartRect(Rect::FromSize(position, {number, size.height()}));
        describe(tr("Change width"), QString::number(size.width()), QString::number(number));
    } else if (id == kHeight) {
        SetPartRect(Rect::FromSize(position, {size.width(), number}));
        describe(tr("Change height"), QString::number(size.height()), QString::number(number));
    }
    if (const CHstyPic* page = GetPage())
        ClampPartInto(page->GetBounds());
}

void CHstyUnit::RecordState()
{
    if (m_part)
        CPartNode::RecordState();
}

void CHstyUnit::Assign(const CHsty& source)
{
    // Attached parts are copied too: dialogs change them in place, and an undo state that shared them would follow.
    const CUnit* part = static_cast<const CHstyUnit&>(source).GetPart();
    SetPart(part ? part->Clone(&ProjectOf(*this)) : nullptr);
}

bool CHstyUnit::IsSameAs(const CHsty& other) const
{
    return GetStoredForm(kSameProjectContext) == other.GetStoredForm(kSameProjectContext);
}

void CHstyUnit::ClearSecondStampAll()
{
    ClearSecondStamp();
    if (m_part)
        m_part->RefreshAttachedNodes();
}

Rect GetUnitArrayBounds(std::span<CHstyUnit* const> nodes)
{
    std::optional<Rect> bounds;
    for (const CHstyUnit* node : nodes) {
        if (const CUnit* part = node->GetPart())
            bounds = bounds ? UnionRects(*bounds, part->GetRect()) : part->GetRect();
    }
    return bounds.value_or(Rect{});
}
