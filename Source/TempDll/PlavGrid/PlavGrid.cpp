#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/ObjItem.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Forms/FontChoice.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Keyboards.h"
#include "TempDll/Kit/Plugin.h"

#include <stdexcept>

namespace plavgrid {

namespace {

using GridColumn = datagrid::Column;

/// The panel counts a table's rows in 16 bits.
constexpr int kMostRows = 65535;
using datagrid::ColumnType;

QString TypeName(ColumnType type)
{
    static const QStringList names{"BOOL", "BYTE", "WORD", "DWORD", "TEXT"};
    return names.value(int(type));
}

QString FormatName(OperandFormat format)
{
    static const QStringList names{"DEC", "HEX", "FLOAT", "UINT"};
    return names.value(int(format));
}

QString AlignName(HorAlign align)
{
    switch (align) {
    case HorAlign::Left: return QCoreApplication::translate("plavgrid", "Align Left");
    case HorAlign::Center: return QCoreApplication::translate("plavgrid", "Align Center");
    case HorAlign::Right: return QCoreApplication::translate("plavgrid", "Align Right");
    }
    return {};
}

} // namespace

/// What the pages of one sheet share: the grid's members and the two fonts that the Common page sets.
struct CGrid
{
    explicit CGrid(CUnit& part)
    try : parts(part) {
        std::tie(titleFont, cellFont) = datagrid::ReadFonts(parts);
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }

    datagrid::Parts parts;
    FontRecord titleFont;
    FontRecord cellFont;
};

/// The first register of the records.
class CGridObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(plavgrid::CGridObject)

public:
    explicit CGridObject(CGrid& grid) : m_grid(grid), m_register(grid.parts.registerVariable.CreateLike())
    {
        m_register->CopyFrom(grid.parts.registerVariable);
        // The block moves with the page from this address, so the address is one that the sheet knows.
        AddItem(*m_register).AddStation().ItemNoObjNO();
    }

protected:
    bool OnApply() override
    {
        if (!CObjPageCommon::OnApply())
            return false;
        datagrid::ApplyRegister(m_grid.parts, *m_register);
        return true;
    }

private:
    CGrid& m_grid;
    std::unique_ptr<CUnitActVar> m_register;
};

/// The rows, the title row and the two columns at the left: one that numbers the rows, one that names them.
class CPageGridCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(plavgrid::CPageGridCommon)

public:
    explicit CPageGridCommon(CGrid& grid)
        : CFormPage(tr("Common")), m_grid(grid), m_common(ReadCommon(grid.parts)),
          m_numberTitle(grid.parts.grid.GetPanel()), m_nameTitle(grid.parts.grid.GetPanel())
    {
        for (const QString& name : m_common.rowNames)
            m_names.push_back(name);

        CForm& rows = Group(tr("Rows"), 2);
        m_total = &rows.Number(tr("Total Rows"), m_common.totalRows, 0, kMostRows).OnChange([this] { FitNames(); });
        m_visible = &rows.Number(tr("Visible lines"), m_common.visibleRows, 0, kMostRows);
        rows.Check(tr("Title"), m_common.titleRow).OnChange([this] {
            m_common.titleHeight = m_common.titleRow ? 20 : 0;
        });
        rows.Number(tr("Title Height"), m_common.titleHeight, 0, INT16_MAX).EnabledWhen(m_common.titleRow);
        rows.Number(tr("Cell Height"), m_common.cellHeight, 1, INT16_MAX);
        rows.Check(tr("Bold border"), m_common.boldBorder);

        CForm& sides = Row();
        CForm& numbers = sides.Group(tr("Auto-increment column"), 2);
        numbers.Check(tr("Auto-increment column"), m_common.autoIncrement).OnChange([this] {
            m_common.autoIncrementWidth = m_common.autoIncrement ? 30 : 0;
        });
        numbers.Number(tr("Width"), m_common.autoIncrementWidth, 0, INT16_MAX).EnabledWhen(m_common.autoIncrement);
        m_numberTitle.HideFont();
        m_numberTitle.ResetLanguageInfo(m_common.autoIncrementMulti, m_common.autoIncrementTitle,
                                        m_common.autoIncrementTexts);
        numbers.Group(tr("Title text")).Embed(m_numberTitle).EnabledWhen([this] {
            return m_common.autoIncrement && m_common.titleRow;
        });

        CForm& names = sides.Group(tr("Static column"), 2);
        names.Check(tr("Static column"), m_common.staticColumn).OnChange([this] {
            m_common.staticWidth = m_common.staticColumn ? 80 : 0;
            FitNames();
        });
        names.Number(tr("Width"), m_common.staticWidth, 0, INT16_MAX).EnabledWhen(m_common.staticColumn);
        m_nameTitle.HideFont();
        m_nameTitle.ResetLanguageInfo(m_common.staticMulti, m_common.staticTitle, m_common.staticTexts);
        names.Group(tr("Title text")).Embed(m_nameTitle).EnabledWhen([this] {
            return m_common.staticColumn && m_common.titleRow;
        });
        const auto rename = [this](QString& name) {
            CFormDialog dialog(tr("Name"), this);
            QString edited = name;
            dialog.Text(tr("Name"), edited);
            if (!dialog.DoModal())
                return false;
            name = edited;
            return true;
        };
        Add<CListEditor<QString>>({}, m_names, QStringList{tr("Name")},
                                  [](const QString& name) { return QStringList{name}; })
            .EditButton(tr("&Modify"), rename)
            .Named(tr("Row names"))
            .EnabledWhen(m_common.staticColumn);

        CForm& fonts = Row();
        fonts.Button(tr("Title Font"), [this] { return ChooseFont(m_grid.titleFont); }).EnabledWhen(m_common.titleRow);
        fonts.Button(tr("Cell Font"), [this] { return ChooseFont(m_grid.cellFont); });
    }

protected:
    bool OnApply() override
    {
        if (m_common.visibleRows <= 0)
            return RefuseAsError(*m_visible, tr("Invalid value!"), tr("Grid"));
        if (m_common.totalRows < m_common.visibleRows)
            return RefuseAsError(*m_total, tr("Total rows can't smaller than visible rows!"), tr("Grid"));
        const int columns = m_grid.parts.table.GetFieldCount();
        if (datagrid::ChildCount(m_common, columns) > datagrid::kMostChildren)
            return RefuseAsError(*m_visible, tr("A grid holds %1 cells at most.").arg(datagrid::kMostChildren - 1),
                                 tr("Grid"));
        FitNames();
        m_common.rowNames = QStringList(m_names.begin(), m_names.end());
        ReadTitle(m_numberTitle, m_common.autoIncrementTitle, m_common.autoIncrementMulti, m_common.autoIncrementTexts);
        ReadTitle(m_nameTitle, m_common.staticTitle, m_common.staticMulti, m_common.staticTexts);
        m_common.titleFont = m_grid.titleFont;
        m_common.cellFont = m_grid.cellFont;
        datagrid::ApplyCommon(m_grid.parts, m_common);
        return true;
    }

private:
    static datagrid::Common ReadCommon(const datagrid::Parts& parts) { return datagrid::ReadCommon(parts); }

    /// One name for each of the total rows.
    void FitNames()
    {
        const int rows = std::max(m_common.totalRows, 1);
        if (m_common.totalRows <= 0)
            m_common.totalRows = 1;
        while (int(m_names.size()) > rows)
            m_names.pop_back();
        while (int(m_names.size()) < rows)
            m_names.push_back(datagrid::DefaultRowName(int(m_names.size())));
    }

    static void ReadTitle(const CDlgMultiLanguage& panel, QString& title, bool& multiLanguage, QStringList& texts)
    {
        multiLanguage = panel.IsMultiLanguage();
        title = panel.GetRecord().GetContent();
        texts = multiLanguage ? panel.GetRecord().GetContents() : QStringList();
    }

    bool ChooseFont(FontRecord& font)
    {
        std::optional<FontRecord> chosen = AskForFont(font, this);
        if (!chosen)
            return false;
        font = *chosen;
        return true;
    }

    CGrid& m_grid;
    datagrid::Common m_common;
    CDlgMultiLanguage m_numberTitle;
    CDlgMultiLanguage m_nameTitle;
    std::vector<QString> m_names;
    CField* m_total = nullptr;
    CField* m_visible = nullptr;
};

/// The title, width, type, format and alignment of a value column.
class CDlgGridColumnInfo : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(plavgrid::CDlgGridColumnInfo)

public:
    CDlgGridColumnInfo(GridColumn& column, const CPanel& panel, QWidget* parent)
        : CFormDialog(tr("Column information"), parent), m_column(column), m_edited(column), m_title(panel),
          m_type(column.type == ColumnType::DWord ? 1 : 0), m_format(int(column.format)), m_align(int(column.align))
    {
        m_title.HideFont();
        m_title.ResetLanguageInfo(column.multiLanguage, column.title, column.texts);
        Group(tr("Title")).Embed(m_title);
        Number(tr("Width"), m_edited.width, 1, INT16_MAX);
        Combo(tr("Type"), m_type, {tr("Word"), tr("DWord")});
        Group(tr("Format")).FormatRadios(m_format);
        Number(tr("BitLength"), m_edited.digits, 1, 10);
        Number(tr("DotLength"), m_edited.decimals, 0, 9);
        Group(tr("Alignment")).Radios(m_align, {tr("&Left"), tr("&Center"), tr("&Right")}, 3);
    }

protected:
    bool OnOK() override
    {
        m_edited.type = m_type == 1 ? ColumnType::DWord : ColumnType::Word;
        m_edited.format = OperandFormat(m_format);
        m_edited.align = HorAlign(m_align);
        m_edited.multiLanguage = m_title.IsMultiLanguage();
        m_edited.title = m_title.GetRecord().GetContent();
        m_edited.texts = m_edited.multiLanguage ? m_title.GetRecord().GetContents() : QStringList();
        m_column = m_edited;
        return true;
    }

private:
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
    explicit CPageGridColumn(CGrid& grid)
        : CFormPage(tr("Column")), m_grid(grid), m_records(datagrid::ReadColumns(grid.parts)),
          m_modifiable(grid.parts.IsModifiable()), m_keyboard(datagrid::ReadKeyboard(grid.parts))
    {
        CUnitOwner& owner = grid.parts.grid.GetOwner();
        const std::vector<Choice> keyboards = KeyboardChoices(owner, true);
        if (m_keyboard < 0 && !keyboards.empty())
            m_keyboard = keyboards.front().value;

        const auto describe = [](const GridColumn& column) {
            return QStringList{column.title, QString::number(column.width), TypeName(column.type),
                               FormatName(column.format), AlignName(column.align)};
        };
        const auto add = [this](const GridColumn* selected) {
            GridColumn column = selected ? *selected : m_records.back();
            CDlgGridColumnInfo dialog(column, m_grid.parts.grid.GetPanel(), this);
            return dialog.DoModal() ? std::vector<GridColumn>{column} : std::vector<GridColumn>{};
        };
        const auto edit = [this](GridColumn& column) {
            CDlgGridColumnInfo dialog(column, m_grid.parts.grid.GetPanel(), this);
            return dialog.DoModal();
        };
        Add<CListEditor<GridColumn>>(
            {}, m_records, QStringList{tr("Title"), tr("Width"), tr("Data Type"), tr("Format"), tr("Alignment")},
            describe)
            .InsertButton(tr("Add"), add)
            .EditButton(tr("Modify"), edit)
            .DeleteButton(tr("Delete"), 1, tr("At least one data can not be deleted"))
            .Named(tr("Columns"));

        CForm& keyboard = Group(tr("Input"));
        keyboard.Check(tr("modifiable"), m_modifiable);
        keyboard.Combo(tr("Keyboard"), m_keyboard, keyboards).EnabledWhen(m_modifiable);
        AddKeyboardPreview(keyboard, owner, [this] { return m_modifiable ? std::optional(m_keyboard) : std::nullopt; });
    }

protected:
    bool OnApply() override
    {
        datagrid::ColumnSettings settings{m_records, m_modifiable, m_keyboard, m_grid.titleFont, m_grid.cellFont};
        datagrid::Common common = datagrid::ReadCommon(m_grid.parts);
        if (datagrid::ChildCount(common, int(m_records.size())) > datagrid::kMostChildren)
            return RefuseAsError(*this, tr("A grid holds %1 cells at most.").arg(datagrid::kMostChildren - 1),
                                 tr("Grid"));
        if (const QString problem = datagrid::ApplyColumns(m_grid.parts, settings); !problem.isEmpty())
            return RefuseAsError(*this, problem, tr("Grid"));
        return true;
    }

private:
    CGrid& m_grid;
    std::vector<GridColumn> m_records;
    bool m_modifiable;
    int m_keyboard;
};

void Show(CUnit& part, QWidget* view)
{
    CGrid grid(part);
    CProperty sheet(CPageGridCommon::tr("Grid Control"), part, view);
    sheet.Add<CGridObject>(grid);
    sheet.Add<CPageGridCommon>(grid);
    sheet.Add<CPageGridColumn>(grid);
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace plavgrid

EXPORT_PROPERTY_SHEET(plavgrid::Show)
