#include "engine/assets/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    TypeRegistry::Register<Transform>("Transform");
    // Each module that adds components templates can name registers them
    // through its own function.
    RegisterUiComponents();
    RegisterParticleComponents();
    RegisterAudioComponents();
}

}  // namespace engine
