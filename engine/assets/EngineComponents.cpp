#include "engine/assets/EngineComponents.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    TypeRegistry::Register<Transform>("Transform");
    // Each module that adds components templates can name registers them
    // here, through its own function.
}

}  // namespace engine
