#pragma once
#include <functional>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

// Scenes are factories registered by name. Loading one destroys every object
// not kept across loads, then runs the factory.
namespace SceneManager {
void RegisterScene(std::string name, std::function<void()> build);
bool HasScene(const std::string& name);
// Outside a frame the load happens at once; inside one, at the end of the frame.
bool LoadScene(const std::string& name);
// Completes over the next frames with progress; null when the scene is unknown.
AsyncOperationPtr LoadSceneAsync(const std::string& name);
std::string ActiveSceneName();

// Engine side: called at the end of every frame.
void ProcessPending();
void Reset();
}  // namespace SceneManager

}  // namespace engine
