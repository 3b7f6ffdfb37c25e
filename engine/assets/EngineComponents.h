#pragma once

namespace engine {

// Registers, in the type registry, every engine component class that a
// template may name: the plain transform here, then each module's own
// registration function. Static libraries drop self-registering globals, so
// programs and tests call this once before loading templates; calling it
// again is harmless.
void RegisterEngineComponents();

}  // namespace engine
