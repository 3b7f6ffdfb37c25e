#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
namespace detail {
struct ComponentClass;
}

// Owns every root object and drives the lifecycle: which components are
// awake, enabled and started, the update passes, application hooks, and the
// end-of-frame destruction queue.
class World {
public:
    static World& Get();

    // Live root objects in creation order (persistent ones included).
    std::vector<GameObject*> Roots() const;

    void RunStartPass();
    void RunUpdatePass();
    void RunFixedUpdatePass();
    void RunLateUpdatePass();
    // Runs OnDisable/OnDestroy of everything destroyed and frees it.
    void FlushDestroyed();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Destroys every root not kept across scene loads (hooks run now).
    void DestroySceneObjects();
    // Destroys everything (hooks run now): used at shutdown and between tests.
    void DestroyAll();

    size_t ComponentCount() const { return components_.size() - componentGaps_; }

    // The three per-frame passes. Each keeps its own list of the components
    // that may have its step, in the order they were added: every component
    // joins, and one whose class turns out to have no such step (the empty
    // default ran) leaves after its first call, and later components of that
    // class never join, so a frame at rest walks only the few that do
    // something.
    enum class Pass { Update, FixedUpdate, LateUpdate };
    // The live components a pass still walks, in calling order.
    std::vector<Component*> PassMembers(Pass pass) const;

    // While a batch is open, new components wait for their hooks; closing the
    // batch wakes the given tree in order (used when instantiating templates).
    void BeginBatch() { ++batch_; }
    void EndBatch(GameObject* root);
    bool InBatch() const { return batch_ > 0; }

    // Called when a component stops being able to run routines (destroyed, or
    // its object deactivated): the routine scheduler plugs in here.
    static inline void (*hostStopped)(Component*) = nullptr;

    // Internal bookkeeping used by GameObject and Component.
    void AddRoot(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> TakeRoot(GameObject* go);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void AwakeAndEnable(GameObject* go);  // after an object became active in hierarchy
    void DisableTree(GameObject* go);     // after an object became inactive in hierarchy
    void UpdateComponentState(Component* c);
    int RootIndex(const GameObject* go) const;
    void MoveRoot(const GameObject* go, int index);

    // The world of a program that ends without Engine::Shutdown (an exit
    // from anywhere) frees its objects here, while the lists their
    // components unregister from still exist.
    ~World();

private:
    World() = default;
    void FreeObject(GameObject* go);
    void RunDestroyHooks(GameObject* go);
    void RunDestroyHooks(Component* c);
    template <class Call>
    void RunPass(int pass, Call&& call);
    void CompactPassLists();

    static constexpr int kPasses = 3;

    // Declared before the roots: members go in reverse order, and a component
    // that is freed with its root takes itself off these lists.
    std::vector<Component*> components_;  // creation order, for start and the broadcasts
    // Per pass: the components that may have its step, in creation order; a
    // slot is emptied when its component leaves (or is freed) and the gaps
    // are closed at the end of the frame, never while a pass walks the list.
    std::vector<Component*> passLists_[kPasses];
    bool passGaps_[kPasses] = {};
    int passDepth_ = 0;
    // The passes each component class was found to have no step for.
    std::unordered_map<const detail::ComponentClass*, uint8_t> classSkips_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    // Components enabled and not yet started, and where to find them: each
    // is put in the queue when it becomes due (a handle, so one destroyed
    // meanwhile is passed over), and the start pass takes the queue instead
    // of walking every component.
    long long awaitingStart_ = 0;
    std::vector<Ref<Component>> startQueue_;
    // Slots of components_ emptied and not yet closed: the end of a frame
    // closes them once they are a quarter of the list, so that a screen
    // destroying a few things every frame (popups, garments in flight) does
    // not walk every component of the game every frame.
    size_t componentGaps_ = 0;
    int batch_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
