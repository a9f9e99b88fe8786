/*
 * Supplies the column page and the column dialog of a data grid whose columns can also hold text
 * or times. A time is a Text column with a flag and a time format, and the dialog keeps type and
 * flag in step. As in a plain grid, the edits stay in a copy of the column and in the page's
 * records until ApplyGridColumns writes them to the part.
 */
#include "Forms/FormDialog.h"
#include "TempDll/Kit/GridPages.h"
#include "TempDll/Kit/Plugin.h"

namespace plavgridex {

namespace {

using GridColumn = datagrid::Column;
using datagrid::ColumnType;

// The position in the list is the value of TextTimeFormat: the dialog casts its index to it and
// the column list looks the name up by it. A name inserted in the middle would relabel the formats
// after it.
const QStringList& TimeFormatNames()
{
    static const QStringList names{"H:M:S", "D:H:M", "M-D H:M", "D:H:M:S", "M-D H:M:S", "Y-M-D H:M:S"};
    return names;
}

/// What the dialog's type combo offers, and the column type of each of its items.
constexpr ColumnType kTypes[] = {ColumnType::Word, ColumnType::DWord, ColumnType::Text};

// The inverse of kTypes: Text gives 2, and kTypes[2] is Text again. Any other type than DWord and
// Text is shown as Word.
int TypeIndex(ColumnType type)
{
    return type == ColumnType::DWord ? 1 : type == ColumnType::Text ? 2 : 0;
}

} // namespace

/// The title, width, type, format and alignment of a value column, and whether it shows a time.
class CDlgGridColumnInfo : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(plavgridex::CDlgGridColumnInfo)

public:
    CDlgGridColumnInfo(GridColumn& column, const CPanel& panel, QWidget* parent)
        : CFormDialog(tr("Column information"), parent), m_column(column), m_edited(column), m_title(panel),
          m_openedType(TypeIndex(column.type)), m_type(m_openedType), m_time(column.time),
          m_timeFormat(int(column.timeFormat)), m_format(int(column.format)), m_align(int(column.align))
    {
        // Reads m_type at each call, so the fields that use it follow the combo while the dialog
        // is open.
        const auto isString = [this] { return m_type == 2; };
        AddGridColumnTitle(*this, m_title, m_edited);
        Combo(tr("Type"), m_type, {tr("Word"), tr("DWord"), tr("String")}).EnabledWhen([this] { return !m_time; });
        // Ticking Time forces String. Unticking goes back to the type the column was opened with,
        // not to a later pick: opened as DWord, changed to Word, ticked and unticked, it is DWord
        // again.
        Check(tr("Time"), m_time).OnChange([this] { m_type = m_time ? 2 : m_openedType; });
        Combo(tr("Time format"), m_timeFormat, TimeFormatNames()).EnabledWhen(m_time);
        CForm& format = Group(tr("Format"));
        AddGridFormatRadios(format, m_format);
        format.EnabledWhen([this, isString] { return !m_time && !isString(); });
        // A String column counts its registers, of two characters each.
        Number(tr("BitLength"), m_edited.digits, 1, 127)
            .LabelFrom([isString] { return isString() ? tr("Number of registers") : tr("Bit Length"); })
            .EnabledWhen([this] { return !m_time; });
        Number(tr("DotLength"), m_edited.decimals, 0, 9).EnabledWhen([this, isString] {
            return !m_time && !isString();
        });
        Group(tr("Alignment")).Radios(m_align, {tr("&Left"), tr("&Center"), tr("&Right")}, 3);
    }

protected:
    bool OnOK() override
    {
        // The clamp keeps the index inside kTypes whatever the combo holds; -1, for no selection,
        // becomes Word.
        m_edited.type = kTypes[std::clamp(m_type, 0, 2)];
        m_edited.time = m_time;
        m_edited.timeFormat = TextTimeFormat(m_timeFormat);
        m_edited.format = OperandFormat(m_format);
        m_edited.align = HorAlign(m_align);
        // Only a String column keeps its characters' kind.
        if (m_edited.type != ColumnType::Text)
            m_edited.useChinese = false;
        ReadGridTitle(m_title, m_edited.title, m_edited.multiLanguage, m_edited.texts);
        m_column = m_edited;
        return true;
    }

private:
    GridColumn& m_column;
    GridColumn m_edited;
    CDlgMultiLanguage m_title;
    // Declared before m_type, which takes its first value from it.
    int m_openedType;
    int m_type;
    bool m_time;
    int m_timeFormat;
    int m_format;
    int m_align;
};

/// The value columns, and whether the PLC keeps the records as a ring.
class CPageGridColumn : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(plavgridex::CPageGridColumn)

public:
    explicit CPageGridColumn(CGridSheet& grid)
        : CFormPage(tr("Column")), m_grid(grid), m_records(datagrid::ReadColumns(grid.parts)),
          m_circular(datagrid::ReadCircularBuffer(grid.parts))
    {
        const auto describe = [](const GridColumn& column) {
            // The time flag is asked before the type, because a time column is of type Text as
            // well and would otherwise be listed as TEXT. An index outside the list of time
            // formats gives an empty string.
            const QString format = column.time                       ? TimeFormatNames().value(int(column.timeFormat))
                                   : column.type == ColumnType::Text ? QString("TEXT")
                                                                     : GridFormatName(column.format);
            return QStringList{column.title, QString::number(column.width),
                               column.time ? QString("TIME") : GridTypeName(column.type), format,
                               GridAlignName(column.align)};
        };
        AddGridColumnList(*this, m_records, describe, [this](GridColumn& column) {
            CDlgGridColumnInfo dialog(column, m_grid.parts.grid.GetPanel(), this);
            return dialog.DoModal();
        });
        Check(tr("Circle Buffer"), m_circular);
    }

protected:
    bool OnApply() override
    {
        // Names the members it sets and leaves the others at their defaults; this page has no
        // choice of typing or keyboard.
        datagrid::ColumnSettings settings{.columns = m_records,
                                          .titleFont = m_grid.titleFont,
                                          .cellFont = m_grid.cellFont,
                                          .circularBuffer = m_circular};
        return ApplyGridColumns(*this, m_grid, settings);
    }

private:
    CGridSheet& m_grid;
    std::vector<GridColumn> m_records;
    bool m_circular;
};

void Show(CUnit& part, QWidget* view)
{
    ShowGridSheet<CPageGridColumn>(part, view, CPageGridColumn::tr("Data Grid"));
}

} // namespace plavgridex

EXPORT_PROPERTY_SHEET(plavgridex::Show)

MODULE_EXPORT int GetVarSpace(CUnit* part)
{
    return GridVarSpace(part);
}

MODULE_EXPORT void RefitVariables(CUnit* part)
{
    RefitGrid(part);
}
