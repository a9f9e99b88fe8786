/*
 * Writes the gallery files, one for each listed style, with the figures of its states gathered in
 * a group. WriteGalleries names the styles of one kind after another; WriteGallery calls the
 * states function for each style and saves what it returns. The states functions decide which
 * figures a file holds and in what order, so they and whatever takes figures from the files have
 * to agree.
 */
#include "Content/figures/Galleries.h"

#include "Content/figures/Aspects.h"
#include "Content/figures/LampFigures.h"
#include "Content/figures/ProcessFigures.h"
#include "Content/kit/Output.h"
#include "Content/templates/Templates.h"
#include "Platform/Paths.h"

namespace content {

namespace {

/// A file of a gallery is a group of one figure for each state.
template <class Style>
void WriteGallery(const QString& folder, std::initializer_list<std::pair<const char*, Style>> styles,
                  Part (*states)(Style))
{
    // Folder Button and name Rounded give Gallery/Button/Rounded.vot. The names in a list have to
    // differ, or two styles would go to the same path. Both places are filled by one call of arg,
    // so a percent sign in the folder couldn't be taken for a place.
    for (const auto& [name, style] : styles)
        SavePart(states(style), ProgramPath(QString("Gallery/%1/%2.vot").arg(folder, name)));
}

Part KeyStates(KeyStyle style)
{
    KeyLook look{.style = style};
    // A disc fills its rectangle, so the default 120 x 48 would make it an ellipse; a square keeps
    // it round.
    if (style == KeyStyle::Round)
        look.rect = {0, 0, 73, 73};
    return Group(KeyFigure(look, KeyState::Released), KeyFigure(look, KeyState::Pressed));
}

Part LampStates(LampStyle style)
{
    return Group(LampFigure(style, LampState::On), LampFigure(style, LampState::Off));
}

Part LampKeyStates(LampKeyStyle style)
{
    // The key state is the outer loop, so the order is released on, released off, pressed on,
    // pressed off.
    Parts states;
    for (const KeyState key : {KeyState::Released, KeyState::Pressed}) {
        for (const LampState lamp : {LampState::On, LampState::Off})
            states.push_back(LampKeyFigure(style, lamp, key));
    }
    return Group(std::move(states));
}

Part AspectStates(AspectStyle style)
{
    // These two styles use the color just for their bar, where the others draw an outline with it,
    // so they get the accent instead of the border color.
    const bool accented = style == AspectStyle::Underlined || style == AspectStyle::Marked;
    return Group(AspectFigure({.style = style, .color = accented ? palette::kAccent : palette::kBorder}));
}

Part ValveStates(ValveStyle style)
{
    // The closed valve comes first, so flow frame n stands at place n + 1, counted from 0.
    Parts states = List(ValveFigure(style, kClosed));
    for (int frame = 0; frame < kFlowFrames; ++frame)
        states.push_back(ValveFigure(style, frame));
    return Group(std::move(states));
}

// The figure function is a template argument, so that FlowStates<PipeStyle, PipeFigure> is a plain
// function of the style, the signature that WriteGallery asks for. The group holds frames 0 to
// kFlowFrames - 1 and, unlike the valves', no extra figure for standstill.
template <class Style, Part (*figure)(Style, int)>
Part FlowStates(Style style)
{
    Parts states;
    for (int frame = 0; frame < kFlowFrames; ++frame)
        states.push_back(figure(style, frame));
    return Group(std::move(states));
}

/// A file of the tanks' gallery holds a whole tank, from which the sheet takes the vessel, the level and the scale.
Part RetortStates(RetortStyle style)
{
    return Group(RetortFigure(style));
}

/// Likewise a whole instrument, from which the sheet takes the face and the dial.
Part InstrumentStates(InstrumentStyle style)
{
    return Group(InstrumentFigure(style));
}

} // namespace

void WriteGalleries()
{
    // A style is written only if it is listed here: a new value in the enum alone adds no file.
    WriteGallery<KeyStyle>("Button",
                           {{"Rounded", KeyStyle::Rounded},
                            {"Square", KeyStyle::Square},
                            {"Pill", KeyStyle::Pill},
                            {"Raised", KeyStyle::Raised},
                            {"Framed", KeyStyle::Framed},
                            {"Round", KeyStyle::Round}},
                           KeyStates);
    WriteGallery<LampStyle>("Lamp",
                            {{"Round", LampStyle::Round},
                             {"Ring", LampStyle::Ring},
                             {"Rounded", LampStyle::Rounded},
                             {"Square", LampStyle::Square},
                             {"Pill", LampStyle::Pill}},
                            LampStates);
    WriteGallery<LampKeyStyle>("LampButton",
                               {{"Strip", LampKeyStyle::Strip},
                                {"Dot", LampKeyStyle::Dot},
                                {"Lit", LampKeyStyle::Lit},
                                {"Round", LampKeyStyle::Round},
                                {"Toggle", LampKeyStyle::Toggle}},
                               LampKeyStates);
    WriteGallery<AspectStyle>("Text",
                              {{"Rounded", AspectStyle::Rounded},
                               {"Square", AspectStyle::Square},
                               {"Underlined", AspectStyle::Underlined},
                               {"Marked", AspectStyle::Marked},
                               {"Pill", AspectStyle::Pill}},
                              AspectStates);
    WriteGallery<ValveStyle>("Valve",
                             {{"Gate", ValveStyle::Gate},
                              {"Ball", ValveStyle::Ball},
                              {"Butterfly", ValveStyle::Butterfly},
                              {"Slide", ValveStyle::Slide}},
                             ValveStates);
    WriteGallery<PipeStyle>("Pipe",
                            {{"Horizontal", PipeStyle::Horizontal},
                             {"Vertical", PipeStyle::Vertical},
                             {"Narrow", PipeStyle::Narrow},
                             {"Wide", PipeStyle::Wide}},
                            FlowStates<PipeStyle, PipeFigure>);
    WriteGallery<PumpStyle>("Pump",
                            {{"Centrifugal", PumpStyle::Centrifugal},
                             {"Inline", PumpStyle::Inline},
                             {"Round", PumpStyle::Round},
                             {"Square", PumpStyle::Square}},
                            FlowStates<PumpStyle, PumpFigure>);
    // The folder isn't named after the type here: fans go to Gustor, as the text shapes above go
    // to Text.
    WriteGallery<FanStyle>(
        "Gustor",
        {{"Ring", FanStyle::Ring}, {"Square", FanStyle::Square}, {"Slim", FanStyle::Slim}, {"Bold", FanStyle::Bold}},
        FlowStates<FanStyle, FanFigure>);
    WriteGallery<RetortStyle>("Retort",
                              {{"Round", RetortStyle::Round},
                               {"Square", RetortStyle::Square},
                               {"Cone", RetortStyle::Cone},
                               {"Tall", RetortStyle::Tall}},
                              RetortStates);
    WriteGallery<InstrumentStyle>("Instrument",
                                  {{"Classic", InstrumentStyle::Classic},
                                   {"Wide", InstrumentStyle::Wide},
                                   {"Half", InstrumentStyle::Half},
                                   {"Dark", InstrumentStyle::Dark}},
                                  InstrumentStates);
}

} // namespace content
