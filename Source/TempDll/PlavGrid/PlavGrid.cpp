/*
 * Supplies the column page of a grid's property sheet and the dialog for one of its columns. The
 * page holds its own records of the columns, the dialog edits a copy of one record, and the part
 * changes when OnApply passes the records to ApplyGridColumns. The remaining pages and the
 * exported functions rest on the shared grid kit.
 */
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "TempDll/Kit/GridPages.h"
#include "TempDll/Kit/Keyboards.h"
#include "TempDll/Kit/Plugin.h"

namespace plavgrid {

namespace {

using GridColumn = datagrid::Column;
using datagrid::ColumnType;

} // namespace

/// The title, width, type, format and alignment of a value column.
class CDlgGridColumnInfo : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(plavgrid::CDlgGridColumnInfo)

public:
    // The lengths are bound to m_edited directly, while type, format and alignment pass through
    // integers, as combo and radio fields work by index. A column of any type but DWord opens as
    // Word.
    CDlgGridColumnInfo(GridColumn& column, const CPanel& panel, QWidget* parent)
        : CFormDialog(tr("Column information"), parent), m_column(column), m_edited(column), m_title(panel),
          m_type(column.type == ColumnType::DWord ? 1 : 0), m_format(int(column.format)), m_align(int(column.align))
    {
        AddGridColumnTitle(*this, m_title, m_edited);
        Combo(tr("Type"), m_type, {tr("Word"), tr("DWord")});
        AddGridFormatRadios(Group(tr("Format")), m_format);
        Number(tr("BitLength"), m_edited.digits, 1, 10);
        Number(tr("DotLength"), m_edited.decimals, 0, 9);
        Group(tr("Alignment")).Radios(m_align, {tr("&Left"), tr("&Center"), tr("&Right")}, 3);
    }

protected:
    // Completes the copy first and assigns it in one step at the end; without OK the column keeps
    // all its old values.
    bool OnOK() override
    {
        m_edited.type = m_type == 1 ? ColumnType::DWord : ColumnType::Word;
        m_edited.format = OperandFormat(m_format);
        m_edited.align = HorAlign(m_align);
        ReadGridTitle(m_title, m_edited.title, m_edited.multiLanguage, m_edited.texts);
        m_column = m_edited;
        return true;
    }

private:
    // The caller's column, which has to stay in place while the dialog is open.
    GridColumn& m_column;
    GridColumn m_edited;
    CDlgMultiLanguage m_title;
    int m_type;
    int m_format;
    int m_align;
};

/// The value columns, and whether the operator can type into the grid with which keyboard.
class CPageGridColumn : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(plavgrid::CPageGridColumn)

public:
    explicit CPageGridColumn(CGridSheet& grid)
        : CFormPage(tr("Column")), m_grid(grid), m_records(datagrid::ReadColumns(grid.parts)),
          m_modifiable(grid.parts.IsModifiable()), m_keyboard(datagrid::ReadKeyboard(grid.parts))
    {
        CUnitOwner& owner = grid.parts.grid.GetOwner();
        const std::vector<Choice> keyboards = KeyboardChoices(owner, true);
        // A negative number stands for no keyboard, so the first choice is preselected. With an
        // empty list the number stays negative.
        if (m_keyboard < 0 && !keyboards.empty())
            m_keyboard = keyboards.front().value;

        // Gives one string for each field of a row: title, width, type, format, alignment.
        const auto describe = [](const GridColumn& column) {
            return QStringList{column.title, QString::number(column.width), GridTypeName(column.type),
                               GridFormatName(column.format), GridAlignName(column.align)};
        };
        AddGridColumnList(*this, m_records, describe, [this](GridColumn& column) {
            CDlgGridColumnInfo dialog(column, m_grid.parts.grid.GetPanel(), this);
            return dialog.DoModal();
        });

        CForm& keyboard = Group(tr("Input"));
        keyboard.Check(tr("modifiable"), m_modifiable);
        keyboard.Combo(tr("Keyboard"), m_keyboard, keyboards).EnabledWhen(m_modifiable);
        // Without typing there is no keyboard to preview, which the empty optional says.
        AddKeyboardPreview(keyboard, owner, [this] { return m_modifiable ? std::optional(m_keyboard) : std::nullopt; });
    }

protected:
    bool OnApply() override
    {
        // The settings are given by position, so their order has to follow the struct's. The fonts
        // come from the shared sheet data, as this page has no fields for them.
        return ApplyGridColumns(*this, m_grid,
                                {m_records, m_modifiable, m_keyboard, m_grid.titleFont, m_grid.cellFont});
    }

private:
    CGridSheet& m_grid;
    std::vector<GridColumn> m_records;
    bool m_modifiable;
    int m_keyboard;
};

void Show(CUnit& part, QWidget* view)
{
    ShowGridSheet<CPageGridColumn>(part, view, CPageGridCommon::tr("Grid Control"));
}

} // namespace plavgrid

EXPORT_PROPERTY_SHEET(plavgrid::Show)

MODULE_EXPORT int GetVarSpace(CUnit* part)
{
    return GridVarSpace(part);
}

MODULE_EXPORT void RefitVariables(CUnit* part)
{
    RefitGrid(part);
}
