#pragma once
#include <atomic>
#include <mutex>
#include <type_traits>

#include "engine/core/Log.h"
#include "game/framework/SingletonRegistry.h"

// Plain singleton: the one T of the process, made on first access by T's
// parameterless constructor. That constructor must not be public (nobody else
// may make a second T); T grants the base access with
//     friend class BaseManager<T>;
// A class whose parameterless constructor is public, or unreachable, never
// gets an instance: every access logs an error and answers null.
template <class T>
class BaseManager {
public:
    static T* Instance() {
        if (T* existing = instance_.load(std::memory_order_acquire)) return existing;
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (T* existing = instance_.load(std::memory_order_relaxed)) return existing;
        if (creating_) {
            // The constructor of T reached T::Instance again: there is no T yet
            // to hand out, and making a second one would break the rule.
            engine::Log::Error("[BaseManager] 单例在自身构造期间被访问");
            return nullptr;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            engine::Log::Error("没有得到对应的无参构造函数");
            return nullptr;
        } else if constexpr (requires { new T(); }) {
            creating_ = true;
            T* made = nullptr;
            try {
                made = new T();
            } catch (...) {
                creating_ = false;
                throw;
            }
            creating_ = false;
            instance_.store(made, std::memory_order_release);
            if (!registered_) {
                registered_ = true;
                SingletonRegistry::Add(&BaseManager<T>::ResetForTests);
            }
            return made;
        } else {
            engine::Log::Error("没有得到对应的无参构造函数");
            return nullptr;
        }
    }

    // Destroys the instance so that the next access makes a fresh one.
    // Tests only (through SingletonRegistry::ResetAll).
    static void ResetForTests() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        T* old = instance_.exchange(nullptr);
        registered_ = false;
        delete old;
    }

protected:
    BaseManager() = default;
    virtual ~BaseManager() = default;
    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;

    static bool InstanceisNull() { return instance_.load() == nullptr; }

private:
    static inline std::atomic<T*> instance_{nullptr};
    static inline std::recursive_mutex lock_;
    static inline bool creating_ = false;
    static inline bool registered_ = false;
};
