/*
 * Builds the pages and helpers that the sheets of grids share, on top of the datagrid functions
 * that read and write the part. A CGridSheet holds the parts and the two fonts for all pages of
 * one sheet. Each page edits copies and writes them on Apply: the register page through
 * ApplyRegister, the Common page through ApplyCommon, and a Column page through ApplyGridColumns.
 * The Common and Column settings are tested with ShapeProblem before they are written, because
 * rows and columns have to fit together.
 */
#include "TempDll/Kit/GridPages.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/FontChoice.h"
#include "Forms/FormDialog.h"
#include "Forms/Refusal.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Plugin.h"

#include <stdexcept>

namespace {

/// The panel counts a table's rows in 16 bits.
constexpr int kMostRows = 65535;

datagrid::Parts ReadParts(CUnit& part)
{
    // The Parts constructor reports a missing child as out_of_range; callers of the sheet expect
    // CShapeError instead.
    try {
        return datagrid::Parts(part);
    } catch (const std::out_of_range&) {
        throw CShapeError();
    }
}

} // namespace

void ReadGridTitle(const CDlgMultiLanguage& panel, QString& title, bool& multiLanguage, QStringList& texts)
{
    multiLanguage = panel.IsMultiLanguage();
    title = panel.GetRecord().GetContent();
    // With a single language the list is emptied, so texts from an earlier multi-language title
    // don't linger.
    texts = multiLanguage ? panel.GetRecord().GetContents() : QStringList();
}

void AddGridColumnTitle(CForm& form, CDlgMultiLanguage& panel, datagrid::Column& column)
{
    panel.HideFont();
    // The width below is bound to the column, but the title lives in the panel: the caller has to
    // fetch it with ReadGridTitle once the dialog is accepted.
    panel.ResetLanguageInfo(column.multiLanguage, column.title, column.texts);
    form.Group(CPageGridCommon::tr("Title")).Embed(panel);
    form.Number(CPageGridCommon::tr("Width"), column.width, 1, INT16_MAX);
}

CGridSheet::CGridSheet(CUnit& part) : parts(ReadParts(part))
{
    // The fonts are read once and kept here, so that a choice on the Common page stays pending
    // until that page applies.
    std::tie(titleFont, cellFont) = datagrid::ReadFonts(parts);
}

QString GridTypeName(datagrid::ColumnType type)
{
    // The type's number is the index, so the names have to follow the order of ColumnType; value()
    // answers an empty text for a number outside the list.
    static const QStringList names{"BOOL", "BYTE", "WORD", "DWORD", "TEXT"};
    return names.value(int(type));
}

QString GridFormatName(OperandFormat format)
{
    // These names follow the order of OperandFormat in the same way.
    static const QStringList names{"DEC", "HEX", "FLOAT", "UINT"};
    return names.value(int(format));
}

QString GridAlignName(HorAlign align)
{
    switch (align) {
    case HorAlign::Left: return QCoreApplication::translate("plavgrid", "Align Left");
    case HorAlign::Center: return QCoreApplication::translate("plavgrid", "Align Center");
    case HorAlign::Right: return QCoreApplication::translate("plavgrid", "Align Right");
    }
    return {};
}

CGridObject::CGridObject(CGridSheet& grid) : m_grid(grid), m_register(grid.parts.registerVariable.CreateLike())
{
    // The page edits this copy, and the grid's own register stays untouched until OnApply.
    m_register->CopyFrom(grid.parts.registerVariable);
    // The block moves with the page from this address, so the address is one that the sheet knows.
    AddItem(*m_register).AddStation().ItemNoObjNO();
}

CGridObject::~CGridObject() = default;

bool CGridObject::OnApply()
{
    // The base class goes first, and if it refuses, the grid keeps its old register.
    if (!CObjPageCommon::OnApply())
        return false;
    datagrid::ApplyRegister(m_grid.parts, *m_register);
    return true;
}

CPageGridCommon::CPageGridCommon(CGridSheet& grid)
    : CFormPage(tr("Common")), m_grid(grid), m_common(datagrid::ReadCommon(grid.parts)),
      m_numberTitle(grid.parts.grid.GetPanel()), m_nameTitle(grid.parts.grid.GetPanel())
{
    // The list editor works on this separate copy; OnApply puts it back into the common settings.
    m_names = m_common.rowNames;

    CForm& rows = Group(tr("Rows"), 2);
    // The names follow the row count at once: going from 10 to 12 rows adds two default names, and
    // going back drops the last two.
    m_total = &rows.Number(tr("Total Rows"), m_common.totalRows, 0, kMostRows).OnChange([this] { FitNames(); });
    m_visible = &rows.Number(tr("Visible lines"), m_common.visibleRows, 0, kMostRows);
    // Switching the title row sets its height as well: 20 when it appears, 0 when it goes.
    rows.Check(tr("Title"), m_common.titleRow).OnChange([this] { m_common.titleHeight = m_common.titleRow ? 20 : 0; });
    rows.Number(tr("Title Height"), m_common.titleHeight, 0, INT16_MAX).EnabledWhen(m_common.titleRow);
    rows.Number(tr("Cell Height"), m_common.cellHeight, 1, INT16_MAX);
    rows.Check(tr("Bold border"), m_common.boldBorder);

    CForm& sides = Row();
    CForm& numbers = sides.Group(tr("Auto-increment column"), 2);
    // As with the title row, the width follows the check: 30 when the column is on, 0 when it is
    // off.
    numbers.Check(tr("Auto-increment column"), m_common.autoIncrement).OnChange([this] {
        m_common.autoIncrementWidth = m_common.autoIncrement ? 30 : 0;
    });
    numbers.Number(tr("Width"), m_common.autoIncrementWidth, 0, INT16_MAX).EnabledWhen(m_common.autoIncrement);
    m_numberTitle.HideFont();
    // The panel keeps its own state of the title from here on; OnApply reads it back.
    m_numberTitle.ResetLanguageInfo(m_common.autoIncrementMulti, m_common.autoIncrementTitle,
                                    m_common.autoIncrementTexts);
    numbers.Group(tr("Title text")).Embed(m_numberTitle).EnabledWhen([this] {
        return m_common.autoIncrement && m_common.titleRow;
    });

    CForm& names = sides.Group(tr("Static column"), 2);
    // A column that is switched on gets a width of 80, and the names are fitted so that the list
    // has one for each row.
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
    // A name in one language or in several, as a column's title.
    const auto rename = [this](datagrid::RowName& name) {
        CFormDialog dialog(tr("Name"), this);
        CDlgMultiLanguage panel(m_grid.parts.grid.GetPanel());
        panel.HideFont();
        panel.ResetLanguageInfo(name.multiLanguage, name.text, name.texts);
        dialog.Group(tr("Name")).Embed(panel);
        // The name is written only after the dialog is accepted, so cancelling leaves it as it
        // was.
        if (!dialog.DoModal())
            return false;
        ReadGridTitle(panel, name.text, name.multiLanguage, name.texts);
        return true;
    };
    Add<CListEditor<datagrid::RowName>>({}, m_names, QStringList{tr("Name")},
                                        [](const datagrid::RowName& name) { return QStringList{name.text}; })
        .EditButton(tr("&Modify"), rename)
        .Named(tr("Row names"))
        .EnabledWhen(m_common.staticColumn);

    CForm& fonts = Row();
    // The buttons change the fonts of the shared sheet data, not those of the part.
    fonts.Button(tr("Title Font"), [this] { return ChooseFont(m_grid.titleFont); }).EnabledWhen(m_common.titleRow);
    fonts.Button(tr("Cell Font"), [this] { return ChooseFont(m_grid.cellFont); });
}

bool CPageGridCommon::OnApply()
{
    // Together with the next test this ensures 1 <= visible rows <= total rows.
    if (m_common.visibleRows <= 0)
        return RefuseAsError(*m_visible, tr("Invalid value!"), tr("Grid"));
    if (m_common.totalRows < m_common.visibleRows)
        return RefuseAsError(*m_total, tr("Total rows can't smaller than visible rows!"), tr("Grid"));
    const datagrid::Parts& parts = m_grid.parts;
    // The columns are read from the part, so the new rows are tested against the columns already
    // written there, not against edits still open on the Column page.
    if (const QString problem =
            datagrid::ShapeProblem(parts, m_common, datagrid::ReadColumns(parts), parts.IsModifiable());
        !problem.isEmpty())
        return RefuseAsError(*m_visible, problem, tr("Grid"));
    // The number of names has to match the total rows before both are written.
    FitNames();
    m_common.rowNames = m_names;
    ReadGridTitle(m_numberTitle, m_common.autoIncrementTitle, m_common.autoIncrementMulti, m_common.autoIncrementTexts);
    ReadGridTitle(m_nameTitle, m_common.staticTitle, m_common.staticMulti, m_common.staticTexts);
    m_common.titleFont = m_grid.titleFont;
    m_common.cellFont = m_grid.cellFont;
    datagrid::ApplyCommon(m_grid.parts, m_common);
    return true;
}

void CPageGridCommon::FitNames()
{
    // A total of 0 or less is raised to 1, so at least one name remains.
    const int rows = std::max(m_common.totalRows, 1);
    if (m_common.totalRows <= 0)
        m_common.totalRows = 1;
    while (int(m_names.size()) > rows)
        m_names.pop_back();
    // The index passed on starts at 0: with three names present, the next one is
    // DefaultRowName(3). Names already there keep their texts.
    while (int(m_names.size()) < rows)
        m_names.push_back({datagrid::DefaultRowName(int(m_names.size()))});
}

bool CPageGridCommon::ChooseFont(FontRecord& font)
{
    // A cancelled dialog gives no font, and the old one stays.
    std::optional<FontRecord> chosen = AskForFont(font, this);
    if (!chosen)
        return false;
    font = *chosen;
    return true;
}

void AddGridColumnList(CForm& form, std::vector<datagrid::Column>& columns,
                       std::function<QStringList(const datagrid::Column&)> describe,
                       std::function<bool(datagrid::Column&)> edit)
{
    // The new column starts as a copy of the selected one, or of the last if none is selected.
    // back() needs a column to exist, which the minimum of 1 at the Delete button preserves. A
    // refused dialog returns an empty vector, so nothing is inserted. The lambda copies `edit`,
    // since the original is moved into the Modify button below, and refers to `columns`, which has
    // to outlive the form.
    const auto add = [&columns, edit](const datagrid::Column* selected) {
        datagrid::Column column = selected ? *selected : columns.back();
        return edit(column) ? std::vector<datagrid::Column>{column} : std::vector<datagrid::Column>{};
    };
    form.Add<CListEditor<datagrid::Column>>({}, columns,
                                            QStringList{CPageGridCommon::tr("Title"), CPageGridCommon::tr("Width"),
                                                        CPageGridCommon::tr("Data Type"), CPageGridCommon::tr("Format"),
                                                        CPageGridCommon::tr("Alignment")},
                                            std::move(describe))
        .InsertButton(CPageGridCommon::tr("Add"), add)
        .EditButton(CPageGridCommon::tr("Modify"), std::move(edit), CTableField::SelectToModify())
        .DeleteButton(CPageGridCommon::tr("Delete"), 1,
                      CTableField::Prompt(CPageGridCommon::tr("At least one data can not be deleted")),
                      CTableField::SelectToDelete())
        .Named(CPageGridCommon::tr("Columns"));
}

CForm& AddGridFormatRadios(CForm& form, int& format)
{
    // The position of a radio button is the format's number, so the order here must not change on
    // its own.
    return form.Radios(format,
                       {CPageGridCommon::tr("Dec(&D)"), CPageGridCommon::tr("Hex(&U)"),
                        CPageGridCommon::tr("Float(&F)"), CPageGridCommon::tr("Unsigned(&X)")},
                       4);
}

void RefitGrid(CUnit* part)
{
    // Building the parts is itself the test of the shape: the exception ends the attempt before
    // the register is followed.
    try {
        datagrid::FollowRegister(datagrid::Parts(*part));
    } catch (const std::out_of_range&) {
    }
}

int GridVarSpace(CUnit* part)
{
    try {
        // The answer is computed afresh from the part at each call, so it reflects the present
        // rows and columns.
        return datagrid::RegisterSpan(datagrid::Parts(*part));
    } catch (const std::out_of_range&) {
        return 0;
    }
}

bool ApplyGridColumns(const CField& page, const CGridSheet& grid, const datagrid::ColumnSettings& settings)
{
    // The row settings come from the part as it now stands, while the columns and the modifiable
    // flag are the new ones. Testing the shape first means that a misfit is refused before
    // ApplyColumns is called.
    const datagrid::Common common = datagrid::ReadCommon(grid.parts);
    if (const QString problem = datagrid::ShapeProblem(grid.parts, common, settings.columns, settings.modifiable);
        !problem.isEmpty())
        return RefuseAsError(page, problem, CPageGridCommon::tr("Grid"));
    // ApplyColumns can refuse on its own account; a text that isn't empty is its reason, and false
    // then keeps the page from counting as applied.
    if (const QString problem = datagrid::ApplyColumns(grid.parts, settings); !problem.isEmpty())
        return RefuseAsError(page, problem, CPageGridCommon::tr("Grid"));
    return true;
}
