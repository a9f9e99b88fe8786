#pragma once

namespace content {

/// The figures that the sheets of buttons, lamps, lamp buttons and texts offer.
void WriteGalleries();

} // namespace content
