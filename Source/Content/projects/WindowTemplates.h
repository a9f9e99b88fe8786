#pragma once

namespace content {

/// What a new alarm window and a new print window hold.
void WriteWindowTemplates();

} // namespace content
