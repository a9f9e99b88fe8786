/*
 * Exports one function that doubles an int: 21 gives 42.
 */
#include "Platform/Module.h"

MODULE_EXPORT int Twice(int value)
{
    return 2 * value;
}
