/*
 * Lays out a tree of fields in Qt grids and drives it as one unit. Each declared control passes
 * through Place, which adopts it and puts it into the cell that m_cells counts to; tabs are only
 * adopted. Initialize later starts the tree from the outside in, lines up the label columns and
 * loads the values. From then on Update hands the enabled and visible states down, and Verify
 * checks the fields in the order of their declaration.
 */
#include "Forms/Form.h"

#include "Forms/FormPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace {

constexpr int kFormSpacing = 6;
constexpr int kLabelGap = 8;
constexpr int kColumnGap = 8;
constexpr int kFrameMargin = 9;
constexpr int kShortControlLimit = 300;

/// Each column of controls takes three of the grid: label, control, gap.
constexpr int kGridColumnsPerCell = 3;

/// A form on a tab of its own.
class CTabForm : public CForm
{
public:
    CTabForm(QTabWidget& tabs, const QString& title) : CForm(new QWidget), m_tabs(tabs)
    {
        Frame().setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
        m_index = tabs.addTab(&Widget(), title);
    }

protected:
    void ShowState(bool enabled, bool visible) override
    {
        m_tabs.setTabEnabled(m_index, enabled);
        if (m_tabs.isTabVisible(m_index) != visible)
            m_tabs.setTabVisible(m_index, visible);
    }

    void Reveal() override { m_tabs.setCurrentIndex(m_index); }

private:
    QTabWidget& m_tabs;
    // Tabs are only appended, and hiding one doesn't renumber the rest, so the index stays right.
    int m_index;
};

bool GrowsDownwards(const QWidget& widget)
{
    return widget.sizePolicy().expandingDirections() & Qt::Vertical;
}

} // namespace

CForm::CForm(QWidget* widget, int columns)
    : CField(widget, Extent::Full), m_columns(columns), m_frame(new QVBoxLayout(widget)), m_grid(new QGridLayout)
{
    const int margin = qobject_cast<QGroupBox*>(widget) ? kFrameMargin : 0;
    m_frame->setContentsMargins(margin, margin, margin, margin);
    m_frame->setSpacing(0);
    m_frame->addLayout(m_grid);
    m_frame->addStretch(1);
    m_grid->setVerticalSpacing(kFormSpacing);
    m_grid->setHorizontalSpacing(0);
    // With two columns, grid columns 1 and 4 stretch and column 2 is the gap. A one-line form has
    // 0 columns and skips this loop; PlaceOnLine sets its grid columns as controls arrive.
    for (int column = 0; column < columns; ++column) {
        m_grid->setColumnStretch(column * kGridColumnsPerCell + 1, 1);
        if (column > 0)
            m_grid->setColumnMinimumWidth(column * kGridColumnsPerCell - 1, kColumnGap);
    }
}

CForm::~CForm() = default;

CForm& CForm::Group(const QString& title, int columns)
{
    return Add<CForm>({}, new QGroupBox(title), columns);
}

CForm& CForm::Columns(int columns)
{
    return Add<CForm>({}, new QWidget, columns);
}

CForm& CForm::Row(const QString& label)
{
    CForm& row = Add<CForm>(label, new QWidget, kOneLine);
    if (label.isEmpty() && m_columns != kOneLine) {
        const int line = (m_cells - 1) / m_columns;
        const int column = (m_cells - 1) % m_columns * kGridColumnsPerCell;
        row.m_hoistLabel = [this, line, column, cell = row.m_cell](QLabel* first) {
            m_grid->removeItem(cell);
            m_grid->addWidget(first, line, column);
            m_grid->addLayout(cell, line, column + 1);
        };
    }
    return row;
}

CForm& CForm::Tab(const QString& title)
{
    if (!m_openTabs) {
        auto* tabs = new QTabWidget;
        Custom({}, tabs);
        // Must follow Custom, because Place clears m_openTabs so that any control declared in
        // between ends the run of tabs.
        m_openTabs = tabs;
    }
    auto& tab = static_cast<CForm&>(*m_owned.emplace_back(std::make_unique<CTabForm>(*m_openTabs, title)));
    // A tab gets no cell of its own, as the tab widget already has one. CollectAligned recognizes
    // a tab by its missing m_cell.
    Adopt(tab);
    return tab;
}

CField& CForm::Embed(CFormPanel& panel)
{
    // The panel doesn't enter m_owned, so it stays the property of the caller and must live as
    // long as the form uses it.
    Place({}, panel);
    return panel;
}

CField& CForm::Custom(const QString& label, QWidget* widget)
{
    return Add<CField>(label, widget, Extent::Full);
}

void CForm::Skip()
{
    ++m_cells;
}

bool CForm::Validate()
{
    Refresh();
    return Verify();
}

void CForm::OnInitDialog() {}

bool CForm::OnValidate()
{
    return true;
}

void CForm::Initialize()
{
    if (m_started)
        return;
    // Start comes first because OnInitDialog may still add or change controls, whose labels
    // AlignLabels then measures.
    Start();
    AlignLabels();
    Reload();

    // While a window is hidden, its layouts don't learn by themselves that the rules have hidden some controls.
    for (QLayout* layout : Widget().findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* widget : Widget().findChildren<QWidget*>())
        widget->updateGeometry();
    // findChildren doesn't return the widget itself.
    Widget().updateGeometry();
}

void CForm::Start()
{
    if (m_started)
        return;
    m_started = true;
    {
        // What the form does to its own controls while it opens isn't an edit.
        const bool refreshing = std::exchange(Root().m_refreshing, true);
        OnInitDialog();
        // Puts back the former value instead of false, so that a refresh already under way further
        // out isn't ended here.
        Root().m_refreshing = refreshing;
    }
    for (CField* field : m_fields)
        field->Start();

    // Has to wait until the fields have started, since Grows reads a stretch that the inner form
    // sets in its own Start. A form is asked this way because the size policy of its plain widget
    // doesn't tell what lies inside.
    for (const auto& [field, line] : m_lines) {
        const auto* form = dynamic_cast<const CForm*>(field);
        if (form ? form->Grows() : GrowsDownwards(*field->m_widget)) {
            m_grid->setRowStretch(line, 1);
            // The grid takes the spare height from the empty space below it.
            const int place = m_frame->indexOf(m_grid);
            m_frame->setStretch(place, 1);
            m_frame->setStretch(place + 1, 0);
        }
    }
}

void CForm::Update(bool enabled, bool visible, bool reload)
{
    // Goes first, as the fields below inherit the m_enabled and m_visible that it leaves behind.
    CField::Update(enabled, visible, reload);
    for (CField* field : m_fields)
        field->Update(m_enabled, m_visible, reload);
}

bool CForm::Verify()
{
    // A disabled or hidden form passes with all it contains, so its values may be out of range.
    // Otherwise the check stops at the first field that fails, and OnValidate can rely on each
    // active control being valid.
    if (!m_enabled || !m_visible)
        return true;
    return std::ranges::all_of(m_fields, [](CField* field) { return field->Verify(); }) && CField::Verify()
           && OnValidate();
}

void CForm::Place(const QString& label, CField& field)
{
    m_openTabs = nullptr;
    Adopt(field);

    QWidget* widget = field.m_widget;
    if (!label.isEmpty()) {
        field.m_label = new QLabel(label);
        field.m_label->setTextFormat(Qt::PlainText);
        // The mnemonic in a label moves the focus only if the label has a buddy.
        field.m_label->setBuddy(widget);
        // A label is measured with kerning, but drawn without it around its mnemonic, and would lose its last letter.
        QFont font;
        font.setKerning(false);
        field.m_label->setFont(font);
        field.m_label->setContentsMargins(0, 0, kLabelGap, 0);
        if (GrowsDownwards(*widget))
            field.m_label->setAlignment(Qt::AlignTop);
        field.Named(label);
    }

    field.m_cell = new QHBoxLayout;
    field.m_cell->setSpacing(kFormSpacing);
    field.m_cell->addWidget(widget, field.m_extent == Extent::Natural ? 0 : 1);
    if (field.m_extent == Extent::Short)
        widget->setMaximumWidth(kShortControlLimit);

    if (m_columns == kOneLine)
        PlaceOnLine(field);
    else
        PlaceInGrid(field);
    ++m_cells;
}

// The second control has its gap in grid column 2, its label in 3 and itself in 4.
void CForm::PlaceOnLine(CField& field)
{
    const int column = m_cells * kGridColumnsPerCell;
    if (m_cells > 0)
        m_grid->setColumnMinimumWidth(column - 1, kColumnGap);
    // Only the first control can give its label to the column outside; later labels stay within
    // the row.
    if (field.m_label && m_cells == 0 && m_hoistLabel)
        m_hoistLabel(field.m_label);
    else if (field.m_label)
        m_grid->addWidget(field.m_label, 0, column);
    m_grid->addLayout(field.m_cell, 0, column + 1);
    m_lines.emplace_back(&field, 0);

    // The room that is left goes to the controls that can use it, or else behind the last.
    constexpr int kControlShare = 100;
    m_grid->setColumnStretch(column, 0);
    m_grid->setColumnStretch(column + 1, field.m_extent == Extent::Natural ? 0 : kControlShare);
    // This filler keeps natural controls at the left. The next control claims the same column for
    // its label and sets the stretch back to 0.
    m_grid->setColumnStretch(column + kGridColumnsPerCell, 1);
}

void CForm::PlaceInGrid(CField& field)
{
    const int line = m_cells / m_columns;
    const int column = m_cells % m_columns * kGridColumnsPerCell;
    if (field.m_extent != Extent::Full)
        field.m_cell->addStretch();
    if (field.m_label) {
        m_grid->addWidget(field.m_label, line, column);
        m_grid->addLayout(field.m_cell, line, column + 1);
    } else {
        m_grid->addLayout(field.m_cell, line, column, 1, 2);
    }
    m_lines.emplace_back(&field, line);
}

void CForm::Adopt(CField& field)
{
    field.m_parent = this;
    m_fields.push_back(&field);
}

bool CForm::Grows() const
{
    return m_frame->stretch(m_frame->indexOf(m_grid)) > 0;
}

/// Forms that lie one below the other share the width of their label column, so that their controls line up.
void CForm::AlignLabels()
{
    std::vector<CForm*> forms;
    CollectAligned(forms);

    // Adds up the frames between a form and this one. The walk ends at `this`, so the form must be
    // a descendant, as those from CollectAligned are.
    const auto indent = [this](const CForm* form) {
        int sum = 0;
        for (const CField* field = form; field != this; field = field->m_parent) {
            if (qobject_cast<QGroupBox*>(field->m_widget))
                sum += kFrameMargin + field->m_widget->contentsMargins().left();
        }
        return sum;
    };

    int edge = 0;
    std::vector<CForm*> labelled;
    for (CForm* form : forms) {
        for (int line = 0; line < form->m_grid->rowCount(); ++line) {
            // Only labels sit in column 0 as widgets; a control without a label is there as a
            // layout and is passed over. A form is listed once per label, which merely sets the
            // same width again.
            const QLayoutItem* item = form->m_grid->itemAtPosition(line, 0);
            if (item && item->widget()) {
                edge = std::max(edge, indent(form) + item->widget()->sizeHint().width());
                labelled.push_back(form);
            }
        }
    }
    // If a label here is 80 wide and one in a group indented by 12 is 70, the edge is at 82: this
    // column becomes 82 wide, the group's 70.
    for (CForm* form : labelled)
        form->m_grid->setColumnMinimumWidth(0, edge - indent(form));
}

void CForm::CollectAligned(std::vector<CForm*>& forms)
{
    if (m_columns != kOneLine)
        forms.push_back(this);
    for (CField* field : m_fields) {
        auto* form = dynamic_cast<CForm*>(field);
        // A form joins only if it starts at the same left edge: stacked in a single column,
        // without a label before it, and not a tab. Any other form lines up its own contents
        // separately.
        if (form && m_columns == 1 && !form->m_label && form->m_cell)
            form->CollectAligned(forms);
        else if (form)
            form->AlignLabels();
    }
}
