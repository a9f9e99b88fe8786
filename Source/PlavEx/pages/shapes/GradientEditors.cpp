/*
 * Builds the editors for linear and centre gradients, whose controls write straight into the fill
 * passed in, so that fill must outlive them. In the linear editor the middle colours sit between
 * the first and the last one, and the last one's slot moves with the number of colours. Changes to
 * that number therefore go through SetMiddleCount, which the check boxes and the presets share.
 * The centre editor maps its float values to slider steps and back with a pair of functions for
 * each scale.
 */
#include "PlavEx/pages/shapes/GradientEditors.h"

#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/controls/LinearCombobox.h"
#include "Forms/controls/PartPreview.h"
#include "Platform/Numeric.h"
#include "PlavEx/pages/shapes/StopBar.h"

namespace {

constexpr QSize kGradientPreview(130, 120);

struct GradientPreset
{
    LinearMode mode;
    /// Whether the preset's colour comes first, or white.
    bool colorFirst;
    /// Whether the gradient returns to its first colour.
    bool mirrored = false;
};

// Indexed by the preset chosen in the combo box, so the rows must keep the order of its entries.
constexpr GradientPreset kGradientPresets[CLinearCombobox::kKindCount] = {
    {LinearMode::Horizontal, true},        {LinearMode::Horizontal, false},      {LinearMode::Vertical, true},
    {LinearMode::Vertical, false},         {LinearMode::ForwardDiagonal, true},  {LinearMode::BackwardDiagonal, true},
    {LinearMode::BackwardDiagonal, false}, {LinearMode::ForwardDiagonal, false}, {LinearMode::Horizontal, true, true},
    {LinearMode::Horizontal, false, true}, {LinearMode::Vertical, true, true},   {LinearMode::Vertical, false, true},
};

/// A slider has this many steps to either side of its middle.
constexpr int kHalfSlider = 144;

/// The middle half of a centre's slider covers -1 to 1, and its ends go on to -9 and 9.
int StepOfCentre(float value)
{
    // The two ranges meet at 1, which is step 72. 0.5 gives step 36, 5 gives 72 + 4 * 9 = 108, and
    // 9 gives the last step, 144. The sign is put back at the end, so both sides mirror each
    // other.
    const double size = std::abs(value);
    return SaturatingRound(std::copysign(size <= 1 ? size * 72 : 72 + (size - 1) * 9, value));
}

float CentreOfStep(int step)
{
    // Inverse of StepOfCentre: step 108 gives 1 + 36 / 9 = 5, and step -36 gives -0.5.
    const int size = std::abs(step);
    return std::copysign(size <= 72 ? size / 72.0f : 1 + (size - 72) / 9.0f, float(step));
}

int StepOfRatio(float value)
{
    // Spreads 0 to 1 over the whole slider: 0 is step -144, 0.5 is the middle and 1 is step 144.
    return SaturatingRound(value * 2 * kHalfSlider) - kHalfSlider;
}

float RatioOfStep(int step)
{
    return float(step + kHalfSlider) / (2 * kHalfSlider);
}

void AddPercentSlider(CForm& form, const QString& label, float& value, int (*stepOf)(float), float (*valueOf)(int))
{
    // The slider keeps no value of its own: each read and write is converted through the two
    // functions. The value is captured by reference and must live as long as the form.
    const BoundInt step([=, &value] { return stepOf(value); }, [=, &value](int chosen) { value = valueOf(chosen); });
    form.Slider(label, step, -kHalfSlider, kHalfSlider).LabelFrom([label, &value] {
        return label + QString::asprintf("% 2d%%", SaturatingCast(value * 100));
    });
}

} // namespace

CPageFillLinear::CPageFillLinear(LinearFill& fill, const CPanel& panel, PreviewSource preview) : m_fill(fill)
{
    auto* stops = new CStopBar(fill);
    Custom({}, stops).Named(tr("Stops")).EditedOn(stops, &CStopBar::Moved).OnRefresh([stops] { stops->update(); });

    CForm& halves = Columns(2);
    CForm& colors = halves.Column();
    colors.Add<CColorComboBox>(tr("First Color"), fill.colors[0], panel);
    for (int middle = 1; middle <= std::ssize(fill.positions); ++middle) {
        // Captures the loop's number by value, because the rule runs long after the loop has
        // ended.
        const auto used = [=, this] { return MiddleCount() >= middle; };
        CForm& row = colors.Row();
        // Ticking box n sets n middle colours, and clearing it leaves n - 1, which also drops the
        // later ones. A box is enabled only once the one before it is ticked, so the colours in
        // use have no gaps and grow by one at a time.
        row.Check(tr("Middle %1").arg(middle), {used, [=, this](bool on) { SetMiddleCount(on ? middle : middle - 1); }})
            .EnabledWhen([=, this] { return MiddleCount() >= middle - 1; });
        row.Add<CColorComboBox>({}, fill.colors[middle], panel)
            .Named(tr("Middle color %1").arg(middle))
            .EnabledWhen(used);
    }
    // Bound through functions, not to a fixed slot, since the last colour's index changes with the
    // number of colours.
    colors.Add<CColorComboBox>(
        tr("Last Color"), BoundInt([this] { return LastColor(); }, [this](ColorRef color) { LastColor() = color; }),
        panel);

    CForm& presets = halves.Column();
    presets.Add<CPartPreview>({}, kGradientPreview, std::move(preview));
    presets.Add<CLinearCombobox>(tr("Kind"), fill.preset).OnChange([this] { ApplyPreset(); });
    presets.Add<CColorComboBox>(tr("Color"), fill.presetColor, panel).OnChange([this] { ApplyPresetColor(); });

    CForm& direction = Row();
    direction.Radios(fill.mode, {tr("&Hor"), tr("&Ver"), tr("&Top/Left"), tr("&Bottom/Right"), tr("&Angle")}, kOneLine)
        .OnChange([&fill] { fill.angle = 0; });
    // Any whole angle may be typed; it is stored as the same direction between 0 and 359.
    const BoundInt angle([&fill] { return int(fill.angle); },
                         [&fill](int degrees) { fill.angle = (degrees % 360 + 360) % 360; });
    direction.Number({}, angle).Named(tr("Degrees")).EnabledWhen([&fill] { return fill.mode == LinearMode::Angle; });
}

// Callers may add at most one stop at a time, as only the newest position is set. Stops added one
// by one to an empty bar land at 0.5, 0.75 and 0.875.
void CPageFillLinear::SetMiddleCount(int count)
{
    // A new stop lies halfway between the one before it and the end.
    if (count > 0 && count > MiddleCount())
        m_fill.positions[count - 1] = ((count > 1 ? m_fill.positions[count - 2] : 0) + 1) / 2;
    // The last colour is saved before the count changes and then put in the new last slot. When a
    // stop is added, its own slot still holds that colour, so the new middle colour starts out
    // equal to it.
    const ColorRef last = LastColor();
    m_fill.count = count + LinearFill::kMinColors;
    LastColor() = last;
}

void CPageFillLinear::ApplyPreset()
{
    const GradientPreset& preset = kGradientPresets[m_fill.preset];
    // Going through 0 makes the single stop of a mirrored preset count as new, which puts it back
    // at 0.5 even if it had been dragged.
    SetMiddleCount(0);
    SetMiddleCount(preset.mirrored ? 1 : 0);
    m_fill.colors.fill(kWhite);
    m_fill.mode = preset.mode;
    ApplyPresetColor();
}

void CPageFillLinear::ApplyPresetColor()
{
    if (m_fill.preset < 0 || m_fill.preset >= std::ssize(kGradientPresets))
        return;
    // With the preset's colour C and white W, the four cases are C-W, W-C, C-W-C and W-C-W. Only
    // the slots of C are written; ApplyPreset has filled the others with white beforehand.
    const GradientPreset& preset = kGradientPresets[m_fill.preset];
    if (preset.colorFirst)
        m_fill.colors[0] = m_fill.presetColor;
    if (preset.colorFirst == preset.mirrored)
        LastColor() = m_fill.presetColor;
    // The middle colour may have been switched off since the preset was chosen. Slot 1 would then
    // be the last colour, which must stay as it is.
    if (preset.mirrored && !preset.colorFirst && MiddleCount() > 0)
        m_fill.colors[1] = m_fill.presetColor;
}

CPageFillCenterar::CPageFillCenterar(CentreFill& fill, const CPanel& panel, PreviewSource preview)
{
    CForm& halves = Columns(2);
    halves.Add<CPartPreview>({}, kGradientPreview, std::move(preview));
    CForm& colors = halves.Column();
    colors.Add<CColorComboBox>(tr("Center Color"), fill.centre, panel);
    colors.Add<CColorComboBox>(tr("Brink Color "), fill.surround, panel);

    // The centre may lie far outside the shape, up to 900 percent, so it uses the two-range scale.
    // The ratios stay between 0 and 100 percent.
    AddPercentSlider(*this, tr("X:"), fill.centreX, StepOfCentre, CentreOfStep);
    AddPercentSlider(*this, tr("Y:"), fill.centreY, StepOfCentre, CentreOfStep);
    AddPercentSlider(*this, tr("Ratio X:"), fill.focusX, StepOfRatio, RatioOfStep);
    AddPercentSlider(*this, tr("Ratio Y:"), fill.focusY, StepOfRatio, RatioOfStep);
}
