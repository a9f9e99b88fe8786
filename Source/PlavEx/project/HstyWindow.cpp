/*
 * Gives a page a size and a border, and carries both through editing, the project file, the old
 * format and the panel's window table. An edit in the property grid arrives in
 * `OnPropertyChanged`, which opens an undo scope and calls a setter; the setters for size and
 * border record the state before they write. `Serialize` and `WriteTableEntry` let `CHstyPic` go
 * first, so the window's own fields follow those of the page.
 */
#include "PlavEx/project/HstyWindow.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"

void CHstyWindow::SetSize(QSize size)
{
    RecordState();
    m_size = size;
}

void CHstyWindow::SetBorder(WindowBorder border)
{
    RecordState();
    m_border = border;
}

void CHstyWindow::ApplyDefaultTemplate()
{
    // If the panel names no template, the window keeps the content that it has.
    if (const QString path = ProjectOf(*this).GetPanel().GetWndTemplate(); !path.isEmpty())
        ImportFromFile(path);
}

void CHstyWindow::WriteTableEntry(CTArchive& ar) const
{
    CHstyPic::WriteTableEntry(ar);
    const CPanel& panel = ProjectOf(*this).GetPanel();
    // The panel writes the coordinates in its own form; the border is a single byte whatever the
    // model.
    panel.WriteCoord(ar, m_size.width());
    panel.WriteCoord(ar, m_size.height());
    ar << uint8_t(m_border);
}

void CHstyWindow::LoadOldFormat(CTArchive& ar, bool withBase)
{
    // The old stream has the number and the size between the names and the content. The border
    // comes last, as the result of `LoadOldContent`.
    if (withBase)
        LoadOldNames(ar);
    SetNumber(ar.Read<int32_t>());
    ar >> m_size;
    m_border = WindowBorder(LoadOldContent(ar));
}

PropertyGrid CHstyWindow::GetGeometryProperties() const
{
    return {PropertyItem::Value(tr("Window Name"), kName, GetName()),
            PropertyItem::Value(tr("Width"), kWidth, m_size.width()),
            PropertyItem::Value(tr("Height"), kHeight, m_size.height()),
            PropertyItem::Value(tr("Prompt Message"), kDescription, GetDescription())};
}

PropertyItem CHstyWindow::GetBackColorProperty() const
{
    return PropertyItem::Value(tr("Backcolor"), kBackColor, ToQColor(GetBackColor()));
}

void CHstyWindow::FillPropertyGrid(PropertyGrid& grid)
{
    const QStringList borders = GetBorderNames();
    PropertyGrid items = GetGeometryProperties();
    // A border other than `None` is shown with the last name.
    items.push_back(PropertyItem::Choice(tr("Type of border"), kBorder,
                                         m_border == WindowBorder::None ? borders.first() : borders.last(), borders));
    items.push_back(GetBackColorProperty());
    grid.push_back(PropertyItem::Group(tr("Window"), std::move(items)));
}

void CHstyWindow::OnPropertyChanged(int id, const QVariant& value)
{
    // Opened before the setters run, so that the states they record belong to one undo step. An id
    // without a case changes nothing.
    CUndoScope scope(this);
    switch (id) {
    case kName:
        scope.SetDescription(DescribeEdit(tr("Modify Name")));
        SetName(value.toString());
        break;
    case kWidth:
        scope.SetDescription(DescribeEdit(tr("Change width")));
        // The setter takes both dimensions, so the other one is passed on: at 100 x 75, a new
        // width of 120 gives 120 x 75.
        SetSize({value.toInt(), m_size.height()});
        break;
    case kHeight:
        scope.SetDescription(DescribeEdit(tr("Change height")));
        SetSize({m_size.width(), value.toInt()});
        break;
    case kDescription:
        scope.SetDescription(DescribeEdit(tr("Change the prompt message")));
        SetDescription(value.toString());
        break;
    case kBorder:
        scope.SetDescription(GetName() + ':' + tr("Type of border"));
        // The grid hands back the translated text, which is compared with a list made in the same
        // language.
        SetBorder(value.toString() == GetBorderNames().first() ? WindowBorder::None : WindowBorder::SingleFrame);
        break;
    case kBackColor:
        scope.SetDescription(DescribeEdit(tr("Change background color")));
        SetExactBackColor(FromQColor(value.value<QColor>()));
        break;
    }
}

bool CHstyWindow::ShowPropertyDialog()
{
    RecordState();
    return GetEditor().ShowPropertyDialog(*this);
}

bool CHstyWindow::Serialize(CTArchive& ar)
{
    CHstyPic::Serialize(ar);
    // One call serves loading and storing, so the order of the fields is part of the file format.
    ar.Fields(m_size, m_border);
    return true;
}
