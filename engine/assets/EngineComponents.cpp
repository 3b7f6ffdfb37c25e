#include "engine/assets/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    TypeRegistry::Register<Transform>("Transform");
    // Each module that adds components templates can name registers them
    // through its own function.
    RegisterAudioComponents();
}

}  // namespace engine
