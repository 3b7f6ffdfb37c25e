#pragma once
#include <cstdint>
#include <string>

#include "engine/core/FieldValue.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
namespace detail {
struct ComponentClass;
}

// Something attached to a game object. The lifecycle hooks run in this order:
// Awake (inside AddComponent / Instantiate, or at the first activation of an
// object created inactive), OnEnable, Start (before the first Update), then
// Update / FixedUpdate / LateUpdate each frame; OnDisable on deactivation and
// before destruction; OnDestroy last. Application hooks reach every live
// component, active or not.
class Component : public Object {
public:
    ~Component() override;
    GameObject* gameObject() const { return go_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;

    // Class name as registered in the type registry (or the demangled C++ name).
    std::string TypeName() const;
    // The component's class, found once per object (ComponentCast reads it).
    // Not for constructors and destructors, where the object is not yet (or
    // no longer) of its own class.
    const detail::ComponentClass& Class() const;

    // Whether the component has the enabled switch of a behaviour.
    virtual bool IsEnabledSelf() const { return true; }
    // Whether the component, where it stands in the tree, can change what
    // the pointer hits or how it is answered (a raycast target, a layer, a
    // mask, a group, a control): adding, destroying or switching any other
    // changes nothing for the pointer (see GameObject::HitTreeVersion).
    virtual bool ShapesHits() const { return false; }
    // Whether the pointer's hit list is gathered below the component's
    // object (a canvas): what shapes hits elsewhere (a tree still being
    // built from a template, before it goes under one) is not in it.
    virtual bool GathersHits() const { return false; }
    // Live, its object active in the hierarchy, and enabled.
    bool IsActiveAndEnabled() const;
    // Its Start has run.
    bool HasStarted() const { return started_; }

    // Sets a field from a template. Returns false when the class has no field
    // of that name (or the value has the wrong kind), which the template loader
    // reports as an error naming the file and object path. Classes that can be
    // written in templates override it and call their base for unknown names.
    virtual bool SetField(const std::string& name, const FieldValue& value);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that the class has no such step, so the frame's
    // passes stop calling it (thousands of UI parts have none).
    virtual void Update() { skippedPasses_ |= kNoUpdate; }
    virtual void FixedUpdate() { skippedPasses_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { skippedPasses_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Re-evaluates OnEnable/OnDisable after a change of the enabled switch.
    void RefreshEnabledState();

private:
    friend class GameObject;
    friend class World;
    GameObject* go_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroyQueued_ = false;
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    uint8_t skippedPasses_ = 0;
    size_t worldIndex_ = 0;
    // Where the component sits in each pass list of the world (kNotInPass
    // once it has left, or when it never joined).
    static constexpr size_t kNotInPass = static_cast<size_t>(-1);
    size_t passIndex_[3] = {kNotInPass, kNotInPass, kNotInPass};
    mutable const detail::ComponentClass* class_ = nullptr;
};

// A component with an enabled switch.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }
    bool SetField(const std::string& name, const FieldValue& value) override;

private:
    bool enabled_ = true;
};

}  // namespace engine
