#pragma once

#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/boxes/DataGrid.h"

class CField;

/// What the pages of one grid's sheet share: the grid's members and the two fonts that the Common page sets.
struct CGridSheet
{
    /// Throws CShapeError when the part isn't built like a grid.
    explicit CGridSheet(CUnit& part);

    datagrid::Parts parts;
    FontRecord titleFont;
    FontRecord cellFont;
};

/// The names that the Column pages list for a column's type, format and alignment.
QString GridTypeName(datagrid::ColumnType type);
QString GridFormatName(OperandFormat format);
QString GridAlignName(HorAlign align);

/// The title that the panel holds: the default text, whether there are languages, and their texts.
void ReadGridTitle(const CDlgMultiLanguage& panel, QString& title, bool& multiLanguage, QStringList& texts);

/// The title panel of a column dialog, showing the column's titles, and the column's width.
void AddGridColumnTitle(CForm& form, CDlgMultiLanguage& panel, datagrid::Column& column);
/// The column dialog's four number formats, in the order of OperandFormat.
CForm& AddGridFormatRadios(CForm& form, int& format);

/// The first register of the records.
class CGridObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(CGridObject)

public:
    explicit CGridObject(CGridSheet& grid);
    ~CGridObject() override;

protected:
    bool OnApply() override;

private:
    CGridSheet& m_grid;
    std::unique_ptr<CUnitActVar> m_register;
};

/// The rows, the title row and the two columns at the left: one that numbers the rows, one that names them.
class CPageGridCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageGridCommon)

public:
    explicit CPageGridCommon(CGridSheet& grid);

protected:
    bool OnApply() override;

private:
    /// One name for each of the total rows.
    void FitNames();
    bool ChooseFont(FontRecord& font);

    CGridSheet& m_grid;
    datagrid::Common m_common;
    CDlgMultiLanguage m_numberTitle;
    CDlgMultiLanguage m_nameTitle;
    std::vector<datagrid::RowName> m_names;
    CField* m_total = nullptr;
    CField* m_visible = nullptr;
};

/// The list of a grid's value columns with Add, Modify and Delete; `edit` opens the column dialog of the grid's kind.
void AddGridColumnList(CForm& form, std::vector<datagrid::Column>& columns,
                       std::function<QStringList(const datagrid::Column&)> describe,
                       std::function<bool(datagrid::Column&)> edit);
/// Writes the Column page's settings, or refuses them with a message on `page`.
bool ApplyGridColumns(const CField& page, const CGridSheet& grid, const datagrid::ColumnSettings& settings);

/// What a grid's plug-in exports as RefitVariables and GetVarSpace; a part that isn't built like a grid is left
/// alone, and has no answer.
void RefitGrid(CUnit* part);
int GridVarSpace(CUnit* part);

/// The sheet of a grid: its register, the Common page, the grid's own Column page and the position.
template <class ColumnPage>
void ShowGridSheet(CUnit& part, QWidget* view, const QString& caption)
{
    CGridSheet grid(part);
    CProperty sheet(caption, part, view);
    sheet.Add<CGridObject>(grid);
    sheet.Add<CPageGridCommon>(grid);
    sheet.Add<ColumnPage>(grid);
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}
