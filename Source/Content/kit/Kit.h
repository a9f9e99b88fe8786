#pragma once

// All that a file of templates or figures needs.

#include "Content/kit/Actions.h"
#include "Content/kit/Containers.h"
#include "Content/kit/Shapes.h"
