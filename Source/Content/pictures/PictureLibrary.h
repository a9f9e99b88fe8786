#pragma once

namespace content {

/// Figures of plant and signs. They are drawn with shapes, so they keep their edges at any size and can be recoloured.
void WritePictureLibrary();

} // namespace content
