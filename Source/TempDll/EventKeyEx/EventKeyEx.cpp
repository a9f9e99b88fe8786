/*
 * Edits the command word that a key sends to trend and event displays. Command unpacks the word
 * into separate fields, the page binds its controls to those fields, and ToWord packs them again
 * when the page applies. The chosen target enables one of three groups; the fields of the other
 * two keep their values while the sheet is open, but they don't reach the word. A change of the
 * trend and event function also passes the old and new names to the key page, if there is one, so
 * that its caption can follow.
 */
#include "PlavEx/display/containers/UnitKey.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

namespace eventkey {

// The values go into the third byte of the word, so their order is part of the stored format.
enum class Target { TrendOrEvent, TimeTrend, XyTrend };
// Not stored by itself: a function on the Y axis is raised by kFirstYFunction in the lowest byte,
// and that tells the two axes apart.
enum class Axis { Time, Y };

/// A command for the trend and event displays. Less one, its word holds from the lowest byte up: the function, the
/// trend group, the target and the rate.
struct Command
{
    static constexpr int kFirstYFunction = 128;
    // From this index on, the time functions use the rate; kFirstYRate is the same for the Y axis.
    // Both count entries of the lists in AddTimeTrend, so they must change along with those lists.
    static constexpr int kFirstTimeRate = 9;
    static constexpr int kFirstYRate = 11;

    /// A word that is no command gives the defaults.
    explicit Command(int32_t word)
    {
        // The subtraction is unsigned, so a word of 0 wraps to 0xFFFFFFFF. Its target byte is then
        // 255, which matches no target, and the defaults stay.
        const auto byte = [code = uint32_t(word) - 1](int index) { return int(code >> (8 * index) & 0xFF); };
        if (byte(2) == int(Target::TrendOrEvent)) {
            // Takes the whole word less one and not just its lowest byte, so a function beyond the
            // list goes back through ToWord unchanged.
            function = word - 1;
        } else if (byte(2) == int(Target::XyTrend)) {
            target = Target::XyTrend;
            xyFunction = byte(0);
        } else if (byte(2) == int(Target::TimeTrend)) {
            target = Target::TimeTrend;
            // For the word 0x1401028C the code is 0x1401028B. Its lowest byte is 139, which means
            // the Y axis and function 139 - 128 = 11; the group is 2 and the rate 20.
            axis = byte(0) < kFirstYFunction ? Axis::Time : Axis::Y;
            (axis == Axis::Time ? timeFunction : yFunction) = byte(0) % kFirstYFunction;
            group = byte(1);
            rate = byte(3);
        }
    }

    // The inverse of the constructor for the chosen target. The added one keeps the first command,
    // function 0 of the trend and event target, apart from a word of 0, which is no command.
    int32_t ToWord() const
    {
        if (target == Target::TrendOrEvent)
            return function + 1;
        uint32_t code = uint32_t(target) << 16;
        if (target == Target::XyTrend)
            code |= xyFunction;
        else
            code |=
                (axis == Axis::Time ? timeFunction : kFirstYFunction + yFunction) | group << 8 | uint32_t(rate) << 24;
        return int32_t(code + 1);
    }

    bool IsOn(Axis which) const { return target == Target::TimeTrend && axis == which; }
    // Looks only at the function of the chosen axis, so a rate function left selected on the other
    // axis neither enables the rate field nor has the rate checked.
    bool HasRate() const
    {
        return (IsOn(Axis::Time) && timeFunction >= kFirstTimeRate) || (IsOn(Axis::Y) && yFunction >= kFirstYRate);
    }

    Target target = Target::TrendOrEvent;
    int function = 0;
    Axis axis = Axis::Time;
    int timeFunction = 0;
    int yFunction = 0;
    int group = 0;
    /// In tenths.
    int rate = 20;
    int xyFunction = 0;
};

/// The command that the key sends.
class CPageButtonFunc : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(eventkey::CPageButtonFunc)

public:
    explicit CPageButtonFunc(int32_t& word) : CFormPage(tr("Event")), m_word(word), m_command(word)
    {
        Group(tr("Trend Type")).Radios(m_command.target, {tr("Trend/Event"), tr("Time Trend"), tr("XY Poly Trend")}, 3);
        const QStringList functions{tr("Prev Page"), tr("Next Page"),    tr("Prev Item"), tr("Next Item"),
                                    tr("OK"),        tr("ResetContent"), tr("Move Up"),   tr("Move Down"),
                                    tr("Move Left"), tr("Move Right"),   tr("Zoom Out"),  tr("Zoom In"),
                                    tr("Reset")};
        AddTargetGroup(tr("Trend/Event"), Target::TrendOrEvent)
            .Combo(tr("Function"), m_command.function, functions)
            .OnChange([this, functions, shown = m_command.function]() mutable {
                // Looked up at each change, since Show adds the key pages after this one and they
                // don't exist yet when this handler is made.
                auto* key = Sheet()->FindPage<CPageKeyCommon2>();
                if (key && shown >= 0 && shown < functions.size() && m_command.function >= 0
                    && m_command.function < functions.size())
                    key->FollowCaption(functions[shown], functions[m_command.function]);
                // Remembers the function last chosen, so that the next change passes the right old
                // name. It is updated even if no caption could follow.
                shown = m_command.function;
            });
        AddTimeTrend(AddTargetGroup(tr("Time Trend"), Target::TimeTrend));
        AddTargetGroup(tr("XY Poly Trend"), Target::XyTrend)
            .Combo(tr("Function"), m_command.xyFunction,
                   {tr("Clear"), tr("Clear&Draw"), tr("Reserve&Draw"), tr("Repete&Draw")});
    }

protected:
    bool OnApply() override
    {
        constexpr int kLowestRate = 10;
        constexpr int kHighestRate = 100;
        // The rate is in tenths, so 10 to 100 means 1.0 to 10.0. It is checked before anything is
        // written, and a refusal leaves the key's word as it was.
        if (m_command.HasRate() && (m_command.rate < kLowestRate || m_command.rate > kHighestRate))
            return Refuse(tr("Rate should be in the range of %1~%2!").arg(kLowestRate).arg(kHighestRate));
        m_word = m_command.ToWord();
        return true;
    }

private:
    CForm& AddTargetGroup(const QString& title, Target target)
    {
        // The target is captured by value, because the condition is evaluated after this call has
        // returned.
        return Group(title).EnabledWhen([this, target] { return m_command.target == target; });
    }

    void AddTimeTrend(CForm& form)
    {
        constexpr int kTrendGroups = 16;
        // Entry 0 stands for all trends, so the index in the list is also the number of the group.
        QStringList groups{tr("All Trends")};
        for (int number = 1; number <= kTrendGroups; ++number)
            groups << tr("Trend Group ") + QString::number(number);
        const auto onY = [this] { return m_command.IsOn(Axis::Y); };

        form.Radios(m_command.axis, {tr("Time Axis"), tr("Y Axis")});
        form.Combo(tr("Time function"), m_command.timeFunction,
                   {tr("Left (Thin)"), tr("Left (Wide)"), tr("Right (Thin)"), tr("Right (Wide)"), tr("Zoom Out(Thin)"),
                    tr("Zoom Out(Wide)"), tr("Zoom In(Thin)"), tr("Zoom In(Wide)"), tr("Reset"), tr("Zoom Out(Rate)"),
                    tr("Zoom In(Rate)")})
            .EnabledWhen([this] { return m_command.IsOn(Axis::Time); });
        form.Combo(tr("Y function"), m_command.yFunction,
                   {tr("Up (Thin)"), tr("Up (Wide)"), tr("Down (Thin)"), tr("Down (Wide)"), tr("Zoom Out(Thin)"),
                    tr("Zoom Out(Wide)"), tr("Zoom In(Thin)"), tr("Zoom In(Wide)"), tr("Show"), tr("Hide"), tr("Reset"),
                    tr("Zoom Out(Rate)"), tr("Zoom In(Rate)")})
            .EnabledWhen(onY);
        // The group can be changed only on the Y axis, but ToWord packs it for both axes. A group
        // that came with a time function is therefore written back as it was read.
        form.Combo(tr("ID"), m_command.group, groups).EnabledWhen(onY);
        form.Number(tr("Rate"), m_command.rate).Suffix("/10").EnabledWhen([this] { return m_command.HasRate(); });
    }

    int32_t& m_word;
    Command m_command;
};

void Show(CUnit& part, QWidget* view)
{
    CKeyPartSheet sheet(CPageButtonFunc::tr("Event Button"), part, view);
    sheet.Add<CPageButtonFunc>(ParameterWord(part, {4, 1}));
    sheet.AddKeyPages(Expect<CUnitKey>(&part));
    sheet.DoModal();
}

} // namespace eventkey

EXPORT_PROPERTY_SHEET(eventkey::Show)
