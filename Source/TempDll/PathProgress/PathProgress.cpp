/*
 * Builds the property sheet of an orbit display, made of a chart unit and four axis texts.
 * CPagePathProgress copies their settings into its members, binds the fields to these, and writes
 * them back in OnApply, so a cancelled sheet leaves the part as it was. AxisLabels does the same
 * for the two texts of one axis, which are edited as a single set.
 */
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/FontChoice.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/text/UnitText.h"
#include "TempDll/Kit/Plugin.h"

namespace pathprogress {

/// How the numbers of one axis are written.
struct AxisLabels
{
    /// Both labels of the axis get what the first one has.
    AxisLabels(CUnitText& first, CUnitText& second)
        : texts{&first, &second}, digits(first.digits.value), decimals(first.decimals.value), font(first.font),
          color(first.foreColor.value)
    {}

    // The casts to a byte lose nothing, since the fields of the page hold the digits to 1..10 and
    // the decimals to 0..9.
    void WriteTo() const
    {
        for (CUnitText* text : texts) {
            text->digits.value = uint8_t(digits);
            text->decimals.value = uint8_t(decimals);
            text->SetDefaultFont(font, false);
            text->foreColor.value = ColorRef(color);
        }
    }

    // Points to units of the part, which aren't owned and must outlive the page.
    std::array<CUnitText*, 2> texts;
    int digits;
    int decimals;
    FontRecord font;
    int color;
};

/// The colours, the unit and the file of the orbit, and the labels of its axes.
class CPagePathProgress : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(pathprogress::CPagePathProgress)

public:
    // Places 4 and 5 are the texts of the X axis, 2 and 3 those of the Y axis. The colours are
    // listed in the order of ColorEntry, by which they are read everywhere else.
    explicit CPagePathProgress(CUnit& part)
        : CFormPage(tr("Orbit")), m_orbit(SubPart<CUnitPathProgress>(part, {1})),
          m_x(SubPart<CUnitText>(part, {4}), SubPart<CUnitText>(part, {5})),
          m_y(SubPart<CUnitText>(part, {2}), SubPart<CUnitText>(part, {3})),
          m_colors{int(m_orbit.frameColor),           int(m_orbit.backColor),
                   int(m_orbit.processedColor),       int(m_orbit.unprocessedColor),
                   int(m_orbit.secondProcessedColor), int(m_orbit.secondUnprocessedColor)},
          m_unit(int(m_orbit.unit)), m_pathSet(m_orbit.pathSet)
    {
        // The stored file is shown, and kept, only while it is used.
        if (m_pathSet) {
            m_folder = m_orbit.filePath.value;
            m_file = m_orbit.fileName.value;
        }
        const CPanel& panel = part.GetPanel();

        CForm& axes = Columns(2);
        for (auto [axis, title] : {std::pair(&m_x, tr("X")), {&m_y, tr("Y")}}) {
            CForm& group = axes.Group(title);
            group.Number(tr("Bit Len"), axis->digits, 1, 10);
            group.Number(tr("Float Len"), axis->decimals, 0, 9);
            group.Chooser(
                tr("Font"), [axis = axis] { return axis->font.FaceName(); },
                [this, axis = axis] { return ChooseFont(*axis); });
            group.Add<CColorComboBox>(tr("Color"), axis->color, panel);
        }

        CForm& orbit = Group(tr("Orbit"), 2);
        const QStringList colorNames{tr("Frame"), tr("Back"), tr("Processed"), tr("Unprocess")};
        // The four names match the first four values of ColorEntry; the last two colours belong to
        // the raised knife's group.
        for (int color = 0; color < int(colorNames.size()); ++color)
            orbit.Add<CColorComboBox>(colorNames[color], m_colors[color], panel);
        QStringList units;
        // The position in the list is the value of LengthUnit, which OnApply relies on when it
        // casts m_unit back.
        for (int unit = 0; unit < CUnitPathProgress::kUnitCount; ++unit)
            units << CUnitPathProgress::GetUnitName(LengthUnit(unit));
        orbit.Combo(tr("Units"), m_unit, units);

        CForm& knife = Group(tr("Raised knife"), 2);
        knife.Add<CColorComboBox>(tr("Processed"), m_colors[kKnifeProcessed], panel);
        knife.Add<CColorComboBox>(tr("Unprocess"), m_colors[kKnifeUnprocessed], panel);

        CForm& file = Group(tr("Path"));
        file.Check(tr("Set Path"), m_pathSet);
        file.Text(tr("File path"), m_folder).EnabledWhen(m_pathSet);
        file.Text(tr("File name"), m_file).EnabledWhen(m_pathSet);
    }

protected:
    bool OnApply() override
    {
        m_x.WriteTo();
        m_y.WriteTo();
        m_orbit.frameColor = ColorRef(m_colors[kFrame]);
        m_orbit.backColor = ColorRef(m_colors[kBack]);
        m_orbit.processedColor = ColorRef(m_colors[kProcessed]);
        m_orbit.unprocessedColor = ColorRef(m_colors[kUnprocessed]);
        m_orbit.secondProcessedColor = ColorRef(m_colors[kKnifeProcessed]);
        m_orbit.secondUnprocessedColor = ColorRef(m_colors[kKnifeUnprocessed]);
        m_orbit.unit = LengthUnit(m_unit);
        m_orbit.pathSet = m_pathSet;
        // With the box unticked, the folder and the name in the unit are left alone. The members
        // may be empty then, because the constructor fills them just for a path that is set.
        if (m_pathSet) {
            m_orbit.filePath.value = m_folder;
            m_orbit.fileName.value = m_file;
        }
        return true;
    }

private:
    // The order has to agree with the initialiser of m_colors; kColors is the count that sizes the
    // array.
    enum ColorEntry { kFrame, kBack, kProcessed, kUnprocessed, kKnifeProcessed, kKnifeUnprocessed, kColors };

    // Returns whether a font was chosen. A cancelled dialog gives no value and leaves the axis
    // with its present font.
    bool ChooseFont(AxisLabels& axis)
    {
        const std::optional<FontRecord> font = AskForFont(axis.font, this);
        if (font)
            axis.font = *font;
        return font.has_value();
    }

    // Declared before the members whose initialisers read from it: m_colors, m_unit and m_pathSet.
    CUnitPathProgress& m_orbit;
    AxisLabels m_x;
    AxisLabels m_y;
    std::array<int, kColors> m_colors;
    int m_unit;
    bool m_pathSet;
    QString m_folder;
    QString m_file;
};

// The page keeps references into the part, which therefore has to exist until DoModal returns.
void Show(CUnit& part, QWidget* view)
{
    CProperty sheet(CPagePathProgress::tr("Process Orbit"), part, view);
    sheet.Add<CPagePathProgress>(part);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace pathprogress

EXPORT_PROPERTY_SHEET(pathprogress::Show)
