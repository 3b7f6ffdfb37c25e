#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/SingletonRegistry.h"

// Component singleton placed in a scene by hand: the first T to be created
// registers itself and is kept across scene loads; a later T removes its own
// component (its object stays) and goes no further. The accessor never makes one.
//
// Subclasses put their creation work in SingletonAwake(), which runs only for
// the registered instance.
template <class T>
class SingletonMono : public engine::Behaviour {
public:
    static T* Instance() { return instance_.Get(); }

    // Forgets the instance. Tests only.
    static void ResetForTests() {
        instance_.Reset();
        registered_ = false;
    }

protected:
    SingletonMono() = default;

    void Awake() final {
        if (!registered_) {
            registered_ = true;
            SingletonRegistry::Add(&SingletonMono<T>::ResetForTests);
        }
        T* self = static_cast<T*>(this);
        if (T* live = instance_.Get(); live && live != self) {
            engine::Destroy(this);
            return;
        }
        instance_ = engine::Ref<T>(self);
        engine::DontDestroyOnLoad(gameObject());
        SingletonAwake();
    }

    virtual void SingletonAwake() {}

private:
    static inline engine::Ref<T> instance_;
    static inline bool registered_ = false;
};
