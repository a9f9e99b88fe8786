/*
 * Lets the user pick a kind of fill and edit its settings, with changes kept in m_choice until
 * they are applied. The picture list sets the kind, which decides the one settings column that is
 * visible, while the settings of the other kinds are kept. The gradient editors work directly on
 * parts of m_choice and draw their previews from a shared clone of the shape. OnApply writes to
 * the real shape only if the choice differs from the one last applied.
 */
#include "PlavEx/pages/shapes/PageFill.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/controls/Thumbnails.h"
#include "Platform/Brushes.h"

namespace {

constexpr int kSampleSide = 32;
constexpr QRect kSampleArea(0, 0, kSampleSide, kSampleSide);

QImage FillSample(const QBrush& brush)
{
    CPaint sample(kSampleArea.size(), kWhite);
    sample->fillRect(kSampleArea, brush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
    // rectangle is made smaller by one to keep the right and bottom edges inside the picture.
    sample->drawRect(kSampleArea.adjusted(0, 0, -1, -1));
    return sample.DetachBitmap();
}

/// Keeps the list's selection and a value in step.
CField& AddSampleList(CForm& form, const QString& name, CThumbnailList* list, BoundInt row)
{
    CField& field = form.Custom({}, list).Named(name);
    field.OnRefresh([=] {
        // Selecting a row from code would otherwise come back as a change made by the user.
        const QSignalBlocker quiet(list);
        list->Select(int(row.Get()));
    });
    QObject::connect(list, &QListWidget::currentRowChanged, list, [=, &field](int chosen) {
        // The row is -1 when nothing is current. That, and a row equal to the value, is no edit.
        if (chosen >= 0 && chosen != row.Get()) {
            row.Set(chosen);
            field.Edited();
        }
    });
    return field;
}

} // namespace

// The order of the members matters: m_applied copies m_choice, and both gradient editors keep
// references into it, so m_choice must be built before them.
CPageFill::CPageFill(CUnitPaint& shape)
    : CFormPage(tr("Fill")), m_shape(shape), m_choice(shape), m_applied(m_choice),
      m_linear(m_choice.linear, shape.GetPanel(), [this] { return PreviewUnit(); }),
      m_centre(m_choice.centre, shape.GetPanel(), [this] { return PreviewUnit(); })
{
    setMinimumSize(540, 350);
    AddKindList(*this);
    SettingsOf(*this, std::nullopt).Note(tr("Graph's inside will lucidly display! "));

    CForm& solid = SettingsOf(*this, FillKind::Solid);
    solid.Add<CColorComboBox>(tr("Color"), m_choice.solid, shape.GetPanel());
    solid.Note(tr("Graph's filled color is what user chose!"));

    CForm& dot = SettingsOf(*this, FillKind::Dot);
    dot.Note(tr("Fill graph's inside with dots!"));
    dot.Slider(tr("Value:"), m_choice.density, 1, 8).LabelFrom([this] {
        return tr("Value:") + QString::asprintf(" %d", m_choice.density);
    });
    dot.Note(tr("Dot's value decide the dot density!"));

    CForm& meek = SettingsOf(*this, FillKind::Meek);
    meek.Add<CColorComboBox>(tr("Color"), m_choice.meek.color, shape.GetPanel());
    meek.Slider(tr("Ratio:"), m_choice.meek.percent, -100, 100).LabelFrom([this] {
        return tr("Ratio:") + QString::asprintf(" %d%%", m_choice.meek.percent);
    });
    meek.Note(tr("Graph's filled color is the original color after desalted!"));

    AddHatchSettings(SettingsOf(*this, FillKind::Hatch));
    SettingsOf(*this, FillKind::Linear).Embed(m_linear);
    SettingsOf(*this, FillKind::Centre).Embed(m_centre);
}

CForm& CPageFill::SettingsOf(CForm& form, std::optional<FillKind> kind)
{
    // An empty kind equals another empty kind, so the column made for no fill shows when the shape
    // isn't filled.
    CForm& settings = form.Column().VisibleWhen([this, kind] { return m_choice.kind == kind; });
    // The sheet takes its size before the rules first run, and must not make room for all kinds at once.
    settings.Widget().hide();
    return settings;
}

void CPageFill::AddKindList(CForm& form)
{
    constexpr int kDottedHatch = 7;
    constexpr int kDiagonalCrossHatch = 5;
    auto* list = new CThumbnailList(kSampleSide, {7, 1}, 10);
    // Fixes the height at the least the list needs, so that spare room on the page goes to the
    // settings.
    list->setFixedHeight(list->minimumHeight());
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Row 0 is no fill, and row n stands for the FillKind with value n - 1. The pictures must
    // therefore be added in the order of the enum.
    list->AddPicture(tr("None"), FillSample(Qt::white));
    list->AddPicture(tr("Solid"), FillSample(Qt::red));
    list->AddPicture(tr("Dot"), FillSample(HatchBrush(kDottedHatch, kBlack, kWhite)));
    list->AddPicture(tr("Meek"), FillSample(Qt::darkRed));
    list->AddPicture(tr("Hatch"), FillSample(HatchBrush(kDiagonalCrossHatch, kBlack, kWhite)));
    list->AddPicture(tr("Linear"), FillSample(LinearGradientBrush(kSampleArea, GradientMode::Horizontal,
                                                                  {{0, Qt::black}, {1, Qt::white}})));
    list->AddPicture(tr("Centerar"), FillSample(PathGradientBrush(kSampleArea, QRectF(kSampleArea).center(), {0, 0},
                                                                  kWhite, Rgb(50, 50, 50))));

    AddSampleList(form, tr("Fill kind"), list,
                  {[this] { return m_choice.kind ? int(*m_choice.kind) + 1 : 0; },
                   [this](int row) { m_choice.kind = row ? std::optional(FillKind(row - 1)) : std::nullopt; }});
}

void CPageFill::AddHatchSettings(CForm& form)
{
    auto* list = new CThumbnailList(kSampleSide, {8, 3}, 4);
    // The row is the hatch style itself, so no style may be skipped or moved. Only the caption
    // counts from 1: style 0 is shown as "01".
    for (int style = 0; style < kHatchStyleCount; ++style)
        list->AddPicture(QString::asprintf("%02d", style + 1), FillSample(HatchBrush(style, kBlack, kWhite)));
    AddSampleList(form, tr("Pattern"), list, m_choice.hatch.style);

    CForm& settings = form.Columns(2);
    settings.Add<CColorComboBox>(tr("ForeColor"), m_choice.hatch.fore, m_shape.GetPanel());
    settings.Number(tr("X:"), m_choice.hatch.origin.rx());
    settings.Add<CColorComboBox>(tr("BackColor"), m_choice.hatch.back, m_shape.GetPanel());
    settings.Number(tr("Y:"), m_choice.hatch.origin.ry());
}

// The clone is made on first use and belongs to the page, so callers must not keep the pointer
// beyond the page's life.
const CUnit* CPageFill::PreviewUnit()
{
    if (!m_preview)
        m_preview = m_shape.CloneAs<CUnitPaint>();
    // An empty m_previewed differs from any choice, so the first call always writes. Later calls
    // reuse the clone as it is until a setting changes.
    if (m_previewed != m_choice)
        m_previewed.emplace(m_choice).WriteTo(*m_preview);
    return m_preview.get();
}

bool CPageFill::OnApply()
{
    // The choice is remembered as it is written, so applying twice writes once. A setting changed
    // and then changed back isn't written at all.
    if (m_choice != m_applied)
        (m_applied = m_choice).WriteTo(m_shape);
    return true;
}
