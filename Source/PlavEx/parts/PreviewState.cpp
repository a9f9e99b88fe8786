/*
 * Holds the preview state that the whole process shares, and tells which part kinds follow its
 * state switch. Preview() hands out a reference to the one object, so a change made through it is
 * seen by every later reader. IsTwoStateKind is a plain lookup that neither reads nor changes that
 * state.
 */
#include "PlavEx/parts/PreviewState.h"

#include <algorithm>

PreviewState& Preview()
{
    // Built on the first call, so it can be used even while other static objects are being set up.
    static PreviewState state;
    return state;
}

bool IsTwoStateKind(PartKind kind)
{
    using enum PartKind;
    // A kind that isn't listed answers false, so a new kind whose conditions are to follow the
    // switch has to be added here.
    static constexpr PartKind kKinds[] = {Lamp,
                                          Button,
                                          LampButton,
                                          ScreenJump14,
                                          WindowButton,
                                          SettingData,
                                          DownRecipe,
                                          RecipeUp,
                                          Valve,
                                          EventButton,
                                          Lamp82,
                                          Button83,
                                          LampButton84,
                                          SettingData89,
                                          ScreenJump90,
                                          UserInput91,
                                          WindowButton92,
                                          Motor,
                                          Valve94,
                                          Valve95,
                                          FunctionDownloadRecipe,
                                          FunctionUploadRecipe,
                                          EventButton102,
                                          BitKeyEx2,
                                          ScreenHopEx2,
                                          ValueSetEx2,
                                          UserEntryEx2,
                                          WindowKeyEx2,
                                          BulbEx2,
                                          BulbKeyEx2,
                                          SluiceEx2,
                                          SluiceEx2RJ20};
    return std::ranges::count(kKinds, kind) != 0;
}
