#pragma once

namespace content {

/// Examples/Offline.plx, a tank that runs by itself, and Examples/Modbus.plx, the same panel for a PLC. They start from
/// the template project, so that comes first.
void WriteExamples();

} // namespace content
