#pragma once

#include "HmiExecute/core/Communication.h"

namespace kestrum {

/// The project's ports: simulated devices offline, drivers and their workers online.
std::unique_ptr<ICommunication> CreateCommunication(const CommunicationSetup& setup);

} // namespace kestrum
