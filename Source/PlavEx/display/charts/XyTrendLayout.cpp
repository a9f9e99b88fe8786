/*
 * Connects the members of an XY trend through chains of published properties. Wire comes first: it
 * publishes the benchmark's values and the members' colours and limits on the trend, group by
 * group from the inside out. WireLabels, LinkLabelLimits and FollowAxis then attach labels and
 * curves to those properties, and do nothing on a trend that isn't wired. Properties are addressed
 * by position throughout, so the order in which they are published must match the constants here
 * and the Published enum.
 */
#include "PlavEx/display/charts/XyTrendLayout.h"

#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <bit>

namespace xytrend {

namespace {

// The benchmark's own properties.
constexpr int kBenchmarkHorMaximum = 0;
constexpr int kBenchmarkHorMinimum = 1;
constexpr int kBenchmarkHorStep = 2;
constexpr int kBenchmarkAxisProperties = 3;
// The six properties of the two axes come before it, three for each; the two zoom properties
// follow at 7 and 8.
constexpr int kBenchmarkCommand = 6;

// A conversion's own properties.
constexpr int kConvertTargetLow = 3;
constexpr int kConvertTargetUp = 4;

// A label's published properties, and those of its group.
constexpr int kLabelMinimum = 0;
constexpr int kLabelMaximum = 1;
constexpr int kGroupColor = 0;
constexpr int kGroupMinimum = 1;
constexpr int kGroupMaximum = 2;
// Also the distance between the axes in the group that holds all labels: X takes 0 to 2 and Y 3 to
// 5, so the upper limit of Y is 3 + 2 = 5.
constexpr int kLabelGroupProperties = 3;

constexpr int kLineColor = 6;
constexpr int kFillColor = 8;

// Axis 1 is horizontal and any other number counts as vertical; the callers in this file that loop
// over the axes use 1 and 2.
Published Minimum(int axis)
{
    return axis == 1 ? kHorMinimum : kVerMinimum;
}

Published Maximum(int axis)
{
    return axis == 1 ? kHorMaximum : kVerMaximum;
}

// Compares positions, not names: a unit that publishes one property and needs three keeps the
// first, with its members, and gets the second and third appended.
void Ensure(CUnit& unit, std::initializer_list<std::pair<QString, PROPERTYTYPE>> properties)
{
    size_t index = 0;
    for (const auto& [name, kind] : properties) {
        if (unit.published.size() <= index)
            unit.published.emplace_back(new HAVEDPROPERTY{name, kind});
        ++index;
    }
}

// Appends, so the order of the calls decides the index of the new property. Its type is taken from
// the member, whose property must therefore exist already.
void Publish(CUnit& group, const QString& name, CUnit& member, int index, ExPropType type)
{
    const PROPERTYTYPE kind =
        type == ExPropType::Own ? member.GetProperty(index)->kind : member.GetPublished(index)->type;
    group.published.emplace_back(new HAVEDPROPERTY{name, kind})->AddFloatProperty(member, index, type);
}

/// The group publishes, as its next property, the published property of one of its children.
void Forward(CUnit& group, int child, int index)
{
    // The child's number counts from 1, as in the paths given to FindUnit, while GetChild counts
    // from 0.
    CUnit& member = *group.GetChild(child - 1);
    Publish(group, member.GetPublished(index)->name, member, index, ExPropType::Published);
}

/// Points the link at a published property of the trend.
void FollowPublished(EXPROPERTY& link, CUnit& trend, Published property)
{
    // The link is given the address of a link inside the trend's published property. The property
    // must exist by now, which is why the callers check IsWired first.
    link.SetFpLink(&trend, &trend.published.at(property)->link, ExPropType::Published);
}

// Empties the properties but keeps them, so their positions stay valid and a member published
// again isn't listed twice.
void ClearMembers(CUnit& unit)
{
    for (const auto& property : unit.published)
        property->members.clear();
}

/// The conversion that computes the label's value from its division number, made anew if it lacks one.
CUnitActConvert& LabelValue(CUnitText& label)
{
    auto* value = label.text.link.GetContainUnit<CUnitActConvert>();
    if (!value || !value->operand.link.GetContainUnit<CUnitActDataValue>()) {
        // The contained unit has to go while the link still leads to it; only then is the link
        // reset and filled with a conversion that already holds its division number.
        if (label.text.link.IsContain())
            label.DeleteContained(label.text.link);
        label.text.link.Reset();
        auto convert = std::make_unique<CUnitActConvert>(label.GetOwner());
        convert->AttachContained(convert->operand.link, std::make_unique<CUnitActDataValue>(label.GetOwner()));
        value = label.AttachContained(label.text.link, std::move(convert));
    }
    // Published anew each time, so that the conversion's lower and upper target are at 0 and 1,
    // where WireLabels looks for them.
    label.published.clear();
    Publish(label, "Minimum", *value, kConvertTargetLow, ExPropType::Own);
    Publish(label, "Maximum", *value, kConvertTargetUp, ExPropType::Own);
    return *value;
}

/// The word of a number of segments, in the axis's format.
uint32_t SegmentsWord(int segments, OperandFormat type)
{
    // Four segments give the word 4 in an integer format, but 0x40800000, the bits of 4.0, in a
    // floating-point one.
    return BasicFormat(type) == OperandFormat::Float ? std::bit_cast<uint32_t>(float(segments)) : uint32_t(segments);
}

} // namespace

bool IsWired(const CUnit& trend)
{
    // Compares just the number of properties, 18, with what Wire publishes; names and links aren't
    // looked at.
    return trend.published.size() == kPublishedCount;
}

bool Wire(CUnit& trend)
{
    auto* axes = FindUnit<CUnitActBenchmark>(&trend, {1});
    CUnit* frame = FindUnit(&trend, {2});
    CUnit* background = FindUnit(&trend, {2, 1});
    CUnit* ticks = FindUnit(&trend, {3});
    CUnit* labels = FindUnit(&trend, {4});
    // Every member is looked up before anything is changed, so a result of false leaves the trend
    // as it was.
    if (!axes || !frame || !background || !ticks || !labels)
        return false;
    for (const int axis : {1, 2}) {
        if (!FindUnit(&trend, {3, axis}) || !FindUnit(&trend, {4, axis, 1}))
            return false;
    }

    // The ticks and the labels keep their members, which the sheet gives them; what lies between them and the trend
    // is published anew.
    Ensure(*background, {{"Background Color", PROPERTYTYPE::Color}});
    for (const int axis : {1, 2}) {
        Ensure(*FindUnit(&trend, {3, axis}), {{"Color", PROPERTYTYPE::Color}});
        Ensure(*FindUnit(&trend, {4, axis, 1}),
               {{"Color", PROPERTYTYPE::Color}, {"Minimum", PROPERTYTYPE::Int}, {"Maximum", PROPERTYTYPE::Int}});
    }
    // Clears the groups in between but not the innermost ones, whose members must survive. Without
    // this, a second call would append a second set and shift every index.
    for (CUnit* group : {&trend, frame, ticks, labels, FindUnit(&trend, {4, 1}), FindUnit(&trend, {4, 2})})
        group->published.clear();
    Forward(*frame, 1, 0);
    for (const int axis : {1, 2}) {
        Forward(*ticks, axis, kGroupColor);
        // The axis's own group has to publish a property before the group of all labels can
        // forward it, because Forward reads its name and type from there. Going through X before Y
        // puts X at 0 to 2 and Y at 3 to 5.
        CUnit& shown = *FindUnit(&trend, {4, axis});
        for (int index = 0; index < kLabelGroupProperties; ++index) {
            Forward(shown, 1, index);
            Forward(*labels, axis, index);
        }
    }

    const auto own = [&](const QString& name, int index) { Publish(trend, name, *axes, index, ExPropType::Own); };
    const auto below = [&](const QString& name, CUnit& member, int index) {
        Publish(trend, name, member, index, ExPropType::Published);
    };
    // The benchmark orders an axis as maximum, minimum, step, but the trend publishes step,
    // minimum, maximum. The vertical axis thus takes 5, 4 and 3 from the benchmark for its places
    // 3, 4 and 5.
    for (const auto& [prefix, first] : {std::pair{QString("Hor"), 0}, {QString("Ver"), kBenchmarkAxisProperties}}) {
        own(prefix + " Value", first + kBenchmarkHorStep);
        own(prefix + " Min Value", first + kBenchmarkHorMinimum);
        own(prefix + " Max Value", first + kBenchmarkHorMaximum);
    }
    own("Control information", kBenchmarkCommand);
    own("Zoom current value", kBenchmarkCommand + 1);
    own("Zoom interval", kBenchmarkCommand + 2);
    below("Hor Scale Color", *ticks, 0);
    below("Ver Scale Color", *ticks, 1);
    below("Hor Value Color", *labels, kGroupColor);
    below("Ver Value Color", *labels, kLabelGroupProperties + kGroupColor);
    below("Background Color", *frame, 0);
    below("Hor Label Min", *labels, kGroupMinimum);
    below("Hor Label Max", *labels, kGroupMaximum);
    below("Ver Label Min", *labels, kLabelGroupProperties + kGroupMinimum);
    below("Ver Label Max", *labels, kLabelGroupProperties + kGroupMaximum);
    return true;
}

void PublishTicks(CUnit& ticks, ColorRef color)
{
    Ensure(ticks, {{"Color", PROPERTYTYPE::Color}});
    ClearMembers(ticks);
    for (int tick = 1; tick <= int(ticks.children.size()); ++tick)
        ticks.PublishMemberProperty(kGroupColor, tick, kLineColor);
    // Set after the loop, when all ticks are members of the property.
    ticks.SetPublished(kGroupColor, int(color));
}

void PublishBackground(CUnit& holder, bool filled)
{
    Ensure(holder, {{"Background Color", PROPERTYTYPE::Color}});
    ClearMembers(holder);
    // An unfilled background keeps the property without members, so the frame and the trend can
    // still forward it. A filled one needs its first child in place.
    if (filled)
        holder.PublishMemberProperty(0, 1, kFillColor);
}

bool WireLabels(CUnit& trend, int axis, int total, int decimals, ColorRef color)
{
    auto* axes = FindUnit<CUnitActBenchmark>(&trend, {1});
    CUnit* group = FindUnit(&trend, {4, axis, 1});
    // Without wiring, the first label would have no published limits to follow.
    if (!axes || !group || !IsWired(trend) || group->children.empty())
        return false;
    const CUnitActBenchmark::Axis& limits = axis == 1 ? axes->horizontal : axes->vertical;
    const OperandFormat type = limits.dataType;
    Ensure(*group, {{"Color", PROPERTYTYPE::Color}, {"Minimum", PROPERTYTYPE::Int}, {"Maximum", PROPERTYTYPE::Int}});
    ClearMembers(*group);

    const int count = int(group->children.size());
    for (int number = 1; number <= count; ++number) {
        auto* label = group->GetChild<CUnitText>(number - 1);
        // A child that isn't a text ends the work here, with the labels before it already changed
        // and the group's colour not yet set.
        if (!label)
            return false;
        label->displayMode = TextMode::Number;
        label->dataFormat = type;
        label->SetDigits(total, decimals);
        group->PublishMemberProperty(kGroupColor, number, CUnitText::kPropertyForeColor);
        CUnitActConvert& value = LabelValue(*label);
        value.source.format = type;
        value.target.format = type;
        value.source.low.value = 0;
        // Five labels enclose four segments, so the conversion maps 0 to 4 onto the limits.
        value.source.up.value = SegmentsWord(count - 1, type);
        value.target.low.value = limits.minimum.value;
        value.target.up.value = limits.maximum.value;
        auto& division = *value.operand.link.GetContainUnit<CUnitActDataValue>();
        division.format = type;
        // Counts down from the top label: of five, the first gets 4 and the last 0. Between limits
        // of 0 and 100 they show 100, 75, 50, 25 and 0.
        division.operand.value = count - number;
        // The first label is tied straight to the trend's axis limits and stays out of the group's
        // limit properties; the others are reached through the group.
        if (number == 1) {
            FollowPublished(value.target.low.link, trend, Minimum(axis));
            FollowPublished(value.target.up.link, trend, Maximum(axis));
            continue;
        }
        // A label's published properties are numbered after its own ones: if it had 20 of its own,
        // the lower limit would be 20 and the upper 21.
        const int own = label->GetPropertyCount();
        group->PublishMemberProperty(kGroupMinimum, number, own + kLabelMinimum);
        group->PublishMemberProperty(kGroupMaximum, number, own + kLabelMaximum);
    }
    group->SetPublished(kGroupColor, int(color));
    return true;
}

// Closes the chain for the labels after the first: the trend's label limits, which reach them
// through the groups, are linked to the trend's own axis limits. The published index is again
// offset by the count of own properties.
void LinkLabelLimits(CUnit& trend)
{
    if (!IsWired(trend))
        return;
    const int own = trend.GetPropertyCount();
    for (const auto& [labels, axis] : {std::pair{kHorLabelMinimum, kHorMinimum},
                                       {kHorLabelMaximum, kHorMaximum},
                                       {kVerLabelMinimum, kVerMinimum},
                                       {kVerLabelMaximum, kVerMaximum}})
        trend.LinkPublishedTo(labels, &trend, own + axis);
}

void FollowAxis(CUnitActConvert& distance, CUnit& trend, int axis)
{
    if (!IsWired(trend))
        return;
    for (auto& [limit, followed] :
         {std::pair{&distance.source.low, Minimum(axis)}, std::pair{&distance.source.up, Maximum(axis)}}) {
        // A limit whose link contains a unit of its own keeps it; otherwise the link is pointed at
        // the trend's limit, replacing whatever it followed.
        if (!limit->link.IsContain())
            FollowPublished(limit->link, trend, followed);
    }
}

} // namespace xytrend
