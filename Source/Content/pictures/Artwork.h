#pragma once

namespace content {

/// The splash picture, the logo of the project wizard, and the wizard's picture of each model.
void WriteArtwork();

} // namespace content
