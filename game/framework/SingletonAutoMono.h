#pragma once
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/framework/SingletonRegistry.h"

// Component singleton that makes itself: the first access creates an object
// named after T, adds a T to it and keeps the object across scene loads.
// A second T (placed by hand on another object) destroys its own object and
// goes no further: its class's own creation work never runs.
//
// Subclasses put their creation work in SingletonAwake(), which runs only for
// the accepted instance, right after it has been registered.
//
// Once the application has begun to quit no new instance is made: a live one
// is still handed out (quit handlers save through it), a missing one is not
// created again, so shutdown cannot resurrect managers.
template <class T>
class SingletonAutoMono : public engine::Behaviour {
public:
    static T* Instance() {
        if (!isQuitting_ && engine::Application::IsQuitting()) isQuitting_ = true;
        if (T* live = instance_.Get()) return live;
        if (isQuitting_) return nullptr;
        RegisterReset();
        engine::GameObject* go = engine::GameObject::Create(engine::DemangledName(typeid(T)));
        T* made = go->AddComponent<T>();
        // The creation hook has registered it already, unless the object was
        // made while hooks are held back (inside a template instantiation).
        if (!instance_.Get() && made->IsAlive()) instance_ = engine::Ref<T>(made);
        engine::DontDestroyOnLoad(go);
        return instance_.Get();
    }

    // Forgets the instance and clears the quitting flag. Tests only.
    static void ResetForTests() {
        instance_.Reset();
        isQuitting_ = false;
        registered_ = false;
    }

    static bool IsQuittingFlagSet() { return isQuitting_; }

protected:
    SingletonAutoMono() = default;

    void Awake() final {
        RegisterReset();
        T* self = static_cast<T*>(this);
        if (T* live = instance_.Get(); live && live != self) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = engine::Ref<T>(self);
        engine::DontDestroyOnLoad(gameObject());
        SingletonAwake();
    }

    // The class's own creation work; runs once, for the registered instance only.
    virtual void SingletonAwake() {}

private:
    static void RegisterReset() {
        if (registered_) return;
        registered_ = true;
        SingletonRegistry::Add(&SingletonAutoMono<T>::ResetForTests);
    }

    static inline engine::Ref<T> instance_;
    static inline bool isQuitting_ = false;
    static inline bool registered_ = false;
};
