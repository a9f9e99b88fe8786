#pragma once

/// Tells the model which property sheet each class of part has.
void RegisterPartSheets();
