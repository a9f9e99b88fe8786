#include "Content/figures/Galleries.h"

#include "Content/figures/Aspects.h"
#include "Content/figures/LampFigures.h"
#include "Content/kit/Output.h"
#include "Platform/Paths.h"

namespace content {

namespace {

/// A file of a gallery is a group of one figure for each state.
template <class Style>
void WriteGallery(const QString& folder, std::initializer_list<std::pair<const char*, Style>> styles,
                  Part (*states)(Style))
{
    for (const auto& [name, style] : styles)
        SavePart(states(style), ProgramPath(QString("Gallery/%1/%2.vot").arg(folder, name)));
}

Part KeyStates(KeyStyle style)
{
    KeyLook look{.style = style};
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
    Parts states;
    for (const KeyState key : {KeyState::Released, KeyState::Pressed}) {
        for (const LampState lamp : {LampState::On, LampState::Off})
            states.push_back(LampKeyFigure(style, lamp, key));
    }
    return Group(std::move(states));
}

Part AspectStates(AspectStyle style)
{
    const bool accented = style == AspectStyle::Underlined || style == AspectStyle::Marked;
    return Group(AspectFigure({.style = style, .color = accented ? palette::kAccent : palette::kBorder}));
}

} // namespace

void WriteGalleries()
{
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
}

} // namespace content
