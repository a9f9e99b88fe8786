/*
 * Edits a switch part whose children are the frames of an animation, together with the rotate
 * action that plays them. One page works on copies of the frames, the other on timing, order and
 * registers, and both write to the same part and action when they apply. Each holds a callback to
 * the other: the frame page asks the motion page for its registers while it counts units, and the
 * motion page has the frames checked again when it is validated itself. Replacing the children has
 * to come before the motion page applies, because that page takes the last frame number from them.
 */
#include "Dll/ObjPage/RegisterButton.h"
#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Forms/controls/TableField.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitNumbers.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/project/HstyProject.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/PreviewFit.h"

#include <functional>
#include <optional>

#include <QPainter>

namespace rotatemotion {

/// Its count is stored in a byte.
constexpr size_t kMostListedFrames = 255;

/// The frames, in the order in which they are played. They are copies until the page applies.
class CPageAnimateSource : public CFormPage
{
    // Texts are looked up for translation under this context name, so a renamed context finds none
    // of its translations.
    Q_DECLARE_TR_FUNCTIONS(rotatemotion::CPageAnimateSource)

public:
    // Clones the part's children into m_frames, and the list, the preview and the unit count then
    // work on these clones. The part and the action are held by reference and have to outlive the
    // page.
    CPageAnimateSource(CUnit& part, CUnitActAnimalRotateEx& action)
        : CFormPage(tr("Animation clip")), m_part(part), m_action(action), m_place(part.GetStoredRect())
    {
        for (const UnitPtr& frame : part.children)
            m_frames.push_back(frame->Clone());
        // -1 stands for no selection, which is what a part without children starts with.
        m_selected = m_frames.empty() ? -1 : 0;

        CForm& columns = Columns(2);
        auto& list = columns.Add<CTableField>({}, QStringList(), m_selected, [this] { return Lines(); });
        list.Action(tr("&Add"), [this] { return Add(); });
        list.RowAction(tr("&Modify"), [this](int row) { return Replace(row); });
        list.RowAction(tr("&Delete"), [this](int row) { return Delete(row); });
        list.Action(
            tr("Move &Up"), [this] { return Move(-1); }, [this] { return m_selected > 0; });
        // With three frames this holds for rows 0 and 1 and not for row 2. Without a selection it
        // is false too, as -1 fails the first test.
        list.Action(
            tr("Move &Down"), [this] { return Move(1); },
            [this] { return m_selected >= 0 && m_selected + 1 < int(m_frames.size()); });
        // The properties opened here are those of the page's copy, so a change made there reaches
        // the part through OnApply.
        list.OnDoubleClick([this](int row) { return m_frames[row]->ShowProperty(this); });
        columns.Preview({160, 160}, [this](QPainter& painter, const QRect& area) { Paint(painter, area); });
    }

    /// What the sheet's other pages would write into the part on the same OK, so that their units count too.
    void CountWith(std::function<void(CUnit&)> pending) { m_pending = std::move(pending); }

    /// Why these frames, with what the other pages write, can't go to the panel; nothing when they can.
    std::optional<QString> UnitsProblem() const
    {
        const int units = UnitsOnPanel();
        // The limit itself still passes: a count equal to kNoUnitNumber gives no message, one more
        // does.
        if (units <= kNoUnitNumber)
            return std::nullopt;
        return tr("A rotate animation goes to the panel as %1 parts at most; these %2 frames take %3.")
            .arg(kNoUnitNumber)
            .arg(m_frames.size())
            .arg(units);
    }

protected:
    bool OnValidate() override
    {
        const std::optional<QString> problem = UnitsProblem();
        return !problem || Refuse(*problem);
    }

    bool OnApply() override
    {
        // The copies stand where the part stood when they were made; the position page may have moved it since.
        const Rect place = m_part.GetStoredRect();
        m_part.children.clear();
        for (const UnitPtr& frame : m_frames) {
            // The part takes ownership of what it is given, so it gets a clone and the page keeps
            // its own frame for the list and the preview.
            UnitPtr copy = frame->Clone();
            if (place != m_place)
                SetUnitRegion(*copy, MapRect(copy->GetStoredRect(), m_place, place));
            m_part.AddChild(std::move(copy));
        }
        m_place = place;
        // The range is stretched over every frame, since frames may have been added or deleted:
        // five frames give 0 to 4. The mode tested is the one that the action holds at this
        // moment, not the one chosen on the motion page.
        if (m_action.mode == AnimalSteps::Range) {
            m_action.start = 0;
            m_action.end = int(m_frames.size()) - 1;
        }
        return true;
    }

private:
    /// As the download counts them: the part with these frames reduced as it is for the panel, each frame the parts
    /// that stand for it there.
    int UnitsOnPanel() const
    {
        // The count is made on a clone that gets the page's frames and the pending registers, so
        // validation leaves the part itself unchanged even when it ends in a refusal.
        UnitPtr copy = m_part.Clone();
        copy->children.clear();
        for (const UnitPtr& frame : m_frames)
            copy->AddChild(frame->Clone());
        // Calling an empty std::function throws, so the step is left out until CountWith has been
        // called. It has to come before Reduce, which must see the registers in the copy.
        if (m_pending)
            m_pending(*copy);
        // The cast gives null when the owner is another kind of project, and the last argument of
        // Reduce is then false.
        const auto* project = dynamic_cast<const CHstyProject*>(&m_part.GetOwner());
        int units = 0;
        // The reduction can give several parts, and the largest of them decides, not their sum:
        // counts of 12, 40 and 7 give 40. If it gives no part, the result is 0.
        for (const UnitPtr& subPart : CUnit::Reduce(std::move(copy), true, project && project->GetOptimize()))
            units = std::max(units, subPart->CountUnits());
        return units;
    }

    // The names come from the position and count from 0, as the action's start and end do. After a
    // move the names therefore stay in order while the pictures behind them change places.
    std::vector<QStringList> Lines() const
    {
        std::vector<QStringList> lines;
        for (size_t frame = 0; frame < m_frames.size(); ++frame)
            lines.push_back({tr("Picture%1").arg(frame)});
        return lines;
    }

    /// A picture from the library, in the place of the part.
    UnitPtr Choose()
    {
        // The result can be null, and it is passed on as such: Add and Replace then leave the
        // frames as they are.
        UnitPtr frame = CDlgPictureLibrary::ChooseUnit(m_part.GetOwner());
        if (frame)
            SetUnitRegion(*frame, m_part.GetRect());
        return frame;
    }

    bool Add()
    {
        UnitPtr frame = Choose();
        if (!frame)
            return false;
        // A new frame goes right behind the selected one, or to the end when none is selected, and
        // becomes the selection. With row 1 of four selected it gets index 2, and the old frames 2
        // and 3 become 3 and 4.
        const int place = m_selected >= 0 ? m_selected + 1 : int(m_frames.size());
        m_frames.insert(m_frames.begin() + place, std::move(frame));
        m_selected = place;
        return true;
    }

    bool Replace(int row)
    {
        UnitPtr frame = Choose();
        if (frame)
            m_frames[row] = std::move(frame);
        return frame != nullptr;
    }

    // The selection stays on the same row, which now holds the frame that came after. Deleting row
    // 1 of four selects the former row 2 there; deleting the last row leaves no selection.
    bool Delete(int row)
    {
        m_frames.erase(m_frames.begin() + row);
        m_selected = row < int(m_frames.size()) ? row : -1;
        return true;
    }

    // Swaps the selected frame with its neighbour and lets the selection follow it. The indexes
    // aren't checked here: the conditions given with the two move buttons keep both inside
    // m_frames.
    bool Move(int step)
    {
        std::swap(m_frames[m_selected], m_frames[m_selected + step]);
        m_selected += step;
        return true;
    }

    void Paint(QPainter& painter, const QRect& area) const
    {
        painter.fillRect(area, Qt::white);
        if (m_selected < 0 || m_selected >= int(m_frames.size()))
            return;
        // The preview moves the frame to the origin, so it works on a clone; moving the frame
        // itself would change the place that it has in the part.
        const UnitPtr frame = m_frames[m_selected]->Clone();
        frame->MoveTo({0, 0}, true);
        const Rect rect = frame->GetRect();
        // Since the frame starts at 0,0, its right and bottom give the size, with 5 pixels to
        // spare: 99 and 49 make an image of 104 by 54. At least 1 by 1 is kept, because an image
        // without a size is null and can't be painted on.
        QImage image(QSize(rect.right + 5, rect.bottom + 5).expandedTo({1, 1}), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter drawn(&image);
        frame->Draw(drawn);
        // The painter on the image has to finish before the image is used as the source of the
        // next drawing.
        drawn.end();
        painter.drawImage(ShrinkIntoBox(image.size(), area), image);
    }

    CUnit& m_part;
    CUnitActAnimalRotateEx& m_action;
    Rect m_place;
    std::vector<UnitPtr> m_frames;
    // An index into m_frames, or -1 for none.
    int m_selected;
    std::function<void(CUnit&)> m_pending;
};

/// Turns a list of frame numbers such as "2,0,1" into numbers; what isn't a number counts as 0.
std::vector<int32_t> ParseFrameList(const QString& text)
{
    // One comma at the end is forgiven: "2,0," gives 2 and 0. An empty item elsewhere counts as
    // frame 0, so "1,,3" gives 1, 0 and 3. An empty text splits into one empty item, which is
    // kept, and so gives the single frame 0.
    QStringList items = text.split(',');
    if (items.size() > 1 && items.back().isEmpty())
        items.removeLast();
    std::vector<int32_t> frames;
    for (const QString& item : items) {
        // Only the digits that lead count, after blanks and a sign.
        const QString trimmed = item.trimmed();
        // A sign is stepped over so that the digits behind it are found: " 12abc" gives 12 and
        // "-3x" gives -3. With no digits, or with a number too large for an int, toInt gives 0.
        qsizetype end = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
        while (end < trimmed.size() && trimmed[end].isDigit())
            ++end;
        frames.push_back(trimmed.left(end).toInt());
    }
    return frames;
}

/// When and how the frames are played.
class CPageRotateMotion : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(rotatemotion::CPageRotateMotion)

public:
    // The values are copied out of the action into plain fields for the form to edit; the action
    // keeps its own until OnApply.
    CPageRotateMotion(CUnit& part, CUnitActAnimalRotateEx& action)
        : CFormPage(tr("Animation")), m_part(part), m_action(action), m_enable(action.permit.value),
          m_reset(action.operand.value), m_period(action.period.value), m_mode(int(action.mode)),
          m_repeat(action.repeat), m_trip(action.trip), m_enableSource(action, action.permit.link, ObjectKind::Bit),
          m_resetSource(action, action.operand.link, ObjectKind::Bit),
          m_periodSource(action, action.period.link, ObjectKind::Register),
          m_coil(part, part.control.link, ObjectKind::Bit)
    {
        // The list 2, 0, 1 becomes "2,0,1", the form that ParseFrameList reads back.
        QStringList listed;
        for (const int32_t frame : action.list)
            listed << QString::number(frame);
        m_list = listed.join(',');

        CForm& columns = Columns(2);
        CForm& left = columns.Column();
        CForm& enable = left.Group(tr("Enable"));
        // The fixed value can be set while no register supplies it. Reset and period follow the
        // same rule.
        enable.Check(tr("Enable"), m_enable).EnabledWhen([this] { return !m_enableSource.used; });
        AddOptionalRegister(enable, tr("Register controls"), m_enableSource);
        CForm& reset = left.Group(tr("Reset"));
        reset.Check(tr("Reset"), m_reset).EnabledWhen([this] { return !m_resetSource.used; });
        AddOptionalRegister(reset, tr("Register controls"), m_resetSource);
        CForm& period = left.Group(tr("Period"));
        period.Number(tr("ms"), m_period, 0, INT32_MAX).EnabledWhen([this] { return !m_periodSource.used; });
        AddOptionalRegister(period, tr("Register controls"), m_periodSource, {.dataType = true});

        CForm& right = columns.Column();
        CForm& order = right.Group(tr("Order"));
        // The position of the chosen label is cast to AnimalSteps in OnApply, so the labels have
        // to stay in the order of that enum's values.
        order.Radios(m_mode, {tr("Random"), tr("Continue")});
        order.Text(tr("Frames"), m_list).EnabledWhen([this] { return m_mode == int(AnimalSteps::List); });
        CForm& run = right.Group(tr("Run"));
        run.Check(tr("Repeat"), m_repeat);
        run.Radios(m_trip, {tr("Single"), tr("Trip")});
        AddOptionalRegister(right, tr("Coil Control"), m_coil);
    }

    /// The units of the frames checked again once this page has taken what was typed on it.
    void CheckUnits(std::function<std::optional<QString>()> check) { m_checkUnits = std::move(check); }

    /// Into the part, or a copy of it, the registers that the page would write.
    void WriteRegistersTo(CUnit& part) const
    {
        // The action is looked up in the part that was passed in, not taken from m_action, because
        // the unit count passes a copy and the real action must stay untouched then.
        auto& action = SubPart<CUnitActAnimalRotateEx>(part, {-1});
        m_enableSource.WriteTo(action, action.permit.link);
        m_resetSource.WriteTo(action, action.operand.link);
        m_periodSource.WriteTo(action, action.period.link);
        m_coil.WriteTo(part, part.control.link);
    }

protected:
    bool OnValidate() override
    {
        // The text is checked in list mode alone, as OnApply doesn't store it otherwise. 255
        // numbers pass and 256 are refused.
        if (m_mode == int(AnimalSteps::List) && ParseFrameList(m_list).size() > kMostListedFrames)
            return Refuse(tr("A random order can list at most %1 frames.").arg(kMostListedFrames));
        const std::optional<QString> problem = m_checkUnits ? m_checkUnits() : std::nullopt;
        return !problem || Refuse(*problem);
    }

    bool OnApply() override
    {
        m_action.permit.value = m_enable;
        m_action.repeat = m_repeat;
        m_action.trip = m_trip;
        m_action.operand.value = m_reset;
        m_action.period.value = m_period;
        // The unit count writes the registers through the same function, so what was counted and
        // what is written can't drift apart.
        WriteRegistersTo(m_part);

        m_action.mode = AnimalSteps(m_mode);
        if (m_action.mode == AnimalSteps::List) {
            m_action.list = ParseFrameList(m_list);
        } else {
            // Every frame, also when the order was random before.
            m_action.start = 0;
            // The count comes from the part and not from the frame page, so it is right once that
            // page has put its frames in. Five children give 4.
            m_action.end = int(m_part.children.size()) - 1;
        }
        return true;
    }

private:
    CUnit& m_part;
    CUnitActAnimalRotateEx& m_action;
    int m_enable;
    int m_reset;
    int m_period;
    int m_mode;
    int m_repeat;
    int m_trip;
    QString m_list;
    OptionalRegister m_enableSource;
    OptionalRegister m_resetSource;
    OptionalRegister m_periodSource;
    OptionalRegister m_coil;
    std::function<std::optional<QString>()> m_checkUnits;
};

void Show(CUnit& part, QWidget* view)
{
    // The result isn't used: the call is there for its check of the part's class, before the sheet
    // is built.
    Expect<CUnitAlterSwitch>(&part);
    auto& action = SubPart<CUnitActAnimalRotateEx>(part, {-1});
    CProperty sheet(CPageRotateMotion::tr("Rotate Animal"), part, view);
    auto& source = sheet.Add<CPageAnimateSource>(part, action);
    auto& motion = sheet.Add<CPageRotateMotion>(part, action);
    // The sheet holds both pages until this function returns, so the captured references stay
    // valid throughout DoModal. The two callbacks don't chase each other: checking the units asks
    // for the registers, and writing the registers checks nothing.
    source.CountWith([&motion](CUnit& copy) { motion.WriteRegistersTo(copy); });
    motion.CheckUnits([&source] { return source.UnitsProblem(); });
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace rotatemotion

EXPORT_PROPERTY_SHEET(rotatemotion::Show)
