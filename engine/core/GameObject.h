#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

// An object in the scene tree: a name, an own active flag and an effective one
// (active in hierarchy), a parent, ordered children and components. The first
// component is always its transform.
class GameObject : public Object {
public:
    // Creates an object under `parent` (a scene root when null), active.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves the object under another parent (a root when null), appended last.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // Live children in order.
    std::vector<GameObject*> children() const;
    int childCount() const;
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A direct child by name, or a descendant by path "A/B/C" (inactive ones included).
    GameObject* FindChild(std::string_view path) const;
    // "Root/Child" path from the top of the tree.
    std::string Path() const;
    GameObject* Root();

    Transform* transform() const { return transform_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (the type registry, templates).
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Root first, in tree order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        WalkTree(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> components() const;

    // Children and components by position, dead ones included (check
    // IsAlive): for the walks of every frame, which must not allocate.
    // Nothing may be added or removed while such a walk holds a position.
    size_t childSlotCount() const { return children_.size(); }
    GameObject* childSlot(size_t i) const { return children_[i].get(); }
    size_t componentSlotCount() const { return components_.size(); }
    Component* componentSlot(size_t i) const { return components_[i].get(); }

    // Visits this object and its live descendants in tree order.
    void WalkTree(bool includeInactive, const std::function<void(const GameObject&)>& fn) const;

    // Finds an active object by name (or by path "A/B") among all objects.
    static GameObject* Find(std::string_view nameOrPath);

    // Bumped by every change of the tree's shape or of what takes part in it:
    // objects created, destroyed, moved or reordered, switched active or
    // inactive, components added, destroyed or switched on or off: a screen
    // that still switches nothing leaves it where it was.
    static uint64_t TreeVersion();
    // Bumped by the changes of the tree that may change what the pointer can
    // hit or how it is answered: those that take in, leave out or reorder a
    // component that shapes hits (Component::ShapesHits) or an object
    // holding one below it. The pointer's hit list, a resting pointer's last
    // hit and the controls' looks (which follow the groups above them) keep
    // while it stands; a pool taking and giving back garments with no
    // raycast target in them does not move it. Each change below also
    // bumps TreeVersion.
    static uint64_t HitTreeVersion();
    // A change of the subtree at `where` (switched active or inactive,
    // moved, reordered, destroyed, its transform replaced).
    static void TreeChangedAt(const GameObject* where);
    // A component added, destroyed or switched on or off.
    static void TreeChangedBy(const Component* c);
    // A component at `at` started or stopped shaping hits.
    static void HitShaperChanged(const GameObject* at);
    // One that may change what the pointer hits wherever it is.
    static void HitTreeChanged();
    // Whether the object or any below it (active or not) has a component that shapes hits.
    bool HoldsHitShapers() const;
    // Whether the object or one above it has a component the hit list is gathered below.
    bool UnderHitGatherer() const;

    // What lets the window's painter keep the last frame's drawing of a
    // subtree where nothing in it changed: a clock the painter advances
    // when it records a frame, and on each object the clock's reading at
    // the last change to how anything in its subtree draws (its shape, its
    // components, their looks or placement). A change stamps the object and
    // everything above it.
    static uint64_t PaintClock();
    static uint64_t AdvancePaintClock();
    uint64_t paintStamp() const { return paintStamp_; }
    void PaintChanged();
    // For a change that cannot say where it happened: nothing kept from an
    // earlier frame is used again.
    static uint64_t PaintEpoch();
    static void PaintChangedEverywhere();
    // Bumped by every change that may be seen: one outside every subtree the
    // painter last found hidden (the masks above it left no area), or one
    // that cannot say where it happened. A window whose drawing depends on
    // nothing else paints as before while it stands.
    static uint64_t SeenPaintChanges();
    // A change seen though no object in the tree changed (the layers' order).
    static void PaintChangedSomewhere();
    // Set by the window's painter: nothing of this subtree was on screen the
    // last time it was drawn, so changes inside it are not seen until it or
    // something above it changes.
    bool paintHidden() const { return paintHidden_; }
    void SetPaintHidden(bool hidden) const { paintHidden_ = hidden; }

    // Replaces the plain transform with a derived kind (for example the UI's
    // rect transform), keeping its placement. Returns the new transform.
    template <class T>
    T* ReplaceTransform() {
        if (auto* t = ComponentCast<T>(transform_)) return t;
        auto c = std::make_unique<T>();
        T* raw = c.get();
        SwapTransform(std::move(c));
        return raw;
    }
    // The same with a transform made elsewhere (a template names its kind
    // through the type registry). Returns the new transform.
    Transform* ReplaceTransform(std::unique_ptr<Transform> t) {
        Transform* raw = t.get();
        SwapTransform(std::move(t));
        return raw;
    }

    bool keepAcrossLoads() const;

private:
    friend class World;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* go);
    explicit GameObject(std::string name);
    void SwapTransform(std::unique_ptr<Transform> t);
    void PropagateActive();  // re-evaluates enabled states below after an active change

    std::string name_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool destroyQueued_ = false;
    bool persistent_ = false;  // root kept across scene loads
    uint64_t paintStamp_ = 0;
    mutable bool paintHidden_ = false;
};

// Destroys an object (with its subtree) or a component: it reads as dead at
// once; OnDisable/OnDestroy run and memory is freed at the end of the frame.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(GameObject* go);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

template <class T>
T* Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : World::Get().Roots()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}
}  // namespace engine
