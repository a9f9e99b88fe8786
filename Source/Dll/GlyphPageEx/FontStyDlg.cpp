#include "Dll/GlyphPageEx/FontStyDlg.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/controls/Thumbnails.h"
#include "Platform/Brushes.h"
#include "Platform/Messages.h"

CFontStyDlg::CFontStyDlg(const ArtStyle& style, bool allowProjection, const CPanel& panel, QWidget* parent)
    : CFormDialog(tr("Style"), parent), m_original(style), m_style(style)
{
    constexpr int kWidestOutline = 10;
    CForm& projection = Column().EnabledWhen([allowProjection] { return allowProjection; });
    projection.Check(tr("&Projection"), m_style.shadow);
    AddProjection(projection.Group({}).EnabledWhen(m_style.shadow), panel);

    Check(tr("Brink"), m_style.outline);
    CForm& outline = Group({}, 2).EnabledWhen(m_style.outline);
    outline.Spin(tr("Width"), m_style.outlineWidth, 1, kWidestOutline);
    outline.Add<CColorComboBox>(tr("Color"), m_style.outlineColor, panel);

    Check(tr("&Fill"), m_style.fillOn);
    AddFill(Group({}).EnabledWhen(m_style.fillOn), panel);
}

ArtStyle CFontStyDlg::GetDlgProperty() const
{
    ArtStyle style = m_style;
    if (style.fillType != ArtFill::Hatch) {
        style.hatchStyle = m_original.hatchStyle;
        style.hatchForeColor = m_original.hatchForeColor;
        style.hatchBackColor = m_original.hatchBackColor;
    }
    if (style.fillType != ArtFill::Gradient) {
        style.gradientColors = m_original.gradientColors;
        style.gradientMiddle = m_original.gradientMiddle;
    }
    return style;
}

void CFontStyDlg::AddProjection(CForm& form, const CPanel& panel)
{
    constexpr int kHalfTurn = 180;
    constexpr int kFarthest = 50;
    form.Radios(m_style.shadowKind, {tr("&Shadow"), tr("S&olid"), tr("&Relief"), tr("&Carve")}, 4);
    CForm& offset = form.Column().EnabledWhen(
        [this] { return m_style.shadowKind == ArtShadow::Offset || m_style.shadowKind == ArtShadow::Extruded; });
    AddSliderWithEdit(offset, tr("Angle"), m_style.shadowAngle, -kHalfTurn, kHalfTurn,
                      tr("The angle of shadow must be -180°to 180°!"))
        .Suffix("°");
    AddSliderWithEdit(offset, tr("Dis"), m_style.shadowDistance, 0, kFarthest,
                      tr("The value of shadow must be 0 to 50!"))
        .Suffix(tr("PX"));
    form.Add<CColorComboBox>(tr("Color"), m_style.shadowColor, panel);
}

CField& CFontStyDlg::AddSliderWithEdit(CForm& form, const QString& label, int32_t& value, int lowest, int highest,
                                       const QString& message)
{
    CForm& row = form.Columns(2);
    row.Slider(label, value, lowest, highest);
    const auto take = [this, &value, lowest, highest](const QString& text) {
        const qint64 typed = text.toLongLong();
        value = int32_t(std::clamp<qint64>(typed, lowest, highest));
        m_typedBeyondLimit = value != typed;
    };
    return row.ShortText({}, {[&value] { return QString::number(value); }, take})
        .Named(tr("%1 value").arg(label))
        .OnChange([this, message] {
            if (std::exchange(m_typedBeyondLimit, false)) {
                Reload();
                ShowWarning(message);
            }
        });
}

void CFontStyDlg::AddFill(CForm& form, const CPanel& panel)
{
    constexpr int kRegulateSteps = 10;
    const auto fillIs = [this](ArtFill kind) { return [this, kind] { return m_style.fillType == kind; }; };
    form.Radios(m_style.fillType, {tr("&Normal"), tr("&Hatch"), tr("&Linear")});
    form.Note(tr("Fill in with text's color!")).VisibleWhen(fillIs(ArtFill::Solid));

    CForm& linear = form.Columns(2).VisibleWhen(fillIs(ArtFill::Gradient));
    linear.Add<CColorComboBox>(tr("First Color"), m_style.gradientColors[0], panel);
    linear.Add<CColorComboBox>(tr("Sec Color"), m_style.gradientColors[1], panel);
    linear.Add<CColorComboBox>(tr("Last Color"), m_style.gradientColors[2], panel);
    linear.Slider(tr("Regulate"),
                  {[this] { return int(std::lround(m_style.gradientMiddle * kRegulateSteps)); },
                   [this](int step) { m_style.gradientMiddle = float(step) / kRegulateSteps; }},
                  0, kRegulateSteps - 1);

    CForm& hatch = form.Column().VisibleWhen(fillIs(ArtFill::Hatch));
    AddHatchList(hatch);
    CForm& hatchColors = hatch.Columns(2);
    hatchColors.Add<CColorComboBox>(tr("ForeColor"), m_style.hatchForeColor, panel);
    hatchColors.Add<CColorComboBox>(tr("BackColor"), m_style.hatchBackColor, panel);
}

void CFontStyDlg::AddHatchList(CForm& form)
{
    constexpr int kSampleSide = 50;
    constexpr QSize kSamplesInView(6, 2);
    auto* list = new CThumbnailList(kSampleSide, kSamplesInView, 2);
    for (int style = 0; style < kHatchStyleCount; ++style) {
        CPaint sample(list->iconSize());
        sample->fillRect(QRect({}, list->iconSize()), HatchBrush(style, kBlack, kWhite));
        list->AddPicture(QString::asprintf("%02d", style + 1), sample.DetachBitmap());
    }
    list->Select(m_style.hatchStyle);
    form.Custom({}, list).Named(tr("Pattern"));
    On(list, &QListWidget::itemSelectionChanged, [this, list] {
        if (list->Selected())
            m_style.hatchStyle = list->row(list->Selected());
    });
}
