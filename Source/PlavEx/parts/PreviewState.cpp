#include "PlavEx/parts/PreviewState.h"

PreviewState& Preview()
{
    static PreviewState state;
    return state;
}
