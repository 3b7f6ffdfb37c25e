#pragma once
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Component;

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

    size_t ComponentCount() const { return components_.size(); }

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

    // Declared before the roots: members go in reverse order, and a component
    // that is freed with its root takes itself off these lists.
    std::vector<Component*> components_;  // creation order, for the update passes
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    // Components enabled and not yet started: the start pass walks the list
    // only when there are any.
    long long awaitingStart_ = 0;
    // A slot of components_ was emptied: the end of the frame closes the gaps.
    bool componentGaps_ = false;
    int batch_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
