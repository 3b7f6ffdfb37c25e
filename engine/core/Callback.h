#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// A callback as the game registers it: an owner plus a member function.
// Two callbacks made from the same owner and method compare equal, so a
// freshly made one removes the original. When the owner is an engine object,
// the callback knows whether its owner is still alive. Callbacks made from a
// plain function object are unique: only a copy of the same callback equals it.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class Owner, class R, class... P>
    static Callback Make(Owner* owner, R (Owner::*method)(P...)) {
        Callback c;
        c.fn_ = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        c.SetIdentity(owner, method);
        return c;
    }
    template <class Owner, class R, class... P>
    static Callback Make(Owner* owner, R (Owner::*method)(P...) const) {
        Callback c;
        c.fn_ = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        c.SetIdentity(owner, method);
        return c;
    }
    // A function object with no owner; `owner` may be given for liveness only.
    static Callback FromFunction(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        Callback c;
        c.fn_ = std::move(fn);
        static uint64_t next = 1;
        c.owner_ = nullptr;
        c.uniqueId_ = next++;
        c.methodType_ = typeid(void);
        if (owner) c.life_ = owner->Life();
        return c;
    }

    void operator()(Args... a) const {
        if (fn_) fn_(std::forward<Args>(a)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // False once an engine-object owner has died.
    bool OwnerAlive() const { return !life_ || life_->alive; }
    const void* Owner() const { return owner_; }

    bool operator==(const Callback& o) const {
        if (uniqueId_ || o.uniqueId_) return uniqueId_ == o.uniqueId_;
        return owner_ == o.owner_ && methodType_ == o.methodType_ && methodSize_ == o.methodSize_ &&
               std::memcmp(method_.data(), o.method_.data(), methodSize_) == 0;
    }

private:
    template <class Owner, class M>
    void SetIdentity(Owner* owner, M method) {
        owner_ = static_cast<const void*>(owner);
        methodType_ = typeid(M);
        static_assert(sizeof(M) <= sizeof(method_));
        methodSize_ = sizeof(M);
        std::memcpy(method_.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, Owner>) {
            if (owner) life_ = owner->Life();
        }
    }

    std::function<void(Args...)> fn_;
    const void* owner_ = nullptr;
    std::type_index methodType_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*) + sizeof(void*)> method_{};
    size_t methodSize_ = 0;
    uint64_t uniqueId_ = 0;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
