#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it: handles read it to know
// whether the object is still alive, so they never dangle.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine creates and destroys: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life_->alive; }
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    friend class World;
    // Marks the object dead at once; memory is released later by its owner.
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
};

// A weak handle to an engine object: empty once the object is dead.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.Token()), ptr_(o.Raw()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    // Identity, regardless of liveness.
    bool SameAs(const T* p) const { return ptr_ == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return ptr_ == o.Raw(); }

    const std::shared_ptr<LifeToken>& Token() const { return life_; }
    T* Raw() const { return ptr_; }

private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

// True when the pointer names a live engine object.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace engine
