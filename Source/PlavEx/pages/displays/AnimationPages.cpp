#include "PlavEx/pages/displays/AnimationPages.h"

#include "Dll/TintCombo/ColorComboBox.h"
#include "Platform/NumberText.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"

#include <limits>

namespace {

/// "10,20,30": the values in order. An empty item is 0, and an empty text is one 0; a comma at the end adds none.
std::vector<int32_t> ValuesOfList(const QString& text)
{
    const auto valueOf = [](QStringView item) {
        return int32_t(std::clamp<std::int64_t>(LeadingInteger(item), std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
    };
    std::vector<int32_t> values;
    for (qsizetype position = 0;;) {
        const qsizetype comma = text.indexOf(',', position);
        if (comma < 0) {
            values.push_back(valueOf(QStringView(text).mid(position)));
            return values;
        }
        values.push_back(valueOf(QStringView(text).mid(position, comma - position)));
        position = comma + 1;
        if (position >= text.size())
            return values;
    }
}

QString TextOfList(const std::vector<int32_t>& values)
{
    QStringList items;
    for (const int32_t value : values)
        items.append(QString::number(value));
    return items.join(',');
}

/// Seconds typed for a leg of a path; none for a text that isn't a number.
std::optional<double> SecondsOf(const QString& text)
{
    bool isNumber = false;
    const double seconds = text.trimmed().toDouble(&isNumber);
    return isNumber && std::isfinite(seconds) ? std::optional(seconds) : std::nullopt;
}

/// The longest time that a leg can take, in seconds.
constexpr double kLongestLeg = std::numeric_limits<uint32_t>::max() / 10.0;

} // namespace

CPageAnimalRotate::CPageAnimalRotate(CUnitActAnimal& part)
    : CFormPage(tr("Aminal")), m_part(part), m_enable(part.permit.value != 0), m_repeat(part.repeat),
      m_reset(part.operand.value != 0), m_mode(part.mode), m_start(part.start), m_end(part.end),
      m_list(part.mode == AnimalSteps::Range ? QString() : TextOfList(part.list))
{
    auto* first = dynamic_cast<CUnitActAnimalRotate*>(&part);
    auto* second = dynamic_cast<CUnitActAnimalRotateEx*>(&part);
    m_direction = first ? first->forward : second && second->trip;
    m_period = first ? first->period : second ? second->period.value : 0;

    CForm& flags = Row();
    flags.Check(tr("Enable"), m_enable);
    flags.Check(tr("Repeat"), m_repeat);
    flags.Check(tr("Reset"), m_reset);
    if (first)
        flags.Check(tr("Forward"), m_direction).EnabledWhen(m_repeat);
    else
        Group(tr("Direction")).Radios(m_direction, {tr("Single"), tr("Trip")});
    Number(tr("Period"), m_period).Suffix(first ? tr("0.1sec") : tr("ms"));

    CForm& steps = Group(tr("Values"));
    steps.Radios(m_mode, {{tr("Random"), AnimalSteps::List}, {tr("Continue"), AnimalSteps::Range}});
    const auto isRange = [this] { return m_mode == AnimalSteps::Range; };
    CForm& range = steps.Columns(2).EnabledWhen(isRange);
    range.Number(tr("Start"), m_start);
    range.Number(tr("End"), m_end);
    steps.Text(tr("List"), m_list).EnabledWhen([isRange] { return !isRange(); });
}

bool CPageAnimalRotate::OnApply()
{
    m_part.permit.value = m_enable;
    m_part.repeat = m_repeat;
    m_part.operand.value = m_reset;
    if (auto* first = dynamic_cast<CUnitActAnimalRotate*>(&m_part)) {
        first->forward = m_direction;
        first->period = m_period;
    } else if (auto* second = dynamic_cast<CUnitActAnimalRotateEx*>(&m_part)) {
        second->trip = m_direction;
        second->period.value = m_period;
    }
    m_part.mode = m_mode;
    if (m_mode == AnimalSteps::Range) {
        m_part.start = m_start;
        m_part.end = m_end;
    } else {
        m_part.list = ValuesOfList(m_list);
    }
    return true;
}

CPageMoveAnimal::CPageMoveAnimal(CUnitMoveAnimal& part)
    : CFormPage(tr("Coord")), m_part(part), m_points(part.GetPath()), m_times(part.GetSegmentTimes())
{
    List({}, m_item, [this] { return Lines(); }).Named(tr("Path")).ViewOnly().OnChange([this] {
        if (!IsPointChosen())
            m_timeText = QString::asprintf("%2.1f", m_times[m_item / 2] / 10.0);
    });
    const auto isPoint = [this] { return IsPointChosen() && m_item / 2 < m_points.size(); };
    CForm& point = Columns(2).VisibleWhen(isPoint);
    point.Number(tr("X"),
                 {[=, this] { return isPoint() ? ChosenPoint().x() : 0; }, [this](int x) { ChosenPoint().rx() = x; }});
    point.Number(tr("Y"),
                 {[=, this] { return isPoint() ? ChosenPoint().y() : 0; }, [this](int y) { ChosenPoint().ry() = y; }});
    Text(tr("Time"), {[this] { return m_timeText; }, [this](const QString& text) { TakeTime(text); }})
        .Suffix(tr("Second"))
        .VisibleWhen([this] { return !IsPointChosen(); })
        .Require(
            [this] {
                const std::optional<double> seconds = SecondsOf(m_timeText);
                return !seconds || (*seconds >= 0 && *seconds <= kLongestLeg);
            },
            tr("A time lies between 0 and %1 seconds.").arg(kLongestLeg, 0, 'f', 1));
}

QString CPageMoveAnimal::LineOf(int item) const
{
    if (item % 2 == 0)
        return QString::asprintf(qPrintable(tr("Key Point：\tX=%d;Y=%d")), m_points[item / 2].x(),
                                 m_points[item / 2].y());
    return QString::asprintf(qPrintable(tr("Escape Time:\t%2.1fSecond")), m_times[item / 2] / 10.0);
}

QStringList CPageMoveAnimal::Lines() const
{
    QStringList lines;
    for (int item = 0; item < 2 * int(m_points.size()) - 1; ++item)
        lines.append(LineOf(item));
    return lines;
}

void CPageMoveAnimal::TakeTime(const QString& text)
{
    m_timeText = text;
    const std::optional<double> seconds = SecondsOf(text);
    // A negative time would wrap round to one of years; that one is refused when the page is left.
    if (!seconds || *seconds < 0 || *seconds > kLongestLeg || IsPointChosen())
        return;
    // Typed tenths are kept although the number falls a little short of them.
    m_times[m_item / 2] = uint32_t((*seconds + 0.000001) * 10);
}

bool CPageMoveAnimal::OnApply()
{
    if (m_points != m_part.GetPath() || m_times != m_part.GetSegmentTimes())
        m_part.SetPath(m_points, m_times);
    return true;
}

CPageMoveCtrl::CPageMoveCtrl(CUnitMoveAnimal& part)
    : CFormPage(tr("Control")), m_part(part), m_repeat(part.repeat), m_enable(part, part.permit.link, ObjectKind::Bit),
      m_reset(part, part.reset.link, ObjectKind::Bit)
{
    Check(tr("Repeat"), m_repeat);
    AddOptionalRegister(Group(tr("Enable")), tr("Ctrl"), m_enable, {.caption = tr("Enable"), .dataType = true});
    AddOptionalRegister(Group(tr("Reset")), tr("Ctrl"), m_reset, {.caption = tr("Reset"), .dataType = true});
}

bool CPageMoveCtrl::OnApply()
{
    m_part.repeat = m_repeat;
    m_enable.WriteTo(m_part, m_part.permit.link);
    m_reset.WriteTo(m_part, m_part.reset.link);
    return true;
}

CPagePathProgress::CPagePathProgress(CUnitPathProgress& part)
    : CFormPage(tr("Process Orbit")), m_part(part), m_colors{part.backColor,
                                                             part.frameColor,
                                                             part.unprocessedColor,
                                                             part.processedColor,
                                                             part.secondUnprocessedColor,
                                                             part.secondProcessedColor},
      m_unit(part.unit), m_pathSet(part.pathSet), m_filePath(part.pathSet ? part.filePath.value : QString()),
      m_fileName(part.pathSet ? part.fileName.value : QString())
{
    const CPanel& panel = part.GetPanel();
    const auto pair = [&](const QString& title, const QString& first, int firstColor, const QString& second) {
        CForm& group = Group(title, 2);
        group.Add<CColorComboBox>(first, m_colors[firstColor], panel);
        group.Add<CColorComboBox>(second, m_colors[firstColor + 1], panel);
    };
    pair(tr("Aspect"), tr("Background"), 0, tr("Frame"));
    pair(tr("Processing"), tr("UnProcess"), 2, tr("Processed"));
    pair(tr("Raised knife"), tr("UnProcess"), 4, tr("Processed"));

    QStringList units;
    for (int unit = 0; unit < CUnitPathProgress::kUnitCount; ++unit)
        units.append(CUnitPathProgress::GetUnitName(LengthUnit(unit)));
    Combo(tr("Units"), m_unit, units);
    Check(tr("Set Path"), m_pathSet);
    CForm& file = Column().EnabledWhen(m_pathSet);
    file.Text(tr("File Path"), m_filePath);
    file.Text(tr("File Name"), m_fileName);
}

bool CPagePathProgress::OnApply()
{
    m_part.backColor = m_colors[0];
    m_part.frameColor = m_colors[1];
    m_part.unprocessedColor = m_colors[2];
    m_part.processedColor = m_colors[3];
    m_part.secondUnprocessedColor = m_colors[4];
    m_part.secondProcessedColor = m_colors[5];
    m_part.unit = m_unit;
    // A path that isn't used is kept for when it is again.
    if (m_pathSet) {
        m_part.filePath.value = m_filePath;
        m_part.fileName.value = m_fileName;
    }
    m_part.pathSet = m_pathSet;
    return true;
}

CPageHorsePosition::CPageHorsePosition(CUnitHorselamp& part)
    : CFormPage(tr("Position")), m_part(part), m_top(part.y.value)
{
    Number(tr("PosY"), m_top);
    Number(tr("Height"), [&part] { return part.height.value; }).Disabled();
}

bool CPageHorsePosition::OnApply()
{
    if (m_top != m_part.y.value)
        m_part.MoveBy(0, m_top - m_part.y.value);
    return true;
}
